// The exploding windows: one of random size, position and speed, and the one
// stored in the resource file.
#include <cstdlib>

#include <tv/controls.h>
#include <tv/platform.h>

#include "demoapp.h"
#include "dispatch.h"
#include "korvane/explodewindow.h"

void explodingWindowDemo(TDemoApp& app) {
    // Seeded from the platform clock, so a test on the virtual clock knows
    // the window it gets.
    std::srand(unsigned(theClock().seconds()));
    const int h = std::rand() % 16 + 6;
    const int w = std::rand() % 53 + 20;
    const int dy = std::rand() % 10;
    const int dx = std::rand() % 30;
    auto* win =
        new TExplodeWindow(TRect(dx, dy, dx + w, dy + h), "Demo Exploding Window", wnNoNumber);
    win->explodeDelay = ushort(std::rand() % 50);
    win->options |= ofTileable;
    win->growMode = gfGrowAll | gfGrowRel;
    TRect r = win->getExtent();
    r.grow(-1, -1);
    auto* text = new TStaticText(r, "This is a test.");
    text->growMode = gfGrowHiX | gfGrowHiY;
    win->insert(text);
    app.insertWindow(win);
}

void insertExplodeResource(TDemoApp& app) {
    // insertWindow checks it with validView; a missing key inserts nothing.
    if (TWindow* w = loadResource<TWindow>("ExpWinDemo")) app.insertWindow(w);
}
