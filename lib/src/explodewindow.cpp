// TExplodeWindow: the window with the opening and closing animation.
#include "korvane/explodewindow.h"

#include <tv/streams.h>

const char* const TExplodeWindow::name = "TExplodeWindow";

TExplodeWindow::TExplodeWindow(const TRect& bounds, const char* aTitle, short aNumber)
    : TWindowInit(&TWindow::initFrame), TExploding(bounds, aTitle, aNumber) {}

TExplodeWindow::TExplodeWindow(StreamableInit) : TWindowInit(nullptr), TExploding(streamableInit) {}

TExplodeWindow::~TExplodeWindow() = default;

TStreamable* TExplodeWindow::build() {
    return new TExplodeWindow(streamableInit);
}

void TExplodeWindow::draw() {
    if (explodeState == 1) explode();
    TGroup::draw();
    if (explodePhase != 0) {
        // A modal window, and every window while closing, shows the active
        // double frame; a plain window opens with its passive single frame.
        const bool active = explodePhase == 2 || (state & sfModal) != 0;
        drawAnimationEdges(active, active ? 2 : 1);
    }
}

TStreamableClass RExplodeWindow(TExplodeWindow::name, TExplodeWindow::build);
