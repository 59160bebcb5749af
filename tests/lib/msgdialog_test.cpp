// TMsgDialog and TMsgInputLine on the virtual clock: the opening beep, the
// time-out and what restarts it, the keys and closing commands, streaming.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include <tv/controls.h>

#include "app_fixture.h"
#include "korvane/msgbox.h"
#include "korvane/msgdialog.h"
#include "korvane/msginputline.h"
#include "stream_roundtrip.h"

namespace {

const MsgButton twoButtons[] = {
    {"Button ~1~", 501, bfDefault}, {"Button ~2~", 502, bfNormal}, {nullptr, 0, 0}};

// How many bytes `os << object` writes for the object itself.
size_t writtenSize(TStreamable& object) {
    std::stringbuf sb;
    opstream os(&sb);
    os << object;
    return sb.str().size();
}

class MsgDialogTest : public AppFixture {
protected:
    // A dialog in the desk top, not modal, handed events directly.
    TMsgDialog* loose(short timeOut, short beepDuration = 0, short beepFrequency = 0) {
        auto* d = new TMsgDialog(TRect(0, 0, 30, 8), "Loose", timeOut, beepDuration, beepFrequency,
                                 twoButtons);
        d->explodeState = 0; // its opening would take time on the clock
        app->deskTop->insert(d);
        dialogs.push_back(d);
        return d;
    }
    void TearDown() override {
        for (TMsgDialog* d : dialogs)
            TObject::destroy(d);
        dialogs.clear();
        msgSoundOff = 0;
        AppFixture::TearDown();
    }
    static void idle(TMsgDialog* d) {
        TEvent e{};
        e.what = evNothing;
        d->handleEvent(e);
    }
    // Takes the events the dialog put into the queue; true when one of them
    // was cmCancel.
    bool cancelPosted() {
        bool found = false;
        while (app->eventAvail()) {
            TEvent e{};
            app->getEvent(e);
            if (e.what == evCommand && e.message.command == cmCancel) found = true;
            if (e.what == evNothing) break;
        }
        return found;
    }
    // Moves the virtual clock to the start of a calendar second.
    void toWholeSecond() { clock.advance(1000 - clock.milliseconds() % 1000); }
    uint32_t now() { return uint32_t(clock.seconds()); }

    std::vector<TMsgDialog*> dialogs;
};

TEST_F(MsgDialogTest, TimeOutFiresAtTheCalendarSecondOrExactlyNSecondsLater) {
    // By default the clock's whole second is compared with stopTime: armed
    // at the start of a second it fires after exactly n seconds, armed at
    // its end after n - 1 and a little. An exact time-out fires n seconds
    // after it was armed wherever in a second that was.
    struct Case {
        bool exact;
        uint64_t into;  // milliseconds into a calendar second when armed
        uint64_t fires; // milliseconds after arming
    } cases[] = {{false, 0, 5000}, {false, 999, 4001}, {true, 0, 5000}, {true, 999, 5000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "exact " << c.exact << ", into " << c.into);
        toWholeSecond();
        clock.advance(c.into);
        TMsgDialog* d = loose(5);
        d->exactTimeOut = Boolean(c.exact);
        idle(d);
        EXPECT_EQ(d->firstEvent, 0);
        EXPECT_EQ(uint32_t(d->stopTime), now() + 5);
        clock.advance(c.fires - 1);
        idle(d);
        EXPECT_FALSE(cancelPosted());
        clock.advance(1);
        idle(d);
        EXPECT_TRUE(cancelPosted());
        EXPECT_EQ(d->stopTime, 0);
        // Once fired, it does not fire again.
        clock.advance(10000);
        idle(d);
        EXPECT_FALSE(cancelPosted());
    }
}

TEST_F(MsgDialogTest, TheBeepSoundsOnceAndDelaysTheTimeOut) {
    toWholeSecond();
    TMsgDialog* d = loose(5, 2, 440);
    const uint64_t before = clock.milliseconds();
    idle(d);
    EXPECT_EQ(display->sounds, (std::vector<unsigned>{440, 0}));
    EXPECT_EQ(clock.milliseconds() - before, 500u);
    EXPECT_EQ(uint32_t(d->stopTime), now() + 5);
    idle(d);
    EXPECT_EQ(display->sounds.size(), 2u);
}

TEST_F(MsgDialogTest, NoBeepWhenSilencedOrWithoutAPositiveDuration) {
    struct Case {
        const char* name;
        int soundOff;
        short duration;
    } cases[] = {
        {"msgSoundOff", 1, 2},
        {"no duration", 0, 0},
        // "99999" kept to 16 bits: it would wait for hours
        {"negative duration", 0, short(99999)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        msgSoundOff = c.soundOff;
        display->sounds.clear();
        TMsgDialog* d = loose(5, c.duration, 440);
        const uint64_t before = clock.milliseconds();
        idle(d);
        EXPECT_TRUE(display->sounds.empty());
        EXPECT_EQ(clock.milliseconds(), before);
        EXPECT_NE(d->stopTime, 0); // the time-out is armed all the same
    }
}

TEST_F(MsgDialogTest, TimeOutResetRearmsFromNow) {
    toWholeSecond();
    TMsgDialog* d = loose(5);
    idle(d);
    clock.advance(3000);
    message(d, evBroadcast, cmTimeOutReset, nullptr);
    EXPECT_EQ(uint32_t(d->stopTime), now() + 5);
    // Without a time-out the broadcast arms nothing.
    TMsgDialog* none = loose(0);
    idle(none);
    message(none, evBroadcast, cmTimeOutReset, nullptr);
    EXPECT_EQ(none->stopTime, 0);
}

TEST_F(MsgDialogTest, TimeOutWorksAcrossTheYear2038) {
    // From 3 seconds before the signed 32-bit calendar runs out, and from
    // well after it.
    for (int64_t start : {int64_t(INT32_MAX) - 3, int64_t(INT32_MAX) + 100}) {
        SCOPED_TRACE(start);
        toWholeSecond();
        clock.advance(uint64_t(start - clock.seconds()) * 1000);
        TMsgDialog* d = loose(5);
        idle(d);
        clock.advance(4000);
        idle(d);
        EXPECT_FALSE(cancelPosted());
        clock.advance(1000);
        idle(d);
        EXPECT_TRUE(cancelPosted());
    }
}

TEST_F(MsgDialogTest, ADialogThatIsNotModalNeverEndsItself) {
    TMsgDialog* d = loose(0);
    for (ushort command : {ushort(501), cmCancel}) {
        TEvent e = commandEvent(command);
        d->handleEvent(e);
        EXPECT_EQ(e.what, evCommand); // left for others
    }
}

TEST_F(MsgDialogTest, ZeroCommandsAreLeftOutOfTheListAndTheRestIsZeroed) {
    const MsgButton buttons[] = {{"~A~", 0, 0}, {"~B~", 502, 0}, {"~C~", 503, 0}, {nullptr, 0, 0}};
    TMsgDialog d(TRect(0, 0, 30, 8), "Z", 0, 0, 0, buttons);
    EXPECT_EQ(d.commands[0], 502);
    EXPECT_EQ(d.commands[1], 503);
    for (int i = 2; i < TMsgDialog::maxCommands; ++i)
        EXPECT_EQ(d.commands[i], 0);
    // Twenty-one buttons: only twenty commands, no terminator.
    MsgButton many[22];
    for (int i = 0; i < 21; ++i)
        many[i] = MsgButton{"b", ushort(600 + i), 0};
    many[21] = MsgButton{nullptr, 0, 0};
    TMsgDialog full(TRect(0, 0, 30, 8), "F", 0, 0, 0, many);
    EXPECT_EQ(full.commands[19], 619);
    d.shutDown();
    full.shutDown();
}

TEST_F(MsgDialogTest, StreamedWithEveryFieldAndAllTwentyCommands) {
    MsgButton buttons[21];
    for (int i = 0; i < 20; ++i)
        buttons[i] = MsgButton{"b", ushort(1000 + i), 0};
    buttons[20] = MsgButton{nullptr, 0, 0};
    TMsgDialog* d = new TMsgDialog(TRect(0, 0, 40, 10), "Stream", 7, 3, 880, buttons);
    dialogs.push_back(d);
    d->stopTime = -123456;
    d->firstEvent = 0;
    std::string bytes;
    TMsgDialog* copy = roundTrip(d, &bytes);
    ASSERT_NE(copy, nullptr);
    dialogs.push_back(copy);
    EXPECT_EQ(copy->timeOut, 7);
    EXPECT_EQ(copy->stopTime, -123456);
    EXPECT_EQ(copy->beepDuration, 3);
    EXPECT_EQ(copy->beepFrequency, 880);
    EXPECT_EQ(copy->firstEvent, 0);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(copy->commands[i], 1000 + i);
    ASSERT_NE(copy->frame, nullptr);

    // The class's own fields take 52 bytes after its base's.
    TExplodeDialog base(TRect(0, 0, 40, 10), "Stream");
    EXPECT_EQ(writtenSize(*d) - writtenSize(base), 52u);
    base.shutDown();
}

// ---------------------------------------------------------------- in the modal loop

TEST_F(MsgDialogTest, ATimedBoxWithoutButtonsIgnoresEscAndCancelsItself) {
    uint64_t start = 0;
    whenIdle([&] {
        start = clock.milliseconds();
        key(kbEsc);
    });
    whenIdle([&] { click(TPoint{40, 12}); });
    EXPECT_EQ(msgBox("Wait", 1, btNone, moTimeOut, 4, "Closing by itself"), cmCancel);
    const uint64_t waited = clock.milliseconds() - start;
    EXPECT_GE(waited, 3000u);
    EXPECT_LE(waited, 4100u);
}

TEST_F(MsgDialogTest, ATimedBoxSleepsUntilItsTimeOutIsDue) {
    // The loop is not woken twenty times a second to look at the clock: it
    // sleeps until the second the time-out falls in has begun.
    toWholeSecond();
    clock.advance(300);
    const unsigned sleepsBefore = clock.sleeps;
    const uint64_t start = clock.milliseconds();
    EXPECT_EQ(msgBox("Wait", 1, btOK, moTimeOut, 5, "Closing by itself"), cmCancel);
    const uint64_t waited = clock.milliseconds() - start;
    EXPECT_GE(waited, 4700u) << "not before the calendar second it is due in";
    EXPECT_LE(waited, 4800u);
    EXPECT_LE(clock.sleeps - sleepsBefore, 4u);
    EXPECT_EQ(display->blockingWaits, 0) << "an armed time-out never blocks";
}

TEST_F(MsgDialogTest, TypingKeepsATimedInputBoxOpen) {
    char data[20] = "";
    for (int i = 0; i < 5; ++i)
        whenIdle([&] {
            clock.advance(3000);
            type("x");
        });
    whenIdle([&] { key(kbEnter); });
    EXPECT_EQ(inputMsgBox(data, "Type", 1, btOKCancel, moTimeOut | moInput, 5, 20, "Go on"), cmOK);
    EXPECT_STREQ(data, "xxxxx");
}

TEST_F(MsgDialogTest, AStoppedTypistIsTimedOut) {
    char data[20] = "";
    whenIdle([&] { type("ab"); });
    EXPECT_EQ(inputMsgBox(data, "Type", 1, btOKCancel, moTimeOut | moInput, 5, 20, "Go on"),
              cmCancel);
    EXPECT_STREQ(data, "");
}

// ---------------------------------------------------------------- the input line

TEST_F(MsgDialogTest, APasswordLineShowsStarsAndKeepsTheText) {
    char data[12] = "";
    std::string shown;
    whenIdle([&] { type("abc"); });
    whenIdle([&] {
        shown = rows(11, 11);
        key(kbEnter);
    });
    EXPECT_EQ(inputMsgBox(data, "Secret", 0, btOK, moInput | moPassword, 12), cmOK);
    EXPECT_NE(shown.find(" *** "), std::string::npos) << shown;
    EXPECT_EQ(shown.find("abc"), std::string::npos);
    EXPECT_STREQ(data, "abc");
}

TEST_F(MsgDialogTest, TheInputLineStreamsItsMask) {
    auto* line = new TMsgInputLine(TRect(0, 0, 20, 1), 21, nullptr, 1);
    char text[21] = "hidden";
    line->setData(text);
    TMsgInputLine* copy = roundTrip(line);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->masked, 1);
    EXPECT_EQ(copy->dataSize(), 21);
    EXPECT_STREQ(copy->data, "hidden");
    // Its own field takes 2 bytes after the input line's.
    TInputLine plain(TRect(0, 0, 20, 1), 21);
    plain.setData(text);
    EXPECT_EQ(writtenSize(*line) - writtenSize(plain), 2u);
    plain.shutDown();
    TObject::destroy(line);
    TObject::destroy(copy);
}

} // namespace
