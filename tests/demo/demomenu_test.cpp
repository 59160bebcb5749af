// The Demo menu's commands: the shell, the user screen and the text editor
// dialog.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <tv/controls.h>
#include <tv/platform.h>

#include "demo_fixture.h"
#include "dispatch.h"

namespace {

namespace fs = std::filesystem;

// Runs the Demo menu's commands with a shell script as the interpreter. COMSPEC, savedScreen and
// demoText belong to the whole process, so TearDown puts back or clears what a test changed.
class DemoMenu : public DemoFixture {
protected:
    void SetUp() override {
        DemoFixture::SetUp();
        dir = fs::temp_directory_path() / ("korvane-shell-" + std::to_string(getpid()));
        fs::create_directories(dir);
        // The value is copied because a later setenv can make the pointer invalid. hadComspec
        // keeps an unset variable apart from an empty one.
        const char* old = std::getenv("COMSPEC");
        hadComspec = old != nullptr;
        if (old) oldComspec = old;
        // A null savedScreen stands for a program that has not run a shell yet; the user screen
        // test depends on it.
        delete[] savedScreen;
        savedScreen = nullptr;
        kept = demoText;
    }
    void TearDown() override {
        if (hadComspec)
            setenv("COMSPEC", oldComspec.c_str(), 1);
        else
            unsetenv("COMSPEC");
        delete[] savedScreen;
        savedScreen = nullptr;
        demoText = kept;
        fs::remove_all(dir);
        DemoFixture::TearDown();
    }
    // An interpreter that runs `body` (a shell script).
    void interpreter(const std::string& body) {
        const fs::path script = dir / "fake-shell";
        // The temporary stream closes at the end of the statement, so the script is complete
        // before it is made executable and run.
        std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(script, fs::perms::owner_all);
        setenv("COMSPEC", script.c_str(), 1);
    }

    fs::path dir;
    bool hadComspec = false;
    std::string oldComspec;
    DemoText kept;
};

TEST_F(DemoMenu, ShellPromptsRunsTheInterpreterAndComesBackWhateverItDoes) {
    struct {
        // The scripts leave a file "ran" beside themselves, found through $0, as proof that they
        // were started however they end.
        const char* what;
        const char* body; // null: no such interpreter
    } cases[] = {
        {"exits", "echo ran > \"$(dirname \"$0\")/ran\"; exit 0"},
        {"fails", "echo ran > \"$(dirname \"$0\")/ran\"; exit 3"},
        {"is killed", "echo ran > \"$(dirname \"$0\")/ran\"; kill -9 $$"},
        {"cannot start", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the file of an earlier case would make the missing interpreter look as if
        // it had run.
        fs::remove(dir / "ran");
        if (c.body)
            interpreter(c.body);
        else
            setenv("COMSPEC", (dir / "missing").c_str(), 1);
        const int suspends = display->suspends, clears = display->shellClears;

        testing::internal::CaptureStdout();
        TEvent e = dispatch(cmDosShell);
        // Ends the capture before the checks, so that their failure messages are not swallowed
        // with the prompt.
        const std::string out = testing::internal::GetCapturedStdout();

        EXPECT_EQ(out, "Type EXIT to return...") << "no line end";
        EXPECT_EQ(fs::exists(dir / "ran"), c.body != nullptr);
        EXPECT_EQ(e.what, evNothing);
        EXPECT_EQ(display->suspends, suspends + 1);
        EXPECT_EQ(display->shellClears, clears + 1);
        // The totals match, so the screen was resumed after a failed start too.
        EXPECT_EQ(display->resumes, display->suspends);
        EXPECT_FALSE(TScreen::isSuspended());
        EXPECT_NE(row(0).find("Demo"), std::string::npos) << "redrawn: " << row(0);
        ASSERT_NE(savedScreen, nullptr);
        // Built with a length, the string holds the zero bytes too and the whole buffer is
        // compared.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(savedScreen), savedScreenSize),
                  std::string(savedScreenSize, '\0'));
    }
}

TEST_F(DemoMenu, UserScreenWaitsForAKeyOnTheClearedScreenOrWhatTheShellLeft) {
    // The order matters: the first turn needs savedScreen still null, and the shell of the second
    // turn fills it.
    for (bool afterShell : {false, true}) {
        SCOPED_TRACE(afterShell ? "after a shell" : "before any shell");
        if (afterShell) {
            interpreter("exit 0");
            testing::internal::CaptureStdout();
            dispatch(cmDosShell);
            testing::internal::GetCapturedStdout();
        }
        // Read after the shell, whose own suspend and clear must not count.
        const int suspends = display->suspends, clears = display->shellClears;
        // Both keys are queued first because the command waits for one: Esc ends the wait and
        // Enter must be left over.
        key(kbEsc);
        key(kbEnter);
        dispatch(cmUserScreen);
        EXPECT_EQ(display->suspends, suspends + 1);
        EXPECT_EQ(display->shellClears, clears + (afterShell ? 0 : 1));
        EXPECT_FALSE(TScreen::isSuspended());
        EXPECT_TRUE(display->pending()) << "one key only is taken";
        EXPECT_NE(row(0).find("Demo"), std::string::npos);
        // Takes the left-over Enter away, or it would end the next turn's wait.
        TEvent rest{};
        display->getEvent(rest, 0);
    }
}

TEST_F(DemoMenu, ChangeTextEditsTheDemoTexts) {
    // Shows that the step ran; otherwise its checks could be skipped unnoticed.
    bool shown = false;
    whenIdle([&] {
        // The 33 fields in the record's order, fitting the 80 x 25 screen.
        EXPECT_EQ(
            rows(1, 4),
            "╔═[■]═════════════════════════════ Demo Texts ═════════════════════════════════╗\n"
            "║ Message lines                          Button labels                         ║\n"
            "║ Line 1     This is Line #1             Button 1   Button ~1~                 ║\n"
            "║ Line 2     \\003This is Line #2         Button 2   Button ~2~                 ║");
        EXPECT_EQ(
            rows(18, 20),
            "║ Line 16    This is Line #17                                                  ║\n"
            "║                                        Title      Test                       ║\n"
            "║ \\n starts a line, \\003 centres it      Picture    *!                         ║");
        EXPECT_EQ(
            rows(23, 23),
            "╚══════════════════════════════════════════════════════════════════════════════╝");
        shown = true;
        // The first line is focused with its text selected: typing replaces it.
        type("Edited");
        key(kbEnter);
    });
    command(cmChangeText);
    runUntilIdle();
    EXPECT_TRUE(shown);
    EXPECT_STREQ(demoText.lines[0], "Edited");
    EXPECT_STREQ(demoText.lines[1], kept.lines[1]);
    EXPECT_STREQ(demoText.picture, "*!");
}

TEST_F(DemoMenu, ChangeTextRefusesADialogOfAnotherRecordSize) {
    // A resource file chosen with /R may hold a "TextDialog" made for
    // another record: it would write past demoText, so it is not run.
    auto* wrong = new TDialog(TRect(0, 0, 40, 8), "Other");
    // A dialog's data size is the sum of its views' sizes, so this one field makes a record of
    // about 4000 bytes.
    wrong->insert(new TInputLine(TRect(2, 2, 38, 3), 4000));
    useResources({{"TextDialog", wrong}});
    bool ran = false;
    whenIdle([&] {
        // True if a dialog is running. The Enter then closes it, so that a wrongly run dialog
        // fails the test instead of waiting for input.
        ran = apptest::innermostModal(app) != app;
        key(kbEnter);
    });
    command(cmChangeText);
    runUntilIdle();
    EXPECT_FALSE(ran);
    EXPECT_STREQ(demoText.lines[0], kept.lines[0]);
}

} // namespace
