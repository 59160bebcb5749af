// The message boxes of the demonstration: the About box, the button menu,
// the input boxes built in code and the boxes stored in the resource file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <tv/platform.h>
#include <tv/windows.h>

#include "demo_fixture.h"
#include "dispatch.h"
#include "korvane/msgdialog.h"

namespace {

class Boxes : public DemoFixture {
protected:
    void SetUp() override {
        DemoFixture::SetUp();
        std::strcpy(testString, "Initial Data");
    }
    void TearDown() override {
        std::strcpy(testString, "Initial Data");
        DemoFixture::TearDown();
    }
    // The whole screen as text.
    std::string screen() { return rows(0, TScreen::screenHeight - 1); }
    // A step that checks the box on the screen shows `text`, then types
    // `keys` (Enter after them unless told otherwise).
    void expectBox(const std::string& text, const std::string& keys = "", ushort end = kbEnter) {
        whenIdle([=, this] {
            EXPECT_NE(screen().find(text), std::string::npos)
                << "expected a box showing \"" << text << "\":\n"
                << screen();
            if (!keys.empty()) type(keys);
            if (end != 0) key(end);
        });
    }
    void run(ushort cmd) {
        command(cmd);
        runUntilIdle();
        EXPECT_FALSE(wasStuck());
        EXPECT_EQ(script.nextStep, script.steps.size()) << "boxes expected but not shown";
    }
};

TEST_F(Boxes, AboutShowsItsTextAndGoesAwayByItselfOnly) {
    const uint64_t start = clock.ms;
    whenIdle([&] {
        EXPECT_NE(screen().find("Korvane Library Version 2.00"), std::string::npos) << screen();
        // Centred in its box, which has no button and no close icon.
        TView* box = apptest::innermostModal(app);
        ASSERT_NE(dynamic_cast<TMsgDialog*>(box), nullptr);
        EXPECT_EQ(rows(box->origin.y, box->origin.y).find("[■]"), std::string::npos);
        const std::string line =
            rows(box->origin.y + 2, box->origin.y + 2, box->origin.x, box->origin.x + box->size.x);
        const size_t at = line.find("Korvane"), end = line.find("2.00") + 4;
        EXPECT_LE(int(at) - int(line.size() - end), 2) << line;
        key(kbEsc); // taken by nobody: the user cannot close it
    });
    run(cmAbout);
    EXPECT_GE(clock.ms - start, 4000u);
    EXPECT_LT(clock.ms - start, 6000u);
}

TEST_F(Boxes, ButtonMenuComesBackAfterEachCommandUntilItIsClosed) {
    const ushort startMode = TScreen::screenMode;
    for (ushort closing : {ushort('l'), ushort(kbEsc)}) {
        SCOPED_TRACE(closing);
        expectBox("A Simple Button Menu", "s", 0); // toggles the screen
        expectBox("A Simple Button Menu", "", closing == kbEsc ? kbEsc : 0);
        if (closing != kbEsc) {
            whenIdle([&] { type("l"); });
        }
        run(cmButtonMenu);
        EXPECT_EQ(buttonMenuActive, 0);
        EXPECT_NE(TScreen::screenMode, startMode);
        dispatch(cmToggleScreen);
        EXPECT_EQ(TScreen::screenMode, startMode);
    }
}

TEST_F(Boxes, ButtonMenuQuitEndsTheProgram) {
    expectBox("Quit Program", "", 0);
    whenIdle([&] { type("q"); });
    command(cmButtonMenu);
    runApp();
    EXPECT_FALSE(wasStuck());
}

TEST_F(Boxes, InputBoxesShowTheOldValueAndWhatWasEntered) {
    expectBox("Last time it was: Initial Data", "Hello");
    expectBox("You Entered: Hello");
    // The box with the validator shows the new old value; cancelled, it
    // changes nothing and says nothing.
    expectBox("Test Input Box with Validator", "", 0);
    expectBox("Last time it was: Hello", "", kbEsc);
    run(cmInputBoxes);
    EXPECT_STREQ(testString, "Hello");
}

TEST_F(Boxes, InputBoxWithValidatorTakesOnlyWhatThePictureAllows) {
    expectBox("Test Input Box", "", kbEnter); // the first box as it is
    expectBox("You Entered: Initial Data");
    expectBox("Test Input Box with Validator", "abc");
    expectBox("You Entered: Abc");
    run(cmInputBoxes);
    EXPECT_STREQ(testString, "Abc");
}

TEST_F(Boxes, StreamInputBoxesCompareWithTheValueFromBeforeTheFirstBox) {
    expectBox("Stream Input Box", "New");
    expectBox("You changed TestString from Initial Data to New");
    expectBox("Stream Input Box with Validator"); // left as it is
    expectBox("You changed TestString from Initial Data to New");
    run(cmStreamInputBoxes);
    EXPECT_STREQ(testString, "New");
}

TEST_F(Boxes, StreamMessageBoxRunsFromTheResourceFile) {
    expectBox("This message box was loaded");
    run(cmStreamMsgBox);
}

TEST_F(Boxes, MissingOrMismatchedStreamBoxesShowNothing) {
    // A stored input box for a longer record would write past testString.
    auto* tooLong = new TDialog(TRect(0, 0, 40, 8), "Other");
    tooLong->insert(new TInputLine(TRect(2, 2, 38, 3), 200));
    useResources({{"StrmInpBox", tooLong}});
    for (ushort cmd : {cmStreamMsgBox, cmStreamInputBoxes}) {
        bool shown = false;
        whenIdle([&] { shown = apptest::innermostModal(app) != app; });
        command(cmd);
        runUntilIdle();
        EXPECT_FALSE(shown) << cmd;
        script.steps.clear();
        script.nextStep = 0;
    }
    EXPECT_STREQ(testString, "Initial Data");
}

} // namespace
