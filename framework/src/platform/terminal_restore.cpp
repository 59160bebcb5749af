// Giving the terminal back from signal handlers: only async-signal-safe calls
// (write, poll, tcsetattr, sigaction, kill, raise) run in them, on state prepared
// beforehand in fixed buffers.
#include "terminal_restore.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <poll.h>
#include <unistd.h>

namespace platform {

volatile sig_atomic_t resizePending = 0;
volatile sig_atomic_t continuedPending = 0;

namespace {

// What a signal handler needs to give the terminal back.
struct EmergencyState {
    volatile sig_atomic_t active = 0;
    int inFd = -1;
    int outFd = -1;
    bool haveSaved = false;
    termios saved{};   // the shell's modes
    termios program{}; // ours, to take the terminal again after a stop
    char restore[256]{};
    size_t restoreLength = 0;
    char reenter[256]{};
    size_t reenterLength = 0;
};
EmergencyState emergency;

int wakePipe[2] = {-1, -1};

volatile sig_atomic_t runningChild = 0;
static_assert(sizeof(sig_atomic_t) >= sizeof(pid_t), "a child's id fits what a handler reads");

void append(char* buffer, size_t& length, size_t capacity, std::string_view bytes) {
    if (bytes.empty() || length + bytes.size() >= capacity) return;
    memcpy(buffer + length, bytes.data(), bytes.size());
    length += bytes.size();
}

void emergencyRestore() {
    if (!emergency.active) return;
    writeAll(emergency.outFd, emergency.restore, emergency.restoreLength);
    if (emergency.haveSaved) tcsetattr(emergency.inFd, TCSANOW, &emergency.saved);
}

// Termination and crash signals: restore, then die of the same signal with
// its default action (the handler was installed with SA_RESETHAND).
void onFatalSignal(int sig) {
    int savedErrno = errno;
    if ((sig == SIGTERM || sig == SIGHUP) && runningChild > 0) {
        pid_t child = pid_t(runningChild);
        kill(child, sig);
        // An interactive shell ignores SIGTERM; the hang-up, its terminal
        // going away, ends it. SIGCONT lets a stopped one act on it.
        if (sig == SIGTERM) kill(child, SIGHUP);
        kill(child, SIGCONT);
    }
    emergencyRestore();
    emergency.active = 0;
    raise(sig);
    errno = savedErrno;
}

void onResize(int) {
    int savedErrno = errno;
    resizePending = 1;
    wake();
    errno = savedErrno;
}

// A stop (SIGTSTP): give the terminal back, stop, and on continuing ask the
// display to take it again.
void onStop(int) {
    int savedErrno = errno;
    bool wasActive = emergency.active;
    emergencyRestore();
    signal(SIGTSTP, SIG_DFL);
    // The signal is blocked while its handler runs: unblock it, or the raise
    // stays pending until the handler returns, finds this handler installed
    // again, and the stop never happens (the program spins instead).
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(SIGTSTP);
    // Continued here.
    struct sigaction again {};
    again.sa_handler = onStop;
    sigemptyset(&again.sa_mask);
    sigaction(SIGTSTP, &again, nullptr);
    if (wasActive) {
        if (emergency.haveSaved) tcsetattr(emergency.inFd, TCSANOW, &emergency.program);
        writeAll(emergency.outFd, emergency.reenter, emergency.reenterLength);
        continuedPending = 1;
        wake();
    }
    errno = savedErrno;
}

// The handled signals that do not end the program.
const int otherSignals[] = {SIGWINCH, SIGTSTP, SIGCONT};

// Whether the signal's default action ends the process: all but those that
// stop it, continue it or are ignored, and the two no handler can catch.
// The real-time signals end it too.
bool endsByDefault(int sig) {
    switch (sig) {
    case SIGCHLD:
    case SIGCONT:
    case SIGURG:
    case SIGWINCH:
    case SIGSTOP:
    case SIGTSTP:
    case SIGTTIN:
    case SIGTTOU:
    case SIGKILL:
        return false;
    default:
        return true;
    }
}

} // namespace

void writeAll(int fd, const char* data, size_t length) {
    int stalls = 0;
    while (length > 0) {
        ssize_t n = write(fd, data, length);
        if (n < 0) {
            if (errno == EINTR) continue;
            if ((errno == EAGAIN || errno == EWOULDBLOCK) && stalls++ < 50) {
                pollfd p{fd, POLLOUT, 0};
                poll(&p, 1, 100);
                continue;
            }
            return;
        }
        stalls = 0;
        data += n;
        length -= size_t(n);
    }
}

void prepareRestore(int inFd, int outFd, const termios* shellModes, const termios& programModes) {
    emergency.active = 0;
    emergency.haveSaved = shellModes != nullptr;
    emergency.saved = shellModes ? *shellModes : termios{};
    emergency.program = programModes;
    emergency.restoreLength = 0;
    emergency.reenterLength = 0;
    emergency.inFd = inFd;
    emergency.outFd = outFd;
}

void appendRestore(std::string_view bytes) {
    append(emergency.restore, emergency.restoreLength, sizeof emergency.restore, bytes);
}

void appendReenter(std::string_view bytes) {
    append(emergency.reenter, emergency.reenterLength, sizeof emergency.reenter, bytes);
}

void setRestoreActive(bool active) {
    emergency.active = active ? 1 : 0;
}

void TerminalSignals::install() {
    for (int sig = 1; sig < NSIG; ++sig) {
        if (!endsByDefault(sig)) continue;
        struct sigaction now {};
        // One the program chose to ignore (nohup, a background job) stays
        // ignored; glibc's own signals refuse a handler.
        if (sigaction(sig, nullptr, &now) != 0 || now.sa_handler == SIG_IGN) continue;
        struct sigaction sa {};
        sa.sa_handler = onFatalSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESETHAND | SA_NODEFER;
        installed[sig] = sigaction(sig, &sa, &oldActions[sig]) == 0;
    }
    for (int sig : otherSignals) {
        struct sigaction sa {};
        sa.sa_handler = sig == SIGTSTP ? onStop : sig == SIGWINCH ? onResize : SIG_DFL;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        installed[sig] = sigaction(sig, &sa, &oldActions[sig]) == 0;
    }
}

void TerminalSignals::remove() {
    for (int sig = 1; sig < NSIG; ++sig)
        if (installed[sig]) sigaction(sig, &oldActions[sig], nullptr);
    std::fill(std::begin(installed), std::end(installed), false);
}

void setRunningChild(pid_t child) {
    runningChild = sig_atomic_t(child);
}

void openWakePipe() {
    if (wakePipe[0] < 0 && pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        wakePipe[0] = wakePipe[1] = -1;
}

int wakeFd() {
    return wakePipe[0];
}

void drainWake() {
    char drain[64];
    while (read(wakePipe[0], drain, sizeof drain) > 0) {
    }
}

void wake() {
    if (wakePipe[1] >= 0) {
        char c = 1;
        ssize_t ignored = write(wakePipe[1], &c, 1);
        (void)ignored;
    }
}

} // namespace platform
