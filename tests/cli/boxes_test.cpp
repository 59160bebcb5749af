// korvane-box's boxes on the memory display: a box takes the whole
// terminal when it needs it, a refused box names the size it needs, and a
// long text wraps at word boundaries and is never cut without a word.
#include <unistd.h>

#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <tv/platform.h>

#include "args.h"
#include "box_runner.h"
#include "boxes.h"
#include "program_state.h"

namespace {

class BoxTest : public BoxRunner {
protected:
    // Runs `args` on a terminal of `width` x `height`, with `keys` waiting.
    BoxOutcome run(int width, int height, const std::vector<std::string>& args,
                   const std::vector<ushort>& keys = {kbEnter}) {
        start(width, height);
        for (ushort k : keys)
            display->pushKey(k);
        return runArgs(args);
    }
};

std::string numberedWords(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        char w[12];
        std::snprintf(w, sizeof w, "w%04d", i);
        s += (i ? " " : "") + std::string(w);
    }
    return s;
}

TEST(BoxText, WrapsAtBlanksCountingColumns) {
    EXPECT_EQ(wrapText("the quick brown fox", 9), "the quick\nbrown fox");
    EXPECT_EQ(wrapText("abcdefghij\nab", 4), "abcd\nefgh\nij\nab");
    EXPECT_EQ(wrapText("Größe Maße", 5), "Größe\nMaße");
    EXPECT_EQ(wrapText("日本語", 4), "日本\n語");
}

TEST_F(BoxTest, ABoxMayTakeTheWholeTerminal) {
    // 17 x 7: it fits a terminal of 20 x 8, and one of its own size.
    const std::vector<std::string> args = {"--title", "Hello", "--msgbox", "Fits", "0", "0"};
    for (TPoint terminal : {TPoint{20, 8}, TPoint{17, 7}}) {
        const BoxOutcome out = run(terminal.x, terminal.y, args);
        EXPECT_EQ(out.message, "") << terminal.x << " x " << terminal.y;
        EXPECT_EQ(out.status, 0);
    }
    const BoxOutcome out = run(16, 7, args);
    EXPECT_EQ(out.status, statusTooBig);
    EXPECT_NE(out.message.find("needs 17 x 7"), std::string::npos) << out.message;
}

TEST_F(BoxTest, ARefusedBoxNamesTheSizeItNeeds) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* needs;
    };
    // (A text of more lines than the terminal has scrolls instead.)
    const std::string title(100 * 1024, 'T'), label(10 * 1024, 'L');
    const Case cases[] = {
        {"a 100 KB title", {"--title", title, "--msgbox", "x", "0", "0"}, "needs 102412 x 7"},
        {"a 10 KB label",
         {"--buttons", label + ":3", "--msgbox", "x", "0", "0"},
         "needs 10250 x 7"},
        {"a size asked for", {"--msgbox", "x", "30", "90"}, "needs 90 x 30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoxOutcome out = run(80, 25, c.args);
        EXPECT_EQ(out.status, statusTooBig);
        EXPECT_NE(out.message.find(c.needs), std::string::npos) << out.message;
    }
}

TEST_F(BoxTest, AParagraphOfAnyLengthWrapsAtWordBoundaries) {
    // 150 words of 5 characters: 900 characters, over three times the length
    // at which a text used to be cut.
    const BoxOutcome out = run(80, 25, {"--msgbox", numberedWords(150), "0", "0"});
    ASSERT_EQ(out.status, 0) << out.message;
    const std::regex wholeWords("║ *(w[0-9]{4})( w[0-9]{4})* *║");
    int wordRows = 0;
    std::string shown;
    for (const std::string& row : rows()) {
        if (row.find('w') == std::string::npos) continue;
        ++wordRows;
        EXPECT_TRUE(std::regex_search(row, wholeWords)) << row;
        shown += row;
    }
    EXPECT_GT(wordRows, 9);
    EXPECT_NE(shown.find("w0149"), std::string::npos);
}

TEST_F(BoxTest, ATextTooLongForOneBoxScrollsNotCut) {
    // 6,000 characters fit a terminal of 250 x 60, but not a box's texts:
    // the box scrolls, as dialog's does, and its last word is reached.
    const BoxOutcome out =
        run(250, 60, {"--msgbox", numberedWords(1000), "0", "0"}, {kbEnd, kbEnter});
    EXPECT_EQ(out.status, 0) << out.message;
    std::string shown;
    for (const std::string& row : rows())
        shown += row;
    EXPECT_NE(shown.find("w0999"), std::string::npos);
}

TEST_F(BoxTest, ABoxGoesWhereDialogOrWhiptailPutsIt) {
    // dialog centres a box in the screen less its shadow, whiptail (and
    // dialog without the shadow) in the whole screen; --begin places it.
    struct Case {
        std::vector<std::string> options;
        int x, y;
    } cases[] = {
        {{}, 29, 7},
        {{"--no-shadow"}, 30, 8},
        {{"--whiptail"}, 30, 8},
        {{"--begin", "2", "3"}, 3, 2},
        {{"--begin", "30", "90"}, 60, 16}, // kept on the screen
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.options;
        for (const char* a : {"--msgbox", "Hi", "8", "20"})
            args.push_back(a);
        const BoxOutcome out = run(80, 24, args);
        EXPECT_EQ(out.status, 0) << out.message;
        const std::vector<std::string> r = rows();
        int y = 0;
        while (y < int(r.size()) && r[size_t(y)].find("\u2554") == std::string::npos)
            ++y;
        ASSERT_LT(y, int(r.size())) << args[0];
        EXPECT_EQ(y, c.y) << args[0];
        EXPECT_EQ(int(r[size_t(y)].find("\u2554")), c.x) << args[0];
    }
}

TEST_F(BoxTest, TabGoesThroughAListAsTheToolItFollowsDoes) {
    // dialog's list is no stop of Tab (Tab goes to Cancel); whiptail's is
    // one, before the buttons (Tab goes to OK, a second Tab to Cancel).
    struct Case {
        bool whiptail;
        std::vector<ushort> keys;
        int status;
        std::string output;
    } cases[] = {
        {false, {kbDown, kbEnter}, 0, "b"},
        {false, {kbTab, kbEnter}, 1, ""},
        {true, {kbDown, kbEnter}, 0, "b"},
        {true, {kbDown, kbTab, kbEnter}, 0, "b"},
        {true, {kbTab, kbTab, kbEnter}, 1, ""},
        {true, {kbTab, kbTab, kbTab, kbDown, kbEnter}, 0, "b"}, // round to the list
        {true, {kbTab, kbDown, kbEnter}, 0, "a"},               // a button has the arrows
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--menu", "Pick", "0", "0", "0", "a", "A", "b", "B"};
        if (c.whiptail) args.insert(args.begin(), "--whiptail");
        const BoxOutcome out = run(80, 25, args, c.keys);
        EXPECT_EQ(out.status, c.status) << c.whiptail << " " << c.keys.size();
        EXPECT_EQ(out.output, c.output) << c.whiptail << " " << c.keys.size();
    }
}

// A gauge fed through standard input (a pipe, closed at its end), as a
// script feeds one.
class GaugeTest : public BoxTest {
protected:
    BoxOutcome feed(const std::string& input, const std::vector<std::string>& args) {
        int p[2];
        EXPECT_EQ(pipe(p), 0);
        EXPECT_EQ(write(p[1], input.data(), input.size()), ssize_t(input.size()));
        close(p[1]);
        const int saved = dup(STDIN_FILENO);
        dup2(p[0], STDIN_FILENO);
        close(p[0]);
        // No keys: the gauge ends at the end of its input.
        BoxOutcome out = run(80, 25, args, {});
        dup2(saved, STDIN_FILENO);
        close(saved);
        return out;
    }

    // The row holding `text`, or -1.
    int rowOf(const std::string& text) const {
        const std::vector<std::string> r = rows();
        for (size_t y = 0; y < r.size(); ++y)
            if (r[y].find(text) != std::string::npos) return int(y);
        return -1;
    }
};

TEST_F(GaugeTest, ShowsItsFigureOverTheBarAndTheLinesOfABlockAsLines) {
    struct Case {
        std::string input;
        std::vector<std::string> lines; // on rows one after another
        std::string figure;
    } cases[] = {
        {"", {"start"}, " 0%"},
        {"10\n75\n", {"start"}, "75%"},
        {"XXX\n40\nline one\nline two\nXXX\n", {"line one", "line two"}, "40%"},
        {"XXX\n100\nfirst\n\nthird\nXXX\n", {"first", "", "third"}, "100%"},
    };
    for (const Case& c : cases) {
        const BoxOutcome out = feed(c.input, {"--gauge", "start", "10", "40", "0"});
        EXPECT_EQ(out.status, 0) << c.input;
        const int first = rowOf(c.lines.front());
        ASSERT_GE(first, 0) << c.input;
        const int last = rowOf(c.lines.back());
        EXPECT_EQ(last, first + int(c.lines.size()) - 1) << c.input;
        const bool replaced = c.input.find("XXX") != std::string::npos;
        EXPECT_EQ(rowOf("start") == -1, replaced) << c.input;
        // The figure sits on the bar's row, below the text.
        const int figure = rowOf(c.figure);
        EXPECT_GT(figure, last) << c.input;
        ASSERT_GE(figure, 0) << c.input;
        const bool filled = rows()[size_t(figure)].find("\u2588") != std::string::npos;
        EXPECT_EQ(filled, c.figure != " 0%") << c.input;
    }
}

} // namespace
