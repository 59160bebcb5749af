// Colours as the library uses them: the application palette looked up at
// every draw, the replaceable mapping rule, the dialog palettes' last
// entries, screen modes that choose the palette, and the screen cells.
#include <tv/controls.h>

#include "app_fixture.h"

namespace {

// A view that paints its first cell with one colour index of its palette
// through writeStr, the way framework views do.
class Swatch : public TView {
public:
    Swatch(const TRect& r, uchar index) : TView(r), index(index) {}
    void draw() override { writeStr(0, 0, "#", index); }
    uchar index;
};

class PaletteUseTest : public AppFixture {
protected:
    // Both settings are static and outlive the program object. Restoring them here covers a test
    // that stopped early as well.
    void TearDown() override {
        TProgram::appPalette = apColor;
        TView::colorMapper = &TView::standardMapColor;
        AppFixture::TearDown();
    }
};

TEST_F(PaletteUseTest, AChangeOfTheChoiceOrOfAnEntryShowsAtTheNextRedraw) {
    // The desk top's background is application entry 1.
    TPalette& colour = app->getPalette();
    // getPalette returns a reference, so writing through it further down changes the palette that
    // the views look up, not a copy.
    EXPECT_EQ(colour.length(), 144);
    EXPECT_EQ(attr(10, 10), colour[1]);

    TProgram::appPalette = apBlackWhite;
    app->redraw();
    // The constant is a plain string of attributes counted from 0, while palette entries count
    // from 1, so its element 0 is entry 1. The cast keeps attributes above 0x7F from turning
    // negative.
    EXPECT_EQ(attr(10, 10), uchar(cpAppBlackWhite[0]));

    TProgram::appPalette = apColor;
    const uchar saved = colour[1];
    colour[1] = 0x4E;
    app->redraw();
    EXPECT_EQ(attr(10, 10), 0x4E);
    // The entry was changed in the palette itself, which TearDown does not restore, so it must be
    // written back here.
    colour[1] = saved;
}

TEST_F(PaletteUseTest, TheMappingRuleCanBeReplacedForEveryView) {
    auto* d = new TDialog(TRect(10, 5, 40, 12), "D");
    d->insert(new TButton(TRect(2, 2, 12, 4), "~B~utton", cmOK, bfNormal));
    app->deskTop->insert(d);
    TScreen::flushScreen();
    const uchar plain = attr(13, 7);

    // The mapper has to be a plain function pointer, so the lambda may capture nothing; a static
    // variable can be used without a capture.
    static int calls;
    // A static keeps its value when the test is repeated in the same process, so it is cleared
    // each time.
    calls = 0;
    TView::colorMapper = [](const TView*, uchar) -> uchar {
        ++calls;
        return 0x5D;
    };
    app->redraw();
    EXPECT_GT(calls, 0);
    EXPECT_EQ(attr(13, 7), 0x5D);  // the button
    EXPECT_EQ(attr(10, 5), 0x5D);  // the frame
    EXPECT_EQ(attr(60, 20), 0x5D); // the background
    // The standard rule returns before the last redraw, which must bring the earlier attribute
    // back: colours are mapped anew at each draw and not stored in the views.
    TView::colorMapper = &TView::standardMapColor;
    app->redraw();
    EXPECT_EQ(attr(13, 7), plain);
    destroy(d);
}

TEST_F(PaletteUseTest, DialogPalettesEndInTheirOwnThreeApplicationEntries) {
    // The three groups follow each other without a gap: 136 to 138, 139 to 141 and 142 to 144,
    // where 144 is the last application entry.
    struct Case {
        short palette;
        int firstEntry; // of the application palette, for dialog entries 33-35
    } cases[] = {{dpGrayDialog, 136}, {dpBlueDialog, 139}, {dpCyanDialog, 142}};
    TPalette& appPal = app->getPalette();
    for (const Case& c : cases) {
        auto* d = new TDialog(TRect(0, 0, 30, 8), "P");
        d->palette = c.palette;
        EXPECT_EQ(d->getPalette().length(), 35);
        // The swatch has no palette of its own, so an index goes straight to the dialog's palette
        // and then to the program's. In the gray dialog, 33 becomes 136 and then the attribute in
        // that entry.
        auto* s = new Swatch(TRect(1, 1, 2, 2), 1);
        d->insert(s);
        app->deskTop->insert(d);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(s->mapColor(uchar(33 + i)), appPal[c.firstEntry + i])
                << c.palette << " entry " << 33 + i;
        destroy(d);
    }
}

TEST_F(PaletteUseTest, GetColorMapsTheHighByteOnlyWhenThereIsOne) {
    auto* d = new TDialog(TRect(0, 0, 30, 8), "P");
    auto* s = new Swatch(TRect(1, 1, 2, 2), 1);
    d->insert(s);
    app->deskTop->insert(d);
    // A high byte of 0 means that there is no second colour, so it stays 0 instead of being
    // mapped.
    const ushort low = s->getColor(0x0006);
    EXPECT_EQ(low >> 8, 0);
    EXPECT_EQ(low & 0xFF, s->mapColor(6));
    // Each byte is mapped separately: 6 in the low half and 8 in the high half.
    const ushort pair = s->getColor(0x0806);
    EXPECT_EQ(pair & 0xFF, s->mapColor(6));
    EXPECT_EQ(pair >> 8, s->mapColor(8));
    destroy(d);
}

// ---------------------------------------------------------------- screen modes

// A program that changes the palette after the framework has chosen one, as
// a program with its own palette choice does.
class ChoosingApp : public TApplication {
public:
    ChoosingApp()
        : TProgInit(&TApplication::initStatusLine, &TApplication::initMenuBar,
                    &ChoosingApp::initDeskTop) {}
    // This runs while the base class is being constructed, before the members of ChoosingApp
    // exist, so what it finds must go into a static.
    static TDeskTop* initDeskTop(TRect r) {
        applicationSeen = TProgram::application != nullptr;
        return TApplication::initDeskTop(r);
    }
    // The base class chooses a palette of its own, so it must run first or it would overwrite the
    // choice made here. Calls made while the base class is constructed do not reach this override
    // and are not counted.
    void initScreen() override {
        TApplication::initScreen();
        ++initScreens;
        // A negative choice leaves the framework's palette alone.
        if (choice >= 0) TProgram::appPalette = choice;
        if (choice == apMonochrome) {
            TView::shadowSize = TPoint{0, 0};
            TView::showMarkers = True;
        }
    }
    static bool applicationSeen;
    int initScreens = 0;
    int choice = -1;
};
bool ChoosingApp::applicationSeen = false;

class ScreenModeTest : public AppFixtureT<ChoosingApp> {
protected:
    void TearDown() override {
        TProgram::appPalette = apColor;
        AppFixtureT<ChoosingApp>::TearDown();
    }
};

TEST_F(ScreenModeTest, SetScreenModeAsksTheProgramsInitScreenAndRedrawsAll) {
    EXPECT_TRUE(ChoosingApp::applicationSeen); // set before the desk top is made
    EXPECT_EQ(TProgram::application, app);
    const int before = app->initScreens;
    app->choice = apBlackWhite;
    // The mode is the one already in use; even so, initScreen is called and everything is redrawn.
    app->setScreenMode(TScreen::screenMode);
    EXPECT_EQ(app->initScreens, before + 1);
    EXPECT_EQ(TProgram::appPalette, apBlackWhite);
    EXPECT_EQ(attr(10, 10), uchar(cpAppBlackWhite[0]));

    // The 8x8 font doubles the rows, and the program follows the screen.
    app->setScreenMode(smCO80 | smFont8x8);
    EXPECT_EQ(TScreen::screenHeight, 50);
    EXPECT_EQ(app->size, (TPoint{80, 50}));
    EXPECT_EQ(TProgram::deskTop->size.y, 48);
    // Row 40 exists only on the taller screen, so this shows that the new rows were painted too.
    EXPECT_EQ(attr(10, 40), uchar(cpAppBlackWhite[0]));
    app->setScreenMode(TScreen::startupMode);
    EXPECT_EQ(TScreen::screenMode, smCO80);
    EXPECT_EQ(app->size, (TPoint{80, 25}));
}

TEST_F(ScreenModeTest, ShadowsAndMarkersChosenByTheProgramShowAtTheRedraw) {
    auto* d = new TDialog(TRect(10, 3, 40, 12), "D");
    d->insert(new TButton(TRect(2, 2, 14, 4), "~B~utton", cmOK, bfNormal));
    d->insert(new TButton(TRect(15, 2, 27, 4), "~O~ther", cmNo, bfNormal));
    app->deskTop->insert(d);
    app->setScreenMode(TScreen::screenMode);
    const uchar background = attr(2, 20);
    // The dialog ends at column 39 and its shadow is two columns wide, so column 41 is the outer
    // one.
    EXPECT_NE(attr(41, 6), background); // the shadow right of the dialog
    // The desk top starts at screen row 1, so the dialog's top is on row 4 and the buttons' first
    // row on 6.
    const std::string plain = rows(6, 6, 10, 40);

    app->choice = apMonochrome;
    app->setScreenMode(TScreen::screenMode);
    EXPECT_EQ(TProgram::appPalette, apMonochrome);
    EXPECT_EQ(attr(41, 6), attr(2, 20));  // no shadow
    EXPECT_NE(rows(6, 6, 10, 40), plain); // the buttons show their markers
    app->choice = -1;
    // TearDown restores only the palette, and these two are static as well, so they are set back
    // by hand before the next test.
    TView::shadowSize = TPoint{2, 1};
    TView::showMarkers = False;
    destroy(d);
}

TEST_F(ScreenModeTest, SuspendGivesTheScreenBackAndClearsOnlyWhenAsked) {
    const Boolean saved = TScreen::clearOnSuspend;
    TScreen::clearOnSuspend = False;
    // Each suspend is paired with a resume, so the program has the screen again when the fixture
    // takes it down.
    app->suspend();
    EXPECT_EQ(display->suspends, 1);
    EXPECT_EQ(display->shellClears, 0);
    app->resume();
    EXPECT_EQ(display->resumes, 1);
    TScreen::clearOnSuspend = True;
    app->suspend();
    EXPECT_EQ(display->shellClears, 1);
    app->resume();
    TScreen::clearOnSuspend = saved;
}

// A program that keeps itself from drawing until its first mode switch.
class HiddenStartApp : public TApplication {
public:
    HiddenStartApp()
        : TProgInit(&TApplication::initStatusLine, &TApplication::initMenuBar,
                    &HiddenStartApp::initDeskTop) {}
    static TDeskTop* initDeskTop(TRect r) {
        // The application pointer is already set when the desk top is made. Without the exposed
        // state nothing inserted from here on reaches the screen.
        TProgram::application->setState(sfExposed, False);
        // One row goes at the top and one at the bottom, for the menu bar and the status line: 0
        // to 25 becomes 1 to 24.
        r.grow(0, -1);
        return new TDeskTop(r);
    }
};

class HiddenStartTest : public AppFixtureT<HiddenStartApp> {};

TEST_F(HiddenStartTest, NothingIsDrawnBeforeTheFirstSetScreenMode) {
    EXPECT_FALSE(app->getState(sfExposed));
    EXPECT_EQ(ch(10, 10), ' ');
    EXPECT_EQ(display->changedCells, 0);
    // The first mode switch exposes the program again and draws everything that was held back.
    app->setScreenMode(TScreen::screenMode);
    EXPECT_TRUE(app->getState(sfExposed));
    EXPECT_EQ(ch(10, 10), uchar(TDeskTop::defaultBkgrnd));
    EXPECT_NE(row(24).find("Alt-X"), std::string::npos);
}

// ---------------------------------------------------------------- screen cells

TEST_F(PaletteUseTest, ACellIsACharacterAndAnAttributeWithBlinkInBitSeven) {
    struct Raw : TView {
        using TView::TView;
        void draw() override {
            TDrawBuffer b;
            // The code 0x07 is stored as a character to show, not acted on as a control code.
            b.moveChar(0, '\x07', 0x9E, 1); // blinking yellow on blue
            b.moveChar(1, 'A', 0x70, 1);
            writeLine(0, 0, 2, 1, b);
        }
    };
    auto* r = new Raw(TRect(3, 3, 5, 4));
    app->deskTop->insert(r);
    TScreen::flushScreen();
    // The view sits at row 3 of the desk top, which itself starts at row 1, hence screen row 4.
    // The buffer is stored row by row.
    const TScreenCell cell = TScreen::screenBuffer[4 * TScreen::screenWidth + 3];
    // In 0x9E bit 7 is set, and the whole byte must come back unchanged, both in the cell and on
    // the display.
    EXPECT_EQ(cell, TScreenCell::make(0x07, 0x9E));
    EXPECT_EQ(ch(3, 4), 0x07);
    EXPECT_EQ(attr(3, 4), 0x9E);
    EXPECT_EQ(ch(4, 4), 'A');
    EXPECT_EQ(attr(4, 4), 0x70);
    destroy(r);
}

} // namespace
