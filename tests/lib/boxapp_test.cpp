// The box-only application: no menu bar or status line, and the terminal
// taken only while a box runs.
#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "korvane/box.h"
#include "korvane/boxapp.h"
#include "korvane/msgbox.h"

namespace {

// Runs two boxes in turn and checks that the screen is suspended before the first, between them
// and after the second. What a box looks like is therefore captured from inside its idle step,
// while it still holds the terminal.
class BoxApplicationTest : public AppFixtureT<TBoxApplication> {};

TEST_F(BoxApplicationTest, EachBoxTakesTheTerminalAndGivesItBack) {
    EXPECT_TRUE(TScreen::isSuspended()) << "the shell's screen until the first box";
    std::string top, bottom, box;
    whenIdle([&] {
        top = row(0);
        bottom = row(24);
        box = rows(10, 14, 31, 48);
        key(kbEnter);
    });
    EXPECT_EQ(msgBox("Boxes", 1, btOK, 0, "Only boxes"), cmOK);
    EXPECT_EQ(top, std::string(80, ' ')) << "no menu bar";
    EXPECT_EQ(bottom, std::string(80, ' ')) << "no status line";
    EXPECT_EQ(box, "║               ║\n"
                   "║  Only boxes   ║\n"
                   "║               ║\n"
                   "║      OK   ▄   ║\n"
                   "║    ▀▀▀▀▀▀▀▀   ║");
    EXPECT_TRUE(TScreen::isSuspended()) << "given back when the box closed";
    // Suspended before and after would also hold if the second box had never taken the screen; a
    // count exactly one higher proves it did, once.
    const int resumes = display->resumes;
    whenIdle([&] { key(kbEsc); });
    EXPECT_EQ(korvane::MessageBox("Again").text("A second box").run(), cmCancel);
    EXPECT_EQ(display->resumes, resumes + 1);
    EXPECT_TRUE(TScreen::isSuspended());
    EXPECT_FALSE(wasStuck());
}

} // namespace
