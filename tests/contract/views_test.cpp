// Views, dialogs and the program object as the library builds and runs them:
// modal runs in the application group, validation, data records, commands.
#include <cstring>
#include <string>

#include <tv/controls.h>
#include <tv/menus.h>

#include "app_fixture.h"

using namespace tv::dos;

namespace {

// A dialog that remembers the state it was in while it was hidden, and
// whether it is still alive.
class TracedDialog : public TDialog {
public:
    TracedDialog(const TRect& r, int* alive)
        : TWindowInit(&TDialog::initFrame), TDialog(r, "Traced"), alive(alive) {
        ++*alive;
    }
    ~TracedDialog() override {
        --*alive;
        if (askedAtDeath) *askedAtDeath = validAsked;
    }
    void setState(ushort aState, Boolean enable) override {
        if (aState == sfVisible && !enable) {
            hiddenWhileModal = getState(sfModal);
            hiddenWhileSelected = getState(sfSelected);
        }
        TDialog::setState(aState, enable);
    }
    Boolean valid(ushort command) override {
        if (command == cmValid) ++validAsked;
        return command == cmValid ? acceptValid : TDialog::valid(command);
    }
    int* alive;
    bool hiddenWhileModal = false, hiddenWhileSelected = false;
    int validAsked = 0;
    int* askedAtDeath = nullptr;
    Boolean acceptValid = True;
};

class ProgramRunTest : public AppFixture {};

TEST_F(ProgramRunTest, ExecViewInTheApplicationCentresRunsRemovesAndKeepsTheDialog) {
    int alive = 0;
    auto* d = new TracedDialog(TRect(0, 0, 40, 9), &alive);
    d->options |= ofCentered;
    TView* before = app->current;
    ASSERT_NE(before, nullptr);
    TGroup* ownerDuring = nullptr;
    TView* currentDuring = nullptr;
    bool modalDuring = false;
    whenIdle([&] {
        ownerDuring = d->owner;
        currentDuring = app->current;
        modalDuring = d->getState(sfModal);
        key(kbEsc);
    });
    EXPECT_EQ(TProgram::application->execView(d), cmCancel);
    EXPECT_EQ(ownerDuring, app);
    EXPECT_EQ(currentDuring, d);
    EXPECT_TRUE(modalDuring);
    EXPECT_EQ(d->origin, (TPoint{20, 8})); // centred on the whole screen
    // Removed while it was still the modal, selected view (a closing
    // animation runs there); afterwards it belongs to the caller again.
    EXPECT_TRUE(d->hiddenWhileModal);
    EXPECT_TRUE(d->hiddenWhileSelected);
    EXPECT_EQ(d->owner, nullptr);
    EXPECT_FALSE(d->getState(sfModal));
    EXPECT_EQ(app->current, before);
    EXPECT_EQ(alive, 1);
    destroy(d);
    EXPECT_EQ(alive, 0);
}

TEST_F(ProgramRunTest, TheSameDialogRunsAgainAsTheUserLeftIt) {
    auto* d = new TDialog(TRect(10, 3, 50, 12), "Again");
    auto* line = new TInputLine(TRect(2, 2, 30, 3), 20);
    d->insert(line);
    d->insert(new TButton(TRect(2, 5, 14, 7), "O~K~", cmOK, bfDefault));
    d->selectNext(False);
    const ushort options = d->options;
    whenIdle([&] {
        type("abc");
        key(kbEnter);
    });
    EXPECT_EQ(app->deskTop->execView(d), cmOK);
    EXPECT_EQ(d->options, options);
    EXPECT_EQ(app->deskTop->current, nullptr); // an empty desk top stays empty
    whenIdle([&] {
        key(kbEnd); // coming back selects the whole text again
        type("d");
        key(kbEsc);
    });
    EXPECT_EQ(app->deskTop->execView(d), cmCancel);
    char text[20];
    d->getData(text);
    EXPECT_STREQ(text, "abcd"); // the line kept its text
    EXPECT_EQ(d->current, line);
    destroy(d);
}

// ---------------------------------------------------------------- validView

class ValidViewTest : public AppFixtureT<CountingApp> {
protected:
    void TearDown() override {
        setLowMemory(False);
        AppFixtureT<CountingApp>::TearDown();
    }
};

TEST_F(ValidViewTest, LowMemoryIsCheckedBeforeTheViewIsAskedAndNullIsNothing) {
    int alive = 0;
    auto* d = new TracedDialog(TRect(0, 0, 30, 8), &alive);
    d->acceptValid = False;
    setLowMemory(True);
    int asked = -1;
    auto* p = new TracedDialog(TRect(0, 0, 30, 8), &alive);
    p->acceptValid = False;
    p->askedAtDeath = &asked;
    EXPECT_EQ(app->validView(p), nullptr);
    EXPECT_EQ(app->outOfMemoryCalls, 1);
    EXPECT_EQ(asked, 0); // destroyed without being asked
    setLowMemory(False);

    // Not valid: destroyed, and no memory report.
    EXPECT_EQ(app->validView(d), nullptr);
    EXPECT_EQ(app->outOfMemoryCalls, 1);
    EXPECT_EQ(alive, 0);

    // A missing object (a resource key not found) is simply nothing.
    EXPECT_EQ(app->validView(nullptr), nullptr);
    char data[8] = "keep";
    EXPECT_EQ(app->executeDialog(nullptr, data), cmCancel);
    EXPECT_STREQ(data, "keep");
    EXPECT_EQ(app->insertWindow(nullptr), nullptr);
    EXPECT_EQ(app->outOfMemoryCalls, 1);
}

TEST_F(ValidViewTest, InsertWindowAndExecuteDialogGoThroughIt) {
    int alive = 0;
    auto* refused = new TracedDialog(TRect(0, 0, 30, 8), &alive);
    refused->acceptValid = False;
    EXPECT_EQ(app->insertWindow(refused), nullptr);
    EXPECT_EQ(alive, 0);

    auto* refusedDialog = new TracedDialog(TRect(0, 0, 30, 8), &alive);
    refusedDialog->acceptValid = False;
    EXPECT_EQ(app->executeDialog(refusedDialog, nullptr), cmCancel);
    EXPECT_EQ(alive, 0);

    setLowMemory(True);
    EXPECT_EQ(app->insertWindow(new TracedDialog(TRect(0, 0, 30, 8), &alive)), nullptr);
    EXPECT_EQ(app->outOfMemoryCalls, 1);
    EXPECT_EQ(alive, 0);
}

// ---------------------------------------------------------------- data records

TEST_F(ProgramRunTest, ControlsPackTheirRecordsInInsertionOrder) {
    // Records of 3, 2, 2 and 9 bytes with views between them that carry no
    // data: the fields follow one another without gaps.
    auto* d = new TDialog(TRect(0, 0, 60, 18), "Data");
    auto* first = new TInputLine(TRect(2, 1, 12, 2), 3);
    d->insert(first);
    d->insert(new TLabel(TRect(2, 0, 12, 1), "~F~irst", first));
    d->insert(new TCheckBoxes(TRect(2, 3, 20, 5), new TSItem("~A~", new TSItem("~B~", nullptr))));
    d->insert(new TStaticText(TRect(30, 1, 40, 2), "text"));
    d->insert(new TRadioButtons(TRect(2, 6, 20, 8), new TSItem("~X~", new TSItem("~Y~", nullptr))));
    d->insert(new TButton(TRect(30, 6, 40, 8), "O~K~", cmOK, bfDefault));
    d->insert(new TInputLine(TRect(2, 9, 20, 10), 9));
    ASSERT_EQ(d->dataSize(), 3 + 2 + 2 + 9);

#pragma pack(push, 1)
    struct Record {
        char first[3];
        ushort boxes;
        ushort radio;
        char last[9];
        char guard[4];
    };
#pragma pack(pop)
    Record in{{'a', 'b', 0}, 0x0002, 0x0001, "12345678", {'G', 'G', 'G', 'G'}};
    d->setData(&in);
    Record out;
    std::memset(&out, 'Z', sizeof out);
    d->getData(&out);
    EXPECT_STREQ(out.first, "ab");
    EXPECT_EQ(ushort(out.boxes), 0x0002); // copied: the fields are unaligned
    EXPECT_EQ(ushort(out.radio), 0x0001);
    EXPECT_STREQ(out.last, "12345678");
    EXPECT_EQ(std::string(out.guard, 4), "ZZZZ"); // nothing past the record
    destroy(d);
}

// ---------------------------------------------------------------- broadcasts and processes

// Starts on the broadcast of its command, polls the queue through the desk
// top while it works, and then ends its dialog with cmOK, as a progress view
// hosting a process does.
class Worker : public TView {
public:
    explicit Worker(const TRect& r) : TView(r) { eventMask |= evBroadcast; }
    void handleEvent(TEvent& e) override {
        TView::handleEvent(e);
        if (e.what == evBroadcast && e.message.command == cmOK) {
            clearEvent(e);
            ++runs;
            for (steps = 0; steps < 100; ++steps) {
                delay(10);
                if (TProgram::deskTop->eventAvail()) {
                    TEvent poll{};
                    TProgram::deskTop->getEvent(poll);
                    if (poll.what == evKeyDown) break;
                }
            }
            message(owner, evCommand, cmOK, this);
        }
    }
    int runs = 0;
    int steps = 0;
};

TEST_F(ProgramRunTest, ABroadcastButtonStartsAProcessThatPollsAndEndsTheDialog) {
    auto* d = new TDialog(TRect(10, 3, 50, 15), "Process");
    auto* worker = new Worker(TRect(2, 2, 30, 3));
    d->insert(worker);
    // The button broadcasts command 10, which is also cmOK: the broadcast
    // must not end the dialog, only the command the process sends after.
    auto* start = new TButton(TRect(2, 5, 16, 7), "~S~tart", cmOK, bfBroadcast);
    d->insert(start);
    d->insert(new TButton(TRect(18, 5, 30, 7), "Cancel", cmCancel, bfNormal));
    start->select();
    whenIdle([&] {
        key(' '); // press the focused button
        key('q'); // waiting while the process runs: asks it to stop
    });
    EXPECT_EQ(app->deskTop->execView(d), cmOK);
    EXPECT_EQ(worker->runs, 1);
    EXPECT_LT(worker->steps, 100);
    destroy(d);
}

// ---------------------------------------------------------------- commands

TEST_F(ProgramRunTest, ThePrevCommandTellsWhetherAWindowIsSelected) {
    EXPECT_FALSE(TView::commandEnabled(cmPrev));
    EXPECT_TRUE(TView::commandEnabled(cmQuit));
    EXPECT_TRUE(TView::commandEnabled(cmOK));
    EXPECT_TRUE(TView::commandEnabled(200)); // a program's own commands

    auto* a = new TWindow(TRect(0, 0, 30, 10), "A", 1);
    auto* b = new TWindow(TRect(5, 5, 35, 15), "B", 2);
    b->flags = wfMove; // no close, zoom or resize
    app->insertWindow(a);
    app->insertWindow(b);
    EXPECT_TRUE(TView::commandEnabled(cmPrev));
    EXPECT_FALSE(TView::commandEnabled(cmClose));
    a->select();
    EXPECT_TRUE(TView::commandEnabled(cmClose));
    a->close();
    // b is selected now
    EXPECT_TRUE(TView::commandEnabled(cmPrev));
    EXPECT_FALSE(TView::commandEnabled(cmClose));
    destroy(b);
    EXPECT_FALSE(TView::commandEnabled(cmPrev));
    EXPECT_EQ(app->deskTop->current, nullptr);
}

TEST_F(ProgramRunTest, ClosingEveryTileableWindowByMessage) {
    // The close command sent straight to each window: the window destroys
    // itself inside message, and the next one is found afresh.
    for (int i = 0; i < 3; ++i) {
        auto* w = new TWindow(TRect(i, i, 30 + i, 10 + i), "T", short(i + 1));
        w->options |= ofTileable;
        app->insertWindow(w);
    }
    auto* keep = new TWindow(TRect(40, 2, 70, 12), "Keep", 9);
    keep->options &= ~ofTileable;
    app->insertWindow(keep);
    auto isTileable = [](TView* p, void*) -> Boolean {
        return toBoolean((p->options & ofTileable) && (p->state & sfVisible));
    };
    int closed = 0;
    while (TView* p = app->deskTop->firstThat(isTileable, nullptr)) {
        message(p, evCommand, cmClose, nullptr);
        ASSERT_LT(++closed, 10);
    }
    EXPECT_EQ(closed, 3);
    EXPECT_EQ(app->deskTop->current, keep);
    runUntilIdle();
    EXPECT_NE(rows(3, 3).find("Keep"), std::string::npos);
}

// ---------------------------------------------------------------- strings

TEST(OwnStrings, TextsTitlesAndLabelsAreCopied) {
    char buf[32];
    std::strcpy(buf, "Hello");
    TStaticText text(TRect(0, 0, 10, 1), buf);
    TLabel label(TRect(0, 0, 10, 1), buf, nullptr);
    TButton button(TRect(0, 0, 10, 2), buf, cmOK, bfNormal);
    std::strcpy(buf, "Other");
    char got[256];
    text.getText(got);
    EXPECT_STREQ(got, "Hello");
    label.getText(got);
    EXPECT_STREQ(got, "Hello");
    EXPECT_STREQ(button.title, "Hello");

    // getText fills a 256-byte buffer, never more.
    std::string longText(600, 'w');
    TStaticText big(TRect(0, 0, 10, 1), longText.c_str());
    char out[260];
    std::memset(out, 'Z', sizeof out);
    big.getText(out);
    EXPECT_EQ(std::strlen(out), 255u);
    EXPECT_EQ(out[256], 'Z');
}

} // namespace
