// The formatted string test: each of its six texts is what the C library
// prints for that format and its arguments alone.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <tv/platform.h>

#include "demo_fixture.h"

namespace {

class FormatTest : public DemoFixture {
protected:
    // The rows of the box, inside its frame, without their margins.
    std::vector<std::string> boxLines() {
        std::vector<std::string> out;
        TView* box = apptest::innermostModal(app);
        for (int y = 1; y < box->size.y - 1; ++y) {
            std::string line = rows(box->origin.y + y, box->origin.y + y, box->origin.x + 3,
                                    box->origin.x + box->size.x - 1);
            line.erase(line.find_last_not_of(' ') + 1);
            out.push_back(line);
        }
        return out;
    }
};

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return buf;
}

// A text of two lines as two rows.
void addLines(std::vector<std::string>& rows, const std::string& text) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        rows.push_back(line);
}

TEST_F(FormatTest, EachTextIsWhatTheLibraryPrintsForItsOwnFormat) {
    std::vector<std::string> want;
    addLines(want, format("%02d %3hd %i %o %u %#x %#X", 1, short(1), 2, 3, 4, 5, 6));
    addLines(want, format("%d %hd %i %o %u %#x %#X", 10, short(10), 20, 30, 40, 50, 60));
    addLines(want, format("%f %e %g %E %G\n%7.3f %e %g %E %G", 10.0, 20.0, 30.0, 40.0, 50.0, 10.0,
                          20.0, 30.0, 40.0, 50.0));
    addLines(want, format("%c %s %*s", 'C', "Test #1", 10, "(Test #2)"));
    int count = 0;
    const std::string fifth = format("%c %-20s %-*s %n", 'C', "Test #3", 10, "(Test #4)", &count);
    addLines(want,
             format("%ld %lf %10.4Lf\n%ld %lf %Lf", 75000L, 100.0, 200.0L, 75001L, 101.0, 201.0L));
    EXPECT_EQ(count, 34);

    std::vector<std::string> shown;
    whenIdle([&] {
        shown = boxLines();
        key(kbEnter);
    });
    command(cmFormatTest);
    runUntilIdle();
    ASSERT_FALSE(shown.empty());

    // Texts 1 to 4, then 5 with its two pointers, then 6: rows 1 to 10 of
    // the box, below an empty one.
    ASSERT_GE(shown.size(), 11u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(shown[1 + i], want[i]) << "row " << i;
    ASSERT_GE(shown[6].size(), fifth.size());
    EXPECT_EQ(shown[6].substr(0, fifth.size()), fifth);
    EXPECT_TRUE(
        std::regex_match(shown[6].substr(fifth.size()), std::regex(" 0x[0-9a-f]+ 0x[0-9a-f]+")))
        << shown[6];
    EXPECT_EQ(shown[7], want[5]);
    EXPECT_EQ(shown[8], want[6]);
}

TEST_F(FormatTest, ABoxThatCannotBeBuiltIsReportedAndInputBoxesFailQuietly) {
    // 9 rows: the texts do not fit the screen, the error box does.
    startDemo(80, 9);
    bool reported = false;
    whenIdle([&] {
        reported = rows(0, 8).find("Error #-8 opening") != std::string::npos;
        key(kbEsc);
    });
    command(cmFormatTest);
    runUntilIdle();
    EXPECT_TRUE(reported) << rows(0, 8);

    // Neither input box fits; the validator made for the second is not
    // left behind (the sanitizer build checks).
    bool shown = false;
    whenIdle([&] { shown = apptest::innermostModal(app) != app; });
    command(cmInputBoxes);
    runUntilIdle();
    EXPECT_FALSE(shown);
}

} // namespace
