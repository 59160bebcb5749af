// The public test kit driving boxes and an application as a user's test
// would: steps at idle passes, the screen read back, the closing command.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <korvane/box.h>
#include <korvane/msgbox.h>
#include <korvane/testing.h>

namespace {

using korvane::testing::Pilot;
using namespace std::chrono_literals;

// The text comes out as "Save notes.txt?", which the steps queued in the tests wait for.
int askToSave() {
    return msgBox("Save", 1, btYesNo, 0, "Save %s?", "notes.txt");
}

TEST(Pilot, PressesKeysInTheBoxAndGetsItsCommand) {
    Pilot pilot(60, 15);
    std::string shown;
    // These steps are only queued here: they play while run() has the box open, so `shown` is
    // filled before the box closes.
    pilot.waitFor("Save notes.txt?")
        .check([&] { shown = pilot.screen(); })
        .press(kbTab)
        .press(kbEnter);
    EXPECT_EQ(pilot.run(askToSave), cmNo) << "Tab moved from Yes to No";
    EXPECT_NE(shown.find("Yes"), std::string::npos) << shown;
    EXPECT_EQ(pilot.width(), 60);
    EXPECT_EQ(pilot.height(), 15);
    EXPECT_TRUE(pilot.ok());
}

TEST(Pilot, ClicksOnTextShown) {
    Pilot pilot;
    // clickOn() finds the button by its label, so the test needs no coordinates.
    pilot.waitFor("Save notes.txt?").clickOn("No");
    EXPECT_EQ(pilot.run(askToSave), cmNo);
    EXPECT_TRUE(pilot.ok());
}

TEST(Pilot, TheVirtualClockRunsOutATimeOut) {
    Pilot pilot;
    // Outlasts the box's 10 s time-out, counted in the virtual clock's milliseconds, so no key or
    // click has to close the box.
    pilot.wait(11000);
    const int c =
        pilot.run([] { return korvane::MessageBox("Next").text("Closing").timeOut(10s).run(); });
    EXPECT_EQ(c, cmCancel);
    EXPECT_GE(pilot.now(), 9000u);
    EXPECT_LT(pilot.now(), 20000u) << "the time-out closed it, not the watchdog";
    EXPECT_TRUE(pilot.ok());
}

// The faults the kit reports, each ending the box rather than hanging.
TEST(Pilot, ReportsWhatNeverCameAndAProgramLeftWaiting) {
    {
        Pilot pilot;
        // With no steps queued, the kit itself ends the box and records one fault.
        EXPECT_EQ(pilot.run(askToSave), cmCancel) << "nobody answered: ended";
        ASSERT_EQ(pilot.faults().size(), 1u);
        EXPECT_NE(pilot.faults()[0].find("idle"), std::string::npos);
    }
    {
        Pilot pilot;
        // Neither text is ever on the screen, so the first two steps leave a fault each, and the
        // queue still goes on to Esc.
        pilot.waitFor("Delete everything?", 2000).clickOn("Maybe").press(kbEsc);
        EXPECT_EQ(pilot.run(askToSave), cmCancel) << "Esc still came";
        ASSERT_EQ(pilot.faults().size(), 2u);
        EXPECT_NE(pilot.faults()[0].find("Save notes.txt?"), std::string::npos)
            << "the screen is in the fault";
        EXPECT_LT(pilot.now(), 60000u);
    }
}

TEST(Pilot, RunsAnApplicationUntilItQuits) {
    Pilot pilot;
    TApplication app;
    std::string statusLine;
    // The row is read while the application is running, before Alt-X ends it.
    pilot.check([&] { statusLine = pilot.row(24); }).press(kbAltX);
    EXPECT_EQ(pilot.runApplication(app), cmQuit);
    EXPECT_NE(statusLine.find("Exit"), std::string::npos) << statusLine;
    EXPECT_TRUE(pilot.ok());
    // An object on the stack does not go through TObject::destroy(), which would call shutDown(),
    // so the test calls it.
    app.shutDown();
}

TEST(Pilot, ReadsAttributes) {
    Pilot pilot;
    uchar yes = 0, no = 0;
    pilot.waitFor("Save notes.txt?")
        .check([&] {
            for (int y = 0; y < pilot.height(); ++y) {
                const std::string r = pilot.row(y);
                if (r.find("Yes") == std::string::npos) continue;
                // Both labels on one row: compare the focused one with the other.
                const std::string plain = pilot.display().text(0, y, pilot.width());
                // One past the start is the label's second letter, so a shortcut colour on the
                // first does not enter the comparison.
                yes = pilot.attr(int(plain.find("Yes")) + 1, y);
                no = pilot.attr(int(plain.find("No")) + 1, y);
            }
        })
        .press(kbEsc);
    pilot.run(askToSave);
    // Both values start at 0, so this also fails when no row with "Yes" was found.
    EXPECT_NE(yes, 0);
    EXPECT_NE(yes, no) << "the default button stands out";
}

} // namespace
