// A test fixture with the screen on a memory display (80 x 25), the virtual
// clock, and a top-level group `root` covering the screen and drawing into
// the screen buffer, as a program's top group does.
//
//   class MyTest : public ScreenFixture {};
//   TEST_F(MyTest, Draws) {
//       root->insert(new TMyView(TRect(0, 0, 10, 1)));
//       EXPECT_EQ(rows()[0].substr(0, 10), "hello     ");
//   }
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <tv/core.h>
#include <tv/platform.h>

class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The screen's rows after bringing the display up to date.
    std::vector<std::string> rows();
    std::string row(int y);
    // The whole screen, rows joined with '\n' (trailing blanks kept).
    std::string screenText();
    // Characters and attribute of one cell, after bringing the display up to date.
    uchar charAt(int x, int y);
    uchar attrAt(int x, int y);

    TMemoryDisplay display{80, 25};
    TVirtualClock clock;
    TGroup* root = nullptr;
};
