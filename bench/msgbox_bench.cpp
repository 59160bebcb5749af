// A message box of three texts and two buttons: built, drawn once over an
// empty desk top and destroyed, on the memory display; the time and the heap
// allocations it takes. And the bytes the same box's first frame sends to a
// terminal (xterm-256color, 80 x 25) over a desk top already on the screen.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include <tv/app.h>
#include <tv/platform.h>

#include "captured_terminal.h"
#include "korvane/msgdialog.h"

// Every allocation of the program is counted. (GCC takes the free() of a
// pointer from the replaced new for a mismatch.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
static std::atomic<long> allocations{0};
void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return ::operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept {
    return ::operator new(n, t);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

TMsgDialog* buildBox() {
    short status = 0;
    return buildMsgDialog("Benchmark", 3, btOKCancel, status, 0, "The first line of the box",
                          "The second one, with a number: %d", 42, "\003And a centred third: %s",
                          "done");
}

void runBoxes(benchmark::State& state, TDisplayDevice* display, CapturedTerminal* term) {
    TVirtualClock clock;
    setClock(&clock);
    TScreen::setDisplay(display);
    auto* app = new TApplication;
    app->redraw();
    TScreen::flushScreen();
    if (term) term->count();

    long allocated = 0, bytes = 0;
    for (auto _ : state) {
        const long before = allocations;
        TMsgDialog* d = buildBox();
        app->insert(d); // drawn, centred on the screen
        TScreen::flushScreen();
        if (term) bytes += term->count();
        TObject::destroy(d); // and the desk top drawn again where it stood
        TScreen::flushScreen();
        if (term) term->count();
        allocated += allocations - before;
    }
    state.counters["allocations/box"] =
        benchmark::Counter(double(allocated), benchmark::Counter::kAvgIterations);
    if (term)
        state.counters["first frame bytes"] =
            benchmark::Counter(double(bytes), benchmark::Counter::kAvgIterations);

    app->shutDown();
    delete app;
    TScreen::setDisplay(nullptr);
    setClock(nullptr);
}

void BM_MsgBoxBuildDrawDestroy(benchmark::State& state) {
    TMemoryDisplay display(80, 25);
    runBoxes(state, &display, nullptr);
}
BENCHMARK(BM_MsgBoxBuildDrawDestroy);

void BM_MsgBoxOnTheTerminal(benchmark::State& state) {
    CapturedTerminal term("xterm-256color", 80, 25);
    if (!term.ok()) {
        state.SkipWithError("no terminal display");
        return;
    }
    runBoxes(state, term.display.get(), &term);
}
BENCHMARK(BM_MsgBoxOnTheTerminal);

} // namespace

BENCHMARK_MAIN();
