// TExplodeWindow: the window with the opening and closing animation.
#include "korvane/explodewindow.h"

#include <tv/streams.h>

#include "explode_animation.h"
#include "korvane/korvane.h"

using namespace explode_detail;

const char* const TExplodeWindow::name = "TExplodeWindow";

TExplodeWindow::TExplodeWindow(const TRect& bounds, const char* aTitle, short aNumber)
    : TWindowInit(&TWindow::initFrame), TWindow(bounds, aTitle, aNumber) {}

TExplodeWindow::TExplodeWindow(StreamableInit) : TWindowInit(nullptr), TWindow(streamableInit) {}

TExplodeWindow::~TExplodeWindow() = default;

TStreamable* TExplodeWindow::build() {
    return new TExplodeWindow(streamableInit);
}

void TExplodeWindow::sizeLimits(TPoint& min, TPoint& max) {
    if (explodePhase != 0) {
        // The animation's small boxes must pass locate.
        min = {0, 0};
        max = {32767, 32767};
        return;
    }
    TWindow::sizeLimits(min, max);
}

void TExplodeWindow::changeBounds(const TRect& bounds) {
    explode_detail::changeBounds(*this, frame, explodePhase, bounds);
}

void TExplodeWindow::draw() {
    if (explodeState == 1) explode();
    TGroup::draw();
    if (explodePhase != 0) {
        // A modal window, and every window while closing, shows the active
        // double frame; a plain window opens with its passive single frame.
        const bool active = explodePhase == 2 || (state & sfModal) != 0;
        drawEdges(*this, active, active ? 2 : 1);
    }
}

void TExplodeWindow::setState(ushort aState, Boolean enable) {
    if (aState == sfVisible && !enable &&
        (state & (sfSelected | sfVisible)) == (sfSelected | sfVisible) && explodeState == 2)
        implode();
    TWindow::setState(aState, enable);
}

void TExplodeWindow::close() {
    if (!valid(cmClose)) return;
    if (explodeState == 2) implode();
    TWindow::close();
}

void TExplodeWindow::explode() {
    explode_detail::explode(*this,
                            {explodePhase, explodeState, explodeDelay, formerBounds, imploded});
}

void TExplodeWindow::implode() {
    explode_detail::implode(*this,
                            {explodePhase, explodeState, explodeDelay, formerBounds, imploded});
}

void TExplodeWindow::write(opstream& os) {
    TWindow::write(os);
    os << explodeState << explodeDelay;
}

void* TExplodeWindow::read(ipstream& is) {
    TWindow::read(is);
    is >> explodeState >> explodeDelay;
    explodePhase = 0;
    imploded = false;
    return this;
}

TStreamableClass RExplodeWindow(TExplodeWindow::name, TExplodeWindow::build);
