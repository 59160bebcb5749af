// The text viewer's sparse line index: with a table far smaller than the
// text's lines, every line is still found where it starts, and every byte
// in the line that holds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "textviewer/line_index.h"

using textviewer::LineIndex;
using textviewer::StringSource;

TEST(LineIndex, ASmallTableThinsAndStillFindsEveryLine) {
    std::string text;
    std::vector<uint64_t> starts;
    for (int i = 0; i < 1000; ++i) {
        starts.push_back(text.size());
        text += std::string(size_t(i % 13), 'a') + "\n";
    }
    text += "last without newline";
    starts.push_back(text.size() - 20);
    const size_t saved = LineIndex::maxEntries;
    LineIndex::maxEntries = 8;
    StringSource source(text);
    LineIndex index(source);
    index.scan(100); // a part first, then the rest
    index.scanAll();
    EXPECT_EQ(index.lines(), starts.size());
    EXPECT_LE(index.entries(), 8u);
    EXPECT_GE(index.strideOf(), 128u);
    for (size_t i = 0; i < starts.size(); ++i) {
        uint64_t at = 0;
        ASSERT_TRUE(index.lineStart(i, at)) << i;
        EXPECT_EQ(at, starts[i]) << i;
        EXPECT_EQ(index.lineOf(starts[i]), i);
    }
    uint64_t at = 0;
    EXPECT_FALSE(index.lineStart(starts.size(), at));
    EXPECT_EQ(index.longest(), 20u);
    LineIndex::maxEntries = saved;
}

TEST(LineIndex, EmptyAndNewlineOnlyTexts) {
    StringSource empty{std::string()};
    LineIndex none(empty);
    none.scanAll();
    EXPECT_EQ(none.lines(), 0u);
    StringSource newlines{std::string("\n\n\n")};
    LineIndex three(newlines);
    three.scanAll();
    EXPECT_EQ(three.lines(), 3u);
    uint64_t at = 0;
    ASSERT_TRUE(three.lineStart(2, at));
    EXPECT_EQ(at, 2u);
    EXPECT_EQ(three.lineEnd(at), 2u);
}
