// Buttons in dialogs: the default button and Enter, Esc, hot keys, the
// mouse, focus taking over the default, disabled commands.
#include "controls_fixture.h"

namespace {

// Puts buttons in dialogs and checks which command comes out, where the focus ends up and what is
// drawn. Some tests queue keys or mouse events first and let runButtons carry the dialog to its
// end, so the result is the command that ended it. The others insert the dialog in the desk top,
// hand it events directly and fetch the button's command with app->getEvent, since no modal loop
// is there to consume it. The dialog owns its controls, so destroying it ends each test's use of
// them.
const ushort cmFirst = 200, cmSecond = 201;

class ButtonTest : public ControlsTest {
protected:
    // [input line] [ O~K~ (default) ] [ ~S~econd ] [ Cancel ]
    TDialog* makeButtons() {
        TDialog* d = makeDialog(50, 10);
        line = new TInputLine(TRect(2, 2, 20, 3), 21);
        d->insert(line);
        ok = new TButton(TRect(2, 5, 12, 7), "O~K~", cmOK, bfDefault);
        d->insert(ok);
        second = new TButton(TRect(14, 5, 26, 7), "~S~econd", cmSecond, bfNormal);
        d->insert(second);
        cancel = new TButton(TRect(28, 5, 38, 7), "Cancel", cmCancel, bfNormal);
        d->insert(cancel);
        // Each inserted button takes the selection, which leaves Cancel current; this step wraps
        // round to the input line.
        d->selectNext(False);
        return d;
    }
    // Runs the dialog on the queued input; cmSecond does not end a dialog by
    // itself, so it is turned into the end of the loop here.
    ushort runButtons(TDialog* d) {
        // An empty view that never has the focus. ofPostProcess lets it see commands the focused
        // view left alone, and endModal called from here climbs to the modal dialog.
        struct Ender : public TView {
            Ender() : TView(TRect(0, 0, 0, 0)) {
                eventMask |= evCommand;
                options |= ofPostProcess;
            }
            void handleEvent(TEvent& e) override {
                if (e.what == evCommand && e.message.command == cmSecond) {
                    endModal(cmSecond);
                    clearEvent(e);
                }
            }
        };
        d->insert(new Ender);
        ushort c = run(d);
        // The controls go with the dialog, so line, ok, second and cancel dangle until makeButtons
        // sets them again.
        TObject::destroy(d);
        return c;
    }
    TInputLine* line = nullptr;
    TButton *ok = nullptr, *second = nullptr, *cancel = nullptr;
};

TEST_F(ButtonTest, KeysChooseTheButton) {
    // Tabs are counted from the input line: one reaches OK, two Second, three Cancel. The typed
    // 's' needs the Esc after it, because a letter taken by the line ends nothing.
    struct Case {
        const char* name;
        std::vector<ushort> keys;
        ushort expected;
    } cases[] = {
        {"Enter in the line presses the default", {kbEnter}, cmOK},
        {"Esc cancels", {kbEsc}, cmCancel},
        {"Alt-hot-key from the line", {kbAltS}, cmSecond},
        {"a plain letter in the line is typed, not a hot key", {'s', kbEsc}, cmCancel},
        {"a plain letter presses when a button has the focus", {kbTab, 's'}, cmSecond},
        {"Space presses the focused button", {kbTab, kbTab, ' '}, cmSecond},
        {"Enter on a focused button presses it", {kbTab, kbTab, kbTab, kbEnter}, cmCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDialog* d = makeButtons();
        for (ushort k : c.keys) {
            // Characters go in as text and kb codes as keys. A case using another plain character
            // must have it listed here as well.
            if (k == 's' || k == ' ')
                display->pushText(std::string(1, char(k)));
            else
                display->pushKey(k);
        }
        EXPECT_EQ(runButtons(d), c.expected);
    }
}

TEST_F(ButtonTest, FocusedButtonTakesOverTheDefaultRole) {
    TDialog* d = makeButtons();
    TProgram::deskTop->insert(d);
    // OK is the default and shows so; a focused Second takes over Enter.
    const uchar defaultLook = viewAttr(ok, 3, 0);
    second->select();
    EXPECT_NE(viewAttr(ok, 3, 0), defaultLook);
    // The broadcast a dialog makes of Enter, sent by hand so that the answer can be seen in the
    // event itself.
    TEvent e{};
    e.what = evBroadcast;
    e.message.command = cmDefault;
    d->handleEvent(e);
    EXPECT_EQ(e.what, evNothing); // somebody answered: Second
    TEvent put;
    // A pressed button queues its command instead of handling it on the spot.
    app->getEvent(put);
    EXPECT_EQ(put.what, evCommand);
    EXPECT_EQ(put.message.command, cmSecond);
    EXPECT_EQ(put.message.infoPtr, second);

    // Back in the line, OK is the default again.
    line->select();
    EXPECT_EQ(viewAttr(ok, 3, 0), defaultLook);
    TObject::destroy(d);
}

TEST_F(ButtonTest, MouseReleaseInsideFiresAndOutsideDoesNot) {
    TDialog* d = makeButtons();
    TProgram::deskTop->insert(d);
    // The points are relative to the button, so the dialog has to be in the desk top while they
    // are queued; it is taken out again before runButtons gets it.
    pushMouse(second, evMouseDown, TPoint{4, 0});
    pushMouse(second, evMouseUp, TPoint{4, 0});
    TProgram::deskTop->remove(d);
    EXPECT_EQ(runButtons(d), cmSecond);

    d = makeButtons();
    TProgram::deskTop->insert(d);
    pushMouse(second, evMouseDown, TPoint{4, 0});
    // The button is 12 columns by 2 rows, so {20, 3} lies outside it. The release then yields no
    // command, and the queued Esc has to end the run.
    pushMouse(second, evMouseMove, TPoint{20, 3});
    pushMouse(second, evMouseUp, TPoint{20, 3});
    display->pushKey(kbEsc);
    TProgram::deskTop->remove(d);
    EXPECT_EQ(runButtons(d), cmCancel);
}

TEST_F(ButtonTest, ClickWithoutGrabFocusLeavesTheFocus) {
    TDialog* d = makeButtons();
    auto* grab = new TButton(TRect(2, 7, 12, 9), "~G~rab", cmFirst, bfGrabFocus);
    d->insert(grab);
    TProgram::deskTop->insert(d);
    // Inserting grab moved the selection to it, so the line must be selected again before the
    // first press.
    line->select();
    auto press = [&](TView* target) {
        TEvent down = pressAt(target, TPoint{4, 0});
        // The release is queued before the press is handled, because the button tracks the mouse
        // inside handleEvent until it comes up.
        pushMouse(target, evMouseUp, TPoint{4, 0});
        d->handleEvent(down);
    };
    TEvent e;
    press(second);
    EXPECT_EQ(d->current, line);
    app->getEvent(e);
    EXPECT_EQ(e.message.command, cmSecond);
    press(grab);
    EXPECT_EQ(d->current, grab);
    app->getEvent(e);
    EXPECT_EQ(e.message.command, cmFirst);
    TObject::destroy(d);
}

TEST_F(ButtonTest, BroadcastButtonTellsItsOwner) {
    struct Listener : public TView {
        // Broadcasts are not in a view's default event mask.
        Listener() : TView(TRect(0, 0, 0, 0)) { eventMask |= evBroadcast; }
        void handleEvent(TEvent& e) override {
            if (e.what == evBroadcast && e.message.command == cmFirst) {
                from = e.message.infoPtr;
                clearEvent(e);
            }
        }
        void* from = nullptr;
    };
    TDialog* d = makeDialog();
    auto* listener = new Listener;
    d->insert(listener);
    auto* b = new TButton(TRect(2, 2, 12, 4), "~G~o", cmFirst, bfBroadcast);
    d->insert(b);
    TProgram::deskTop->insert(d);
    b->press();
    EXPECT_EQ(listener->from, b);
    // The broadcast went straight to the owner, leaving nothing in the queue.
    EXPECT_FALSE(app->eventAvail());
    TObject::destroy(d);
}

TEST_F(ButtonTest, DisabledWhileItsCommandIs) {
    // Disabled before the button exists, so that its constructor already finds the command off.
    TView::disableCommand(cmFirst);
    TDialog* d = makeDialog();
    auto* b = new TButton(TRect(2, 2, 12, 4), "~G~o", cmFirst, bfNormal);
    d->insert(b);
    TProgram::deskTop->insert(d);
    EXPECT_TRUE(b->state & sfDisabled);
    TEvent e = keyEvent(kbAltG);
    d->handleEvent(e);
    EXPECT_FALSE(app->eventAvail());

    TView::enableCommand(cmFirst);
    // No idle pass runs here to announce the changed command set, so the test does it; the button
    // updates sfDisabled on this broadcast.
    message(d, evBroadcast, cmCommandSetChanged, nullptr);
    EXPECT_FALSE(b->state & sfDisabled);
    e = keyEvent(kbAltG);
    d->handleEvent(e);
    TEvent put;
    app->getEvent(put);
    EXPECT_EQ(put.what, evCommand);
    EXPECT_EQ(put.message.command, cmFirst);
    TObject::destroy(d);
}

TEST_F(ButtonTest, DrawsTitleShadowAndPressedState) {
    TDialog* d = makeDialog();
    auto* b = new TButton(TRect(2, 2, 12, 4), "O~K~", cmOK, bfNormal);
    d->insert(b);
    TProgram::deskTop->insert(d);
    // Ten columns: a blank edge, the face in columns 1 to 8, and the shadow in column 9.
    EXPECT_EQ(viewRow(b, 0), "    OK   \xDC");
    EXPECT_EQ(viewRow(b, 1), "  \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF");
    // The face is in the button colour; the first column and the shadow in
    // the dialog's.
    EXPECT_NE(viewAttr(b, 1, 0), viewAttr(b, 0, 0));
    EXPECT_EQ(viewAttr(b, 0, 0), viewAttr(b, 9, 0));
    b->drawState(True);
    // Pressed, the face moves one column right, so the title starts at column 5 instead of 4 and
    // covers where the shadow was.
    EXPECT_EQ(viewRow(b, 0), "     OK   ");
    EXPECT_EQ(viewRow(b, 1), "          ");
    // A keyboard press shows it down for the animation time.
    const uint64_t before = clock.ms;
    b->select();
    TEvent e = keyEvent(kbAltK);
    d->handleEvent(e);
    // The whole animation passes inside handleEvent, so the face is up again by the time it
    // returns.
    EXPECT_GE(clock.ms - before, TButton::animationDelay);
    EXPECT_EQ(viewRow(b, 0), "    OK   \xDC");
    TObject::destroy(d);
}

} // namespace
