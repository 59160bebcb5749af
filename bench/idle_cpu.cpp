// How much CPU an idle program costs: the sample program runs in a pseudo
// terminal of 80x25, and after it has drawn its first screen its user and
// system time are read over five seconds of doing nothing.
//
//   build/bench/idle_cpu [program] [seconds]
//
// Prints the CPU used as a share of one core (expected well under 1%).
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <tv/platform.h>

namespace {

// Time a process has spent on a CPU, in seconds: nanoseconds from the
// scheduler's statistics where the kernel keeps them, else clock ticks.
double cpuSeconds(pid_t pid) {
    std::ifstream sched("/proc/" + std::to_string(pid) + "/schedstat");
    long long ns = -1;
    if (sched >> ns && ns >= 0) return double(ns) / 1e9;
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(f, line);
    // Fields after the command name (which is in parentheses).
    size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream in(line.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; in >> field; ++i) {
        if (i == 14) utime = std::atoll(field.c_str());
        if (i == 15) {
            stime = std::atoll(field.c_str());
            break;
        }
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// Reads and throws away what the program writes, for `ms` milliseconds.
size_t drain(int fd, int ms) {
    size_t total = 0;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    char buf[4096];
    while (std::chrono::steady_clock::now() < end) {
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        timeval tv{0, 20000};
        if (select(fd + 1, &set, nullptr, nullptr, &tv) > 0) {
            ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) break;
            total += size_t(n);
        }
    }
    return total;
}

} // namespace

int main(int argc, char** argv) {
    std::string program;
    if (argc > 1) {
        program = argv[1];
    } else {
        std::string self = programPath();
        program = self.substr(0, self.rfind('/')) + "/../sample/tvsample";
    }
    const double seconds = argc > 2 ? std::atof(argv[2]) : 5.0;
    if (access(program.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "idle_cpu: cannot run %s\n", program.c_str());
        return 1;
    }

    winsize ws{};
    ws.ws_col = 80;
    ws.ws_row = 25;
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
    if (pid < 0) {
        std::perror("forkpty");
        return 1;
    }
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    // Let it start and draw, then measure while it waits for input.
    size_t firstBytes = drain(master, 1000);
    const double before = cpuSeconds(pid);
    auto t0 = std::chrono::steady_clock::now();
    size_t idleBytes = drain(master, int(seconds * 1000));
    auto t1 = std::chrono::steady_clock::now();
    const double after = cpuSeconds(pid);

    // Alt-X, then wait for it to end.
    const char altX[] = "\x1bx";
    if (write(master, altX, 2) != 2) kill(pid, SIGTERM);
    drain(master, 500);
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
    }
    close(master);

    if (before < 0 || after < 0) {
        std::fprintf(stderr, "idle_cpu: could not read the program's CPU time\n");
        return 1;
    }
    const double wall = std::chrono::duration<double>(t1 - t0).count();
    const double cpu = after - before;
    std::printf("idle program: %s\n", program.c_str());
    std::printf("first screen: %zu bytes\n", firstBytes);
    std::printf("idle for %.2f s: CPU %.3f s = %.2f%% of one core, %zu bytes sent\n", wall, cpu,
                100.0 * cpu / wall, idleBytes);
    std::printf("ended with: %s %d\n", WIFEXITED(status) ? "exit" : "signal",
                WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
    return 0;
}
