// The text viewer and the terminal view on large input.
//
//   TextViewerFirstScreen/<MB>   open a file of that size and draw the first
//                                screen (80 x 25); counters: the process's
//                                peak memory after the first screen and after
//                                every line was counted (a fresh process for
//                                each, so earlier sizes do not count)
//   TerminalFeed                 100,000 lines from a pipe, written by another
//                                process as fast as it can, read at idle
//                                passes; counters: CPU per line (this process,
//                                user and system), redraws, passes that read
//
// The files are made once in a scratch directory and removed at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <tv/platform.h>
#include <tv/terminal.h>
#include <tv/textviewer.h>

namespace {

// A screen on the memory display and a top group drawing into it.
struct Screen {
    Screen() {
        setClock(&clock);
        TScreen::setDisplay(&display);
        TScreen::initScreen();
        root = new TGroup(TRect(0, 0, TScreen::screenWidth, TScreen::screenHeight));
        root->buffer = TScreen::screenBuffer;
        root->state = sfVisible | sfSelected | sfFocused | sfActive | sfExposed;
    }
    ~Screen() {
        TObject::destroy(root);
        TScreen::doneScreen();
        TScreen::setDisplay(nullptr);
        setClock(nullptr);
    }
    TVirtualClock clock;
    TMemoryDisplay display{80, 25};
    TGroup* root = nullptr;
};

std::string scratchDir() {
    static std::string dir = [] {
        char tmpl[] = "/tmp/korvane-bench-XXXXXX";
        return std::string(mkdtemp(tmpl) ? tmpl : "/tmp");
    }();
    return dir;
}

// A file of about `mb` megabytes of numbered lines of varying length.
std::string fileOf(long mb) {
    static std::map<long, std::string> made;
    if (auto it = made.find(mb); it != made.end()) return it->second;
    const std::string path = scratchDir() + "/text-" + std::to_string(mb) + "MB.txt";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    const long want = mb * 1024 * 1024;
    std::string buf;
    long written = 0;
    for (long i = 0; written < want; ++i) {
        buf += "line " + std::to_string(i) + ": " + std::string(size_t(i % 70), 'x') + "\n";
        if (buf.size() > (1 << 20)) {
            std::fwrite(buf.data(), 1, buf.size(), f);
            written += long(buf.size());
            buf.clear();
        }
    }
    std::fclose(f);
    made[mb] = path;
    return path;
}

long peakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// In a child process: the peak memory after the first screen, and after
// every line was counted.
void peakMemory(const std::string& path, long& first, long& counted) {
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    const pid_t child = fork();
    if (child == 0) {
        long out[2];
        {
            Screen screen;
            auto* viewer = new TTextViewer(TRect(0, 0, 80, 25), nullptr, nullptr);
            screen.root->insert(viewer);
            viewer->openFile(path.c_str());
            viewer->drawView();
            TScreen::flushScreen();
            out[0] = peakRssKb();
            while (!viewer->counted())
                viewer->countLines(4 << 20);
            out[1] = peakRssKb();
        }
        if (::write(fds[1], out, sizeof out) != sizeof out) _exit(1);
        _exit(0);
    }
    long in[2] = {0, 0};
    close(fds[1]);
    if (::read(fds[0], in, sizeof in) != sizeof in) in[0] = in[1] = -1;
    close(fds[0]);
    waitpid(child, nullptr, 0);
    first = in[0];
    counted = in[1];
}

void TextViewerFirstScreen(benchmark::State& state) {
    const std::string path = fileOf(state.range(0));
    Screen screen;
    for (auto _ : state) {
        auto* viewer = new TTextViewer(TRect(0, 0, 80, 25), nullptr, nullptr);
        screen.root->insert(viewer);
        viewer->openFile(path.c_str());
        viewer->drawView();
        TScreen::flushScreen();
        state.PauseTiming();
        TObject::destroy(viewer);
        state.ResumeTiming();
    }
    long first = 0, counted = 0;
    peakMemory(path, first, counted);
    state.counters["peak_first_KB"] = double(first);
    state.counters["peak_counted_KB"] = double(counted);
}
BENCHMARK(TextViewerFirstScreen)->Arg(1)->Arg(100)->Arg(1024)->Unit(benchmark::kMillisecond);

// Counting every line of 100 MB, as the idle passes do.
void TextViewerCountAll(benchmark::State& state) {
    const std::string path = fileOf(100);
    Screen screen;
    for (auto _ : state) {
        auto* viewer = new TTextViewer(TRect(0, 0, 80, 25), nullptr, nullptr);
        screen.root->insert(viewer);
        viewer->openFile(path.c_str());
        while (!viewer->counted())
            viewer->countLines(4 << 20);
        benchmark::DoNotOptimize(viewer->lineCount());
        TObject::destroy(viewer);
    }
}
BENCHMARK(TextViewerCountAll)->Unit(benchmark::kMillisecond)->Iterations(3);

void TerminalFeed(benchmark::State& state) {
    const long lines = 100000;
    Screen screen;
    double cpuPerLine = 0;
    unsigned long redraws = 0, passes = 0;
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) std::abort();
        const pid_t writer = fork();
        if (writer == 0) {
            close(fds[0]);
            std::string buf;
            for (long i = 0; i < lines; ++i) {
                buf += "output line " + std::to_string(i) + " of the program's run\n";
                if (buf.size() > 4096) {
                    if (::write(fds[1], buf.data(), buf.size()) < 0) _exit(1);
                    buf.clear();
                }
            }
            if (!buf.empty() && ::write(fds[1], buf.data(), buf.size()) < 0) _exit(1);
            _exit(0);
        }
        close(fds[1]);
        auto* term = new TTerminal(TRect(0, 0, 80, 25), nullptr, nullptr, 1 << 20);
        screen.root->insert(term);
        term->readFrom(fds[0]);
        const unsigned long drawsBefore = term->drawCount();
        const double cpuBefore = cpuSeconds();
        // The event loop's part: wait until the pipe is readable, then an
        // idle pass reads it, and the screen is brought up to date.
        while (term->reading()) {
            pollfd p{fds[0], POLLIN, 0};
            poll(&p, 1, 100);
            term->readAvailable();
            TScreen::flushScreen();
            ++passes;
        }
        cpuPerLine = (cpuSeconds() - cpuBefore) / double(lines);
        redraws = term->drawCount() - drawsBefore;
        waitpid(writer, nullptr, 0);
        TObject::destroy(term);
    }
    state.counters["cpu_us_per_line"] = cpuPerLine * 1e6;
    state.counters["redraws"] = double(redraws);
    state.counters["passes"] = double(passes) / double(state.iterations());
}
BENCHMARK(TerminalFeed)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    if (scratchDir() != "/tmp") std::filesystem::remove_all(scratchDir(), ignored);
    return 0;
}
