// Windows and dialogs inside a running application: the frame, the window
// commands, closing and zooming, moving and resizing with the mouse, the
// dialog's keys, and the palette chain down to the screen attribute.
#include <gtest/gtest.h>

#include <tv/app.h>
#include <tv/controls.h>
#include <tv/windows.h>

#include "app_fixture.h"

namespace {

// A view that answers the cmDefault broadcast with cmOK, as a default button
// does, and remembers the commands and broadcasts that reach it.
class DefaultStandIn : public TView {
public:
    explicit DefaultStandIn(const TRect& r) : TView(r) {
        options |= ofSelectable;
        eventMask |= evBroadcast;
    }
    void handleEvent(TEvent& event) override {
        TView::handleEvent(event);
        if (event.what == evBroadcast && event.message.command == cmDefault) {
            TEvent posted = commandEvent(cmOK);
            putEvent(posted);
            clearEvent(event);
        } else if (event.what == evCommand) {
            commands.push_back(event.message.command);
        }
    }
    std::vector<ushort> commands;
};

// A view with a fixed palette, to follow the colour chain.
class PaletteView : public TView {
public:
    explicit PaletteView(const TRect& r) : TView(r) {}
    TPalette& getPalette() const override {
        // Static text, then the button's normal text.
        static TPalette p("\x06\x0A", 2);
        return p;
    }
};

// A window that refuses to close while `locked`.
class LockedWindow : public TWindow {
public:
    LockedWindow(const TRect& r, bool& destroyedFlag)
        : TWindowInit(&TWindow::initFrame), TWindow(r, "Locked", wnNoNumber),
          destroyed(destroyedFlag) {}
    ~LockedWindow() override { destroyed = true; }
    Boolean valid(ushort command) override {
        return command == cmClose && locked ? False : TWindow::valid(command);
    }
    bool locked = true;
    bool& destroyed;
};

class WindowTest : public AppFixture {};

TEST_F(WindowTest, ActiveAndPassiveFrames) {
    auto* notes = new TWindow(TRect(0, 0, 24, 6), "Notes", 3);
    app->deskTop->insert(notes);
    runUntilIdle();
    // The desk top starts on row 1, below the menu bar.
    EXPECT_EQ(rows(1, 6, 0, 24), "╔═[■]═══ Notes ══3═[↑]═╗\n"
                                 "║                      ║\n"
                                 "║                      ║\n"
                                 "║                      ║\n"
                                 "║                      ║\n"
                                 "╚═════════════════════─┘");
    EXPECT_EQ(attr(1, 1), 0x1F); // active frame of a blue window
    EXPECT_EQ(attr(3, 1), 0x1A); // its icons
    EXPECT_EQ(attr(9, 1), 0x1F); // the title

    // Another window on top makes this one passive: single lines, no icons.
    app->deskTop->insert(new TWindow(TRect(30, 5, 50, 12), "Other", 4));
    runUntilIdle();
    EXPECT_EQ(rows(1, 2, 0, 24), "┌─────── Notes ──3─────┐\n"
                                 "│                      │");
    EXPECT_EQ(rows(6, 6, 0, 24), "└──────────────────────┘");
    EXPECT_EQ(attr(1, 1), 0x17); // passive frame
}

// A narrow window cuts its title short of its number instead of writing the
// number over it.
TEST_F(WindowTest, NarrowFrameKeepsTitleAndNumberApart) {
    app->deskTop->insert(new TWindow(TRect(0, 0, 18, 4), "Notes", 2));
    runUntilIdle();
    EXPECT_EQ(rows(1, 1, 0, 18), "╔═[■] Note 2═[↑]═╗");
}

TEST_F(WindowTest, FramedViewsGetLinesJoinedToTheFrame) {
    auto* w = new TWindow(TRect(0, 0, 24, 8), nullptr, wnNoNumber);
    w->flags = 0;                              // no icons, so that the top row shows the joins only
    auto* pane = new TView(TRect(1, 1, 8, 6)); // its outline lies on the frame
    pane->options |= ofFramed;
    w->insert(pane);
    auto* inner = new TView(TRect(11, 2, 20, 4)); // an outline inside
    inner->options |= ofFramed;
    w->insert(inner);
    app->deskTop->insert(w);
    runUntilIdle();
    // The framed views themselves draw nothing here (the plain view fills
    // with spaces); the lines are the frame's.
    EXPECT_EQ(rows(1, 8, 0, 24), "╔═══════╤══════════════╗\n"
                                 "║       │ ┌─────────┐  ║\n"
                                 "║       │ │         │  ║\n"
                                 "║       │ │         │  ║\n"
                                 "║       │ └─────────┘  ║\n"
                                 "║       │              ║\n"
                                 "╟───────┘              ║\n"
                                 "╚══════════════════════╝");
}

TEST_F(WindowTest, SelectionEnablesTheWindowCommandsItSupports) {
    const ushort all[] = {cmNext, cmPrev, cmClose, cmZoom, cmResize};
    for (ushort c : all)
        EXPECT_FALSE(TView::commandEnabled(c)) << c;

    auto* w = new TWindow(TRect(0, 0, 30, 10), "W", 1);
    app->deskTop->insert(w);
    for (ushort c : all)
        EXPECT_TRUE(TView::commandEnabled(c)) << c;

    // A window without zoom and resize: selecting it leaves those disabled.
    auto* fixed = new TWindow(TRect(5, 5, 35, 15), "Fixed", 2);
    fixed->flags = wfClose;
    app->deskTop->insert(fixed);
    EXPECT_TRUE(TView::commandEnabled(cmNext));
    EXPECT_TRUE(TView::commandEnabled(cmClose));
    EXPECT_FALSE(TView::commandEnabled(cmZoom));
    EXPECT_FALSE(TView::commandEnabled(cmResize));

    w->select();
    EXPECT_TRUE(TView::commandEnabled(cmZoom));

    // No window left: all disabled again.
    command(cmClose);
    runUntilIdle();
    command(cmClose);
    runUntilIdle();
    for (ushort c : all)
        EXPECT_FALSE(TView::commandEnabled(c)) << c;
}

TEST_F(WindowTest, CloseCommandClosesOnlyWhenValid) {
    bool destroyed = false;
    auto* w = new LockedWindow(TRect(0, 0, 30, 10), destroyed);
    app->deskTop->insert(w);
    command(cmClose);
    runUntilIdle();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(app->deskTop->current, w);

    w->locked = false;
    command(cmClose, w);
    runUntilIdle();
    EXPECT_TRUE(destroyed);
}

TEST_F(WindowTest, ClickOnTheCloseIconClosesTheWindow) {
    bool destroyed = false;
    auto* w = new LockedWindow(TRect(10, 3, 40, 13), destroyed);
    w->locked = false;
    app->deskTop->insert(w);
    runUntilIdle();
    // The icon is at columns 2-4 of the frame's top row; screen row = 1 + 3.
    click(TPoint{13, 4});
    runUntilIdle();
    EXPECT_TRUE(destroyed);
}

TEST_F(WindowTest, ModalWindowTurnsCloseIntoCancel) {
    // The dialog ends its loop on the cmCancel that the window's close became.
    auto* w = new TDialog(TRect(0, 0, 30, 10), "Modal");
    whenIdle([&] { command(cmClose); });
    EXPECT_EQ(app->deskTop->execView(w), cmCancel);
    // execView removed it again; it is still ours.
    EXPECT_EQ(w->owner, nullptr);
    destroy(w);
}

TEST_F(WindowTest, ZoomTogglesBetweenTheDeskTopAndTheOldBounds) {
    auto* w = new TWindow(TRect(5, 2, 35, 12), "Z", 1);
    app->deskTop->insert(w);
    command(cmZoom);
    runUntilIdle();
    EXPECT_EQ(w->getBounds(), app->deskTop->getExtent());
    EXPECT_EQ(row(1).substr(75, 3), "[\x12]"); // the unzoom icon
    command(cmZoom);
    runUntilIdle();
    EXPECT_EQ(w->getBounds(), TRect(5, 2, 35, 12));

    // With the mouse: a click on the zoom icon (columns 25-27 of the frame,
    // screen row 3), then a double click on the title bar.
    click(TPoint{5 + 26, 3});
    runUntilIdle();
    EXPECT_EQ(w->getBounds(), app->deskTop->getExtent());
    mouseDown(TPoint{40, 1}, true);
    mouseUp(TPoint{40, 1});
    runUntilIdle();
    EXPECT_EQ(w->getBounds(), TRect(5, 2, 35, 12));
    // Pressed on the icon but let go elsewhere: nothing.
    mouseDown(TPoint{5 + 26, 3});
    mouseUp(TPoint{5 + 15, 3});
    runUntilIdle();
    EXPECT_EQ(w->getBounds(), TRect(5, 2, 35, 12));
}

TEST_F(WindowTest, DragTitleMovesAndDragCornerResizes) {
    auto* w = new TWindow(TRect(5, 2, 35, 12), "Drag", 1);
    app->deskTop->insert(w);
    runUntilIdle();
    // Title bar at screen row 3 (desk top row 2). While it is dragged the
    // frame is drawn with single lines in the icon colour.
    mouseDown(TPoint{15, 3});
    mouseMove(TPoint{20, 6});
    whenIdle([&] {
        EXPECT_EQ(rows(6, 6, 10, 13), "┌─[");
        EXPECT_EQ(attr(11, 6), 0x1A);
        mouseUp(TPoint{20, 6});
    });
    runUntilIdle();
    EXPECT_EQ(w->getBounds(), TRect(10, 5, 40, 15));
    EXPECT_EQ(rows(6, 6, 10, 13), "╔═[");

    // The lower-right corner is at (39, 14) in the desk top, screen row 15.
    mouseDown(TPoint{39, 15});
    mouseMove(TPoint{49, 18});
    mouseUp(TPoint{49, 18});
    runUntilIdle();
    EXPECT_EQ(w->getBounds(), TRect(10, 5, 50, 18));

    // Not below the window's minimum size.
    mouseDown(TPoint{49, 18});
    mouseMove(TPoint{12, 7});
    mouseUp(TPoint{12, 7});
    runUntilIdle();
    EXPECT_EQ(w->size, TWindow::minWinSize);
}

TEST_F(WindowTest, ResizeCommandMovesAndSizesWithTheKeyboard) {
    auto* w = new TWindow(TRect(5, 2, 35, 12), "Keys", 1);
    app->deskTop->insert(w);
    command(cmResize);
    key(kbRight);
    key(kbRight);
    key(kbDown);
    key(kbEnter);
    runUntilIdle();
    EXPECT_EQ(w->getBounds(), TRect(7, 3, 37, 13));
    command(cmResize);
    key(kbRight, kbShift); // Shift and an arrow: the size
    key(kbDown, kbShift);
    key(kbEnter);
    runUntilIdle();
    EXPECT_EQ(w->getBounds(), TRect(7, 3, 38, 14));
}

TEST_F(WindowTest, EnterPressesTheDefaultButton) {
    auto* d = new TDialog(TRect(10, 4, 50, 14), "Buttons");
    auto* line = new TInputLine(TRect(2, 2, 30, 3), 20);
    d->insert(line);
    d->insert(new TButton(TRect(2, 5, 12, 7), "~Y~es", cmYes, bfDefault));
    d->insert(new TButton(TRect(14, 5, 24, 7), "~N~o", cmNo, bfNormal));
    line->select();
    whenIdle([&] { key(kbEnter); });
    EXPECT_EQ(app->deskTop->execView(d), cmYes);
    destroy(d);
}

TEST_F(WindowTest, DialogKeysAndEndingCommands) {
    struct Case {
        const char* what;
        ushort key;     // a key to press, or
        ushort command; // a command to give
        ushort result;
    } cases[] = {
        {"Esc cancels", kbEsc, 0, cmCancel}, {"Enter asks the default view", kbEnter, 0, cmOK},
        {"cmYes ends", 0, cmYes, cmYes},     {"cmNo ends", 0, cmNo, cmNo},
        {"cmOK ends", 0, cmOK, cmOK},
    };
    // Run in the desk top, and in the application itself as the library's
    // message boxes are.
    TGroup* runners[] = {app->deskTop, app};
    for (TGroup* runner : runners) {
        for (const Case& c : cases) {
            auto* d = new TDialog(TRect(10, 4, 50, 14), "Question");
            d->insert(new DefaultStandIn(TRect(2, 2, 20, 3)));
            whenIdle([&] {
                EXPECT_EQ(d->owner, runner);
                EXPECT_TRUE(d->state & sfModal);
                if (c.key)
                    key(c.key);
                else
                    command(c.command);
            });
            EXPECT_EQ(runner->execView(d), c.result) << c.what;
            EXPECT_EQ(d->owner, nullptr);
            destroy(d);
        }
    }
}

TEST_F(WindowTest, NonModalDialogIgnoresEndingCommands) {
    auto* d = new TDialog(TRect(10, 4, 50, 14), "Tool");
    auto* standIn = new DefaultStandIn(TRect(2, 2, 20, 3));
    d->insert(standIn);
    app->deskTop->insert(d);
    command(cmOK);
    runUntilIdle();
    EXPECT_EQ(d->owner, app->deskTop);
    EXPECT_EQ(standIn->commands, std::vector<ushort>{cmOK});
}

TEST_F(WindowTest, DialogPaletteChainReachesTheApplicationPalette) {
    struct Case {
        short dialogPalette;
        int appPalette;
        uchar text;   // colour 1: the static text entry
        uchar button; // colour 2: the button's normal text
    } cases[] = {
        {dpGrayDialog, apColor, 0x70, 0x20},      {dpBlueDialog, apColor, 0x1E, 0x20},
        {dpCyanDialog, apColor, 0x3E, 0x20},      {dpGrayDialog, apMonochrome, 0x70, 0x07},
        {dpBlueDialog, apBlackWhite, 0x07, 0x70},
    };
    for (const Case& c : cases) {
        TProgram::appPalette = c.appPalette;
        auto* d = new TDialog(TRect(0, 0, 30, 8), "P");
        d->palette = c.dialogPalette;
        auto* v = new PaletteView(TRect(1, 1, 5, 2));
        d->insert(v);
        app->deskTop->insert(d);
        EXPECT_EQ(v->getColor(1), c.text) << c.dialogPalette << "/" << c.appPalette;
        EXPECT_EQ(v->getColor(2), c.button) << c.dialogPalette << "/" << c.appPalette;
        destroy(d);
    }
    TProgram::appPalette = apColor;
}

TEST_F(WindowTest, WindowPalettesMapToTheirApplicationEntries) {
    // The scroll bar's page area is the window's entry 4: application entries
    // 11, 19 and 27.
    struct Case {
        short palette;
        uchar page;
    } cases[] = {{wpBlueWindow, 0x31}, {wpCyanWindow, 0x13}, {wpGrayWindow, 0x13}};
    for (const Case& c : cases) {
        auto* w = new TWindow(TRect(0, 0, 30, 10), "S", 1);
        w->palette = c.palette;
        TScrollBar* bar = w->standardScrollBar(sbVertical);
        app->deskTop->insert(w);
        EXPECT_EQ(bar->getColor(1), c.page) << c.palette;
        destroy(w);
    }
}

} // namespace
