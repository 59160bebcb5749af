// The gauge's input: lines in any pieces, XXX blocks, memory bounded
// whatever comes, and the inputs a gauge cannot follow.
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gauge_reader.h"

namespace {

struct Seen {
    std::vector<int> values;
    std::vector<std::string> texts;
};

void attach(GaugeReader& r, Seen& seen) {
    r.onValue = [&seen](int v) { seen.values.push_back(v); };
    r.onText = [&seen](const std::string& t) { seen.texts.push_back(t); };
}

TEST(GaugeReader, NumbersAndBlocksInAnyPieces) {
    GaugeReader r;
    Seen seen;
    attach(r, seen);
    const std::string input = "10\n2";
    r.feed(input.data(), input.size());
    const std::string rest = "0\r\nXXX\n150\nCopying\nthe files\nXXX\n-5\n77";
    for (char c : rest)
        r.feed(&c, 1);
    r.finish();
    EXPECT_EQ(seen.values, (std::vector<int>{10, 20, 100, 0, 77}));
    EXPECT_EQ(seen.texts, (std::vector<std::string>{"Copying\nthe files"}));
}

TEST(GaugeReader, ALineOrABlockWithoutEndKeepsItsBoundedStart) {
    GaugeReader r;
    Seen seen;
    attach(r, seen);
    // Megabytes with no newline (as from /dev/zero) keep only a line's bound.
    const std::string chunk(1 << 16, '7');
    for (int i = 0; i < 64; ++i)
        r.feed(chunk.data(), chunk.size());
    r.feed("\n", 1);
    ASSERT_EQ(seen.values.size(), 1u);
    EXPECT_EQ(seen.values[0], 100);

    // A block of endless text lines keeps its bound.
    const std::string start = "XXX\n50\n";
    r.feed(start.data(), start.size());
    const std::string text(1000, 'a');
    for (int i = 0; i < 100; ++i) {
        r.feed(text.data(), text.size());
        r.feed("\n", 1);
    }
    r.feed("XXX\n", 4);
    ASSERT_EQ(seen.texts.size(), 1u);
    EXPECT_EQ(seen.texts[0].size(), GaugeReader::maxBlock);
}

TEST(GaugeReader, ATerminalOrAClosedInputIsRefused) {
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    int closedFd = dup(p[0]);
    close(closedFd);
    EXPECT_NE(gaugeInputRefusal(slave).find("terminal"), std::string::npos);
    EXPECT_NE(gaugeInputRefusal(closedFd).find("closed"), std::string::npos);
    EXPECT_EQ(gaugeInputRefusal(p[0]), "");
    for (int fd : {master, slave, p[0], p[1]})
        close(fd);
}

} // namespace
