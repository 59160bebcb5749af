// The terminal view: text shown as it comes, the newest line followed
// unless scrolled back, the ring's oldest lines dropped, controls and
// escape sequences made safe, one redraw per piece, and a pipe read at
// idle passes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <ostream>
#include <string>
#include <unistd.h>

#include <tv/terminal.h>
#include <tv/windows.h>

#include "app_fixture.h"
#include "stream_roundtrip.h"

using namespace std::string_literals;

namespace {

// Lives in the window to count what the terminal broadcasts.
class EndWatcher : public TView {
public:
    EndWatcher() : TView(TRect(0, 0, 1, 1)) { eventMask |= evBroadcast; }
    void handleEvent(TEvent& e) override {
        if (e.what == evBroadcast && e.message.command == cmTerminalEnded) ++ends;
        TView::handleEvent(e);
    }
    int ends = 0;
};

class TerminalTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The interior, 20 x 4, is at screen (1, 2)-(20, 5).
        window = new TWindow(TRect(0, 0, 22, 6), "Out", 1);
        watcher = new EndWatcher;
        window->insert(watcher);
        h = window->standardScrollBar(sbHorizontal);
        v = window->standardScrollBar(sbVertical);
        TRect r = window->getExtent();
        r.grow(-1, -1);
        term = new TTerminal(r, h, v, 1024);
        window->insert(term);
        app->deskTop->insert(window);
        runUntilIdle();
    }
    std::string screen() { return rows(2, 5, 1, 21); }
    void say(const std::string& s) { term->writeText(s.data(), s.size()); }

    TWindow* window = nullptr;
    EndWatcher* watcher = nullptr;
    TScrollBar *h = nullptr, *v = nullptr;
    TTerminal* term = nullptr;
};

TEST_F(TerminalTest, ShowsTextAsItComesAndFollowsTheNewestLine) {
    say("one\ntw");
    EXPECT_EQ(screen(), "one                 \ntw                  \n"
                        "                    \n                    ");
    say("o\nthree\nfour\nfive\n");
    EXPECT_EQ(screen(), "two                 \nthree               \n"
                        "four                \nfive                ");
    EXPECT_EQ(term->lineCount(), 5u);
    // Scrolled back, the view stays where the user put it.
    key(kbUp);
    runUntilIdle();
    say("six\n");
    EXPECT_EQ(rows(2, 2, 1, 21), "one                 ");
    key(kbCtrlEnd);
    runUntilIdle();
    say("seven\n");
    EXPECT_EQ(rows(5, 5, 1, 21), "seven               ");
    // The standard stream interface writes the same way.
    std::ostream out(term);
    out << "eight " << 8 << "\n" << std::flush;
    EXPECT_EQ(rows(5, 5, 1, 21), "eight 8             ");
}

TEST_F(TerminalTest, ControlsAndEscapeSequencesAreMadeSafe) {
    say("\x1b[31mred\x1b[0m \x1b]0;title\x07ok\n" // colours and a title: dropped
        "10%\r50%\r100%\n"                        // a counter overwrites itself
        "abc\bd\n"                                // a backspace takes one back
        "bell\x07 nul\x00 \xff\xc3 日本\n"s);     // glyphs, invalid UTF-8, wide
    EXPECT_EQ(screen(), "red ok              \n"
                        "100%                \n"
                        "abd                 \n"
                        "bell• nul  \u00a0├ 日本  ");
    // A sequence split between two pieces is still dropped.
    say("x\x1b[3");
    say("2my\n");
    EXPECT_EQ(rows(5, 5, 1, 21), "xy                  ");
}

TEST_F(TerminalTest, AFullRingDropsTheOldestLinesAndAScrolledBackViewKeepsItsText) {
    for (int i = 0; i < 20; ++i)
        say("line " + std::to_string(i) + "\n");
    term->scrollTo(0, 10);
    runUntilIdle();
    // 1024 bytes hold about 120 of these lines: 200 more push out the first.
    std::string more;
    for (int i = 20; i < 220; ++i)
        more += "line " + std::to_string(i) + "\n";
    say(more);
    EXPECT_LE(term->lineCount(), 1024u / 8);
    EXPECT_EQ(term->lineText(0).substr(0, 5), "line ");
    EXPECT_NE(term->lineText(0), "line 0");
    // The line that was on top has gone: the view shows the oldest kept.
    EXPECT_EQ(term->delta.y, 0);
    key(kbCtrlEnd);
    runUntilIdle();
    EXPECT_EQ(rows(5, 5, 1, 21), "line 219            ");
    // A line longer than the ring keeps its end.
    say(std::string(3000, 'a') + "END");
    EXPECT_EQ(term->lineText(term->lineCount() - 1).size(), 1024u);
}

TEST_F(TerminalTest, RedrawsOncePerPieceNotPerLine) {
    std::string many;
    for (int i = 0; i < 1000; ++i)
        many += "row\n";
    const unsigned long before = term->drawCount();
    say(many);
    EXPECT_EQ(term->drawCount() - before, 1u);
}

TEST_F(TerminalTest, ReadsAPipeAtIdlePassesUntilItEnds) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    term->readFrom(fds[0]);
    ASSERT_EQ(::write(fds[1], "from the pipe\n", 14), 14);
    runUntilIdle();
    EXPECT_EQ(rows(2, 2, 1, 21), "from the pipe       ");
    EXPECT_TRUE(term->reading());
    ASSERT_EQ(::write(fds[1], "more\n", 5), 5);
    ::close(fds[1]);
    runUntilIdle();
    EXPECT_EQ(rows(3, 3, 1, 21), "more                ");
    EXPECT_FALSE(term->reading());
    EXPECT_EQ(watcher->ends, 1);
    // The terminal closed its end of the pipe.
    EXPECT_EQ(fcntl(fds[0], F_GETFD), -1);
}

class TerminalStreamTest : public RoundTripFixture {};

TEST_F(TerminalStreamTest, KeepsItsBufferSizeAndStartsEmpty) {
    auto* t = new TTerminal(TRect(0, 0, 20, 5), nullptr, nullptr, 4096);
    auto* copy = roundTrip(t);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->lineCount(), 0u);
    const std::string bytes = writtenBytes(t);
    destroy(copy);
    destroy(t);
    expectDamagedCopiesFailCleanly<TTerminal>(bytes, {0x00, 0xFF});
}

} // namespace
