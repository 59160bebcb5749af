// Input line editing, selection, scrolling, data transfer and validation.
#include <cstring>

#include <tv/validate.h>

#include "controls_fixture.h"

namespace {

// Keys written as text: plain characters are typed (a UTF-8 character as
// one key carrying its bytes); {X} is a special key.
//   {L} {R} {H} {E}        Left, Right, Home, End
//   {SL} {SR} {SH} {SE}    the same with Shift
//   {CL} {CR}              Ctrl-Left, Ctrl-Right
//   {B} {D} {I} {Y}        Backspace, Del, Ins, Ctrl-Y
std::vector<TEvent> keysFor(const std::string& script) {
    static const struct {
        const char* name;
        ushort code;
        ushort shift;
    } specials[] = {
        {"L", kbLeft, 0},        {"R", kbRight, 0},       {"H", kbHome, 0},
        {"E", kbEnd, 0},         {"SL", kbLeft, kbShift}, {"SR", kbRight, kbShift},
        {"SH", kbHome, kbShift}, {"SE", kbEnd, kbShift},  {"CL", kbCtrlLeft, 0},
        {"CR", kbCtrlRight, 0},  {"B", kbBack, 0},        {"D", kbDel, 0},
        {"I", kbIns, 0},         {"Y", kbCtrlY, 0},
    };
    std::vector<TEvent> out;
    for (size_t i = 0; i < script.size(); ++i) {
        TEvent e{};
        e.what = evKeyDown;
        if (script[i] == '{') {
            size_t close = script.find('}', i);
            std::string name = script.substr(i + 1, close - i - 1);
            bool found = false;
            for (auto& s : specials)
                if (name == s.name) {
                    e.keyDown.keyCode = s.code;
                    e.keyDown.controlKeyState = s.shift;
                    found = true;
                }
            EXPECT_TRUE(found) << name;
            i = close;
        } else if (uchar(script[i]) >= 0x80) {
            // A UTF-8 character: its bytes, as the terminal's input gives them.
            const int n = textChar(script.data() + i, script.size() - i).bytes;
            std::memcpy(e.keyDown.text, script.data() + i, size_t(n));
            e.keyDown.textLength = uchar(n);
            i += size_t(n) - 1;
        } else {
            e.keyDown.charScan.charCode = uchar(script[i]);
            e.keyDown.charScan.scanCode = 0x10; // any scan code: a typed key
        }
        out.push_back(e);
    }
    return out;
}

class InputLineTest : public ControlsTest {
protected:
    // A 12-column line (10 columns of text) holding at most 20 characters,
    // focused in a dialog on the desk top.
    TInputLine* makeLine(int width = 12, int dataSize = 21) {
        dialog = makeDialog();
        line = new TInputLine(TRect(2, 2, 2 + width, 3), dataSize);
        dialog->insert(line);
        TProgram::deskTop->insert(dialog);
        line->select();
        return line;
    }
    void edit(const std::string& script) {
        for (TEvent e : keysFor(script))
            line->handleEvent(e);
    }
    // The line's text, cursor, scroll and selection after an edit (byte
    // positions); the caller's SCOPED_TRACE names the case.
    void expectState(const char* text, int curPos, int firstPos, int selStart, int selEnd) {
        EXPECT_STREQ(line->data, text);
        EXPECT_EQ(line->curPos, curPos);
        EXPECT_EQ(line->firstPos, firstPos);
        EXPECT_EQ(line->selStart, selStart);
        EXPECT_EQ(line->selEnd, selEnd);
    }
    TDialog* dialog = nullptr;
    TInputLine* line = nullptr;
};

TEST_F(InputLineTest, KeySequencesEditTheText) {
    struct Case {
        const char* keys;
        const char* text;
        int curPos, firstPos, selStart, selEnd;
    } cases[] = {
        {"abc", "abc", 3, 0, 0, 0},
        {"abc{L}{L}X", "aXbc", 2, 0, 0, 0},
        {"abc{H}{D}", "bc", 0, 0, 0, 0},
        {"abc{D}", "abc", 3, 0, 0, 0},
        {"abc{B}{B}", "a", 1, 0, 0, 0},
        {"{B}{L}{H}", "", 0, 0, 0, 0},
        {"abc{H}{R}{E}{R}", "abc", 3, 0, 0, 0},
        {"abc{H}{I}XY", "XYc", 2, 0, 0, 0},
        {"abc{I}{I}{H}X", "Xabc", 1, 0, 0, 0},
        {"abc{Y}d", "d", 1, 0, 0, 0},
        {"ab cd ef{CL}{CL}", "ab cd ef", 3, 0, 0, 0},
        {"ab cd ef{H}{CR}", "ab cd ef", 3, 0, 0, 0},
        // Scrolling: ten columns of text; the cursor may rest on the last
        // column at the end of the text.
        {"abcdefghijklmno", "abcdefghijklmno", 15, 5, 0, 0},
        {"abcdefghijklmno{H}", "abcdefghijklmno", 0, 0, 0, 0},
        {"abcdefghijklmno{H}{E}", "abcdefghijklmno", 15, 5, 0, 0},
        {"abcdefghijklmno{B}", "abcdefghijklmn", 14, 4, 0, 0},
        // maxLen: the 21st and later characters are refused.
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst", 20, 10, 0, 0},
        {"abcdefghijklmnopqrst{H}{I}X", "Xbcdefghijklmnopqrst", 1, 0, 0, 0},
        // Selection with Shift; typing or deleting replaces it.
        {"abcdef{SL}{SL}", "abcdef", 4, 0, 4, 6},
        {"abcdef{SL}{SL}X", "abcdX", 5, 0, 0, 0},
        {"abcdef{H}{SR}{SR}", "abcdef", 2, 0, 0, 2},
        {"abcdef{H}{SR}{SR}{SL}", "abcdef", 1, 0, 0, 1},
        {"abcdef{L}{L}{SH}{SE}", "abcdef", 6, 0, 4, 6},
        {"abcdef{SH}{B}", "", 0, 0, 0, 0},
        {"abcdef{L}{SE}{D}", "abcde", 5, 0, 0, 0},
        {"abc{SL}{R}", "abc", 3, 0, 0, 0},
        {"abcdef{SH}{I}Z", "Z", 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        makeLine();
        edit(c.keys);
        SCOPED_TRACE(c.keys);
        expectState(c.text, c.curPos, c.firstPos, c.selStart, c.selEnd);
        TObject::destroy(dialog);
    }
}

// Editing by whole characters: positions are bytes at character starts, the
// record's size limits bytes (a character that does not fit is refused, not
// cut), scrolling and the cursor count columns.
TEST_F(InputLineTest, UnicodeTextIsEditedByWholeCharacters) {
    struct Case {
        const char* keys;
        const char* text;
        int curPos, firstPos, selStart, selEnd;
        int cursorX;
        const char* row; // the line as shown
    } cases[] = {
        {"Größe", "Größe", 7, 0, 0, 0, 6, " Größe      "},
        {"Größe{L}{L}{B}", "Grße", 2, 0, 0, 0, 3, " Grße       "},
        {"日本語{H}{R}{D}", "日語", 3, 0, 0, 0, 3, " 日語       "},
        {"日本語{H}{R}{R}{L}", "日本語", 3, 0, 0, 0, 3, " 日本語     "},
        // Twelve columns in a ten-column room: 日 scrolls out on the left.
        {"日本語日本語", "日本語日本語", 18, 3, 0, 0, 11, "\x11本語日本語 "},
        // Twenty bytes: the seventh 日 would take 21 and is refused.
        {"日本語日本語日a", "日本語日本語a", 19, 6, 0, 0, 10, "\x11語日本語a  "},
        {"aé{SL}{SL}Ω", "Ω", 2, 0, 0, 0, 2, " Ω          "},
        {"abc{H}{I}日", "日bc", 3, 0, 0, 0, 3, " 日bc       "},
        {"e\xCC\x81x{L}{L}", "e\xCC\x81x", 0, 0, 0, 0, 1, " e\xCC\x81x         "},
        {"ok 🙂{CL}{D}", "ok ", 3, 0, 0, 0, 4, " ok         "},
    };
    for (const Case& c : cases) {
        makeLine();
        edit(c.keys);
        SCOPED_TRACE(c.keys);
        expectState(c.text, c.curPos, c.firstPos, c.selStart, c.selEnd);
        line->drawView();
        EXPECT_EQ(line->cursor.x, c.cursorX);
        EXPECT_EQ(viewRow(line, 0), c.row);
        TObject::destroy(dialog);
    }
}

// A record read back keeps whole characters: a text cut inside one by the
// record's size loses the whole character.
TEST_F(InputLineTest, DataCutToTheRecordKeepsWholeCharacters) {
    makeLine(12, 6); // five bytes
    char rec[16] = "ab日本";
    line->setData(rec);
    EXPECT_STREQ(line->data, "ab日");
    char out[6];
    line->getData(out);
    EXPECT_STREQ(out, "ab日");
    TObject::destroy(dialog);
}

TEST_F(InputLineTest, KeysItDoesNotUseGoOnToTheOwner) {
    makeLine();
    for (ushort code : {kbEnter, kbTab, kbEsc, kbF1, kbAltX}) {
        TEvent e = keyEvent(code);
        line->handleEvent(e);
        EXPECT_EQ(e.what, evKeyDown) << std::hex << code;
    }
}

TEST_F(InputLineTest, InsertKeyTogglesABlockCursor) {
    makeLine();
    EXPECT_FALSE(line->state & sfCursorIns);
    edit("{I}");
    EXPECT_TRUE(line->state & sfCursorIns);
    TScreen::flushScreen();
    EXPECT_TRUE(display->cursorBlock);
    edit("{I}");
    EXPECT_FALSE(line->state & sfCursorIns);
}

TEST_F(InputLineTest, DrawsTheVisiblePartWithScrollArrows) {
    makeLine();
    edit("abcdefghijklmno");
    // firstPos 5: more text to the left, none to the right.
    EXPECT_EQ(viewRow(line, 0), "\x11"
                                "fghijklmno ");
    edit("{H}");
    EXPECT_EQ(viewRow(line, 0), " abcdefghij\x10");
    edit("{R}{R}{R}{R}{R}{R}{R}{R}{R}{R}{R}");
    EXPECT_EQ(line->firstPos, 1);
    EXPECT_EQ(viewRow(line, 0), "\x11"
                                "bcdefghijk\x10");
    TScreen::flushScreen();
    EXPECT_EQ(display->cursorPos, line->makeGlobal(TPoint{11, 0}));
}

TEST_F(InputLineTest, SelectionIsDrawnInTheSelectionColour) {
    makeLine();
    edit("abcdef{SL}{SL}");
    const uchar normal = viewAttr(line, 1, 0);
    EXPECT_NE(viewAttr(line, 5, 0), normal); // 'e' selected
    EXPECT_NE(viewAttr(line, 6, 0), normal); // 'f' selected
    EXPECT_EQ(viewAttr(line, 4, 0), normal);
}

TEST_F(InputLineTest, FocusSelectsAllAndTypingReplacesIt) {
    makeLine();
    char rec[21] = "hello";
    line->setData(rec);
    EXPECT_EQ(line->selStart, 0);
    EXPECT_EQ(line->selEnd, 5);
    EXPECT_EQ(line->curPos, 5);
    edit("X");
    EXPECT_STREQ(line->data, "X");
}

TEST_F(InputLineTest, DataTransferStaysInsideTheRecord) {
    makeLine(12, 6);
    EXPECT_EQ(line->maxLen, 5);
    EXPECT_EQ(line->dataSize(), 6);

    struct {
        char text[6];
        char guard[4];
    } rec;
    memset(&rec, '#', sizeof rec);
    memcpy(rec.text, "toolong", 6); // no terminator within the record
    line->setData(rec.text);
    EXPECT_STREQ(line->data, "toolo");

    edit("{Y}ab");
    memset(&rec, '#', sizeof rec);
    line->getData(rec.text);
    EXPECT_EQ(std::string(rec.text, 6), std::string("ab\0\0\0\0", 6));
    EXPECT_EQ(std::string(rec.guard, 4), "####");
}

TEST_F(InputLineTest, MouseSelectsByDraggingAndAllByDoubleClick) {
    makeLine();
    char rec[21] = "abcdefgh";
    line->setData(rec);
    // Press on 'b' (column 2), drag to 'e' (column 5), release.
    pushMouse(line, evMouseMove, TPoint{5, 0});
    pushMouse(line, evMouseUp, TPoint{5, 0});
    TEvent down = pressAt(line, TPoint{2, 0});
    line->handleEvent(down);
    EXPECT_EQ(line->selStart, 1);
    EXPECT_EQ(line->selEnd, 4);
    EXPECT_EQ(line->curPos, 4);

    TEvent dbl = pressAt(line, TPoint{2, 0}, true);
    line->handleEvent(dbl);
    EXPECT_EQ(line->selStart, 0);
    EXPECT_EQ(line->selEnd, 8);
}

TEST_F(InputLineTest, MouseOnAnArrowScrolls) {
    makeLine();
    edit("abcdefghijklmno{H}");
    pushMouse(line, evMouseUp, TPoint{11, 0});
    TEvent down = pressAt(line, TPoint{11, 0});
    line->handleEvent(down);
    EXPECT_EQ(line->firstPos, 1);
    EXPECT_EQ(line->curPos, 0);
}

TEST_F(InputLineTest, ValidatorRefusesKeysAndChecksTheFinalText) {
    makeLine();
    line->setValidator(new TFilterValidator("0123456789"));
    edit("1a2b3");
    EXPECT_STREQ(line->data, "123");
    EXPECT_TRUE(line->valid(cmOK));

    line->setValidator(new TRangeValidator(1, 100)); // the old one is destroyed
    edit("{Y}4242");
    EXPECT_STREQ(line->data, "4242");
    EXPECT_TRUE(line->valid(cmCancel));
    display->pushKey(kbEsc); // closes the error box the validator may show
    EXPECT_FALSE(line->valid(cmOK));
}

TEST_F(InputLineTest, ValidatorCanTakeOverTheDataTransfer) {
    // A three-character line whose record is a long: the number's text is
    // cut to what the line holds, never written past it.
    makeLine(12, 4);
    auto* range = new TRangeValidator(-2000000000, 2000000000);
    range->options |= voTransfer;
    line->setValidator(range);
    EXPECT_EQ(line->dataSize(), sizeof(long));
    long value = -1234567890;
    line->setData(&value);
    EXPECT_STREQ(line->data, "-12");
    edit("{Y}42");
    line->getData(&value);
    EXPECT_EQ(value, 42);
}

TEST_F(InputLineTest, AutoFillingValidatorExtendsTheText) {
    makeLine();
    line->setValidator(new TPXPictureValidator("###-####", True));
    edit("5551234");
    EXPECT_STREQ(line->data, "555-1234");
    EXPECT_EQ(line->curPos, 8);
}

} // namespace
