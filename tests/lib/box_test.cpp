// The typed boxes: what they show from typed texts, what their buttons and
// time-out give, what an input box hands back, who owns its validator.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include <tv/validate.h>

#include "app_fixture.h"
#include "korvane/box.h"

namespace {

using namespace std::chrono_literals;

// Runs message and input boxes to their end and compares what they return or showed. Because run()
// comes back only once its box has closed, the keys a box needs are queued first with whenIdle, in
// the order the box will meet them. The queued lambdas write to locals of the test by reference,
// so those locals must outlive the run.
class BoxTest : public AppFixture {};

TEST_F(BoxTest, TypedTextsAreFormattedAndShownAsTheBuilderLaysThemOut) {
    const std::string name = "notes.txt";
    std::string shown;
    // The rows are copied before Enter closes the box; after run() there would be nothing left to
    // compare.
    whenIdle([&] {
        shown = rows(8, 15, 24, 55);
        key(kbEnter);
    });
    EXPECT_EQ(korvane::MessageBox("Save")
                  .text("Save {} ({:.1f} KB)?", name, 12.34)
                  .text("100% {braces} stay")
                  .buttons(btYesNo)
                  .run(),
              cmYes);
    EXPECT_EQ(shown, "╔═[■]═══════ Save ════════════╗\n"
                     "║                             ║\n"
                     "║  Save notes.txt (12.3 KB)?  ║\n"
                     "║  100% {braces} stay         ║\n"
                     "║                             ║\n"
                     "║       Yes   ▄    No   ▄     ║\n"
                     "║      ▀▀▀▀▀▀▀▀  ▀▀▀▀▀▀▀▀     ║\n"
                     "╚═════════════════════════════╝");
}

TEST_F(BoxTest, CallerButtonsAndTheTimeOutCloseWithTheirCommands) {
    whenIdle([&] { key(kbAltD); });
    // Alt-D picks the button whose marked letter is D, so the result is 502 although Save was the
    // one passed true.
    EXPECT_EQ(korvane::MessageBox("Quit").button("~S~ave", 501, true).button("~D~iscard", 502).run(),
              502);
    // Half a second rounds up to a whole one; then the box cancels itself.
    EXPECT_EQ(korvane::MessageBox("Wait").text("Closing").timeOut(500ms).run(), cmCancel);
    EXPECT_FALSE(wasStuck());
    EXPECT_EQ(korvane::MessageBox("Long").text(std::string(300, 'x')).run(), meTextTooLong);
}

TEST_F(BoxTest, AnInputBoxHandsBackTheTextOrNothing) {
    struct Case {
        const char* name;
        ushort closeKey;
        std::optional<std::string> expected;
        int command;
    } cases[] = {
        {"OK hands the text back", kbEnter, "Ada!", cmOK},
        {"Esc hands nothing back", kbEsc, std::nullopt, cmCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // End puts the cursor behind the initial "Ada", so "!" makes "Ada!". The Esc case types it
        // too, which shows that an edit is dropped on cancel.
        whenIdle([&] {
            key(kbEnd);
            type("!");
        });
        whenIdle([&] { key(c.closeKey); });
        korvane::InputBox box("Name");
        box.text("Your name:").input(20).initial("Ada").history(3).buttons(btOKCancel);
        EXPECT_EQ(box.run(), c.expected);
        EXPECT_EQ(box.command(), c.command);
    }
}

// Counts through a reference, so the number can still be read after the validator is gone.
class CountedValidator : public TFilterValidator {
public:
    explicit CountedValidator(int& d) : TFilterValidator("0123456789"), destroyed(d) {}
    ~CountedValidator() override { ++destroyed; }
    int& destroyed;
};

TEST_F(BoxTest, TheValidatorIsDestroyedOnceWhateverTheOutcome) {
    int destroyed = 0;
    whenIdle([&] {
        type("12a");
        key(kbEnter); // refused: the error box
    });
    // This Enter closes the error box, the next step deletes the "a" from "12a", and the last
    // Enter gets "12" accepted.
    whenIdle([&] { key(kbEnter); });
    whenIdle([&] { key(kbBack); });
    whenIdle([&] { key(kbEnter); });
    {
        korvane::InputBox box("Number");
        box.input(5).validator(std::make_unique<CountedValidator>(destroyed));
        EXPECT_EQ(box.run(), "12");
        EXPECT_EQ(destroyed, 1) << "with its dialog";
    }
    EXPECT_EQ(destroyed, 1);
    {
        korvane::InputBox box("Number");
        // The overlong text makes run() fail before a dialog takes the validator over, so the
        // count rises to 2 only when the box leaves its scope.
        box.text(std::string(300, 'x')).validator(std::make_unique<CountedValidator>(destroyed));
        EXPECT_EQ(box.run(), std::nullopt);
        EXPECT_EQ(box.command(), meTextTooLong);
        EXPECT_EQ(destroyed, 1) << "still the box's";
    }
    EXPECT_EQ(destroyed, 2) << "with the box";
    EXPECT_FALSE(wasStuck());
}

} // namespace
