// korvane-box's text sources and boxes: a file indexed only as far as it
// is shown, a pipe of which the last lines are kept, long lists and long
// initial texts, and messages that scroll.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include <tv/platform.h>

#include "args.h"
#include "box_runner.h"
#include "box_text.h"
#include "boxes.h"
#include "program_state.h"

namespace {

// Runs a whole box against a test display: run queues all the input up front, runArgs plays the
// box to its end, and the outcome then gives exit status, output and message. The display can
// still be read afterwards, so tests look for text on the last screen through screen().
class TextBoxTest : public BoxRunner {
protected:
    // Typed text goes into the queue ahead of the keys, so a closing kbEnter in keys arrives only
    // after the text has been entered.
    BoxOutcome run(const std::vector<std::string>& args, const std::vector<ushort>& keys,
                   const std::string& typed = "") {
        start(80, 25);
        if (!typed.empty()) display->pushText(typed);
        for (ushort k : keys)
            display->pushKey(k);
        return runArgs(args);
    }

    // Joins the rows with newlines, so a search matches only within one row.
    std::string screen() const {
        std::string s;
        for (int y = 0; y < display->height(); ++y)
            s += display->glyphs(0, y, display->width()) + "\n";
        return s;
    }
};

// The caller must unlink the returned path. The checks are EXPECT because gtest's ASSERT macros
// need a function returning void.
std::string tempFile(const std::string& contents) {
    // A writable array, since mkstemp replaces the X's in place.
    char path[] = "/tmp/korvane-text-XXXXXX";
    const int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, contents.data(), contents.size()), ssize_t(contents.size()));
    close(fd);
    return path;
}

TEST(TextSources, AFileIsIndexedOnlyAsFarAsItIsShown) {
    std::string big;
    for (int i = 0; i < 200000; ++i)
        big += "line " + std::to_string(i) + "\n";
    big += "last without newline";
    const std::string path = tempFile(big);
    FileText file(path);
    ASSERT_TRUE(file.isOpen());
    // Twenty lines are about 150 bytes of more than two million, far below the tenth allowed.
    file.reach(20);
    EXPECT_LT(file.indexed(), file.size() / 10) << "the first screen reads a small part";
    EXPECT_EQ(file.line(0), "line 0");
    EXPECT_EQ(file.line(19), "line 19");
    // Asking for far more lines than exist stops at the end of the file; the unterminated last
    // line counts too, giving 200000 + 1.
    file.reach(1 << 30);
    EXPECT_TRUE(file.complete());
    EXPECT_EQ(file.lineCount(), 200001);
    EXPECT_EQ(file.line(200000), "last without newline");
    // A file that grows is followed.
    std::ofstream(path, std::ios::app) << "\nmore\n";
    // The temporary stream above closes at the end of its statement, so its bytes are written
    // before refresh looks. Its first newline only ends the old last line; "more" is the one line
    // added.
    EXPECT_TRUE(file.refresh());
    EXPECT_EQ(file.lineCount(), 200002);
    EXPECT_EQ(file.line(200001), "more");
    unlink(path.c_str());
}

TEST(TextSources, APipeKeepsItsLastLines) {
    // No descriptor is read here: take feeds the bytes directly, and 3 is the number of finished
    // lines kept.
    PipeText pipe(-1, 3);
    const std::string fed = "a\nb\nc\nd\ne\npart";
    pipe.take(fed.data(), fed.size());
    // Dropped lines still count, so indexes stay stable: of a to e, only 2, 3 and 4 still have
    // text.
    EXPECT_EQ(pipe.lineCount(), 5);
    EXPECT_EQ(pipe.line(0), "") << "no longer kept";
    EXPECT_EQ(pipe.line(2), "c");
    EXPECT_EQ(pipe.line(4), "e");
    EXPECT_EQ(pipe.line(5), "part") << "the line being written shows";
}

TEST(TextSources, LinesAsShownAndGaugeStates) {
    EXPECT_EQ(displayLine("a\tb", 8, 0), "a       b");
    // The literal is split because \x01d would be read as a single hex escape. The control
    // character shows as a blank, and the offset 2 skips "ab".
    EXPECT_EQ(displayLine("abc\x01"
                          "d",
                          8, 2),
              "c d");
    EXPECT_EQ(displayLine("Größe", 8, 2), "öße");
    // Known digits map to words, a negative number to a percentage, and other text passes
    // unchanged.
    const struct {
        const char* state;
        const char* shown;
    } states[] = {{"0", "Succeeded"}, {"1", "Failed"}, {"7", "In Progress"},  {"8", ""},
                  {"9", "N/A"},       {"-40", "40%"},  {"Waiting", "Waiting"}};
    for (const auto& s : states)
        EXPECT_EQ(mixedGaugeState(s.state), s.shown) << s.state;
}

TEST_F(TextBoxTest, ATextBoxShowsItsFileAndHowFarItIs) {
    std::string text;
    for (int i = 1; i <= 100; ++i)
        text += "row " + std::to_string(i) + "\n";
    const std::string path = tempFile(text);
    const BoxOutcome out = run({"--textbox", path, "12", "40"}, {kbEnd, kbEnter});
    unlink(path.c_str());
    EXPECT_EQ(out.status, 0);
    const std::string s = screen();
    EXPECT_NE(s.find("row 100"), std::string::npos) << s;
    // The trailing blank keeps "row 10" and "row 100" from matching.
    EXPECT_EQ(s.find("row 1 "), std::string::npos) << s;
    EXPECT_NE(s.find("100%"), std::string::npos) << s;
}

TEST_F(TextBoxTest, AMissingFileIsNamed) {
    // No keys are queued: the box has to end by itself.
    const BoxOutcome out = run({"--textbox", "/nonexistent/file", "0", "0"}, {});
    EXPECT_EQ(out.status, 255);
    EXPECT_NE(out.message.find("/nonexistent/file"), std::string::npos);
}

TEST_F(TextBoxTest, AListTakesMoreEntriesThanSixteenBitsCount) {
    std::vector<std::string> args = {"--menu", "Pick", "0", "0", "10"};
    // 40000 entries pass 32767, the largest signed 16-bit value, so End must reach index 39999.
    for (int i = 0; i < 40000; ++i) {
        args.push_back("t" + std::to_string(i));
        args.push_back("item");
    }
    const BoxOutcome out = run(args, {kbEnd, kbEnter});
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.output, "t39999");
}

TEST_F(TextBoxTest, AnInitialTextIsKeptWholeAndTypingStopsAtTheLimit) {
    const std::string init(3000, 'x');
    BoxOutcome out = run({"--inputbox", "Long", "0", "0", init}, {kbEnter});
    EXPECT_EQ(out.output, init);
    // All six letters are queued before Enter; the limit of 3 drops "def".
    out = run({"--max-input", "3", "--inputbox", "Short", "0", "0"}, {kbEnter}, "abcdef");
    EXPECT_EQ(out.output, "abc");
}

TEST_F(TextBoxTest, AMessageLongerThanTheTerminalScrolls) {
    std::string words;
    for (int i = 0; i < 4000; ++i)
        words += "w" + std::to_string(i) + " ";
    // The words come to nearly 23000 characters against 2000 screen cells, so the last one shows
    // only after End has scrolled there.
    BoxOutcome out = run({"--msgbox", words, "0", "0"}, {kbEnd, kbEnter});
    EXPECT_EQ(out.status, 0);
    EXPECT_NE(screen().find("w3999"), std::string::npos) << screen();
    out = run({"--yesno", words, "0", "0"}, {kbTab, kbEnter});
    EXPECT_EQ(out.status, 1) << "Tab goes from Yes to No";
}

} // namespace
