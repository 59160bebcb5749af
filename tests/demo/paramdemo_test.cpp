// The parameter demonstration: the dialog built from paramData and
// demoText, and the loop that runs it and reports its result.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <tv/controls.h>
#include <tv/validate.h>

#include "demo_fixture.h"
#include "korvane/msgbox.h"
#include "korvane/msgdialog.h"
#include "korvane/msginputline.h"
#include "paramdemo.h"

namespace {

// The protected fields that say what a built button and history list are,
// reached through pointers to members.
struct ButtonAccess : TButton {
    // Naming the field through the derived struct passes the access check, yet the pointer has the
    // type of a TButton member. It therefore applies to a plain TButton with no cast.
    static ushort TButton::*commandMember() { return &ButtonAccess::command; }
};
struct HistoryAccess : THistory {
    static ushort THistory::*id() { return &HistoryAccess::historyId; }
};

class ParamDemo : public DemoFixture {
protected:
    void SetUp() override {
        // The base set-up runs before the records are copied, and TearDown undoes things in the
        // reverse order.
        DemoFixture::SetUp();
        keptText = demoText;
        keptParams = paramData;
    }
    void TearDown() override {
        demoText = keptText;
        paramData = keptParams;
        // The build from a record with paramNoBeep leaves this global at 1, so it is put back to
        // keep later tests independent of this one.
        msgSoundOff = 0;
        DemoFixture::TearDown();
    }
    // The subviews of class V in the order they were inserted (first() is
    // the front one, the last inserted).
    template <class V> std::vector<V*> views(TGroup* g) {
        std::vector<V*> out;
        // The walk goes from the front view to the back one, so inserting each match at the
        // beginning turns the order round: views inserted A, B, C are met as C, B, A and returned
        // as A, B, C.
        for (TView* v = g->first(); v; v = v->nextView())
            if (auto* typed = dynamic_cast<V*>(v)) out.insert(out.begin(), typed);
        return out;
    }
    // Builds from the current records, shows the dialog on the desk top and
    // gives its rows as text; `built` keeps the dialog (destroyed by the test).
    std::string show(TMsgDialog*& built) {
        built = buildFromParams();
        if (!built) return "";
        // The dialog must be on the desk top before its rows can be read from the screen.
        TProgram::deskTop->insert(built);
        // The origin counts from the desk top, which starts one screen row down, and both row
        // bounds are included. A dialog at y 5 with 7 rows covers screen rows 6 to 12.
        return rows(built->origin.y + 1, built->origin.y + built->size.y, built->origin.x,
                    built->origin.x + built->size.x);
    }
    // Taking the array by reference lets sizeof give the field's real size, and strncpy fills the
    // rest with zeros. A text must be shorter than the field to stay terminated: "10" in three
    // bytes leaves one for the zero.
    void setText(char (&field)[3], const char* s) { std::strncpy(field, s, sizeof field); }
    void setText(char (&field)[5], const char* s) { std::strncpy(field, s, sizeof field); }

    DemoText keptText;
    ParamData keptParams;
};

TEST_F(ParamDemo, TheLoopBuildsFromTheInitialDataAndReportsTheResult) {
    // The steps are queued before the command is sent, because the demonstration's modal dialogs
    // hold control while it runs. Each step ends with the key that leads to the next one.
    whenIdle([&] { key(kbEnter); }); // "~S~how box" in the parameter dialog
    whenIdle([&] {
        TView* box = apptest::innermostModal(app);
        auto* d = dynamic_cast<TMsgDialog*>(box);
        // A failed ASSERT leaves only this step, not the test, and then Enter is not pressed.
        ASSERT_NE(d, nullptr);
        EXPECT_STREQ(d->title, "Test");
        EXPECT_NE(rows(0, 24).find("This is Line #1"), std::string::npos);
        ASSERT_EQ(views<TButton>(d).size(), 1u);
        EXPECT_STREQ(views<TButton>(d)[0]->title, "O~K~");
        key(kbEnter);
    });
    whenIdle([&] {
        // 10 is cmOK, the command of the OK button that Enter pressed in the step before.
        EXPECT_NE(rows(0, 24).find("Message Dialog returned 10"), std::string::npos) << rows(0, 24);
        key(kbEnter);
    });
    whenIdle([&] {
        // The parameter dialog again, as it was; Esc ends the demonstration.
        EXPECT_NE(rows(0, 24).find("Message Box Parameters"), std::string::npos);
        key(kbEsc);
    });
    command(cmParamDemo);
    runUntilIdle();
    EXPECT_FALSE(wasStuck());
    // Expectations inside a step count only if the step ran, so the test also demands that the
    // whole script was used up.
    EXPECT_EQ(script.nextStep, script.steps.size());
}

TEST_F(ParamDemo, ChoicesGiveTheirDialog) {
    // A case edits the global records in choose, and check then examines the dialog built from
    // them and its rows as text.
    struct Case {
        const char* what;
        std::function<void()> choose;
        std::function<void(TMsgDialog*, const std::string& shown)> check;
    };
    const Case cases[] = {
        {"five lines: the fifth is two rows, the second centred", [&] { paramData.lineCount = 5; },
         [&](TMsgDialog*, const std::string& shown) {
             EXPECT_NE(shown.find("This is Line #5"), std::string::npos) << shown;
             const size_t at = shown.find("This is line #6");
             ASSERT_NE(at, std::string::npos) << shown;
             // If the line were on the first row, rfind would give npos, and adding 1 wraps that
             // to 0, the right start. The difference from it is the column of the text.
             const size_t rowStart = shown.rfind('\n', at) + 1;
             EXPECT_GT(at - rowStart, 4u) << "centred, not at the margin:\n" << shown;
         }},
        {"twenty: the fifteen buttons of the texts", [&] { paramData.buttonChoice = 20; },
         [&](TMsgDialog* d, const std::string&) {
             const auto buttons = views<TButton>(d);
             ASSERT_EQ(buttons.size(), 15u);
             for (int j = 0; j < 15; ++j) {
                 // The commands run in insertion order from 501 for the first button to 515 for
                 // the fifteenth, and the dialog's own command list must agree.
                 EXPECT_EQ(buttons[j]->*ButtonAccess::commandMember(), 501 + j);
                 EXPECT_EQ(d->commands[j], 501 + j);
                 EXPECT_STREQ(buttons[j]->title, demoText.buttons[j]);
             }
         }},
        {"an input line with history list 1 and the picture",
         [&] {
             setText(paramData.inputLenText, "10");
             // The switches are bits and combine with "or"; the history list and the validator
             // both belong to the input line that the length text asks for.
             paramData.switches = paramHistory | paramValidator;
         },
         [&](TMsgDialog* d, const std::string&) {
             const auto lines = views<TMsgInputLine>(d);
             ASSERT_EQ(lines.size(), 1u);
             EXPECT_EQ(lines[0]->dataSize(), 10);
             EXPECT_NE(dynamic_cast<TPXPictureValidator*>(lines[0]->validator), nullptr);
             const auto history = views<THistory>(d);
             ASSERT_EQ(history.size(), 1u);
             EXPECT_EQ(history[0]->*HistoryAccess::id(), 1);
         }},
        {"no title", [&] { demoText.title[0] = '\0'; },
         [&](TMsgDialog* d, const std::string&) {
             EXPECT_TRUE(d->title == nullptr || *d->title == '\0');
         }},
        {"a percent sign shown as typed",
         [&] { std::strcpy(demoText.lines[0], "100%d of it \\n%s"); },
         [&](TMsgDialog*, const std::string& shown) {
             // The literal holds a backslash and an n, two characters and no newline. The pieces
             // on either side are looked up separately, since they need not share a row.
             EXPECT_NE(shown.find("100%d of it"), std::string::npos) << shown;
             EXPECT_NE(shown.find("%s"), std::string::npos) << shown;
         }},
        {"too many lines and too high a colour are clamped",
         [&] {
             paramData.lineCount = 40;
             paramData.colorChoice = 9;
         },
         [&](TMsgDialog*, const std::string& shown) {
             EXPECT_NE(shown.find("This is Line #17"), std::string::npos) << shown;
         }},
        {"too high a button choice is clamped", [&] { paramData.buttonChoice = 99; },
         [&](TMsgDialog* d, const std::string&) { EXPECT_EQ(views<TButton>(d).size(), 15u); }},
        {"a negative time-out and input length set nothing",
         [&] {
             setText(paramData.timeOutText, "-3");
             setText(paramData.inputLenText, "-1");
         },
         [&](TMsgDialog* d, const std::string&) {
             EXPECT_EQ(d->timeOut, 0);
             EXPECT_TRUE(views<TMsgInputLine>(d).empty());
         }},
        {"a full line of raw centring marks is left as it is",
         [&] {
             // Escaping them back in place would take 400 bytes of a
             // 101-byte line.
             std::memset(demoText.lines[0], '\003', demoTextSize - 1);
             // The marks fill 100 bytes and the zero takes the last of the 101. At four bytes for
             // an escaped mark, 100 marks make the 400. The check for this case is empty because
             // the comparison of the records at the end of the loop does the work.
             demoText.lines[0][demoTextSize - 1] = '\0';
         },
         [&](TMsgDialog*, const std::string&) {}},
        {"the no-beep switch silences the boxes", [&] { paramData.switches = paramNoBeep; },
         [&](TMsgDialog*, const std::string&) { EXPECT_EQ(msgSoundOff, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both records start afresh for each case; otherwise the line count or switches of one
        // case would carry over into the next.
        demoText = keptText;
        paramData = keptParams;
        c.choose();
        // The copy is taken after the case's edits and before the build, so the comparison below
        // detects only changes made by building and showing.
        const DemoText before = demoText;
        TMsgDialog* d = nullptr;
        const std::string shown = show(d);
        ASSERT_NE(d, nullptr);
        c.check(d, shown);
        // The dialog is destroyed after the check, which reads its buttons and lines. An ASSERT
        // failing inside check returns from that function alone, so this line is still reached.
        TObject::destroy(d);
        // The records read as before, escapes included.
        EXPECT_EQ(std::memcmp(&before, &demoText, sizeof demoText), 0);
    }
}

TEST_F(ParamDemo, NoButtonsAndATimeOutCloseByThemselvesWithCancel) {
    // With no buttons and no key scripted, the time-out is what ends the modal loop.
    paramData.buttonChoice = 0;
    setText(paramData.timeOutText, "3");
    TMsgDialog* d = buildFromParams();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(views<TButton>(d).empty());
    const uint64_t start = clock.ms;
    EXPECT_EQ(TProgram::deskTop->execView(d), cmCancel);
    // The time is read from the fixture's clock in milliseconds. A time-out of 3 seconds is
    // accepted within one second either way, 2000 to 4000.
    EXPECT_GE(clock.ms - start, 2000u);
    EXPECT_LE(clock.ms - start, 4000u);
    TObject::destroy(d);
}

TEST_F(ParamDemo, ABuildThatFailsIsReportedWithItsStatus) {
    // Sixteen lines on an eight-row screen: too tall.
    startDemo(80, 9);
    paramData.lineCount = 16;
    // The input line and its validator are asked for so that the failing build already has an
    // object to release.
    setText(paramData.inputLenText, "5");
    paramData.switches = paramValidator;
    bool reported = false;
    // The error box is modal inside buildFromParams, so the step that reads and closes it has to
    // be queued before the call. The flag carries its finding out, and stays false if the box
    // never came up.
    whenIdle([&] {
        reported = rows(0, 8).find("Error #-8 opening dialog box!") != std::string::npos;
        key(kbEsc);
    });
    // The validator made for it is not left behind (the sanitizer build checks).
    EXPECT_EQ(buildFromParams(), nullptr);
    EXPECT_TRUE(reported) << rows(0, 8);
}

} // namespace
