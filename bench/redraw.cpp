// A full redraw of an 80x25 desk top with ten overlapping windows, sent to a
// terminal display whose output goes to a file, so the bytes can be counted.
//
//   FullRedraw     every view draws again (buffers dropped); only changed
//                  cells are sent, so an unchanged screen costs no bytes
//   RecolourAll    every frame in the other palette (colour, black and
//                  white): every cell changes and is sent
//   FirstFrame     the whole screen sent to a fresh terminal
//   CycleWindows   the back window comes to the front each frame (cmNext):
//                  most of the screen changes
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <tv/app.h>
#include <tv/platform.h>
#include <tv/windows.h>

#include "captured_terminal.h"

namespace {

// Every view draws again: the windows' buffers are dropped first, as a
// change of screen mode does (a plain redraw copies the buffered windows).
void repaintAll(TProgram* app) {
    app->setState(sfExposed, False);
    app->setState(sfExposed, True);
    app->redraw();
}

// The application with ten overlapping windows.
struct Desk {
    explicit Desk(CapturedTerminal& term) {
        if (!term.ok()) std::abort();
        TScreen::setDisplay(term.display.get());
        app = new TApplication;
        for (int i = 0; i < 10; ++i) {
            auto* w = new TWindow(TRect(i * 5, i * 2 % 14, 30 + i * 5, 9 + i * 2 % 14), "Window",
                                  short(i % 9 + 1));
            app->deskTop->insert(w);
        }
        app->redraw();
        TScreen::flushScreen();
    }
    ~Desk() {
        app->shutDown();
        delete app;
        TScreen::setDisplay(nullptr);
    }
    TApplication* app;
};

// Runs `frame` once an iteration on the desk top and reports the bytes each
// frame sent to the terminal.
template <class Frame> void bytesPerFrame(benchmark::State& state, Frame frame) {
    CapturedTerminal term;
    Desk desk(term);
    term.count();
    long bytes = 0;
    for (auto _ : state) {
        frame(desk.app);
        TScreen::flushScreen();
        bytes += term.count();
    }
    state.counters["bytes/frame"] = benchmark::Counter(double(bytes) / double(state.iterations()));
}

void FullRedraw(benchmark::State& state) {
    bytesPerFrame(state, repaintAll);
}
BENCHMARK(FullRedraw);

void RecolourAll(benchmark::State& state) {
    bytesPerFrame(state, [](TProgram* app) {
        TProgram::appPalette = TProgram::appPalette == apColor ? apBlackWhite : apColor;
        repaintAll(app);
    });
    TProgram::appPalette = apColor;
}
BENCHMARK(RecolourAll);

void FirstFrame(benchmark::State& state) {
    long total = 0;
    for (auto _ : state) {
        CapturedTerminal term;
        Desk desk(term);
        total += term.count();
    }
    state.counters["bytes/frame"] = benchmark::Counter(double(total) / double(state.iterations()));
}
BENCHMARK(FirstFrame)->Iterations(20);

void CycleWindows(benchmark::State& state) {
    bytesPerFrame(state, [](TProgram* app) {
        TEvent next = commandEvent(cmNext);
        app->handleEvent(next);
    });
}
BENCHMARK(CycleWindows);

} // namespace

BENCHMARK_MAIN();
