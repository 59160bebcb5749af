// msgBox and inputMsgBox as a program calls them: what they show, what the
// user's keys make them return, and what reaches the caller's record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <tv/controls.h>
#include <tv/validate.h>

#include "app_fixture.h"
#include "korvane/msgbox.h"
#include "korvane/msgdialog.h"
#include "library_palette.h"

namespace {

// Each test queues its key presses with whenIdle before calling msgBox or inputMsgBox, because
// those calls return only once the box has closed. The callbacks run in the order queued while the
// box waits for input. They capture locals by reference, so those locals must outlive the call.
class MsgBoxTest : public AppFixture {};

TEST_F(MsgBoxTest, InputBitsAreCheckedBeforeAnythingIsBuilt) {
    // No key is queued here, so the refusal has to come before a box opens. It also has to come
    // before the arguments are interpreted: for moValidator, "x" stands where a validator pointer
    // would be expected.
    for (ushort bit : {moInput, moHistory, moValidator})
        EXPECT_EQ(msgBox("T", 1, btOK, bit, 10, "x"), meInputOption);
    char data[10] = "keep";
    EXPECT_EQ(inputMsgBox(data, "T", 1, btOK, 0, "x"), meNoInputOption);
    EXPECT_STREQ(data, "keep");
    // This global outlives a call, so a refused call must not leave it set.
    EXPECT_EQ(msgArgsAsList, 0);
}

TEST_F(MsgBoxTest, ShowsTheBoxCentredOnTheScreen) {
    std::string shown;
    whenIdle([&] {
        // Rows are inclusive and the right column is exclusive: 9 to 15 is 7 rows and 31 to 48 is
        // 17 columns. On an 80 x 25 screen, (80 - 17) / 2 rounds down to 31 and (25 - 7) / 2 is 9.
        // The capture must precede Enter, which takes the box off the screen.
        shown = rows(9, 15, 31, 48);
        key(kbEnter);
    });
    EXPECT_EQ(msgBox("Title", 1, btOK, 0, "Hello"), cmOK);
    EXPECT_EQ(shown, "╔═[■] Title ════╗\n"
                     "║               ║\n"
                     "║     Hello     ║\n"
                     "║               ║\n"
                     "║      OK   ▄   ║\n"
                     "║    ▀▀▀▀▀▀▀▀   ║\n"
                     "╚═══════════════╝");
}

// UTF-8 title and text are measured and centred in columns: a wide
// character takes two, an accent joins its letter.
TEST_F(MsgBoxTest, ShowsUnicodeTitleAndTextInColumns) {
    std::string shown;
    whenIdle([&] {
        shown = rows(9, 15, 30, 50);
        key(kbEnter);
    });
    // The text is 6 + 1 + 4 + 1 + 2 = 14 columns wide. Two blanks and a border on each side make
    // the box 20 wide, which is columns 30 to 49.
    EXPECT_EQ(msgBox("Größe", 1, btOK, 0, "日本語 cafe\xCC\x81 🙂"), cmOK);
    EXPECT_EQ(shown, "╔═[■]═ Größe ══════╗\n"
                     "║                  ║\n"
                     "║  日本語 cafe\xCC\x81 🙂  ║\n"
                     "║                  ║\n"
                     "║        OK   ▄    ║\n"
                     "║      ▀▀▀▀▀▀▀▀    ║\n"
                     "╚══════════════════╝");
}

TEST_F(MsgBoxTest, ShowsTheInputBoxWithItsHistoryAndButtons) {
    char data[46] = "Initial Data";
    std::string shown;
    whenIdle([&] {
        shown = rows(7, 16, 11, 69); // 58 x 10, centred
        key(kbEsc);
    });
    // moHistory alone is enough to ask for an input line; moInput need not be added. The buffer
    // serves twice, as the record shown in the line and as the argument of %s.
    EXPECT_EQ(inputMsgBox(data, "Test Input Box", 2, btOKCancel, moHistory, 46, 12,
                          "Enter some data in the test string.", "Last time it was: %s", data),
              cmCancel);
    EXPECT_EQ(shown, "╔═[■]════════════════ Test Input Box ════════════════════╗\n"
                     "║                                                        ║\n"
                     "║          Enter some data in the test string.           ║\n"
                     "║          Last time it was: Initial Data                ║\n"
                     "║                                                        ║\n"
                     "║   Initial Data                                    ▐↓▌  ║\n"
                     "║                                                        ║\n"
                     "║                      OK   ▄  Cancel ▄                  ║\n"
                     "║                    ▀▀▀▀▀▀▀▀  ▀▀▀▀▀▀▀▀                  ║\n"
                     "╚════════════════════════════════════════════════════════╝");
}

struct KeyCase {
    const char* name;
    short buttons;
    ushort key;
    int expected;
};

TEST_F(MsgBoxTest, KeysAndButtonsEndTheBoxWithTheirCommand) {
    // btNone without a time-out still gets an OK button, as otherwise nothing could close the box.
    // Esc gives cmCancel whether or not a Cancel button exists.
    const KeyCase cases[] = {
        {"Enter presses OK", btOK, kbEnter, cmOK},
        {"Enter presses OK of code 0", btNone, kbEnter, cmOK},
        {"Esc cancels", btOK, kbEsc, cmCancel},
        {"Esc cancels yes/no, which has no Cancel button", btYesNo, kbEsc, cmCancel},
        {"Enter presses Yes", btYesNo, kbEnter, cmYes},
        {"Alt-N presses No", btYesNo, kbAltN, cmNo},
        {"Alt-C presses Cancel", btYesNoCancel, kbAltC, cmCancel},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        whenIdle([&] { key(c.key); });
        EXPECT_EQ(msgBox("Keys", 1, c.buttons, 0, "Press"), c.expected);
    }
}

TEST_F(MsgBoxTest, CallerButtonsReturnTheirCommandsAndOnlyThose) {
    // Had this command ended the box, the result would be cmOK instead of 502.
    whenIdle([&] { command(cmOK); }); // not one of the dialog's: it stays open
    whenIdle([&] { key(kbTab); });
    whenIdle([&] { key(kbEnter); }); // the focused second button
    EXPECT_EQ(
        msgBox("Pick", 1, 2, 0, "Which?", "Button ~1~", 501, bfNormal, "Button ~2~", 502, bfNormal),
        502);
    // With a line count of 0, the first string after the options is already a button label. A
    // positive button code is the number of label, command and flags triples that follow.
    whenIdle([&] { key(kbAlt1); });
    EXPECT_EQ(msgBox("Pick", 0, 2, 0, "Button ~1~", 501, bfNormal, "Button ~2~", 502, bfNormal),
              501);
}

TEST_F(MsgBoxTest, InputBoxHandsBackWhatWasTypedUnlessCancelled) {
    struct Case {
        const char* name;
        short buttons;
        ushort closeKey;
        int expected;
        const char* after;
    } cases[] = {
        {"OK takes the text", btOKCancel, kbEnter, cmOK, "Initial Data!"},
        {"Cancel leaves the record", btOKCancel, kbEsc, cmCancel, "Initial Data"},
        {"No leaves the record", btYesNo, kbAltN, cmNo, "Initial Data"},
        {"Yes takes the text", btYesNo, kbAltY, cmYes, "Initial Data!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is set afresh for each case, since an accepted box overwrites it.
        char data[46] = "Initial Data";
        whenIdle([&] {
            // An input line selects its whole text when it gets the focus, so typing at once would
            // replace it. End drops the selection and "!" is appended.
            key(kbEnd);
            type("!");
        });
        whenIdle([&] { key(c.closeKey); });
        EXPECT_EQ(inputMsgBox(data, "Test Input Box", 2, c.buttons, moHistory, 46, 12,
                              "Enter some data in the test string.", "Last time it was: %s", data),
                  c.expected);
        EXPECT_STREQ(data, c.after);
    }
}

TEST_F(MsgBoxTest, ACallerButtonHandsBackTheText) {
    char data[8] = "";
    whenIdle([&] { type("abc"); });
    whenIdle([&] { key(kbAltG); });
    // The size 8 includes the terminating zero. The caller's own command 700 accepts the text just
    // as OK does.
    EXPECT_EQ(inputMsgBox(data, nullptr, 0, 1, moInput, 8, "~G~o", 700, bfNormal), 700);
    EXPECT_STREQ(data, "abc");
}

// The input box runs above the desk top: a refused value's error box must
// open above it, not behind it, and the box's Enter must close it.
TEST_F(MsgBoxTest, TheValidatorsErrorBoxOpensInFrontOfTheInputBox) {
    char data[9] = "";
    std::string shown;
    // The picture wants eight characters, so "12/0" is incomplete and Enter makes the validator
    // refuse it.
    whenIdle([&] {
        type("12/0");
        key(kbEnter);
    });
    // This runs inside the error box's own modal loop, nested in that of the input box.
    whenIdle([&] {
        shown = rows(8, 16, 20, 60);
        key(kbEnter); // closes the error box
    });
    // The refusal left the input box open. Cancelling skips validation, so the incomplete text
    // cannot hold it open.
    whenIdle([&] { key(kbEsc); });
    // The dialog takes ownership of the validator, so the test does not delete it.
    EXPECT_EQ(inputMsgBox(data, "Date", 1, btOKCancel, moValidator, 9,
                          new TPXPictureValidator("{##}/{##}/{##}", True), "Date:"),
              cmCancel);
    EXPECT_EQ(shown, "╔═[■]═══════════ Error ════════════════╗\n"
                     "║                                      ║\n"
                     "║  Input does not match the picture:   ║\n"
                     "║   {##}/{##}/{##}                     ║\n"
                     "║                                      ║\n"
                     "║                                      ║\n"
                     "║                  OK   ▄              ║\n"
                     "║                ▀▀▀▀▀▀▀▀              ║\n"
                     "╚══════════════════════════════════════╝");
    EXPECT_FALSE(wasStuck());
}

// ---------------------------------------------------------------- colours

class LibraryPaletteApp : public TApplication {
public:
    // TProgInit is a virtual base, so the most derived class must initialise it itself.
    LibraryPaletteApp()
        : TProgInit(&TProgram::initStatusLine, &TProgram::initMenuBar, &TProgram::initDeskTop) {}
    TPalette& getPalette() const override {
        // The palette is returned by reference and has to outlive the call, hence the static.
        static TPalette palette(libraryTestPalette().data(), ushort(libraryTestPalette().size()));
        return palette;
    }
};

class MsgBoxColourTest : public AppFixtureT<LibraryPaletteApp> {};

TEST_F(MsgBoxColourTest, TheColourNumberPaintsTheTextsAndTheAreaBehindThem) {
    struct Case {
        ushort colour;
        uchar expected; // the attribute of the text and of its area
    } cases[] = {
        {0, uchar(cpAppColor[37 - 1])}, // a plain static text of a gray dialog
        {1, 0x1B},
        {2, 0x1F},
        {3, 0x4F},
        {4, 0x4E},
        {7, 0xCF}, // beyond the palette: the error attribute
    };
    // Palette entries count from 1 but the array from 0, so entry 33 is at index 32.
    const uchar dialogBackground = uchar(cpAppColor[33 - 1]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        uchar text = 0, area = 0, belowArea = 0;
        // A 16 x 7 box at (32, 9): the area is rows 10 and 11, the text on
        // row 11 from column 37.
        whenIdle([&] {
            // "Hello" starts at 32 + (16 - 5) / 2 = 37. The area is sampled at column 33, just
            // inside the frame and clear of the text, so it shows the colour of the view behind.
            // Row 12 proves that the colour stops below the text.
            text = attr(37, 11);
            area = attr(33, 10);
            belowArea = attr(33, 12);
            key(kbEnter);
        });
        // The colour number sits above the low eight option bits: colour 3 is passed as 0x0300.
        EXPECT_EQ(msgBox(nullptr, 1, btOK, unsigned(c.colour << 8), "Hello"), cmOK);
        EXPECT_EQ(text, c.expected);
        EXPECT_EQ(area, c.expected);
        EXPECT_EQ(belowArea, dialogBackground);
    }
}

} // namespace
