// Decoding terminal input: byte strings in, framework events out.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/terminal_input.h"
#include <tv/text.h>

using platform::TerminalInput;

namespace {

struct Key {
    ushort code;
    ushort state;
    std::string text; // the typed character's bytes
};

// Feeds the bytes, lets every time-out run out, and gives the keys.
std::vector<Key> keysOf(const std::string& bytes) {
    TerminalInput in;
    in.feed(bytes, 1000);
    in.tick(1000 + TerminalInput::sequenceWaitMs);
    std::vector<Key> keys;
    TEvent e;
    while (in.next(e)) {
        EXPECT_EQ(e.what, evKeyDown);
        keys.push_back({e.keyDown.keyCode, e.keyDown.controlKeyState,
                        std::string(e.keyDown.text, e.keyDown.textLength)});
    }
    return keys;
}

TEST(TerminalInput, KeysFromTheirSequences) {
    const ushort shift = kbLeftShift, ctrl = kbCtrlShift, alt = kbAltShift;
    struct Case {
        const char* bytes;
        ushort code;
        ushort state;
    } cases[] = {
        {"\x1b", kbEsc, 0},
        {"\r", kbEnter, 0},
        {"\t", kbTab, 0},
        {"\x1b[Z", kbShiftTab, shift},
        {"\x7f", kbBack, 0},
        {"\x08", kbBack, 0},
        {"a", 0x1E61, 0},
        {"Z", 0x2C5A, 0},
        {" ", 0x3920, 0},
        {"\x01", kbCtrlA, ctrl},
        {"\x1a", kbCtrlZ, ctrl},
        {"\x1b[A", kbUp, 0},
        {"\x1bOB", kbDown, 0},
        {"\x1b[C", kbRight, 0},
        {"\x1b[1;5D", kbCtrlLeft, ctrl},
        {"\x1b[1;5C", kbCtrlRight, ctrl},
        {"\x1b[1;2D", kbLeft, shift},
        {"\x1b[H", kbHome, 0},
        {"\x1bOF", kbEnd, 0},
        {"\x1b[1~", kbHome, 0},
        {"\x1b[4~", kbEnd, 0},
        {"\x1b[5~", kbPgUp, 0},
        {"\x1b[6;5~", kbCtrlPgDn, ctrl},
        {"\x1b[1;5H", kbCtrlHome, ctrl},
        {"\x1b[2~", kbIns, 0},
        {"\x1b[2;2~", kbShiftIns, shift},
        {"\x1b[3~", kbDel, 0},
        {"\x1b[3;5~", kbCtrlDel, ctrl},
        {"\x1bOP", kbF1, 0},
        {"\x1b[11~", kbF1, 0},
        {"\x1b[[E", kbF5, 0},
        {"\x1b[15~", kbF5, 0},
        {"\x1b[17~", kbF6, 0},
        {"\x1b[21~", kbF10, 0},
        {"\x1b[1;2P", kbShiftF1, shift},
        {"\x1b[21;5~", kbCtrlF10, ctrl},
        {"\x1b[1;3S", kbAltF4, alt},
        {"\x1b[34~", kbShiftF10, shift},
        {"\x1b[a", kbUp, shift},      // rxvt
        {"\x1bOd", kbCtrlLeft, ctrl}, // rxvt
        {"\x1bx", kbAltX, alt},
        {"\x1bX", kbAltX, alt},
        {"\x1b"
         "1",
         kbAlt1, alt},
        {"\x1b"
         "0",
         kbAlt0, alt},
        {"\x1b-", kbAltMinus, alt},
        {"\xc3\xa9", 0x0082, 0},     // U+00E9 is CP437 0x82
        {"\xe2\x95\x90", 0x00CD, 0}, // U+2550 is CP437 0xCD
        {"\x1bOk", kbGrayPlus, 0},
        {"\x1bO", kbAltO, alt}, // ESC O and nothing after: Alt-O
    };
    for (const Case& c : cases) {
        std::vector<Key> keys = keysOf(c.bytes);
        ASSERT_EQ(keys.size(), 1u) << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(keys[0].code, c.code) << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(keys[0].state, c.state) << testing::PrintToString(std::string(c.bytes));
    }
}

TEST(TerminalInput, LinuxConsoleShiftedFunctionKeys) {
    TerminalInput in;
    in.setLinuxConsole(true);
    in.feed("\x1b[25~\x1b[34~", 0);
    TEvent e;
    ASSERT_TRUE(in.next(e));
    EXPECT_EQ(e.keyDown.keyCode, kbShiftF1);
    ASSERT_TRUE(in.next(e));
    EXPECT_EQ(e.keyDown.keyCode, kbShiftF8);
}

TEST(TerminalInput, UnknownInputIsDropped) {
    const char* dropped[] = {
        "\x1b[24~",   // F12
        "\x1b[200~",  // paste mark
        "\x1b[?1;2c", // a terminal's answer
        "\x1b[I",     // focus in
        "\x1b[99~",   // no such key
        "\xc2\x85",   // a C1 control, well-formed but no character
        "\x1b!",      // Alt with no key code
        "\xff",       // never in UTF-8
        "\x1b[",      // started and never finished
        "\x1b[1;",    // the same, with parameters
        "\xe2\x95",   // half a character
        "\x80",       // a stray continuation byte
        "\0",
    };
    for (const char* bytes : dropped) {
        std::string s = bytes[0] ? bytes : std::string(1, '\0');
        EXPECT_TRUE(keysOf(s).empty()) << testing::PrintToString(s);
    }
}

// The terminal speaks UTF-8: bytes above 0x7F are characters, never meta
// keys, and what is not a well-formed character is dropped while what
// follows it still counts. A character comes with its bytes, and with its
// code page 437 key code where the code page has it (kbNoKey otherwise).
TEST(TerminalInput, BytesAbove7FAreUtf8NeverMeta) {
    const ushort q = 0x1071;
    struct Case {
        const char* bytes;
        std::vector<ushort> codes;
        const char* text; // the bytes the keys carry, one after the other
    } cases[] = {
        {"\xf8q", {q}, ""},                          // a Latin-1 letter, not Alt-X
        {"\xe1q", {q}, ""},                          // a lone lead, not Alt-A
        {"\xc3", {}, ""},                            // a lone lead at the end
        {"\xe0\x80\xafq", {q}, ""},                  // overlong "/"
        {"\xc0\xaf\xc1\xbfq", {q}, ""},              // overlong two-byte forms
        {"\xf0\x80\x80\xafq", {q}, ""},              // overlong four-byte form
        {"\xed\xa0\x80q", {q}, ""},                  // a surrogate
        {"\xf4\x90\x80\x80q", {q}, ""},              // past U+10FFFF
        {"\xf5\x80\x80\x80q", {q}, ""},              // no such lead
        {"\xc3q\xc3\xa9", {q, 0x0082}, "é"},         // broken by ASCII, then a good one
        {"\xe0\xa0\x80", {kbNoKey}, "\xe0\xa0\x80"}, // well-formed, not in code page 437
        {"\xf0\x9f\x98\x80q", {kbNoKey, q}, "😀"},    // the same, four bytes
        {"日本", {kbNoKey, kbNoKey}, "日本"},        // one key a character
        {"\xe2\x95\x90", {0x00CD}, "═"},             // U+2550 is CP437 0xCD
        {"\x1b\xc3\xa9", {0x0082}, "é"},             // ESC before a character adds nothing
        {"\x1bx", {kbAltX}, ""},                     // Alt still comes as ESC and the key
    };
    for (const Case& c : cases) {
        std::vector<ushort> codes;
        std::string text;
        for (const Key& k : keysOf(c.bytes)) {
            codes.push_back(k.code);
            text += k.text;
        }
        EXPECT_EQ(codes, c.codes) << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(text, c.text) << testing::PrintToString(std::string(c.bytes));
    }
}

// Control strings a terminal sends (answers to colour and status queries,
// pass-through data): OSC, DCS, SOS, PM and APC, ended by BEL or by ST
// (ESC and a backslash). None of their text may come out as typed keys.
TEST(TerminalInput, ControlStringsAreDropped) {
    const char* strings[] = {
        "\x1b]11;rgb:0000/0000/0000\x1b\\", // OSC ended by ST
        "\x1b]0;a title\x07",               // OSC ended by BEL
        "\x1bP1$r0m\x1b\\",                 // DCS
        "\x1bX sos \x1b\\",                 // SOS
        "\x1b^pm\x1b\\",                    // PM
        "\x1b_apc\x1b\\",                   // APC
    };
    for (const char* s : strings) {
        std::vector<Key> keys = keysOf(std::string(s) + "q");
        ASSERT_EQ(keys.size(), 1u) << testing::PrintToString(std::string(s));
        EXPECT_EQ(keys[0].code, 0x1071) << testing::PrintToString(std::string(s));
    }
    // An unterminated string runs out like an unfinished sequence.
    EXPECT_TRUE(keysOf("\x1b]52;c;aGVsbG8=").empty());

    // The same introducers typed as Alt keys come alone at the end of what
    // the terminal sent, and what follows later is typed as usual.
    TerminalInput in;
    in.feed("\x1bP", 0);
    in.feed("q", 100);
    TEvent e;
    ASSERT_TRUE(in.next(e));
    EXPECT_EQ(e.keyDown.keyCode, kbAltP);
    ASSERT_TRUE(in.next(e));
    EXPECT_EQ(e.keyDown.keyCode, 0x1071);
}

TEST(TerminalInput, OverLongSequenceIsSkippedAndInputGoesOn) {
    std::string longOne = "\x1b[" + std::string(500, '1') + "~";
    std::vector<Key> keys = keysOf(longOne + "a\x1b[A");
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].code, 0x1E61);
    EXPECT_EQ(keys[1].code, kbUp);

    // An unterminated one: after the time-out the next key counts.
    TerminalInput in;
    in.feed("\x1b[" + std::string(200, '2'), 0);
    EXPECT_GE(in.msUntilDue(0), 0);
    in.tick(TerminalInput::sequenceWaitMs);
    EXPECT_EQ(in.msUntilDue(TerminalInput::sequenceWaitMs), -1);
    in.feed("b", 1000);
    TEvent e;
    ASSERT_TRUE(in.next(e));
    EXPECT_EQ(e.keyDown.keyCode, 0x3062);
    EXPECT_FALSE(in.next(e));
}

TEST(TerminalInput, LoneEscWaitsBrieflyThenIsEsc) {
    TerminalInput in;
    TEvent e;
    in.feed("\x1b", 0);
    EXPECT_FALSE(in.next(e));
    EXPECT_EQ(in.msUntilDue(10), int(TerminalInput::escapeWaitMs) - 10);
    in.tick(TerminalInput::escapeWaitMs);
    ASSERT_TRUE(in.next(e));
    EXPECT_EQ(e.keyDown.keyCode, kbEsc);

    // Sequences arriving in pieces still decode, and keys in one read all come out.
    in.feed("\x1b[", 100);
    in.feed("1;5", 101);
    in.feed("Cq\x1b\x1b[B", 102);
    std::vector<ushort> codes;
    while (in.next(e))
        codes.push_back(e.keyDown.keyCode);
    EXPECT_EQ(codes, (std::vector<ushort>{kbCtrlRight, 0x1071, kbEsc, kbDown}));
}

struct Mouse {
    ushort what;
    int x, y;
    uchar buttons;
    bool doubleClick;
};

std::vector<Mouse> drain(TerminalInput& in) {
    std::vector<Mouse> out;
    TEvent e;
    while (in.next(e))
        out.push_back(
            {e.what, e.mouse.where.x, e.mouse.where.y, e.mouse.buttons, bool(e.mouse.doubleClick)});
    return out;
}

bool operator==(const Mouse& a, const Mouse& b) {
    return a.what == b.what && a.x == b.x && a.y == b.y && a.buttons == b.buttons &&
           a.doubleClick == b.doubleClick;
}

void PrintTo(const Mouse& m, std::ostream* os) {
    *os << "{" << m.what << " " << m.x << "," << m.y << " b" << int(m.buttons)
        << (m.doubleClick ? " dbl" : "") << "}";
}

TEST(TerminalInput, SgrMousePressDragRelease) {
    TerminalInput in;
    in.feed("\x1b[<0;11;6M\x1b[<32;12;6M\x1b[<32;12;6M\x1b[<0;12;6m\x1b[<2;1;1M\x1b[<2;1;1m", 0);
    EXPECT_EQ(drain(in), (std::vector<Mouse>{{evMouseDown, 10, 5, mbLeftButton, false},
                                             {evMouseMove, 11, 5, mbLeftButton, false},
                                             {evMouseUp, 11, 5, 0, false},
                                             {evMouseDown, 0, 0, mbRightButton, false},
                                             {evMouseUp, 0, 0, 0, false}}));
}

// The wheel's buttons 4-7 come as one wheel event a notch, where the
// mouse is, with the shift keys held; their releases say nothing.
TEST(TerminalInput, WheelNotches) {
    TerminalInput in;
    in.feed("\x1b[<64;10;5M\x1b[<65;10;5M\x1b[<69;1;1M\x1b[<66;2;2M\x1b[<67;2;2M\x1b[<64;2;2m", 0);
    struct Wheel {
        uchar direction;
        int x, y;
        ushort shift;
    };
    std::vector<Wheel> expected = {{mwUp, 9, 4, 0},
                                   {mwDown, 9, 4, 0},
                                   {mwDown, 0, 0, kbLeftShift},
                                   {mwLeft, 1, 1, 0},
                                   {mwRight, 1, 1, 0}};
    TEvent e;
    for (const Wheel& w : expected) {
        ASSERT_TRUE(in.next(e));
        EXPECT_EQ(e.what, evMouseWheel);
        EXPECT_EQ(e.mouse.wheel, w.direction);
        EXPECT_EQ(e.mouse.where, (TPoint{w.x, w.y}));
        EXPECT_EQ(e.mouse.controlKeyState, w.shift);
    }
    EXPECT_FALSE(in.next(e));
}

TEST(TerminalInput, X10MouseReports) {
    TerminalInput in;
    // Button 1 at column 3, row 2 (1-based, each plus 32), then a release.
    in.feed("\x1b[M\x20\x23\x22\x1b[M\x23\x23\x22", 0);
    EXPECT_EQ(drain(in), (std::vector<Mouse>{{evMouseDown, 2, 1, mbLeftButton, false},
                                             {evMouseUp, 2, 1, 0, false}}));
}

// A terminal sends a mouse report in one piece; bytes that come after the
// escape time-out were typed, and the prefix before them is dropped.
TEST(TerminalInput, LateX10MouseBytesAreKeys) {
    TerminalInput in;
    in.feed("\x1b[M\x20", 0);
    in.feed("\x23\x22", TerminalInput::escapeWaitMs - 1);
    EXPECT_EQ(drain(in), (std::vector<Mouse>{{evMouseDown, 2, 1, mbLeftButton, false}}));

    TerminalInput late;
    late.feed("\x1b[M", 1000);
    EXPECT_EQ(late.msUntilDue(1000), int(TerminalInput::escapeWaitMs));
    late.feed("q", 1000 + TerminalInput::escapeWaitMs);
    TEvent e;
    ASSERT_TRUE(late.next(e));
    EXPECT_EQ(e.what, evKeyDown);
    EXPECT_EQ(e.keyDown.keyCode, 0x1071);
    EXPECT_FALSE(late.next(e));

    // Ended by the clock, before anything else arrives.
    late.feed("\x1b[M", 2000);
    late.tick(2000 + TerminalInput::escapeWaitMs);
    EXPECT_EQ(late.msUntilDue(2000 + TerminalInput::escapeWaitMs), -1);
    late.feed("ab", 2100);
    std::vector<ushort> codes;
    while (late.next(e))
        codes.push_back(e.keyDown.keyCode);
    EXPECT_EQ(codes, (std::vector<ushort>{0x1E61, 0x3062}));
}

TEST(TerminalInput, DoubleClickNeedsTimeAndPlace) {
    const std::string press = "\x1b[<0;5;5M", release = "\x1b[<0;5;5m";
    TerminalInput in;
    in.feed(press + release, 0);
    in.feed(press + release, 300); // in time, same cell: double
    in.feed(press + release, 400); // a third press is a new first
    in.feed(press + release, 400 + TerminalInput::doubleClickMs + 1); // too late
    in.feed("\x1b[<0;6;5M\x1b[<0;6;5m", 1000);                        // in time, another cell
    std::vector<bool> doubles;
    for (const Mouse& m : drain(in))
        if (m.what == evMouseDown) doubles.push_back(m.doubleClick);
    EXPECT_EQ(doubles, (std::vector<bool>{false, true, false, false, false}));
}

TEST(TerminalInput, HeldButtonRepeats) {
    TerminalInput in;
    in.feed("\x1b[<0;3;4M", 0);
    drain(in);
    EXPECT_EQ(in.msUntilDue(0), int(TerminalInput::repeatDelayMs));
    in.tick(TerminalInput::repeatDelayMs - 1);
    EXPECT_TRUE(drain(in).empty());
    in.tick(TerminalInput::repeatDelayMs);
    in.tick(TerminalInput::repeatDelayMs + TerminalInput::repeatIntervalMs);
    EXPECT_EQ(drain(in), (std::vector<Mouse>{{evMouseAuto, 2, 3, mbLeftButton, false},
                                             {evMouseAuto, 2, 3, mbLeftButton, false}}));
    in.feed("\x1b[<0;3;4m", 1000);
    drain(in);
    EXPECT_EQ(in.msUntilDue(1000), -1);
}

TEST(Cp437, TableAndReverse) {
    EXPECT_EQ(cp437ToUnicode[0x07], U'\u2022');
    EXPECT_EQ(cp437ToUnicode[0x08], U'\u25D8');
    EXPECT_EQ(cp437ToUnicode[0x16], U'\u25AC');
    EXPECT_EQ(cp437ToUnicode[0xB0], U'\u2591');
    EXPECT_EQ(cp437ToUnicode[0xC9], U'\u2554');
    EXPECT_EQ(cp437ToUnicode[0xFE], U'\u25A0');
    // Every upper-half byte comes back from its character.
    for (int b = 0x80; b < 0x100; ++b)
        EXPECT_EQ(unicodeToCp437(cp437ToUnicode[b]), b) << b;
    EXPECT_EQ(unicodeToCp437(U'\u263A'), -1); // control-range glyphs are not typed
}

} // namespace
