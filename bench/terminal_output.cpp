// What the terminal display sends: bytes for one changed cell, for an
// unchanged screen and for a whole 80 x 25 desk top with ten overlapping
// windows, and the time an update takes. The display writes to a memory
// file, so the figures are the display's own, without a terminal's speed.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

#include <tv/platform.h>

#include "captured_terminal.h"

namespace {

const int W = 80, H = 25;

void put(std::vector<TScreenCell>& s, int x, int y, uchar c, uchar a) {
    if (x >= 0 && y >= 0 && x < W && y < H)
        s[size_t(y) * W + x] = TScreenCell::make(cellCodeOfByte(c), a);
}

// A desk top as the framework draws one: a menu line, the shaded
// background, ten overlapping framed windows with titles and shadows, and a
// status line. `shift` moves the windows and changes the background shade,
// so that two frames differ in every cell.
std::vector<TScreenCell> desktop(int shift) {
    std::vector<TScreenCell> s(size_t(W) * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            put(s, x, y, shift ? 0xB1 : 0xB0, 0x71);
    for (int x = 0; x < W; ++x) {
        put(s, x, 0, ' ', 0x70);
        put(s, x, H - 1, ' ', 0x70);
    }
    const char* menu = " File  Edit  Search  Window  Help";
    for (int i = 0; menu[i]; ++i)
        put(s, i, 0, uchar(menu[i]), 0x70);
    const char* status = " Alt-X Exit  F2 Save  F3 Open  F10 Menu";
    for (int i = 0; status[i]; ++i)
        put(s, i, H - 1, uchar(status[i]), 0x70);
    for (int w = 0; w < 10; ++w) {
        int x0 = 2 + w * 6 + shift, y0 = 1 + w * 2 % 14 + shift, x1 = x0 + 24, y1 = y0 + 8;
        uchar frame = w == 9 ? 0x1F : 0x17, inside = 0x1E;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                uchar c = ' ';
                if (y == y0 || y == y1) c = 0xCD;
                if (x == x0 || x == x1) c = 0xBA;
                if (y == y0 && x == x0) c = 0xC9;
                if (y == y0 && x == x1) c = 0xBB;
                if (y == y1 && x == x0) c = 0xC8;
                if (y == y1 && x == x1) c = 0xBC;
                put(s, x, y, c, (c == ' ') ? inside : frame);
            }
        char title[16];
        snprintf(title, sizeof title, " Window %d ", w + 1);
        for (int i = 0; title[i]; ++i)
            put(s, x0 + 7 + i, y0, uchar(title[i]), frame);
        for (int y = y0 + 1; y <= y1 + 1; ++y) { // shadow: dark gray on black
            for (int x = x1 + 1; x <= x1 + 2; ++x)
                if (x < W && y < H) s[size_t(y) * W + x].setAttr(0x08);
        }
        for (int x = x0 + 2; x <= x1 + 2 && y1 + 1 < H; ++x)
            if (x < W) s[size_t(y1 + 1) * W + x].setAttr(0x08);
    }
    return s;
}

void reportBytes() {
    CapturedTerminal c;
    if (!c.ok()) {
        std::puts("no terminal display (terminfo entry xterm-256color missing?)");
        return;
    }
    std::vector<TScreenCell> a = desktop(0), b = desktop(1);
    std::vector<TScreenCell> blank(size_t(W) * H, TScreenCell::make(' ', 0x07));
    c.send(blank);
    long firstFrame = c.send(a);
    long unchanged = c.send(a);
    std::vector<TScreenCell> one = a;
    one[size_t(12) * W + 40] = TScreenCell::make('X', 0x4E);
    long oneCell = c.send(one);
    long fullChange = c.send(b);
    std::printf("one changed cell:        %4ld bytes (limit 32) %s\n", oneCell,
                oneCell <= 32 ? "ok" : "TOO MANY");
    std::printf("unchanged screen:        %4ld bytes (limit 0) %s\n", unchanged,
                unchanged == 0 ? "ok" : "TOO MANY");
    std::printf("desk top from blank:     %4ld bytes (80x25, ten windows)\n", firstFrame);
    std::printf("every cell changed:      %4ld bytes (80x25, ten windows)\n", fullChange);
    for (const char* term : {"xterm-color", "linux", "vt100"}) {
        CapturedTerminal t(term);
        if (!t.ok()) continue;
        t.send(blank);
        long f = t.send(a);
        t.send(a);
        long o = t.send(one);
        std::printf("%-14s one cell %3ld bytes, desk top %5ld bytes\n", term, o, f);
    }
    std::fflush(stdout);
}

// Sends `first` (when there is one) and then, once an iteration, the frame
// `next` gives; reports the bytes a frame took.
template <class Next>
void sendFrames(benchmark::State& state, const std::vector<TScreenCell>& first, Next next) {
    CapturedTerminal c;
    if (!first.empty()) c.send(first);
    long bytes = 0;
    for (auto _ : state)
        bytes += c.send(next());
    state.counters["bytes/frame"] = benchmark::Counter(double(bytes) / double(state.iterations()));
}

// Every cell changes on every frame: two desk tops in turn.
void FullRepaint(benchmark::State& state) {
    const std::vector<TScreenCell> frames[2] = {desktop(0), desktop(1)};
    int i = 0;
    sendFrames(state, {}, [&]() -> const std::vector<TScreenCell>& { return frames[i++ & 1]; });
}
BENCHMARK(FullRepaint);

// The desk top drawn on a cleared terminal, as after a resize.
void DesktopFromBlank(benchmark::State& state) {
    CapturedTerminal c;
    std::vector<TScreenCell> frame = desktop(0), blank(size_t(W) * H, TScreenCell::make(' ', 0x07));
    long bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c.send(blank);
        state.ResumeTiming();
        bytes += c.send(frame);
    }
    state.counters["bytes/frame"] = benchmark::Counter(double(bytes) / double(state.iterations()));
}
BENCHMARK(DesktopFromBlank);

void OneCell(benchmark::State& state) {
    std::vector<TScreenCell> frame = desktop(0);
    int i = 0;
    sendFrames(state, frame, [&]() -> const std::vector<TScreenCell>& {
        frame[size_t(12) * W + 40] = TScreenCell::make((i++ & 1) ? 'X' : 'O', 0x4E);
        return frame;
    });
}
BENCHMARK(OneCell);

void Unchanged(benchmark::State& state) {
    const std::vector<TScreenCell> frame = desktop(0);
    sendFrames(state, frame, [&]() -> const std::vector<TScreenCell>& { return frame; });
}
BENCHMARK(Unchanged);

} // namespace

int main(int argc, char** argv) {
    reportBytes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
