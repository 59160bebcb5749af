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
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "tv/app.h"
#include "tv/platform.h"
#include "tv/windows.h"

namespace {

// A terminal display that writes into an unlinked temporary file.
struct CapturedTerminal {
    CapturedTerminal() {
        char name[] = "/tmp/korvane-redraw-XXXXXX";
        fd = mkstemp(name);
        unlink(name);
        input[0] = input[1] = -1;
        if (pipe(input) != 0) std::abort();
        TTerminalOptions o;
        o.inputFd = input[0];
        o.outputFd = fd;
        o.term = "xterm-256color";
        o.width = 80;
        o.height = 25;
        o.restoreOnSignals = false;
        display = makeTerminalDisplay(o);
        if (!display) std::abort();
    }
    ~CapturedTerminal() {
        display.reset();
        close(fd);
        close(input[0]);
        close(input[1]);
    }
    long bytes() const {
        struct stat st {};
        fstat(fd, &st);
        return long(st.st_size);
    }

    int fd = -1;
    int input[2];
    std::unique_ptr<TDisplayDevice> display;
};

// Every view draws again: the windows' buffers are dropped first, as a
// change of screen mode does (a plain redraw copies the buffered windows).
void repaintAll(TProgram* app) {
    app->setState(sfExposed, False);
    app->setState(sfExposed, True);
    app->redraw();
}

// The application with ten overlapping windows.
struct Desk {
    explicit Desk(TDisplayDevice* d) {
        TScreen::setDisplay(d);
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

void FullRedraw(benchmark::State& state) {
    CapturedTerminal term;
    Desk desk(term.display.get());
    const long start = term.bytes();
    for (auto _ : state) {
        repaintAll(desk.app);
        TScreen::flushScreen();
    }
    state.counters["bytes/frame"] =
        benchmark::Counter(double(term.bytes() - start) / double(state.iterations()));
}
BENCHMARK(FullRedraw);

void RecolourAll(benchmark::State& state) {
    CapturedTerminal term;
    Desk desk(term.display.get());
    const long start = term.bytes();
    for (auto _ : state) {
        TProgram::appPalette = TProgram::appPalette == apColor ? apBlackWhite : apColor;
        repaintAll(desk.app);
        TScreen::flushScreen();
    }
    TProgram::appPalette = apColor;
    state.counters["bytes/frame"] =
        benchmark::Counter(double(term.bytes() - start) / double(state.iterations()));
}
BENCHMARK(RecolourAll);

void FirstFrame(benchmark::State& state) {
    long total = 0;
    for (auto _ : state) {
        CapturedTerminal term;
        Desk desk(term.display.get());
        total += term.bytes();
    }
    state.counters["bytes/frame"] = benchmark::Counter(double(total) / double(state.iterations()));
}
BENCHMARK(FirstFrame)->Iterations(20);

void CycleWindows(benchmark::State& state) {
    CapturedTerminal term;
    Desk desk(term.display.get());
    const long start = term.bytes();
    for (auto _ : state) {
        TEvent next = commandEvent(cmNext);
        desk.app->handleEvent(next);
        TScreen::flushScreen();
    }
    state.counters["bytes/frame"] =
        benchmark::Counter(double(term.bytes() - start) / double(state.iterations()));
}
BENCHMARK(CycleWindows);

} // namespace

BENCHMARK_MAIN();
