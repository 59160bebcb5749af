// The command interpreter and the program's own path.
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "terminal_restore.h"
#include "tv/platform.h"

extern char** environ;

namespace {

// The controlling terminal while the interpreter runs, and whether this
// program was in front on it. An interactive shell puts its own process
// group in front and, if it dies, leaves the terminal to a group that no
// longer exists: our next write would stop us with SIGTTOU.
struct Foreground {
    int fd = -1;
    bool ours = false;
};

Foreground noteForeground() {
    Foreground f;
    f.fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (f.fd >= 0) f.ours = tcgetpgrp(f.fd) == getpgrp();
    return f;
}

void takeForegroundBack(Foreground& f) {
    if (f.fd < 0) return;
    if (f.ours && tcgetpgrp(f.fd) != getpgrp()) {
        // From the background tcsetpgrp itself raises SIGTTOU: hold it off.
        sigset_t ttou, old;
        sigemptyset(&ttou);
        sigaddset(&ttou, SIGTTOU);
        sigprocmask(SIG_BLOCK, &ttou, &old);
        tcsetpgrp(f.fd, getpgrp());
        sigprocmask(SIG_SETMASK, &old, nullptr);
    }
    close(f.fd);
    f.fd = -1;
}

} // namespace

namespace {

// The interpreter is named by the environment, and that name is run as it
// stands: never handed to another shell to be re-parsed.
std::string interpreterPath() {
    for (const char* var : {"COMSPEC", "SHELL"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return "/bin/sh";
}

// As system() does: while the interpreter runs, Ctrl-C and Ctrl-\ are its
// business, not ours.
void ignoreInteractiveSignals(struct sigaction& oldInt, struct sigaction& oldQuit) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &oldInt);
    sigaction(SIGQUIT, &ignore, &oldQuit);
}

// In the child: the signals as the program found them, then the
// interpreter; a failed exec is reported through the pipe.
[[noreturn]] void execInterpreter(std::string& program, int reportFd, const sigset_t& oldMask) {
    signal(SIGINT, SIG_DFL);
    signal(SIGQUIT, SIG_DFL);
    sigprocmask(SIG_SETMASK, &oldMask, nullptr);
    char* argv[] = {program.data(), nullptr};
    execve(program.c_str(), argv, environ);
    int error = errno;
    ssize_t ignored = write(reportFd, &error, sizeof error);
    (void)ignored;
    _exit(127);
}

// The child's exit status, or -1 when its exec failed (the pipe brought an
// error) or it did not exit.
int waitForInterpreter(pid_t child, int reportFd) {
    int error = 0;
    ssize_t n;
    while ((n = read(reportFd, &error, sizeof error)) < 0 && errno == EINTR) {
    }
    // Waited for without reaping first: until the child is forgotten, its
    // id cannot go to another process that a signal would reach.
    siginfo_t info{};
    while (waitid(P_PID, id_t(child), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    platform::setRunningChild(0);
    int status = 0;
    pid_t waited;
    while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    return n == 0 && waited == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

int runCommandInterpreter() {
    std::string program = interpreterPath();
    // The child reports a failed exec through a pipe that closes on a
    // successful one, so "could not start" is told apart from any status.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return -1;
    struct sigaction oldInt {
    }, oldQuit{};
    ignoreInteractiveSignals(oldInt, oldQuit);

    // SIGTERM and SIGHUP wait until the child is known, so that the
    // handler that ends the program passes them on to it.
    sigset_t ending, oldMask;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGHUP);
    sigprocmask(SIG_BLOCK, &ending, &oldMask);
    Foreground foreground = noteForeground();

    pid_t child = fork();
    if (child == 0) execInterpreter(program, report[1], oldMask);
    close(report[1]);
    if (child > 0) platform::setRunningChild(child);
    sigprocmask(SIG_SETMASK, &oldMask, nullptr);
    const int result = child > 0 ? waitForInterpreter(child, report[0]) : -1;
    // However the child ended, the terminal is in front for us again before
    // anything is written to it.
    takeForegroundBack(foreground);
    close(report[0]);
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    return result;
}

std::string programPath() {
    char buffer[PATH_MAX + 1];
    ssize_t n = readlink("/proc/self/exe", buffer, PATH_MAX);
    if (n > 0) return std::string(buffer, size_t(n));
    char* real = realpath("/proc/self/exe", nullptr);
    std::string result = real ? real : "";
    free(real);
    return result;
}
