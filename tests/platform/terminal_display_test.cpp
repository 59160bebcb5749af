// The terminal display with its bytes captured: a pipe for the keys, a memory
// file for what it sends.
#include <gtest/gtest.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "tv/platform.h"

// The terminfo library keeps a few allocations for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libtinfo\nleak:libncursesw\n";
}

namespace {

class CapturedTerminal {
public:
    explicit CapturedTerminal(const char* term, int w = 80, int h = 25)
        : cells(size_t(w) * h, 0x0720), width(w), height(h) {
        out = memfd_create("terminal-output", MFD_CLOEXEC);
        EXPECT_EQ(pipe(keys), 0);
        TTerminalOptions o;
        o.inputFd = keys[0];
        o.outputFd = out;
        o.term = term;
        o.width = w;
        o.height = h;
        o.restoreOnSignals = false;
        display = makeTerminalDisplay(o);
    }
    ~CapturedTerminal() {
        display.reset();
        close(out);
        close(keys[0]);
        close(keys[1]);
    }
    // The bytes sent since the last call.
    std::string sent() {
        off_t end = lseek(out, 0, SEEK_END);
        std::string s(size_t(end - taken), '\0');
        if (!s.empty()) {
            EXPECT_EQ(pread(out, s.data(), s.size(), taken), ssize_t(s.size()));
        }
        taken = end;
        return s;
    }
    std::string flush() {
        display->flush(cells.data(), width, height);
        return sent();
    }
    void put(int x, int y, uchar c, uchar attr) {
        cells[size_t(y) * width + x] = ushort(c | attr << 8);
    }
    void type(const std::string& bytes) {
        ASSERT_EQ(write(keys[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }

    std::unique_ptr<TDisplayDevice> display;
    std::vector<ushort> cells;

private:
    int width, height;
    int out = -1;
    int keys[2] = {-1, -1};
    off_t taken = 0;
};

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
        EXPECT_TRUE(contains(s, c.expected))
            << c.term << " " << int(c.attr) << " sent " << testing::PrintToString(s);
    }
    CapturedTerminal mono("vt100");
    EXPECT_EQ(mono.display->startupMode(), smMono);
    CapturedTerminal colour("xterm-256color");
    EXPECT_EQ(colour.display->startupMode(), smCO80);
}

TEST(TerminalDisplay, KeysAndMouseFromTheTerminal) {
    CapturedTerminal t("xterm-256color");
    ASSERT_TRUE(t.display);
    TEvent e{};
    EXPECT_FALSE(t.display->getEvent(e, 0));
    EXPECT_EQ(e.what, evNothing);

    t.type("\x1b[Aq\x1b[<0;5;3M");
    ASSERT_TRUE(t.display->getEvent(e, 100));
    EXPECT_EQ(e.keyDown.keyCode, kbUp);
    ASSERT_TRUE(t.display->getEvent(e, 100));
    EXPECT_EQ(e.keyDown.keyCode, 0x1071);
    ASSERT_TRUE(t.display->getEvent(e, 100));
    EXPECT_EQ(e.what, evMouseDown);
    EXPECT_EQ(e.mouse.where, (TPoint{4, 2}));

    // A lone Esc is the Esc key once the terminal has said nothing more.
    t.type("\x1b[<0;5;3m\x1b");
    ASSERT_TRUE(t.display->getEvent(e, 100));
    EXPECT_EQ(e.what, evMouseUp);
    ASSERT_TRUE(t.display->getEvent(e, 500));
    EXPECT_EQ(e.what, evKeyDown);
    EXPECT_EQ(e.keyDown.keyCode, kbEsc);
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
    EXPECT_EQ(t.flush(), "") << "nothing while suspended";
    t.display->clearNormalScreen();
    EXPECT_TRUE(contains(t.sent(), "\x1b[2J"));

    t.display->resume();
    std::string back = t.flush();
    EXPECT_TRUE(contains(back, "\x1b[?1049h"));
    EXPECT_TRUE(contains(back, "\x1b[93;44mA")) << "the screen painted again";
}

TEST(TerminalDisplay, UnknownTerminalGivesNoDisplay) {
    CapturedTerminal t("no-such-terminal-type");
    EXPECT_FALSE(t.display);
}

} // namespace
