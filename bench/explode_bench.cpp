// The opening animation of a 60 x 20 exploding window with no wait between
// its steps, drawn on the terminal display (output into a file): the time of
// the whole animation and of one step, and the bytes sent to the terminal
// per step.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <tv/platform.h>
#include <tv/windows.h>

#include "korvane/explodewindow.h"
#include "palettes.h"

namespace {

// The top of the owner chain with the demonstration's colour palette.
class TopGroup : public TGroup {
public:
    explicit TopGroup(const TRect& r)
        : TGroup(r), pal(reinterpret_cast<const char*>(cpDemoColor), demoPaletteSize) {}
    TPalette& getPalette() const override { return const_cast<TPalette&>(pal); }

private:
    TPalette pal;
};

off_t fileSize(int fd) {
    struct stat st {};
    fstat(fd, &st);
    return st.st_size;
}

// Counts locate steps by the waits between them.
class CountingClock : public TClock {
public:
    explicit CountingClock(TClock& real) : real(real) {}
    time_t seconds() override { return real.seconds(); }
    uint64_t milliseconds() override { return real.milliseconds(); }
    void timeOfDay(int& h, int& m, int& s, int& hu) override { real.timeOfDay(h, m, s, hu); }
    void sleep(unsigned ms) override {
        ++waits;
        real.sleep(ms);
    }
    TClock& real;
    long waits = 0;
};

void BM_ExplodeOpening60x20(benchmark::State& state) {
    char outName[] = "/tmp/korvane-explode-bench-XXXXXX";
    const int out = mkstemp(outName);
    int input[2];
    if (out < 0 || pipe(input) != 0) {
        state.SkipWithError("no output file or input pipe");
        return;
    }
    unlink(outName);
    TTerminalOptions options;
    options.inputFd = input[0];
    options.outputFd = out;
    options.term = "xterm-256color";
    options.width = 80;
    options.height = 25;
    options.restoreOnSignals = false;
    std::unique_ptr<TDisplayDevice> display = makeTerminalDisplay(options);
    if (!display) {
        state.SkipWithError("no terminal display");
        return;
    }
    TScreen::setDisplay(display.get());
    TScreen::initScreen();
    CountingClock clock(theClock());
    setClock(&clock);

    auto* top = new TopGroup(TRect(0, 0, TScreen::screenWidth, TScreen::screenHeight));
    top->buffer = TScreen::screenBuffer;
    top->state |= sfExposed | sfSelected | sfActive | sfFocused;
    top->insert(new TBackground(top->getExtent(), '\xB0'));
    top->drawView();
    TScreen::flushScreen();

    long steps = 0;
    off_t bytes = 0;
    for (auto _ : state) {
        auto* w = new TExplodeWindow(TRect(10, 2, 70, 22), "Benchmark", wnNoNumber);
        w->explodeDelay = 0;
        const long waitsBefore = clock.waits;
        const off_t before = fileSize(out);
        top->insert(w); // the first draw runs the animation
        TScreen::flushScreen();
        steps += clock.waits - waitsBefore;
        bytes += fileSize(out) - before;

        state.PauseTiming();
        w->explodeState = 0; // away without the closing animation
        TObject::destroy(w);
        TScreen::flushScreen();
        state.ResumeTiming();
    }
    state.counters["steps"] = benchmark::Counter(double(steps) / double(state.iterations()));
    state.counters["bytes_per_step"] = benchmark::Counter(double(bytes) / double(steps));
    state.counters["time_per_step"] = benchmark::Counter(
        double(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);

    top->buffer = nullptr;
    TObject::destroy(top);
    setClock(nullptr);
    TScreen::doneScreen();
    TScreen::setDisplay(nullptr);
    display.reset();
    close(out);
    close(input[0]);
    close(input[1]);
}
BENCHMARK(BM_ExplodeOpening60x20)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
