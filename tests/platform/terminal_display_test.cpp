// The terminal display: what it sends for a screen and its changes, colours
// and their fallbacks per terminal, keys and mouse reports, suspending.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <tv/platform.h>

#include "captured_terminal.h"
#include <tv/text.h>

// The terminfo library keeps a few allocations for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libtinfo\nleak:libncursesw\n";
}

namespace {

bool contains(const std::string& s, const std::string& part) {
    return s.find(part) != std::string::npos;
}

TEST(TerminalDisplay, SendsOnlyWhatChanged) {
    CapturedTerminal t("xterm-256color");
    ASSERT_TRUE(t.display);
    std::string start = t.flush();
    EXPECT_TRUE(contains(start, "\x1b[?1049h")) << "alternate screen";
    EXPECT_TRUE(contains(start, "\x1b[?1006h")) << "mouse reports";
    EXPECT_EQ(t.flush(), "") << "an unchanged screen sends nothing";

    t.put(10, 5, 0xCD, 0x1E); // double line, yellow on blue
    EXPECT_EQ(t.flush(), "\x1b[6;11H\x1b[93;44m\xe2\x95\x90");
    t.put(11, 5, 0xCD, 0x1E); // the next cell, same colours: the character alone
    EXPECT_EQ(t.flush(), "\xe2\x95\x90");
    EXPECT_EQ(t.flush(), "");
}

// A display that keeps the screen (an info box that stays after the end)
// neither takes the alternate screen nor gives it back: it leaves the
// cursor on the bottom line under what it drew.
TEST(TerminalDisplay, KeptScreenStaysAfterTheEnd) {
    CapturedTerminal t("xterm-256color", 80, 25, true);
    ASSERT_TRUE(t.display);
    EXPECT_FALSE(contains(t.flush(), "\x1b[?1049h"));
    t.put(0, 0, 'A', 0x1E);
    EXPECT_TRUE(contains(t.flush(), "A"));
    t.display->suspend();
    const std::string gone = t.sent();
    EXPECT_FALSE(contains(gone, "\x1b[?1049l"));
    EXPECT_TRUE(contains(gone, "\x1b[25;1H\r\n")) << "the cursor under the drawing";
    EXPECT_TRUE(contains(gone, "\x1b[?25h")) << "cursor shown";
}

TEST(TerminalDisplay, ShowsCp437AsUnicode) {
    CapturedTerminal t("xterm-256color");
    ASSERT_TRUE(t.display);
    t.flush();
    const struct {
        uchar byte;
        const char* utf8;
    } glyphs[] = {{0x07, "\u2022"}, {0x08, "\u25D8"}, {0x16, "\u25AC"}, {0x01, "\u263A"},
                  {0x7F, "\u2302"}, {0x82, "\u00E9"}, {0xB0, "\u2591"}, {0xDB, "\u2588"},
                  {0xE3, "\u03C0"}, {0xFE, "\u25A0"}};
    for (const auto& g : glyphs) {
        t.put(0, 0, g.byte, 0x07);
        EXPECT_TRUE(contains(t.flush(), g.utf8)) << int(g.byte);
    }
}

TEST(TerminalDisplay, ColoursBlinkAndTheirFallbacks) {
    struct Case {
        const char* term;
        uchar attr;
        const char* expected; // the style part of what is sent
    } cases[] = {
        {"xterm-256color", 0x1F, "\x1b[97;44m"}, // bright white on blue
        {"xterm-256color", 0x70, "\x1b[30;47m"}, // black on light gray
        {"xterm-256color", 0xCE, "\x1b[5m"},     // bit 7 blinks
        {"xterm-color", 0x1E, "\x1b[1m"},        // eight colours: bright is bold
        {"xterm-color", 0x1E, "\x1b[33;44m"},
        {"vt100", 0x70, "\x1b[7m"}, // no colours: reverse
        {"vt100", 0x01, "\x1b[4m"}, // underline
        {"vt100", 0x0F, "\x1b[1m"}, // bold
    };
    for (const Case& c : cases) {
        CapturedTerminal t(c.term);
        ASSERT_TRUE(t.display) << c.term;
        t.flush();
        t.put(3, 3, 'x', c.attr);
        std::string s = t.flush();
        EXPECT_FALSE(contains(s, "$<")) << c.term << ": padding sent as text";
        EXPECT_TRUE(contains(s, c.expected))
            << c.term << " " << int(c.attr) << " sent " << testing::PrintToString(s);
    }
    CapturedTerminal mono("vt100");
    EXPECT_EQ(mono.display->startupMode(), smMono);
    CapturedTerminal colour("xterm-256color");
    EXPECT_EQ(colour.display->startupMode(), smCO80);
}

// NO_COLOR (set and not empty) starts a colour terminal in the monochrome
// mode, unless the program has turned the convention off for its user's own
// choice; the monochrome mode then sends no colours.
TEST(TerminalDisplay, NoColorStartsInTheMonochromeMode) {
    const char* before = std::getenv("NO_COLOR");
    const std::string saved = before ? before : "";
    struct Case {
        const char* noColor; // null: not set
        Boolean respect;
        ushort mode;
    } cases[] = {
        {nullptr, True, smCO80}, {"", True, smCO80},   {"1", True, smMono},
        {"yes", True, smMono},   {"1", False, smCO80},
    };
    for (const Case& c : cases) {
        if (c.noColor)
            setenv("NO_COLOR", c.noColor, 1);
        else
            unsetenv("NO_COLOR");
        TScreen::respectNoColor = c.respect;
        CapturedTerminal t("xterm-256color");
        ASSERT_TRUE(t.display);
        EXPECT_EQ(t.display->startupMode(), c.mode)
            << (c.noColor ? c.noColor : "unset") << " respect=" << int(c.respect);
        t.display->setMode(t.display->startupMode());
        t.flush();
        t.put(3, 3, 'x', 0x1F);
        const bool coloured = std::regex_search(
            t.flush(), std::regex("\x1b\\[([0-9]+;)*(3[0-9]|4[0-9]|9[0-7]|10[0-7])[;m]"));
        EXPECT_EQ(coloured, c.mode == smCO80);
    }
    TScreen::respectNoColor = True;
    if (before)
        setenv("NO_COLOR", saved.c_str(), 1);
    else
        unsetenv("NO_COLOR");
}

// A cursor step of one column over a cell drawn in another style takes the
// terminal's own one-column move, whose vt100 form carries padding too.
TEST(TerminalDisplay, OneColumnCursorStepSendsNoPadding) {
    CapturedTerminal t("vt100");
    ASSERT_TRUE(t.display);
    t.put(20, 11, 'b', 0x70);
    t.flush();
    t.put(19, 11, 'a', 0x0F);
    t.put(21, 11, 'c', 0x0F);
    std::string s = t.flush();
    EXPECT_TRUE(contains(s, "\x1b[C")) << "the one-column move is taken";
    EXPECT_FALSE(contains(s, "$<")) << testing::PrintToString(s);
}

TEST(TerminalDisplay, KeysAndMouseFromTheTerminal) {
    CapturedTerminal t("xterm-256color");
    ASSERT_TRUE(t.display);
    TEvent e{};
    EXPECT_FALSE(t.display->getEvent(e, 0));
    EXPECT_EQ(e.what, evNothing);

    ASSERT_TRUE(t.type("\x1b[Aq\x1b[<0;5;3M"));
    ASSERT_TRUE(t.display->getEvent(e, 100));
    EXPECT_EQ(e.keyDown.keyCode, kbUp);
    ASSERT_TRUE(t.display->getEvent(e, 100));
    EXPECT_EQ(e.keyDown.keyCode, 0x1071);
    ASSERT_TRUE(t.display->getEvent(e, 100));
    EXPECT_EQ(e.what, evMouseDown);
    EXPECT_EQ(e.mouse.where, (TPoint{4, 2}));

    // A lone Esc is the Esc key once the terminal has said nothing more.
    ASSERT_TRUE(t.type("\x1b[<0;5;3m\x1b"));
    ASSERT_TRUE(t.display->getEvent(e, 100));
    EXPECT_EQ(e.what, evMouseUp);
    ASSERT_TRUE(t.display->getEvent(e, 500));
    EXPECT_EQ(e.what, evKeyDown);
    EXPECT_EQ(e.keyDown.keyCode, kbEsc);
}

TEST(TerminalDisplay, AWaitWithoutTimeOutEndsForInputOrAWatchedDescriptor) {
    CapturedTerminal t("xterm-256color");
    ASSERT_TRUE(t.display);
    int feed[2];
    ASSERT_EQ(pipe(feed), 0);
    TIdleTicks::reset();
    TEvent e{};
    // Nothing is there yet: the wait lasts until the pipe has something.
    std::atomic<bool> written{false};
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        written = true;
        EXPECT_EQ(write(feed[1], "1\n", 2), 2);
    });
    TIdleTicks::whenReadable(feed[0]);
    EXPECT_FALSE(t.display->getEvent(e, -1));
    EXPECT_TRUE(written) << "the wait ended before the pipe had anything";
    writer.join();
    EXPECT_EQ(e.what, evNothing);
    // A key ends it too.
    TIdleTicks::reset();
    ASSERT_TRUE(t.type("q"));
    ASSERT_TRUE(t.display->getEvent(e, -1));
    EXPECT_EQ(e.keyDown.keyCode, 0x1071);
    close(feed[0]);
    close(feed[1]);
}

TEST(TerminalDisplay, SuspendGivesTheTerminalBackAndResumeRepaints) {
    CapturedTerminal t("xterm-256color");
    ASSERT_TRUE(t.display);
    t.put(0, 0, 'A', 0x1E);
    t.flush();
    t.display->suspend();
    std::string gone = t.sent();
    EXPECT_TRUE(contains(gone, "\x1b[?1049l")) << "normal screen";
    EXPECT_TRUE(contains(gone, "\x1b[?1000l")) << "mouse off";
    EXPECT_TRUE(contains(gone, "\x1b[?25h")) << "cursor shown";
    EXPECT_FALSE(contains(gone, "\x1b[2 q")) << "a cursor shape never set is left alone";
    EXPECT_EQ(t.flush(), "") << "nothing while suspended";
    t.display->clearNormalScreen();
    EXPECT_EQ(t.sent(), "") << "the normal screen holds the shell's output, never ours";

    t.display->resume();
    std::string back = t.flush();
    EXPECT_TRUE(contains(back, "\x1b[?1049h"));
    EXPECT_TRUE(contains(back, "\x1b[93;44mA")) << "the screen painted again";

    // A shaped cursor (block for overwriting) gets its shape put back.
    t.display->setCursor(TPoint{2, 2}, true, true);
    EXPECT_TRUE(contains(t.flush(), "\x1b[1 q"));
    t.display->suspend();
    EXPECT_TRUE(contains(t.sent(), "\x1b[2 q"));
    t.display->resume();
}

TEST(TerminalDisplay, WithoutASeparateScreenTheCursorEndsOnAFreshLastLine) {
    CapturedTerminal t("linux"); // no alternate screen
    ASSERT_TRUE(t.display);
    t.flush();
    t.display->suspend();
    std::string gone = t.sent();
    EXPECT_TRUE(contains(gone, "\x1b[25;1H\r\n")) << testing::PrintToString(gone);
    // The program's picture is on the one screen there is: a clear takes it away.
    t.display->clearNormalScreen();
    EXPECT_TRUE(contains(t.sent(), "\x1b[H\x1b[J"));
}

TEST(TerminalDisplay, SoundIsTheBellPitchedOnTheLinuxConsole) {
    CapturedTerminal xterm("xterm-256color");
    ASSERT_TRUE(xterm.display);
    xterm.flush();
    xterm.display->sound(440);
    EXPECT_EQ(xterm.sent(), "\a");
    xterm.display->sound(0);
    EXPECT_EQ(xterm.sent(), "");

    CapturedTerminal console("linux");
    ASSERT_TRUE(console.display);
    console.flush();
    console.display->sound(440);
    EXPECT_EQ(console.sent(), "\x1b[10;440]\a");
    console.display->suspend();
    EXPECT_TRUE(contains(console.sent(), "\x1b[10]")) << "the console's pitch put back";
}

TEST(TerminalDisplay, UnknownTerminalGivesNoDisplay) {
    CapturedTerminal t("no-such-terminal-type");
    EXPECT_FALSE(t.display);
}

} // namespace

namespace {

// A small xterm: enough of the control sequences the display sends to keep
// a grid of characters and colours, so that what the terminal would show
// can be compared with the screen it was sent.
class MiniTerminal {
public:
    MiniTerminal(int w, int h)
        : w(w), h(h), text(size_t(w) * h, U' '), attrs(size_t(w) * h, 0x07) {}

    void apply(const std::string& bytes) {
        for (size_t i = 0; i < bytes.size();) {
            unsigned char c = (unsigned char)bytes[i];
            if (c == 0x1B) {
                i = escape(bytes, i + 1);
            } else if (c == '\r') {
                x = 0;
                wrapPending = false;
                ++i;
            } else if (c == '\n') {
                y = std::min(y + 1, h - 1);
                wrapPending = false;
                ++i;
            } else if (c < 0x20) {
                ++i;
            } else {
                char32_t cp = c;
                int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
                if (extra) cp = c & (0x3F >> extra);
                for (int k = 1; k <= extra; ++k)
                    cp = cp << 6 | ((unsigned char)bytes[i + k] & 0x3F);
                i += size_t(extra) + 1;
                print(cp);
            }
        }
    }
    char32_t at(int cx, int cy) const { return text[size_t(cy) * w + cx]; }
    uchar attr(int cx, int cy) const { return attrs[size_t(cy) * w + cx]; }

    // What the right half of a wide character holds.
    static constexpr char32_t rightHalf = 0xFFFFFFFF;

private:
    // Columns of a character as a terminal that agrees with the framework
    // counts them: marks join the character before, wide ones take two.
    static int columns(char32_t cp) {
        std::string utf8;
        appendCellGlyph(utf8, uint32_t(cp));
        return textChar(utf8.data(), utf8.size()).width == 2 ? 2
               : (cp >= 0x300 && cp < 0x370)                 ? 0
                                                             : 1;
    }
    // Writing over either half of a wide character blanks the other one.
    void breakWide(int cx) {
        char32_t* row = &text[size_t(y) * w];
        if (row[cx] == rightHalf && cx > 0) row[cx - 1] = U' ';
        if (cx + 1 < w && row[cx + 1] == rightHalf) row[cx + 1] = U' ';
    }
    void print(char32_t cp) {
        const int n = columns(cp);
        if (n == 0) return;
        if (wrapPending) {
            x = 0;
            y = std::min(y + 1, h - 1);
            wrapPending = false;
        }
        const uchar a = uchar(fg | bg << 4 | (blink ? 0x80 : 0));
        for (int k = 0; k < n && x + k < w; ++k) {
            breakWide(x + k);
            text[size_t(y) * w + x + k] = k ? rightHalf : cp;
            attrs[size_t(y) * w + x + k] = a;
        }
        if (x + n >= w) {
            x = w - 1;
            wrapPending = true;
        } else {
            x += n;
        }
    }
    size_t escape(const std::string& b, size_t i) {
        if (i >= b.size()) return i;
        if (b[i] == '(') return i + 2; // character set
        if (b[i] != '[') return i + 1;
        ++i;
        std::string params;
        while (i < b.size() && ((b[i] >= 0x30 && b[i] <= 0x3F) || b[i] == ' '))
            params += b[i++];
        char final = i < b.size() ? b[i++] : 0;
        std::vector<int> p;
        int cur = -1;
        for (char ch : params) {
            if (ch >= '0' && ch <= '9')
                cur = (cur < 0 ? 0 : cur * 10) + (ch - '0');
            else if (ch == ';') {
                p.push_back(cur);
                cur = -1;
            }
        }
        p.push_back(cur);
        if (!params.empty() && (params[0] == '?' || params.back() == ' '))
            return i; // modes, cursor shape
        auto arg = [&](size_t k, int d) { return k < p.size() && p[k] >= 0 ? p[k] : d; };
        static const int cga[8] = {0, 4, 2, 6, 1, 5, 3, 7};
        switch (final) {
        case 'H':
            y = arg(0, 1) - 1;
            x = arg(1, 1) - 1;
            wrapPending = false;
            break;
        case 'C':
            x = std::min(x + arg(0, 1), w - 1);
            wrapPending = false;
            break;
        case 'J':
            std::fill(text.begin(), text.end(), U' ');
            std::fill(attrs.begin(), attrs.end(), uchar(fg | bg << 4));
            break;
        case 'm':
            for (size_t k = 0; k < p.size(); ++k) {
                int v = p[k] < 0 ? 0 : p[k];
                if (v == 0)
                    fg = 7, bg = 0, blink = false;
                else if (v == 5)
                    blink = true;
                else if (v >= 30 && v <= 37)
                    fg = cga[v - 30];
                else if (v >= 90 && v <= 97)
                    fg = cga[v - 90] + 8;
                else if (v >= 40 && v <= 47)
                    bg = cga[v - 40];
            }
            break;
        default:
            break;
        }
        return i;
    }

    int w, h;
    std::vector<char32_t> text;
    std::vector<uchar> attrs;
    int x = 0, y = 0;
    bool wrapPending = false;
    int fg = 7, bg = 0;
    bool blink = false;
};

// A small fixed-seed generator, so a failing random update repeats exactly.
struct SeededRandom {
    unsigned seed;
    unsigned operator()(unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    }
};

char32_t glyph(uchar c) {
    return cp437ToUnicode[c];
}

TEST(TerminalDisplay, WhatTheTerminalShowsMatchesTheScreenAfterEveryUpdate) {
    const int W = 80, H = 25;
    CapturedTerminal t("xterm-256color", W, H);
    ASSERT_TRUE(t.display);
    MiniTerminal term(W, H);
    SeededRandom rnd{12345u};
    const uchar chars[] = {' ', 'a', 'Z', 0xCD, 0xBA, 0xB0, 0x07, 0x16, 0xDB, 0x82};
    for (int frame = 0; frame < 60; ++frame) {
        // Runs of changes in one style, and scattered single cells.
        int changes = int(rnd(40));
        for (int k = 0; k < changes; ++k) {
            int x = int(rnd(W)), y = int(rnd(H)), run = int(rnd(12)) + 1;
            uchar attr = uchar(rnd(256)), c = chars[rnd(sizeof chars)];
            for (int i = 0; i < run && x + i < W; ++i)
                t.put(x + i, y, rnd(3) ? c : chars[rnd(sizeof chars)], attr);
        }
        if (frame == 30) t.display->setCursor(TPoint{5, 5}, true, true);
        term.apply(t.flush());
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const TScreenCell cell = t.cells[size_t(y) * W + x];
                ASSERT_EQ(term.at(x, y), glyph(uchar(cellCp437Byte(cell.code()))))
                    << "frame " << frame << " at " << x << "," << y;
                ASSERT_EQ(term.attr(x, y), cell.attr())
                    << "frame " << frame << " at " << x << "," << y;
            }
    }
}

// Wide characters, emoji and marks mixed with code page 437 cells, changed at
// random (halves overwritten, pairs cut by the right edge): after every
// update the terminal shows each cell as the display's rule says, a half
// without its other half as a blank.
TEST(TerminalDisplay, WideCharactersKeepTheTerminalInStepWithTheCells) {
    const int W = 40, H = 6;
    CapturedTerminal t("xterm-256color", W, H);
    ASSERT_TRUE(t.display);
    MiniTerminal term(W, H);
    SeededRandom rnd{777u};
    const char* texts[] = {"a", "\xCD", "日本", "語", "🙂", "e\xCC\x81", "Ω", "x日"};
    auto firstScalar = [](uint32_t code) {
        std::string utf8;
        appendCellGlyph(utf8, code);
        MiniTerminal one(2, 1);
        one.apply(utf8);
        return one.at(0, 0);
    };
    for (int frame = 0; frame < 80; ++frame) {
        for (int k = int(rnd(12)); k >= 0; --k)
            t.put(int(rnd(W)), int(rnd(H)), texts[rnd(8)], uchar(rnd(256)));
        term.apply(t.flush());
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const TScreenCell* row = &t.cells[size_t(y) * W];
                const TScreenCell c = row[x];
                const bool pair = c.isWide() && x + 1 < W && row[x + 1].isWideTail();
                const bool tail = c.isWideTail() && x > 0 && row[x - 1].isWide();
                char32_t want = U' ';
                uchar attr = c.attr();
                if (tail) {
                    want = MiniTerminal::rightHalf;
                    attr = row[x - 1].attr();
                } else if (pair || !(c.isWide() || c.isWideTail())) {
                    want = firstScalar(c.code());
                }
                ASSERT_EQ(term.at(x, y), want) << "frame " << frame << " at " << x << "," << y;
                ASSERT_EQ(term.attr(x, y), attr) << "frame " << frame << " at " << x << "," << y;
            }
    }
}

// The bytes: a wide character moves the cursor two columns; after an emoji,
// whose width terminals disagree on, the next cell is placed again; a wide
// character cut by the right edge, and one whose right half was overwritten,
// show as blanks.
TEST(TerminalDisplay, BytesForWideCharactersAndCuts) {
    CapturedTerminal t("xterm-256color", 80, 25);
    ASSERT_TRUE(t.display);
    t.flush();
    t.put(10, 5, "日x", 0x07);
    EXPECT_EQ(t.flush(), "\x1b[6;11H日x");
    t.put(20, 5, "🙂y", 0x07);
    EXPECT_EQ(t.flush(), "\x1b[7C🙂\x1b[6;23Hy");
    t.put(79, 5, "本", 0x1E); // only its left half is on the screen
    EXPECT_EQ(t.flush(), "\x1b[56C\x1b[93;44m ");
    t.put(11, 5, "z", 0x1E); // over the right half of 日
    EXPECT_EQ(t.flush(), "\x1b[6;11H\x1b[37;40m \x1b[93;44mz");
    EXPECT_EQ(t.flush(), "");
}

} // namespace
