// The terminal is given back on every way out of the program: a child runs
// the terminal display on a pseudo-terminal and leaves in one of the ways a
// program can; the parent checks what reached the terminal and its modes.
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include <tv/platform.h>

namespace {

// One value for each way the child can leave. A forked child takes over the slave side of a
// pseudo-terminal, draws one frame and leaves as told. The parent keeps both ends open, reads the
// exit status, the bytes sent and the terminal modes, and compares them with the modes it saved
// before the fork.
enum class Exit { normal, callExit, term, hup, intr, segv, abort };

// Does not return, so the forked copy cannot carry on with the parent's loop over the cases.
[[noreturn]] void child(int slave, Exit how) {
    // A process must lead a session without a terminal before TIOCSCTTY can make the slave its
    // controlling terminal, so this comes first.
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, 0);
    dup2(slave, 1);
    TTerminalOptions o;
    o.inputFd = 0;
    o.outputFd = 1;
    o.term = "xterm-256color";
    {
        auto display = makeTerminalDisplay(o);
        // 90 matches no expected status, so a display that fails to open cannot pass for a proper
        // exit.
        if (!display) _exit(90);
        std::vector<TScreenCell> cells(80 * 25, TScreenCell::make(0x41, 0x1E));
        display->setCursor(TPoint{1, 1}, false, false);
        display->flush(cells.data(), 80, 25);
        switch (how) {
        case Exit::normal:
            break; // the display goes out of scope
        case Exit::callExit:
            // Exits without unwinding the stack, so the destructor of `display` does not run.
            // Status 3 also differs from the 0 at the end.
            std::exit(3);
        case Exit::term:
            kill(getpid(), SIGTERM);
            break;
        case Exit::hup:
            kill(getpid(), SIGHUP);
            break;
        case Exit::intr:
            kill(getpid(), SIGINT);
            break;
        case Exit::segv:
            raise(SIGSEGV);
            break;
        case Exit::abort:
            std::abort();
        }
    }
    // Skips exit handlers, so in the normal case only the display's destructor can have restored
    // the terminal. A signal that failed to kill the child also ends here, and the parent then
    // fails on WIFSIGNALED.
    _exit(0);
}

std::string drain(int master) {
    std::string out;
    char buffer[4096];
    pollfd p{master, POLLIN, 0};
    // The parent still holds the slave open, so no hangup marks the end; 100 ms of silence does.
    while (poll(&p, 1, 100) > 0) {
        ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        out.append(buffer, size_t(n));
    }
    return out;
}

TEST(TerminalRestore, EveryWayOutGivesTheTerminalBack) {
    struct Case {
        Exit how;
        const char* name;
        int signal; // 0: exits with `status`
        int status;
    } cases[] = {
        {Exit::normal, "normal end", 0, 0},   {Exit::callExit, "exit()", 0, 3},
        {Exit::term, "SIGTERM", SIGTERM, 0},  {Exit::hup, "SIGHUP", SIGHUP, 0},
        {Exit::intr, "SIGINT", SIGINT, 0},    {Exit::segv, "SIGSEGV", SIGSEGV, 0},
        {Exit::abort, "SIGABRT", SIGABRT, 0},
    };
    for (const Case& c : cases) {
        int master = -1, slave = -1;
        winsize ws{25, 80, 0, 0};
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &ws), 0);
        termios before{};
        ASSERT_EQ(tcgetattr(slave, &before), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) child(slave, c.how);

        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        std::string out = drain(master);
        if (c.signal) {
            ASSERT_TRUE(WIFSIGNALED(status)) << c.name << " status " << status;
            // The child must die of the very signal it was sent; a handler that restored the
            // terminal and then exited would fail here.
            EXPECT_EQ(WTERMSIG(status), c.signal) << c.name;
        } else {
            ASSERT_TRUE(WIFEXITED(status)) << c.name;
            EXPECT_EQ(WEXITSTATUS(status), c.status) << c.name;
        }
        // Only output from the switch to the alternate screen onwards counts, so a reset sent
        // before it cannot satisfy the checks below.
        size_t taken = out.find("\x1b[?1049h");
        ASSERT_NE(taken, std::string::npos) << c.name << ": the display never started";
        std::string after = out.substr(taken);
        EXPECT_NE(after.find("\x1b[?1049l"), std::string::npos) << c.name << ": normal screen";
        EXPECT_NE(after.find("\x1b[?1000l"), std::string::npos) << c.name << ": mouse off";
        EXPECT_NE(after.find("\x1b[?25h"), std::string::npos) << c.name << ": cursor shown";
        termios now{};
        ASSERT_EQ(tcgetattr(slave, &now), 0);
        EXPECT_EQ(now.c_lflag & (ICANON | ECHO | ISIG), before.c_lflag & (ICANON | ECHO | ISIG))
            << c.name;
        EXPECT_EQ(now.c_iflag & (ICRNL | IXON), before.c_iflag & (ICRNL | IXON)) << c.name;
        close(master);
        close(slave);
    }
}

} // namespace
