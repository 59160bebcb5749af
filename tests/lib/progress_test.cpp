// The task box: the task starts with the box, its reports move the bar, a
// key stops it, and the callback form scales its own units to the bar.
#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "korvane/progress.h"

namespace {

class ProgressTest : public AppFixture {};

TEST_F(ProgressTest, TheTaskStartsAtOnceAndTheBoxClosesWhenItReturns) {
    std::string shown;
    korvane::ProgressBox box("Counting", 4);
    box.title("To {}", 4);
    // ASSERT_TRUE needs a callable returning void, and a failure leaves just this lambda, so the
    // expectations after run are still checked.
    const int c = box.run([&](korvane::Progress& p) {
        for (uint32_t i = 1; i <= 4; ++i)
            ASSERT_TRUE(p.step(i, "Step {} of {}", i, 4));
        // Read inside the task, while the box is still on the screen; after run returns it would
        // be too late.
        shown = rows(8, 15, 10, 70);
    });
    EXPECT_EQ(c, cmOK);
    EXPECT_EQ(box.reached(), 4u);
    EXPECT_EQ(shown, "╔════════════════════════ Counting ════════════════════════╗\n"
                     "║                           To 4                           ║\n"
                     "║┌────────────────────────────────────────────────────────┐║\n"
                     "║│████████████████████████████████████████████████████████│║\n"
                     "║└────────────────────────────────────────────────────────┘║\n"
                     "║Step 4 of 4                                               ║\n"
                     "║                                                          ║\n"
                     "╚══════════════════════════════════════════════════════════╝");
}

TEST_F(ProgressTest, AKeyStopsTheTaskWithoutItReadingTheQueue) {
    korvane::ProgressBox box("Counting", 100);
    int steps = 0;
    const int c = box.run([&](korvane::Progress& p) {
        for (uint32_t i = 1; i <= 100; ++i) {
            // The key goes in before the tenth report, so step(10) is the call that returns false.
            if (i == 10) key('x');
            if (!p.step(i)) return;
            ++steps;
        }
    });
    EXPECT_EQ(c, cmCancel);
    // Steps 1 to 9 were counted; the tenth returned before the increment.
    EXPECT_EQ(steps, 9);
    // The refused report still counts as reached, hence 10 against 9 counted steps.
    EXPECT_EQ(box.reached(), 10u);
}

TEST_F(ProgressTest, TheCallbackFormScalesItsUnitsToTheBar) {
    korvane::ProgressBox box("Copying", 50);
    uint32_t halfway = 0;
    EXPECT_EQ(box.run([&](korvane::Progress& p) {
        p(512, 1024);
        // Sampled between the two reports, since the second one overwrites it: 512 of 1024 on a
        // bar of 50 gives 512 * 50 / 1024 = 25.
        halfway = p.thermometer().current;
        p(1024, 1024);
    }),
              cmOK);
    EXPECT_EQ(halfway, 25u);
    EXPECT_EQ(box.reached(), 50u);
}

} // namespace
