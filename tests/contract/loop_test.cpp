// The event loop as the library's dialogs and processes use it: what a modal
// view sees, where the status line's keys go, how views reach the queue.
#include <string>
#include <vector>

#include <tv/controls.h>
#include <tv/menus.h>

#include "app_fixture.h"
#include "screen_fixture.h"

namespace {

// A dialog that counts the idle events of its own loop and ends with cmYes
// on the idleLimit-th, as a dialog polling a time-out would.
class IdleDialog : public TDialog {
public:
    IdleDialog() : TWindowInit(&TDialog::initFrame), TDialog(TRect(0, 0, 30, 8), "Idle") {}
    void handleEvent(TEvent& e) override {
        if (e.what == evNothing && ++idles == idleLimit) endModal(cmYes);
        TDialog::handleEvent(e);
    }
    int idles = 0;
    int idleLimit = 3;
};

class IdleLoopTest : public AppFixture {};

TEST_F(IdleLoopTest, TheModalViewSeesEveryIdlePassOfItsLoop) {
    auto* d = new IdleDialog;
    const int passesBefore = script.idlePasses;
    EXPECT_EQ(app->deskTop->execView(d), cmYes);
    EXPECT_EQ(d->idles, 3);
    // Every evNothing the dialog saw came from a getEvent that found nothing
    // and ran idle.
    EXPECT_EQ(script.idlePasses - passesBefore, 3);
    destroy(d);
}

TEST_F(IdleLoopTest, AnEventPutInsideTheLoopComesBackToTheModalView) {
    // A key turned into a command and put back, as a dialog with its own key
    // handling does.
    struct Converting : IdleDialog {
        Converting() : TWindowInit(&TDialog::initFrame) {}
        void handleEvent(TEvent& e) override {
            if (e.what == evKeyDown && e.keyDown.keyCode == kbF2) {
                TEvent posted = commandEvent(cmNo);
                putEvent(posted);
                clearEvent(e);
            }
            IdleDialog::handleEvent(e);
        }
    };
    auto* d = new Converting;
    d->idleLimit = 1000;
    whenIdle([&] { key(kbF2); });
    EXPECT_EQ(app->deskTop->execView(d), cmNo);
    destroy(d);
}

// ---------------------------------------------------------------- status line

// An application whose status line has F1 for help, and whose getEvent
// answers the help command as it passes, the way a program shows help from
// inside any dialog.
class HelpApp : public TApplication {
public:
    HelpApp()
        : TProgInit(&HelpApp::initStatusLine, &TApplication::initMenuBar,
                    &TApplication::initDeskTop) {}
    static TStatusLine* initStatusLine(TRect r) {
        r.a.y = r.b.y - 1;
        return new TStatusLine(r, *new TStatusDef(0, 0xFFFF) +
                                      *new TStatusItem("~F1~ Help", kbF1, cmHelp) +
                                      *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit));
    }
    void getEvent(TEvent& e) override {
        TApplication::getEvent(e);
        if (e.what == evCommand && e.message.command == cmHelp) {
            helpContexts.push_back(getHelpCtx());
            clearEvent(e);
        }
    }
    std::vector<ushort> helpContexts;
};

class StatusLineInModalTest : public AppFixtureT<HelpApp> {};

TEST_F(StatusLineInModalTest, ItsKeysAndClicksReachTheProgramsGetEventInsideADialog) {
    auto* d = new TDialog(TRect(10, 5, 50, 15), "Modal");
    auto* line = new TInputLine(TRect(2, 2, 30, 3), 20);
    line->helpCtx = 1234;
    d->insert(line);
    d->helpCtx = 77;
    whenIdle([&] { key(kbF1); });
    whenIdle([&] { click(TPoint{2, 24}); }); // on "F1 Help"
    whenIdle([&] { key(kbEsc); });
    EXPECT_EQ(app->deskTop->execView(d), cmCancel);
    // The help context is that of the focused control inside the modal dialog.
    EXPECT_EQ(app->helpContexts, (std::vector<ushort>{1234, 1234}));
    destroy(d);
}

class CommandSetInModalTest : public AppFixture {};

TEST_F(CommandSetInModalTest, TheStatusLineFollowsTheCommandSetWhileADialogRuns) {
    // Column 2 is inside "Alt-X" of the default status line.
    TScreen::flushScreen();
    const uchar enabled = attr(2, 24);
    uchar during = 0, after = 0;
    auto* d = new TDialog(TRect(10, 5, 50, 15), "Modal");
    whenIdle([&] { TView::disableCommand(cmQuit); });
    whenIdle([&] {
        during = attr(2, 24);
        key(kbEsc);
    });
    EXPECT_EQ(app->deskTop->execView(d), cmCancel);
    destroy(d);
    // The modal run gave the set back as it found it; the next idle pass
    // announces that too.
    EXPECT_TRUE(TView::commandEnabled(cmQuit));
    runUntilIdle();
    after = attr(2, 24);
    EXPECT_NE(during, enabled);
    EXPECT_EQ(after, enabled);
}

// ---------------------------------------------------------------- the queue from any view

class QueueTest : public AppFixture {};

TEST_F(QueueTest, AnyViewsGetPutAndEventAvailUseTheProgramsQueue) {
    auto* d = new TDialog(TRect(10, 5, 50, 15), "D");
    auto* text = new TStaticText(TRect(2, 2, 20, 3), "inner");
    d->insert(text);
    app->deskTop->insert(d);
    runUntilIdle();

    TEvent posted = commandEvent(2000);

    text->putEvent(posted);
    EXPECT_TRUE(app->eventAvail());
    TEvent got{};
    app->deskTop->getEvent(got);
    EXPECT_EQ(got.what, evCommand);
    EXPECT_EQ(got.message.command, 2000);

    // A key at the display is seen by a view's eventAvail and taken by its
    // getEvent, as a process polling through the desk top does.
    key('x');
    EXPECT_TRUE(text->eventAvail());
    EXPECT_TRUE(app->deskTop->eventAvail()); // still there: eventAvail takes nothing
    text->getEvent(got);
    EXPECT_EQ(got.what, evKeyDown);
    EXPECT_EQ(got.keyDown.charScan.charCode, 'x');
    EXPECT_FALSE(app->deskTop->eventAvail());
    destroy(d);
}

TEST_F(QueueTest, PollingShowsWhatWasDrawnWithoutWaiting) {
    // A process draws and polls in a loop without ever waiting: each poll
    // must bring the terminal up to date.
    struct Writer : TView {
        using TView::TView;
        void draw() override {
            TDrawBuffer b;
            b.moveStr(0, text.c_str(), 0x1E);
            writeLine(0, 0, size.x, 1, b);
        }
        std::string text = "one";
    };
    auto* w = new Writer(TRect(0, 0, 5, 1));
    app->deskTop->insert(w);
    TScreen::flushScreen();
    w->text = "two";
    w->drawView();
    ASSERT_NE(display->text(0, 1, 3), "two"); // drawn, not yet shown
    EXPECT_FALSE(w->eventAvail());
    EXPECT_EQ(display->text(0, 1, 3), "two");

    w->text = "six";
    w->drawView();
    TEvent e{};
    key('k');
    w->getEvent(e);
    EXPECT_EQ(display->text(0, 1, 3), "six");
    destroy(w);
}

// ---------------------------------------------------------------- message

class MessageTest : public ScreenFixture {};

TEST_F(MessageTest, DeliversAtOnceFromInsideDrawAndReturnsTheViewThatClearedIt) {
    struct Listener : TView {
        explicit Listener(const TRect& r) : TView(r) { eventMask |= evBroadcast; }
        void handleEvent(TEvent& e) override {
            if (e.what == evBroadcast && e.message.command == 3000) {
                ++heard;
                from = e.message.infoPtr;
                clearEvent(e);
            }
        }
        int heard = 0;
        void* from = nullptr;
    };
    struct Talker : TView {
        using TView::TView;
        void draw() override {
            answeredBy = message(owner, evBroadcast, 3000, this);
            heardDuringDraw = listener->heard;
            TView::draw();
        }
        Listener* listener = nullptr;
        TView* answeredBy = nullptr;
        int heardDuringDraw = -1;
    };
    auto* listener = new Listener(TRect(0, 0, 1, 1));
    auto* talker = new Talker(TRect(1, 0, 2, 1));
    talker->listener = listener;
    root->insert(listener);
    root->insert(talker);
    listener->heard = 0;
    talker->drawView();
    EXPECT_EQ(talker->heardDuringDraw, 1); // handled before message returned
    EXPECT_EQ(talker->answeredBy, listener);
    EXPECT_EQ(listener->from, talker);
    // Nobody clears it, or nobody to send it to: null.
    EXPECT_EQ(message(root, evBroadcast, 3001, nullptr), nullptr);
    EXPECT_EQ(message(nullptr, evBroadcast, 3000, nullptr), nullptr);
}

} // namespace

namespace {

// A dialog that replaces the dialog's key and command handling with its own
// on top of the window's, as a message dialog does.
class OwnEndings : public TDialog {
public:
    OwnEndings() : TWindowInit(&TDialog::initFrame), TDialog(TRect(10, 5, 40, 12), "Own") {}
    void handleEvent(TEvent& e) override {
        TWindow::handleEvent(e);
        if (e.what == evCommand && e.message.command == cmCancel && getState(sfModal)) {
            endModal(cmCancel);
            clearEvent(e);
        }
    }
};

class CloseIconTest : public AppFixture {};

TEST_F(CloseIconTest, TheCloseIconOfAModalWindowBecomesACancelThatReachesIt) {
    auto* d = new OwnEndings;
    whenIdle([&] {
        click(TPoint{10 + 3, 5 + 1});
    }); // the close icon (desk top row 5 is screen row 6)
    EXPECT_EQ(app->deskTop->execView(d), cmCancel);
    destroy(d);

    // Without wfClose there is no icon and the close command does nothing.
    auto* fixed = new OwnEndings;
    fixed->flags &= ~(wfClose | wfMove);
    bool stillModal = false;
    whenIdle([&] { click(TPoint{10 + 3, 5 + 1}); });
    whenIdle([&] { command(cmClose); });
    whenIdle([&] {
        stillModal = fixed->getState(sfModal) && fixed->owner != nullptr;
        fixed->endModal(cmYes);
    });
    EXPECT_EQ(app->deskTop->execView(fixed), cmYes);
    EXPECT_TRUE(stillModal);
    EXPECT_EQ(fixed->origin, (TPoint{10, 5})); // not moved either
    destroy(fixed);
}

TEST_F(CloseIconTest, TheStatusLinesCloseKeyCancelsOnlyADialogThatMayClose) {
    auto* d = new OwnEndings;
    whenIdle([&] { key(kbAltF3); });
    EXPECT_EQ(app->deskTop->execView(d), cmCancel);
    destroy(d);

    auto* fixed = new OwnEndings;
    fixed->flags &= ~wfClose;
    bool stillModal = false;
    whenIdle([&] { key(kbAltF3); });
    whenIdle([&] {
        stillModal = fixed->getState(sfModal);
        fixed->endModal(cmYes);
    });
    EXPECT_EQ(app->deskTop->execView(fixed), cmYes);
    EXPECT_TRUE(stillModal);
    destroy(fixed);
}

} // namespace
