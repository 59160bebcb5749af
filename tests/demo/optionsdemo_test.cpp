// The thermometer bar demonstration (cmOptionsDemo): the stored options
// dialog, the bar dialog built from the options, the iteration process
// with its boxes, and the loop of the two dialogs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "bar_probe.h"
#include "bardemo.h"
#include "demo_fixture.h"
#include "dispatch.h"

namespace {

// The data sizes of a group's subviews that carry data, in insertion order.
std::vector<int> dataSizes(TGroup* g) {
    std::vector<int> sizes;
    TView* first = g->first();
    if (!first) return sizes;
    // first() is the front-most, inserted last: walk back to front.
    for (TView* v = g->last->next;; v = v->next) {
        if (v->dataSize() > 0) sizes.insert(sizes.begin(), v->dataSize());
        if (v == g->last) break;
    }
    return sizes;
}

class BarDemo : public DemoFixture {
protected:
    void SetUp() override {
        DemoFixture::SetUp();
        saved = DemoBarOptions;
        setClock(&bar);
    }
    void TearDown() override {
        setClock(&clock);
        DemoBarOptions = saved;
        DemoFixture::TearDown();
    }
    static void setText(char* field, size_t size, const char* text) {
        std::strncpy(field, text, size - 1);
        field[size - 1] = '\0';
    }
    // The whole screen as text, once a step has it.
    std::string screen() { return rows(0, 24); }

    DemoBarOptionsRecord saved;
    MessageClock bar;
};

TEST_F(BarDemo, StoredOptionsDialog) {
    TDialog* d = loadDialogFor(barOptionsDialog);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(dataSizes(d), (std::vector<int>{2, 2, 2, 256, 256, 3, 9, 3}));
    // Fits the desk top of an 80 x 25 screen.
    EXPECT_LE(d->size.x, 80);
    EXPECT_LE(d->size.y, 23);
    TProgram::deskTop->insert(d);
    d->setData(&DemoBarOptions);
    d->drawView();
    const std::string s = screen();
    for (const char* name : fillPatternNames)
        EXPECT_NE(s.find(name), std::string::npos) << name;
    // The initial choices: Light Crosshatch behind, Solid in front, and the
    // texts.
    EXPECT_NE(s.find("(•) Light Crosshatch"), std::string::npos) << s;
    EXPECT_NE(s.find("(•) Solid"), std::string::npos) << s;
    EXPECT_NE(s.find("~*~ Title Line ~*~"), std::string::npos) << s;
    TObject::destroy(d);

    TDialog* b = loadDialogFor(directoryDialog);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(dataSizes(b), (std::vector<int>{256, 540}));
    EXPECT_STREQ(b->title, barDialogTitle);
    TObject::destroy(b);
}

TEST_F(BarDemo, BarDialogFromTheOptions) {
    struct Case {
        const char* what;
        ushort options;
        const char* width;
        const char* total;
        const char* delay;
        int viewWidth, viewHeight;
        uint32_t barTotal;
        short delayMs;
    } cases[] = {
        {"the initial options", 7, "55", "100", "10", 57, 5, 100, 10},
        {"message above alone", tfMessageAbove, "55", "100", "10", 55, 2, 100, 10},
        {"width 0", 0, "0", "100", "10", 1, 1, 100, 10},
        {"width 99", tfFrame, "99", "100", "10", 57, 3, 100, 10},
        {"negative delay", tfTitle, "20", "7", "-5", 20, 2, 7, 0},
        {"total -1", 0, "20", "-1", "0", 20, 1, 0xFFFFFFFFu, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DemoBarOptions.barOptions = c.options | barHalfwayMessage;
        setText(DemoBarOptions.widthText, 3, c.width);
        setText(DemoBarOptions.totalText, 9, c.total);
        setText(DemoBarOptions.delayText, 3, c.delay);
        TDialog* d = makeBarDialog();
        auto* t = dynamic_cast<TDemoThermometer*>(thermometerOf(d));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->size.x, c.viewWidth);
        EXPECT_EQ(t->size.y, c.viewHeight);
        EXPECT_EQ(t->total, c.barTotal);
        EXPECT_EQ(t->delayMs, c.delayMs);
        EXPECT_NE(t->halfwayMessage, 0);
        EXPECT_EQ(t->getFlags() & 0x1F, c.options | ((c.options & tfMessageAbove) ? tfMessage : 0));
        EXPECT_EQ(t->getProcess(), iterationProcess);
        TObject::destroy(d);
    }
}

TEST_F(BarDemo, BarDialogShowsTheChoices) {
    DemoBarOptions.bgPattern = 13;
    DemoBarOptions.fgPattern = 17;
    setText(DemoBarOptions.titleText, 256, "100%d ~%s~");
    TDialog* d = makeBarDialog();
    TProgram::deskTop->insert(d);
    const std::string s = screen();
    EXPECT_NE(s.find("Demo TThermometer Bar"), std::string::npos);
    EXPECT_NE(s.find("Background Character: Medium Crosshatch"), std::string::npos);
    EXPECT_NE(s.find("Foreground Character: Thick Line 1"), std::string::npos);
    // The texts stand as typed, not as formats.
    EXPECT_NE(s.find("100%d %s"), std::string::npos) << s;
    EXPECT_NE(s.find("Test message"), std::string::npos);
    EXPECT_NE(s.find("▒▒▒▒▒"), std::string::npos);
    TObject::destroy(d);
}

TEST_F(BarDemo, IterationRuns) {
    // Each run: "Start" (Alt-S), then the boxes as they come, OK each; then
    // the bar dialog stays (no tfOKWhenDone) and Esc closes it.
    struct Case {
        const char* what;
        const char* total;
        bool keyDuringRun;
        std::vector<std::string> boxes; // the text of each box, in order
        std::string lastIteration;      // the message at the last 10 ms wait
    } cases[] = {
        {"total 0", "0", false, {"All Done"}, ""},
        {"total 1: no halfway box", "1", false, {"All Done"}, "Iteration #: 1"},
        {"total 100: the halfway box at 50",
         "100",
         false,
         {"Halfway to completion", "All Done"},
         "Iteration #: 100"},
        {"total -1 stopped by a key", "-1", true, {"All Done"}, "Iteration #: 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DemoBarOptions.barOptions = 7 | barHalfwayMessage;
        setText(DemoBarOptions.totalText, 9, c.total);
        TDialog* d = makeBarDialog();
        TThermometer* t = thermometerOf(d);
        bar.watched = t;
        bar.clearNotes();
        std::vector<std::string> boxes;
        std::string barMessageAtHalfway, messageAfter;
        script = apptest::IdleScript{};
        whenIdle([&] {
            key(kbAltS);
            if (c.keyDuringRun) type("x");
        });
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            whenIdle([&] {
                const std::string s = screen();
                boxes.push_back(s.find("Halfway to completion") != std::string::npos
                                    ? "Halfway to completion"
                                : s.find("All Done") != std::string::npos ? "All Done"
                                                                          : "?");
                if (boxes.back() == "Halfway to completion")
                    barMessageAtHalfway = t->getMessageText();
                key(kbEnter);
            });
        }
        whenIdle([&] {
            messageAfter = t->getMessageText();
            key(kbEsc);
        });
        EXPECT_EQ(TProgram::deskTop->execView(d), cmCancel);
        bar.watched = nullptr;
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(messageAfter, "~Test~ message") << "the saved message is back";
        if (!c.boxes.empty() && c.boxes[0] == "Halfway to completion") {
            EXPECT_EQ(barMessageAtHalfway, "* * Another Message * *");
        }
        // The message at the last delay of the run.
        std::string atLastDelay;
        bool cancelShown = false;
        for (size_t i = 0; i < bar.messages.size(); ++i) {
            if (bar.waits[i] == 10) atLastDelay = bar.messages[i];
            if (bar.waits[i] == 500 && bar.messages[i] == "~* Demo process cancelled *~")
                cancelShown = true;
        }
        EXPECT_EQ(atLastDelay, c.lastIteration);
        EXPECT_EQ(cancelShown, c.keyDuringRun);
        EXPECT_FALSE(wasStuck());
        TObject::destroy(d);
    }
}

TEST_F(BarDemo, PlainThermometerRunsWithoutWaitsOrHalfwayBox) {
    // A thermometer that is not the demonstration's has no delay and no
    // halfway switch to read.
    auto* d = new TDialog(TRect(0, 0, 40, 8), "Plain");
    auto* t = new TThermometer(TRect(1, 1, 39, 3), iterationProcess, 4, tfMessage, '.', '#', 10);
    d->insert(t);
    TProgram::deskTop->insert(d);
    int boxes = 0;
    std::vector<unsigned> waitsUntilTheBox;
    whenIdle([&] {
        boxes += screen().find("All Done") != std::string::npos;
        waitsUntilTheBox = bar.waits;
        key(kbEnter);
    });
    bar.waits.clear();
    message(d, evBroadcast, 10, nullptr);
    EXPECT_EQ(boxes, 1);
    // The iterations did not wait: only the box's loop did, for input.
    EXPECT_EQ(waitsUntilTheBox, (std::vector<unsigned>{unsigned(TProgram::eventTimeoutMs)}));
    EXPECT_EQ(t->current, 0u) << "reset after the run";
    TObject::destroy(d);
}

TEST_F(BarDemo, OptionsDialogLoop) {
    // First an edit that is cancelled: nothing changes, no bar. Then OK
    // with a new width: a bar dialog of that width, and the options again.
    int barWidthSeen = 0;
    bool optionsAgain = false;
    whenIdle([&] {
        key(kbAltW);
        type("12");
        key(kbEsc);
    });
    dispatch(cmOptionsDemo);
    EXPECT_STREQ(DemoBarOptions.widthText, "55");

    whenIdle([&] {
        key(kbAltW);
        type("30");
        key(kbEnter);
    });
    whenIdle([&] {
        auto* d = dynamic_cast<TDialog*>(apptest::innermostModal(app));
        if (d && std::string(d->title) == barDialogTitle) barWidthSeen = thermometerOf(d)->size.x;
        key(kbEsc);
    });
    whenIdle([&] {
        auto* d = dynamic_cast<TDialog*>(apptest::innermostModal(app));
        optionsAgain = d && std::string(d->title) != barDialogTitle;
        key(kbEsc);
    });
    dispatch(cmOptionsDemo);
    EXPECT_STREQ(DemoBarOptions.widthText, "30");
    EXPECT_EQ(barWidthSeen, 32);
    EXPECT_TRUE(optionsAgain);
    EXPECT_FALSE(wasStuck());
}

} // namespace
