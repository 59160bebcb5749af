// The application's own boxes: stray command-line arguments at start-up,
// the help command anywhere, and the low-memory warning.
#include <gtest/gtest.h>

#include <string>

#include <korvane/msgbox.h>
#include <tv/windows.h>

#include "demo_fixture.h"
#include "recording_display.h"

namespace {

class StrayArguments : public Recording<DemoFixture> {
protected:
    void TearDown() override {
        demoArgc = 0;
        demoArgv = nullptr;
        Recording<DemoFixture>::TearDown();
    }
    // A new run with these arguments after the program's name.
    void startWith(std::vector<const char*> args) {
        args.insert(args.begin(), "demo");
        argv = args;
        demoArgc = int(argv.size());
        demoArgv = const_cast<char**>(argv.data());
        startDemo(); // fails unless the About command is the first thing queued
    }
    std::vector<const char*> argv;
};

TEST_F(StrayArguments, EachPlainArgumentGetsAnErrorBoxInOrderBeforeTheAboutBox) {
    startWith({"FOO", "/MB", "-cdemo.cfg", "/rdemo.rsc", "bar"});
    const int foo = recorder().firstShowing("Invalid command line parameter: FOO");
    const int bar = recorder().firstShowing("Invalid command line parameter: bar");
    ASSERT_GE(foo, 0);
    ASSERT_GT(bar, foo);
    // The first box was gone before the second came.
    EXPECT_EQ(recorder().firstShowing("parameter: FOO", bar), -1);
    EXPECT_EQ(recorder().firstShowing("parameter: /"), -1);
    EXPECT_EQ(recorder().firstShowing("parameter: -"), -1);
    // Each closed itself: error boxes beep once, and time out after 5 s.
    EXPECT_EQ(display->sounds, (std::vector<unsigned>{100, 0, 100, 0}));
    EXPECT_GE(clock.ms, 10000u);
}

TEST_F(StrayArguments, SwitchesAloneShowNothing) {
    startWith({"/MC", "-mb"});
    EXPECT_EQ(recorder().firstShowing("Invalid command line parameter"), -1);
    EXPECT_TRUE(display->sounds.empty());
}

class HelpAndMemory : public DemoFixture {};

TEST_F(HelpAndMemory, TheHelpCommandShowsTheInnermostContextEverywhere) {
    // With nothing selected that has a context: 0.
    std::string shown;
    whenIdle([&] {
        shown = rows(11, 11);
        key(kbEnter);
    });
    command(cmHelp);
    TEvent e{};
    app->getEvent(e);
    EXPECT_NE(shown.find("The current help context is 0"), std::string::npos) << shown;
    EXPECT_EQ(e.what, evNothing); // answered: the dispatcher never sees it

    // Inside a message box with its own context, by the status line's F1;
    // the box itself goes on afterwards.
    whenIdle([&] { key(kbF1); });
    whenIdle([&] {
        shown = rows(11, 11);
        key(kbEnter);
    });
    whenIdle([&] { key(kbEsc); });
    EXPECT_EQ(msgBox("Context", 1, btOKCancel, moHelpCtx, "Press F1", 54321), cmCancel);
    EXPECT_NE(shown.find("The current help context is 54321"), std::string::npos) << shown;
}

TEST_F(HelpAndMemory, LowMemoryWarnsAbandonsTheOperationAndTheNextOneWorks) {
    std::string shown;
    whenIdle([&] {
        shown = rows(11, 11);
        key(kbEsc);
    });
    setLowMemory(True);
    auto* refused = new TWindow(TRect(5, 3, 45, 15), "Refused", wnNoNumber);
    EXPECT_EQ(app->insertWindow(refused), nullptr);
    EXPECT_NE(shown.find("Not enough memory for this operation."), std::string::npos) << shown;
    EXPECT_EQ(display->sounds, (std::vector<unsigned>{100, 0}));
    EXPECT_EQ(TProgram::deskTop->current, parked);

    auto* next = new TWindow(TRect(5, 3, 45, 15), "Next", wnNoNumber);
    EXPECT_EQ(app->insertWindow(next), next);
    EXPECT_EQ(TProgram::deskTop->current, next);
}

} // namespace
