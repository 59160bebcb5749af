// The demonstration program started on an 80 x 25 pseudo-terminal: the time
// from its start to its first complete frame (the last byte of the first
// output that shows both the menu bar and the status line), and its
// peak memory (maximum resident set) over a start and an Alt-X.
//
//   startup_bench [runs] [demo]   (by default the demo of this build tree)
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Result {
    double firstFrameMs = -1; // both bars on the screen
    double settledMs = -1;    // the last byte before the output went quiet
    long peakKb = -1;
    size_t bytes = 0;
};

// Reads what arrives within `quietMs`; false when nothing came.
bool readSome(int fd, std::string& out, int quietMs, Clock::time_point& lastByte) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, quietMs) <= 0) return false;
    char buf[8192];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    out.append(buf, size_t(n));
    lastByte = Clock::now();
    return true;
}

// Waits at most `ms` for the program to end, reading what it still sends
// (a full terminal would block it); its resource use when it did.
bool endsWithin(pid_t pid, int master, int ms, rusage& usage) {
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(ms);
    std::string ignored;
    Clock::time_point last;
    for (;;) {
        int status = 0;
        if (wait4(pid, &status, WNOHANG, &usage) == pid) return true;
        if (Clock::now() >= until) return false;
        readSome(master, ignored, 50, last);
        ignored.clear();
    }
}

Result runOnce(const char* demo) {
    Result r;
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    int master = -1;
    const Clock::time_point start = Clock::now();
    const pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
    if (pid < 0) return r;
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        execl(demo, demo, static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string out;
    Clock::time_point lastByte = start;
    // The frame is complete once both bars have been sent ("W" of "Window" is
    // a hot key, sent in its own colour) and the output
    // then stays quiet for a while.
    const Clock::time_point giveUp = start + std::chrono::seconds(10);
    bool seenBoth = false;
    while (Clock::now() < giveUp) {
        const bool got = readSome(master, out, seenBoth ? 300 : 100, lastByte);
        if (!seenBoth && out.find("Exit") != std::string::npos &&
            out.find("indow") != std::string::npos) {
            seenBoth = true;
            r.firstFrameMs = std::chrono::duration<double, std::milli>(lastByte - start).count();
        }
        if (!got && seenBoth) break;
    }
    r.settledMs = std::chrono::duration<double, std::milli>(lastByte - start).count();
    r.bytes = out.size();
    // Alt-X ends it; a program that does not take it (its opening About box
    // is up for four seconds and takes no key) is ended by SIGTERM, then
    // SIGKILL: the benchmark always ends.
    const char altX[] = "\x1bx";
    if (write(master, altX, 2) != 2) kill(pid, SIGTERM);
    rusage usage{};
    for (int sig : {0, SIGTERM, SIGKILL}) {
        if (sig != 0) kill(pid, sig);
        if (endsWithin(pid, master, 2000, usage)) {
            r.peakKb = usage.ru_maxrss;
            break;
        }
    }
    close(master);
    return r;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    // build/bench/startup_bench -> build/demo/demo
    std::string demoPath;
    if (argc > 2) {
        demoPath = argv[2];
    } else {
        char self[4096];
        const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        if (n > 0) self[n] = '\0';
        std::string dir = n > 0 ? std::string(self) : std::string(".");
        dir = dir.substr(0, dir.rfind('/'));
        demoPath = dir.substr(0, dir.rfind('/')) + "/demo/demo";
    }
    const char* demo = demoPath.c_str();
    std::vector<double> times, settled;
    long peak = 0;
    size_t bytes = 0;
    for (int i = 0; i < runs; ++i) {
        const Result r = runOnce(demo);
        if (r.firstFrameMs < 0 || r.peakKb < 0) {
            std::fprintf(stderr, "could not run %s (first frame %.1f ms, peak %ld KiB)\n", demo,
                         r.firstFrameMs, r.peakKb);
            return 1;
        }
        times.push_back(r.firstFrameMs);
        settled.push_back(r.settledMs);
        peak = std::max(peak, r.peakKb);
        bytes = r.bytes;
    }
    std::sort(times.begin(), times.end());
    std::sort(settled.begin(), settled.end());
    std::printf("demo start to first complete frame on 80x25 (%d runs): median %.1f ms, "
                "min %.1f ms, max %.1f ms\n",
                runs, times[times.size() / 2], times.front(), times.back());
    std::printf("until the output settles (menu bar activated at the first idle pass): "
                "median %.1f ms\n",
                settled[settled.size() / 2]);
    std::printf("first frame: %zu bytes; peak memory (max RSS): %ld KiB\n", bytes, peak);
    return 0;
}
