// What an idle program costs: a program runs in a pseudo terminal of 80x25,
// and after it has drawn its first screen its CPU time, its wake-ups (the
// times the kernel switched to it: voluntary and involuntary context
// switches) and the bytes it sends are read over a time of doing nothing.
//
//   build/bench/idle_cpu [-s SECONDS] [-w SECONDS] [-p] [PROGRAM [ARGUMENTS...]]
//
// -s: how long to watch (5 s); -w: how long the program has to start and
// settle before (1 s); -p: standard input is a pipe that stays open
// and silent (a gauge waiting for its next line). Without a program, the
// framework's sample program (its empty desk top). An idle program that
// sleeps shows 0 wake-ups and 0 bytes.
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
#include <vector>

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

// Times the kernel has switched to the process: each wake-up from a sleep
// is one.
long long wakeUps(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long long value = 0, total = 0;
    bool found = false;
    while (f >> key) {
        if (key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:") {
            f >> value;
            total += value;
            found = true;
        }
    }
    return found ? total : -1;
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
    double seconds = 5.0;
    double settle = 1.0;
    bool silentPipe = false;
    int first = 1;
    for (; first < argc && argv[first][0] == '-'; ++first) {
        if (std::strcmp(argv[first], "-s") == 0 && first + 1 < argc) {
            seconds = std::atof(argv[++first]);
        } else if (std::strcmp(argv[first], "-w") == 0 && first + 1 < argc) {
            settle = std::atof(argv[++first]);
        } else if (std::strcmp(argv[first], "-p") == 0) {
            silentPipe = true;
        } else {
            std::fprintf(
                stderr,
                "usage: idle_cpu [-s SECONDS] [-w SECONDS] [-p] [PROGRAM [ARGUMENTS...]]\n");
            return 2;
        }
    }
    std::vector<std::string> command;
    for (int i = first; i < argc; ++i)
        command.push_back(argv[i]);
    if (command.empty()) {
        std::string self = programPath();
        command.push_back(self.substr(0, self.rfind('/')) + "/../sample/tvsample");
    }
    const std::string& program = command.front();
    if (program.find('/') != std::string::npos && access(program.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "idle_cpu: cannot run %s\n", program.c_str());
        return 1;
    }

    // The silent pipe's writer stays open in this process until the end.
    int feed[2] = {-1, -1};
    if (silentPipe && pipe(feed) != 0) {
        std::perror("pipe");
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
        if (silentPipe) {
            dup2(feed[0], STDIN_FILENO);
            close(feed[0]);
            close(feed[1]);
        }
        std::vector<char*> args;
        for (auto& a : command)
            args.push_back(a.data());
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    if (silentPipe) close(feed[0]);

    // Let it start and draw, then measure while it waits for input.
    size_t firstBytes = drain(master, int(settle * 1000));
    const double before = cpuSeconds(pid);
    const long long wakesBefore = wakeUps(pid);
    auto t0 = std::chrono::steady_clock::now();
    size_t idleBytes = drain(master, int(seconds * 1000));
    auto t1 = std::chrono::steady_clock::now();
    const double after = cpuSeconds(pid);
    const long long wakesAfter = wakeUps(pid);

    // Ended from outside: the measure is over, whatever the program is.
    int status = 0;
    const bool endedAlready = waitpid(pid, &status, WNOHANG) == pid;
    if (!endedAlready) {
        kill(pid, SIGTERM);
        drain(master, 200);
        waitpid(pid, &status, 0);
    }
    if (silentPipe) close(feed[1]);
    close(master);

    if (before < 0 || after < 0 || wakesBefore < 0 || wakesAfter < 0) {
        std::fprintf(stderr, "idle_cpu: could not read the program's CPU time or wake-ups\n");
        return 1;
    }
    const double wall = std::chrono::duration<double>(t1 - t0).count();
    const double cpu = after - before;
    const long long wakes = wakesAfter - wakesBefore;
    std::string shown;
    for (auto& a : command)
        shown += (shown.empty() ? "" : " ") + a;
    std::printf("idle program: %s%s\n", shown.c_str(), silentPipe ? " < silent pipe" : "");
    std::printf("first screen: %zu bytes\n", firstBytes);
    std::printf("idle for %.2f s: CPU %.4f s = %.3f%% of one core, %lld wake-ups (%.2f a second), "
                "%zu bytes sent\n",
                wall, cpu, 100.0 * cpu / wall, wakes, double(wakes) / wall, idleBytes);
    if (endedAlready)
        std::printf("ended by itself before the end: %s %d\n",
                    WIFEXITED(status) ? "exit" : "signal",
                    WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
    return 0;
}
