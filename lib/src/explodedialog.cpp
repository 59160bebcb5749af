// TExplodeDialog: the dialog with the opening and closing animation.
#include "korvane/explodedialog.h"

#include <tv/streams.h>

#include "explode_animation.h"
#include "korvane/korvane.h"

using namespace explode_detail;

const char* const TExplodeDialog::name = "TExplodeDialog";

TExplodeDialog::TExplodeDialog(const TRect& bounds, const char* aTitle)
    : TWindowInit(&TDialog::initFrame), TDialog(bounds, aTitle) {}

TExplodeDialog::TExplodeDialog(StreamableInit) : TWindowInit(nullptr), TDialog(streamableInit) {}

TExplodeDialog::~TExplodeDialog() = default;

TStreamable* TExplodeDialog::build() {
    return new TExplodeDialog(streamableInit);
}

void TExplodeDialog::sizeLimits(TPoint& min, TPoint& max) {
    if (explodePhase != 0) {
        // The animation's small boxes must pass locate.
        min = {0, 0};
        max = {32767, 32767};
        return;
    }
    TDialog::sizeLimits(min, max);
}

void TExplodeDialog::changeBounds(const TRect& bounds) {
    explode_detail::changeBounds(*this, frame, explodePhase, bounds);
}

void TExplodeDialog::draw() {
    if (explodeState == 1) explode();
    TGroup::draw();
    // A dialog always shows the active double frame while animating.
    if (explodePhase != 0) drawEdges(*this, true, 2);
}

void TExplodeDialog::setState(ushort aState, Boolean enable) {
    if (aState == sfVisible && !enable &&
        (state & (sfSelected | sfVisible)) == (sfSelected | sfVisible) && explodeState == 2)
        implode();
    TDialog::setState(aState, enable);
}

void TExplodeDialog::close() {
    if (!valid(cmClose)) return;
    if (explodeState == 2) implode();
    TDialog::close();
}

void TExplodeDialog::explode() {
    explode_detail::explode(*this,
                            {explodePhase, explodeState, explodeDelay, formerBounds, imploded});
}

void TExplodeDialog::implode() {
    explode_detail::implode(*this,
                            {explodePhase, explodeState, explodeDelay, formerBounds, imploded});
}

void TExplodeDialog::write(opstream& os) {
    TDialog::write(os);
    os << explodeState << explodeDelay;
}

void* TExplodeDialog::read(ipstream& is) {
    TDialog::read(is);
    is >> explodeState >> explodeDelay;
    explodePhase = 0;
    imploded = false;
    return this;
}

TStreamableClass RExplodeDialog(TExplodeDialog::name, TExplodeDialog::build);
