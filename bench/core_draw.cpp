// Drawing through the view tree on the memory display: a full redraw of ten
// overlapping shadowed groups, and a redraw of the back-most one, which is
// clipped by all the others.
#include <benchmark/benchmark.h>

#include <tv/platform.h>

#include "fixture_views.h"

namespace {

struct Scene {
    TMemoryDisplay display{80, 25};
    TVirtualClock clock;
    TGroup* root = nullptr;
    std::vector<TGroup*> windows;

    explicit Scene(bool buffered) {
        setClock(&clock);
        TScreen::setDisplay(&display);
        TScreen::initScreen();
        root = new TopGroup;
        root->insert(new Fill(TRect(0, 0, 80, 25), '\xB1', 0x71));
        for (int i = 0; i < 10; ++i) {
            TGroup* w = new TGroup(TRect(i * 4, i * 2, i * 4 + 40, i * 2 + 10));
            if (!buffered) w->options &= ~ofBuffered;
            w->state |= sfShadow;
            w->insert(new Fill(TRect(0, 0, 40, 10), char('0' + i), 0x1F));
            w->insert(new Fill(TRect(2, 2, 20, 3), 'x', 0x30));
            root->insert(w);
            windows.push_back(w);
        }
    }
    ~Scene() {
        TObject::destroy(root);
        TScreen::doneScreen();
        TScreen::setDisplay(nullptr);
        setClock(nullptr);
    }
};

void FullRedraw(benchmark::State& state) {
    Scene scene(state.range(0) != 0);
    for (auto _ : state) {
        // Buffered windows are drawn afresh, as after a change of palette.
        for (TGroup* w : scene.windows)
            w->freeBuffer();
        scene.root->redraw();
        benchmark::ClobberMemory();
    }
    state.SetLabel(state.range(0) ? "buffered windows" : "unbuffered windows");
}
BENCHMARK(FullRedraw)->Arg(0)->Arg(1);

void RedrawBackMostWindow(benchmark::State& state) {
    Scene scene(false);
    TGroup* back = scene.windows.front();
    for (auto _ : state) {
        back->drawView();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(RedrawBackMostWindow);

// Buffered windows that only copy what they cached.
void CachedRedraw(benchmark::State& state) {
    Scene scene(true);
    for (auto _ : state) {
        scene.root->drawSubViews(scene.root->first(), nullptr);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CachedRedraw);

void MoveFrontWindow(benchmark::State& state) {
    Scene scene(true);
    TGroup* front = scene.windows.back();
    int step = 0;
    for (auto _ : state) {
        front->moveTo(short(30 + (step & 7)), 5);
        ++step;
    }
}
BENCHMARK(MoveFrontWindow);

} // namespace

BENCHMARK_MAIN();
