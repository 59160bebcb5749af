// Giving the terminal back on every way out: what a signal handler writes
// and sets to restore the shell's terminal (and to take it again after a
// stop), the handlers themselves, and the pipe that wakes a display waiting
// for input when a signal came.
#pragma once

#include <csignal>
#include <cstddef>
#include <string_view>
#include <sys/types.h>
#include <termios.h>

namespace platform {

// Writes everything (also from a signal handler: write and poll only). A
// terminal left in non-blocking mode is waited for; one that is gone is not.
void writeAll(int fd, const char* data, size_t length);

// Starts a new restore: the descriptors, the shell's modes (when the input is
// a terminal whose modes we set) and ours, and no bytes to write yet. The
// handlers stay inactive until setRestoreActive(true).
void prepareRestore(int inFd, int outFd, const termios* shellModes, const termios& programModes);

// Adds bytes to what a handler writes to give the terminal back, or to take it
// again after a stop. Bytes that do not fit in the fixed buffer are left out;
// the bytes go in before the length that covers them, so a handler running in
// between sees the old length.
void appendRestore(std::string_view bytes);
void appendReenter(std::string_view bytes);

// Whether a handler gives the terminal back now: on while the display holds it.
void setRestoreActive(bool active);

// The handlers: every signal whose default action ends the process gives
// the terminal back first (one the program ignores stays ignored), and the
// stop and resize handlers. install keeps the actions it replaces, remove
// puts them back.
class TerminalSignals {
public:
    void install();
    void remove();

private:
    struct sigaction oldActions[NSIG] {};
    bool installed[NSIG]{};
};

// The command interpreter running now, or 0: the program ended by SIGTERM
// or SIGHUP passes the signal on to it rather than leave it on the terminal
// without its parent.
void setRunningChild(pid_t child);

// Set by the handlers (a resize; a continue after a stop, the terminal taken
// again), read and cleared by the display.
extern volatile sig_atomic_t resizePending;
extern volatile sig_atomic_t continuedPending;

// The wake pipe: a handler writes a byte so that a display waiting in poll
// for input returns. openWakePipe makes it once; wakeFd is -1 without it.
void openWakePipe();
int wakeFd();
void drainWake();
void wake();

} // namespace platform
