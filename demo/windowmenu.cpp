// The Window menu: tile, cascade and close all.
#include "demoapp.h"
#include "dispatch.h"

void tileWindows(TDemoApp& app) {
    app.deskTop->tile(app.deskTop->getExtent());
}

void cascadeWindows(TDemoApp& app) {
    app.deskTop->cascade(app.deskTop->getExtent());
}

void closeAllWindows(TDemoApp& app) {
    // A window that refuses or ignores cmClose ends the loop instead of
    // being asked forever.
    TView* previous = nullptr;
    while (TView* w = app.deskTop->firstThat(isTileable, nullptr)) {
        if (w == previous) break;
        previous = w;
        message(w, evCommand, cmClose, nullptr);
    }
}
