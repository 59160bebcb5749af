// The thermometer's process protocol in a real program: what starts a
// process, what happens when it returns, and what a process sees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tv/controls.h>
#include <tv/windows.h>

#include "app_fixture.h"
#include "korvane/thermometer.h"
#include "stream_roundtrip.h"

namespace {

// The Start button broadcasts this number and the thermometers are built with it as their start
// command, so the two must stay equal for a press to start a process.
const ushort cmStart = 300;

// What the processes below saw.
struct Run {
    TGroup* owner;
    TThermometer* thermometer;
};
// A process is a plain function that gets nothing but its owner and thermometer, so it reports to
// the tests through globals.
std::vector<Run> runs;
TView* secondStart = nullptr;  // what a start broadcast from inside a run returned
std::vector<ushort> keysTaken; // keys a stopping process took from the queue
uint32_t stepsDone = 0;

// The last value set equals the total, so the process returns with a full bar and, for a total of
// 10, with the message "Step 10".
void countTo(TGroup* owner, TThermometer* t) {
    runs.push_back({owner, t});
    for (uint32_t i = 1; i <= t->total; ++i) {
        // The argument passes through an ellipsis, so it is cast to the exact type that %lu reads.
        t->setMessage("Step %lu", static_cast<unsigned long>(i));
        t->setValue(i);
    }
}

void startsItselfAgain(TGroup* owner, TThermometer* t) {
    runs.push_back({owner, t});
    // message() delivers at once, while this process has not yet returned, so the second start
    // meets a thermometer that is still running.
    secondStart = message(owner, evBroadcast, cmStart, nullptr);
}

// Steps until a key or a click arrives, as the demonstrations' processes do.
void stopsOnAKey(TGroup* owner, TThermometer* t) {
    runs.push_back({owner, t});
    for (stepsDone = 1; stepsDone <= 1000; ++stepsDone) {
        t->setValue(stepsDone);
        // getEvent removes the event from the queue, so a key taken here cannot reach the focused
        // view later through the modal loop.
        if (TProgram::deskTop->eventAvail()) {
            TEvent e;
            TProgram::deskTop->getEvent(e);
            if (e.what == evKeyDown) {
                keysTaken.push_back(e.keyDown.keyCode);
                break;
            }
        }
    }
}

// Notes every key that reaches it (it is the dialog's focused view).
class KeyRecorder : public TView {
public:
    // A plain TView is not selectable; without this option it could not become the current view,
    // which is the one that receives keys.
    explicit KeyRecorder(const TRect& r) : TView(r) { options |= ofSelectable; }
    void handleEvent(TEvent& e) override {
        // The key is noted but not cleared, so Esc still goes on to the dialog and closes it.
        if (e.what == evKeyDown) keys.push_back(e.keyDown.keyCode);
        TView::handleEvent(e);
    }
    std::vector<ushort> keys;
};

class ThermometerProcessTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        runs.clear();
        keysTaken.clear();
        secondStart = nullptr;
        stepsDone = 0;
    }
    // The dialog owns the inserted thermometer and buttons, so destroying it destroys them too.
    TDialog* dialogWith(TThermometer* t) {
        auto* d = new TDialog(TRect(0, 0, 40, 12), "Run");
        d->insert(t);
        // bfBroadcast makes the press send a broadcast; a command event with the same number
        // starts nothing.
        d->insert(new TButton(TRect(2, 8, 14, 10), "~S~tart", cmStart, bfBroadcast));
        d->insert(new TButton(TRect(16, 8, 28, 10), "Cancel", cmCancel, bfNormal));
        return d;
    }
    TThermometer* thermometer(TThermProc p, ushort flags, uint32_t total = 10) {
        return new TThermometer(TRect(1, 1, 39, 3), p, total, flags | tfMessage, '.', '#', cmStart);
    }
};

TEST_F(ThermometerProcessTest, OnlyTheBroadcastOfItsCommandStarts) {
    TThermometer* t = thermometer(countTo, 0);
    TDialog* d = dialogWith(t);
    app->deskTop->insert(d);
    // The cases share one thermometer, so runsAfter is a running total: 0, 0, then 1.
    struct Case {
        const char* what;
        ushort eventWhat, command;
        size_t runsAfter;
    } cases[] = {
        {"another broadcast", evBroadcast, cmStart + 1, 0},
        {"a command event with its command", evCommand, cmStart, 0},
        {"its broadcast", evBroadcast, cmStart, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // message() returns the view that cleared the event, or null when none did.
        TView* handledBy = message(d, c.eventWhat, c.command, nullptr);
        EXPECT_EQ(runs.size(), c.runsAfter);
        EXPECT_EQ(handledBy, c.runsAfter ? t : nullptr);
    }
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].owner, d);
    EXPECT_EQ(runs[0].thermometer, t);
    // tfOKWhenDone clear: the bar is emptied, the total and message stay.
    EXPECT_EQ(t->current, 0u);
    EXPECT_EQ(t->filledCells(), 0);
    EXPECT_EQ(t->total, 10u);
    EXPECT_STREQ(t->getMessageText(), "Step 10");
    EXPECT_EQ(rows(2, 2, 1, 39), std::string(38, '.'));
    TObject::destroy(d);
}

TEST_F(ThermometerProcessTest, CompletionRuleInAModalRun) {
    // The button broadcasts the start; with tfOKWhenDone the dialog ends
    // with cmOK, without it the dialog stays open with an empty bar.
    for (bool okWhenDone : {true, false}) {
        SCOPED_TRACE(okWhenDone ? "tfOKWhenDone" : "no tfOKWhenDone");
        // SetUp runs once per test, not once per pass, so the second pass would otherwise count
        // the first one's run.
        runs.clear();
        TThermometer* t = thermometer(countTo, okWhenDone ? tfOKWhenDone : 0);
        TDialog* d = dialogWith(t);
        bool stayedOpen = false;
        whenIdle([&] { key(kbAltS); });
        // With tfOKWhenDone the dialog has already ended after the run, so a second step would
        // have no modal loop to act in.
        if (!okWhenDone) {
            whenIdle([&] {
                stayedOpen = d->getState(sfModal) && t->filledCells() == 0 && t->total == 10;
                key(kbEsc);
            });
        }
        EXPECT_EQ(app->deskTop->execView(d), okWhenDone ? cmOK : cmCancel);
        EXPECT_EQ(runs.size(), 1u);
        if (!okWhenDone) {
            EXPECT_TRUE(stayedOpen);
        }
        TObject::destroy(d);
        // A fresh script keeps steps from one pass out of the next.
        script = apptest::IdleScript{};
    }
}

TEST_F(ThermometerProcessTest, TwoThermometersWithOneCommand) {
    TThermometer* first = thermometer(countTo, 0);
    TDialog* d = dialogWith(first);
    auto* second = new TThermometer(TRect(1, 4, 39, 6), countTo, 10, tfMessage, '.', '#', cmStart);
    d->insert(second);
    app->deskTop->insert(d);
    // The first thermometer to clear the broadcast ends its delivery, so one process runs. The
    // test compares against the recorded run and does not fix which of the two it is.
    TView* handledBy = message(d, evBroadcast, cmStart, nullptr);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(handledBy, runs[0].thermometer);
    TObject::destroy(d);
}

TEST_F(ThermometerProcessTest, NoProcessShowsTheErrorBoxThenCompletes) {
    // A thermometer read from a stream has no process until setData gives
    // it one.
    TThermometer* stored = thermometer(countTo, tfOKWhenDone);
    // The flags survive the round trip although the process does not, so tfOKWhenDone still
    // applies once the error box is closed.
    TThermometer* t = roundTrip(stored);
    TObject::destroy(stored);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->getProcess(), nullptr);
    TDialog* d = dialogWith(t);
    std::string box;
    whenIdle([&] { key(kbAltS); });
    // This step runs in the error box's own modal loop, so the screen is read before Esc closes
    // the box.
    whenIdle([&] {
        box = rows(0, 24);
        key(kbEsc);
    });
    EXPECT_EQ(app->deskTop->execView(d), cmOK);
    EXPECT_NE(box.find("Error"), std::string::npos);
    EXPECT_NE(box.find("No process is attached to this"), std::string::npos);
    EXPECT_NE(box.find("TThermometer!"), std::string::npos);
    EXPECT_NE(box.find("Cancel"), std::string::npos);
    EXPECT_EQ(box.find("O K"), std::string::npos);
    TObject::destroy(d);
}

TEST_F(ThermometerProcessTest, AKeyStopsTheProcessAndReachesNoOtherView) {
    TThermometer* t = thermometer(stopsOnAKey, 0, 1000);
    TDialog* d = dialogWith(t);
    auto* recorder = new KeyRecorder(TRect(30, 1, 32, 2));
    d->insert(recorder);
    recorder->select();
    // The key is queued first and the broadcast runs the process inside this same idle step, so
    // the process finds "x" before the modal loop can.
    whenIdle([&] {
        type("x");
        message(d, evBroadcast, cmStart, nullptr);
    });
    whenIdle([&] { key(kbEsc); });
    EXPECT_EQ(app->deskTop->execView(d), cmCancel);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_LT(stepsDone, 1000u);
    ASSERT_EQ(keysTaken.size(), 1u);
    EXPECT_EQ(keysTaken[0] & 0xFF, 'x');
    // The recorded Esc proves that keys do reach this view, which gives the absence of "x" its
    // meaning.
    EXPECT_EQ(recorder->keys, (std::vector<ushort>{kbEsc}));
    TObject::destroy(d);
}

TEST_F(ThermometerProcessTest, AStartWhileRunningIsClearedAndIgnored) {
    TThermometer* t = thermometer(startsItselfAgain, 0);
    TDialog* d = dialogWith(t);
    app->deskTop->insert(d);
    EXPECT_EQ(message(d, evBroadcast, cmStart, nullptr), t);
    EXPECT_EQ(runs.size(), 1u);
    // The inner broadcast was cleared by the running thermometer, yet the run count stayed at one.
    EXPECT_EQ(secondStart, t);
    // Idle again: the next broadcast starts it once more.
    message(d, evBroadcast, cmStart, nullptr);
    EXPECT_EQ(runs.size(), 2u);
    TObject::destroy(d);
}

} // namespace
