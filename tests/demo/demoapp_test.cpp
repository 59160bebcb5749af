// TDemoApp: its bars from the resource file, its palettes and the palette
// choice, and what its idle passes keep in step with the desk top.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include <tv/menus.h>
#include <tv/streams.h>

#include "app_fixture.h"
#include "demoapp.h"
#include "korvane/colortext.h"
#include "palettes.h"
#include "startup.h"

namespace {

namespace fs = std::filesystem;

// A resource file with a small menu bar and status line, as the program
// finds beside it.
void writeBars(const fs::path& file, bool withBars) {
    // The stream belongs to the resource file from here on, so only the resource file is deleted.
    auto* rf = new TResourceFile(new fpstream(file.c_str(), pstream::out | pstream::binary));
    if (withBars) {
        // An item added with + goes into the submenu named last before it: Exit lands under Demo,
        // Tile under Window.
        TMenuBar* bar = new TMenuBar(
            TRect(0, 0, 40, 1), *new TSubMenu("~D~emo", kbAltD) +
                                    *new TMenuItem("E~x~it", cmQuit, kbAltX, hcNoContext, "Alt-X") +
                                    *new TSubMenu("~W~indow", kbAltW) +
                                    *new TMenuItem("~T~ile", cmTile, kbNoKey, hcNoContext));
        TStatusLine* line = new TStatusLine(TRect(0, 0, 40, 1),
                                            *new TStatusDef(0, 0xFFFF) +
                                                *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
                                                *new TStatusItem("~F10~ Menu", kbF10, cmMenu));
        // put writes the view into the stream and keeps no pointer to it, so the views made here
        // still have to be destroyed.
        rf->put(bar, "MenuBar");
        rf->put(line, "StatusLine");
        TObject::destroy(bar);
        TObject::destroy(line);
    } else {
        // A file that does hold a resource, but under neither of the bars' names, so both lookups
        // find nothing.
        TView* v = new TView(TRect(0, 0, 1, 1));
        rf->put(v, "Other");
        TObject::destroy(v);
    }
    // Deleting the resource file writes its index and closes the stream. Before that the entries
    // could not be found by a second reader.
    delete rf;
}

class DemoAppTest : public AppFixtureT<TDemoApp> {
protected:
    // The resource file must be open and the palette choice set before the base SetUp starts the
    // application, which takes both from these globals.
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's directory.
        dir = fs::temp_directory_path() / ("korvane-app-" + std::to_string(getpid()));
        fs::create_directories(dir);
        writeBars(dir / "demo.RSC", withBars);
        resourceFile = new TResourceFile(
            new fpstream((dir / "demo.RSC").c_str(), pstream::in | pstream::binary | pstream::nocreate));
        paletteChoice = -1;
        AppFixtureT<TDemoApp>::SetUp();
    }
    // Reverse order of SetUp: the application goes first, then the resource file, and the
    // directory last, once nothing in it is open.
    void TearDown() override {
        AppFixtureT<TDemoApp>::TearDown();
        delete resourceFile;
        resourceFile = nullptr;
        paletteChoice = -1;
        fs::remove_all(dir);
    }
    // The choice has to be stored before start, because the new application picks its palette
    // while starting.
    void restartWith(short choice, ushort mode) {
        paletteChoice = choice;
        start(80, 25, mode);
    }
    // The desk top owns the window after insert; the returned pointer is good only until the
    // window is closed.
    TWindow* openWindow(TRect r = TRect(5, 3, 45, 15)) {
        auto* w = new TWindow(r, "W", wnNoNumber);
        // TWindow does not set this flag itself, and without it isTileable would pass the window
        // over.
        w->options |= ofTileable;
        TProgram::deskTop->insert(w);
        return w;
    }

    // Takes the About command the program posts at start off the queue.
    void dropAbout() {
        TEvent about{};
        app->getEvent(about);
        EXPECT_EQ(about.message.command, cmAbout);
    }

    bool withBars = true;
    fs::path dir;
};

TEST_F(DemoAppTest, BarsComeFromTheResourceFileAndSpanTheScreen) {
    ASSERT_NE(TProgram::menuBar, nullptr);
    ASSERT_NE(TProgram::statusLine, nullptr);
    // Both bars are stored 40 columns wide on row 0, so these bounds show that the program widened
    // them and moved the status line to row 24.
    EXPECT_EQ(TProgram::menuBar->getBounds(), TRect(0, 0, 80, 1));
    EXPECT_EQ(TProgram::statusLine->getBounds(), TRect(0, 24, 80, 25));
    EXPECT_EQ(TProgram::deskTop->getBounds(), TRect(0, 1, 80, 24));
    EXPECT_NE(row(0).find("Demo"), std::string::npos) << row(0);
    EXPECT_NE(row(24).find("Alt-X Exit"), std::string::npos) << row(24);

    // The About command is the first thing the program does.
    TEvent e{};
    app->getEvent(e);
    EXPECT_EQ(e.what, evCommand);
    EXPECT_EQ(e.message.command, cmAbout);
}

class DemoAppWithoutBars : public DemoAppTest {
protected:
    // Runs before SetUp, which reads the flag when it writes the file.
    DemoAppWithoutBars() { withBars = false; }
};

TEST_F(DemoAppWithoutBars, StartsWithAStatusLineThatCanQuit) {
    EXPECT_EQ(TProgram::menuBar, nullptr);
    ASSERT_NE(TProgram::statusLine, nullptr);
    EXPECT_NE(row(24).find("Alt-X Exit"), std::string::npos) << row(24);
    dropAbout();
    whenIdle([&] { key(kbAltX); });
    runApp();
    EXPECT_FALSE(wasStuck());
}

TEST_F(DemoAppTest, PaletteChoiceAndScreenMode) {
    // Read from the application SetUp has started in colour, before any case can set the shadow to
    // zero.
    const TPoint normalShadow = TView::shadowSize;
    // With choice -1 the screen mode decides the palette. A given choice wins over the mode, yet
    // shadows go and markers come when either is monochrome: apColor on smMono keeps apColor but
    // has no shadow. The colour cases after the monochrome ones check that both settings are put
    // back.
    struct {
        short choice;
        ushort mode;
        int palette;
        bool shadows;
        bool markers;
    } cases[] = {
        {-1, smCO80, apColor, true, false},
        {-1, smBW80, apBlackWhite, true, false},
        {-1, smMono, apMonochrome, false, true},
        {apMonochrome, smCO80, apMonochrome, false, true},
        {apColor, smMono, apColor, false, true},
        {apStdColor, smCO80, apStdColor, true, false},
        {apBlackWhite, smCO80, apBlackWhite, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "choice " << c.choice << " mode " << c.mode);
        restartWith(c.choice, c.mode);
        EXPECT_EQ(TProgram::appPalette, c.palette);
        EXPECT_EQ(TView::shadowSize == (TPoint{0, 0}), !c.shadows);
        if (c.shadows) {
            EXPECT_EQ(TView::shadowSize, normalShadow);
        }
        EXPECT_EQ(bool(TView::showMarkers), c.markers);
        TPalette& p = app->getPalette();
        ASSERT_EQ(p.length(), libraryPaletteSize);
        // Compares addresses: the application must hand out the shared palette itself, not an
        // equal copy.
        EXPECT_EQ(&p, &TDemoApp::palette(c.palette));
    }
}

TEST_F(DemoAppTest, StandardAndOwnColoursDifferOnlyOutsideTheLibraryEntries) {
    auto* d = new TDialog(TRect(10, 5, 50, 15), "Colours");
    d->insert(new TColorText(TRect(2, 2, 20, 3), "library colour", 1));
    TProgram::deskTop->insert(d);
    // The desk top starts on row 1: the text is at (12, 8) on the screen.
    const uchar textOwn = attr(12, 8), deskOwn = attr(0, 1);

    paletteChoice = apStdColor;
    // Setting the current mode again makes the running application choose its palette anew and
    // redraw, so the dialog stays open for the comparison.
    app->setScreenMode(TScreen::screenMode);
    EXPECT_EQ(TProgram::appPalette, apStdColor);
    EXPECT_EQ(attr(12, 8), textOwn) << "entries 145-148 are the same";
    // Palette entries count from 1 and the array from 0, so entry 145 is index 144.
    EXPECT_EQ(textOwn, cpDemoColor[144]);
    EXPECT_NE(attr(0, 1), deskOwn) << "entry 1 differs";
    EXPECT_EQ(attr(0, 1), cpDemoStdColor[0]);
}

TEST_F(DemoAppTest, WindowCommandsFollowTheSelectedWindow) {
    // Adds up three yes-or-no answers, so a result of 1 or 2, with the commands out of step, fails
    // either expectation.
    auto windowCommandsEnabled = [] {
        return TView::commandEnabled(cmTile) + TView::commandEnabled(cmCascade) +
               TView::commandEnabled(cmCloseAll);
    };
    app->idle();
    EXPECT_EQ(windowCommandsEnabled(), 0);
    TWindow* w = openWindow();
    app->idle();
    EXPECT_EQ(windowCommandsEnabled(), 3);
    w->close();
    app->idle();
    EXPECT_EQ(windowCommandsEnabled(), 0);
}

TEST_F(DemoAppTest, AnEmptyDeskTopKeepsTheMenuBarActive) {
    // Every pass inside the menu's loop presses Esc; the third time a
    // window is opened first, after which the menu stays closed.
    dropAbout();
    int menuPasses = 0;
    bool windowOpened = false;
    auto step = [&] {
        // A pass outside the menu uses up a step without counting, which is why more steps are
        // queued than the three that matter.
        if (apptest::innermostModal(app) != TProgram::menuBar) return;
        ++menuPasses;
        if (menuPasses == 3) {
            openWindow();
            windowOpened = true;
        }
        key(kbEsc);
    };
    for (int i = 0; i < 30; ++i)
        whenIdle(step);
    runUntilIdle();
    EXPECT_FALSE(wasStuck());
    EXPECT_EQ(menuPasses, 3);
    EXPECT_TRUE(windowOpened);
    EXPECT_FALSE(TProgram::menuBar->getState(sfSelected));
}

TEST_F(DemoAppTest, NoMenuCommandWhileAnotherModalViewRuns) {
    // A dialog in the application group with the desk top empty: the idle
    // passes of its loop must not post cmMenu (it would only be dropped).
    auto* d = new TDialog(TRect(20, 5, 60, 15), "Modal");
    int passes = 0;
    bool posted = false;
    auto step = [&] {
        ++passes;
        // Checked before this step presses Esc, so the test's own key is not taken for a posted
        // command.
        if (app->eventAvail()) posted = true;
        if (passes == 5) key(kbEsc);
    };
    for (int i = 0; i < 5; ++i)
        whenIdle(step);
    dropAbout();
    EXPECT_EQ(app->execView(d), cmCancel);
    EXPECT_FALSE(posted);
    // execView takes the dialog out of the group again but does not destroy it.
    TObject::destroy(d);
}

TEST_F(DemoAppTest, CloseAllClosesTheTileableWindows) {
    dropAbout();
    openWindow();
    openWindow(TRect(10, 5, 50, 15));
    // Left without ofTileable, so it must outlive the command that closes the other two.
    TWindow* fixed = new TWindow(TRect(0, 1, 30, 10), "Not tileable", wnNoNumber);
    TProgram::deskTop->insert(fixed);
    command(cmCloseAll);
    runUntilIdle();
    EXPECT_EQ(TProgram::deskTop->firstThat(isTileable, nullptr), nullptr);
    EXPECT_EQ(fixed->owner, TProgram::deskTop);
}

} // namespace
