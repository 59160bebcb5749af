// shutDown gives the terminal back: after it the program's output reaches
// the shell's screen, which shows what it showed before the program.
#include <gtest/gtest.h>

#include <string>

#include <tv/app.h>
#include <tv/platform.h>

#include "captured_terminal.h"
#include "program_state.h"

// LeakSanitizer looks this hook up by its exact C name, hence the C linkage. Leaks whose stack
// passes through a module matching either pattern go unreported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libtinfo\nleak:libncursesw\n";
}

namespace {

bool contains(const std::string& s, const std::string& part) {
    return s.find(part) != std::string::npos;
}

TEST(ShutDown, GivesTheTerminalBackAndLeavesTheShellsScreen) {
    CapturedTerminal t("xterm-256color");
    ASSERT_TRUE(t.ok());
    apptest::resetGlobals();
    TScreen::setDisplay(t.display.get());
    {
        // The inner block makes the destructor run before the last check on the output.
        TApplication app;
        TScreen::flushScreen();
        EXPECT_TRUE(contains(t.sent(), "\x1b[?1049h")) << "the program's own screen";
        app.shutDown();
        const std::string gone = t.sent();
        // The search for an erase starts at this sequence, so a clear sent earlier, on the
        // program's own screen, does not count.
        const size_t left = gone.find("\x1b[?1049l");
        ASSERT_NE(left, std::string::npos) << "back at shutDown, not at the destructor";
        EXPECT_FALSE(contains(gone.substr(left), "\x1b[2J"))
            << "nothing erases the shell's screen after it";
        EXPECT_TRUE(TScreen::isSuspended());
    }
    // An empty result here relies on sent() returning only what arrived since the previous call.
    EXPECT_EQ(t.sent(), "") << "the destructor finds the terminal given back";
    TScreen::setDisplay(nullptr);
    apptest::resetGlobals();
}

} // namespace
