// The opening animation of a 60 x 20 exploding window with no wait between
// its steps, drawn on the terminal display (output into a memory file): the time of
// the whole animation and of one step, and the bytes sent to the terminal
// per step.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <tv/platform.h>
#include <tv/windows.h>

#include "captured_terminal.h"
#include "fixture_views.h"
#include "korvane/explodewindow.h"
#include "palettes.h"

namespace {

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
    CapturedTerminal term;
    if (!term.ok()) {
        state.SkipWithError("no terminal display");
        return;
    }
    TScreen::setDisplay(term.display.get());
    TScreen::initScreen();
    CountingClock clock(theClock());
    setClock(&clock);

    auto* top =
        new TopGroup(std::string(reinterpret_cast<const char*>(cpDemoColor), libraryPaletteSize));
    top->insert(new TBackground(top->getExtent(), '\xB0'));
    top->drawView();
    TScreen::flushScreen();

    long steps = 0;
    long bytes = 0;
    for (auto _ : state) {
        auto* w = new TExplodeWindow(TRect(10, 2, 70, 22), "Benchmark", wnNoNumber);
        w->explodeDelay = 0;
        const long waitsBefore = clock.waits;
        term.count();
        top->insert(w); // the first draw runs the animation
        TScreen::flushScreen();
        steps += clock.waits - waitsBefore;
        bytes += term.count();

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

    TObject::destroy(top);
    setClock(nullptr);
    TScreen::doneScreen();
    TScreen::setDisplay(nullptr);
}
BENCHMARK(BM_ExplodeOpening60x20)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
