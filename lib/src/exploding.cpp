// TExploding: the opening and closing animation that TExplodeWindow and
// TExplodeDialog share, built for the two window classes they stand on.
#include "korvane/exploding.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include <tv/platform.h>
#include <tv/streams.h>

using namespace tv::dos;

namespace {

// -1: as the environment says; 0 or 1: as the program set it.
int reducedMotionSetting = -1;

} // namespace

void setReducedMotion(bool on) {
    reducedMotionSetting = on ? 1 : 0;
}

void resetReducedMotion() {
    reducedMotionSetting = -1;
}

bool reducedMotion() {
    if (reducedMotionSetting >= 0) return reducedMotionSetting == 1;
    const char* value = std::getenv("KORVANE_REDUCED_MOTION");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

namespace {

// The smallest size the stepping is defined for: a smaller view shows itself
// and goes away without an animation.
const int minAnimatedWidth = 7;
const int minAnimatedHeight = 3;

bool animatable(const TRect& r) {
    return r.b.x - r.a.x >= minAnimatedWidth && r.b.y - r.a.y >= minAnimatedHeight;
}

// The 4 x 2 box at the centre of r that the animations start from and end in.
TRect centreBox(const TRect& r) {
    const int w = r.b.x - r.a.x;
    const int h = r.b.y - r.a.y;
    TRect box;
    box.a.x = r.a.x + w / 2;
    box.b.x = box.a.x + 4;
    box.a.y = r.a.y + h / 2;
    box.b.y = box.a.y + 2;
    return box;
}

// One step of a side towards its goal.
void stepTowards(int& side, int goal) {
    if (side < goal)
        ++side;
    else if (side > goal)
        --side;
}

} // namespace

template <class Base> void TExploding<Base>::sizeLimits(TPoint& min, TPoint& max) {
    if (explodePhase != 0) {
        // The animation's small boxes must pass locate.
        min = {0, 0};
        max = {SHRT_MAX, SHRT_MAX};
        return;
    }
    Base::sizeLimits(min, max);
}

template <class Base> void TExploding<Base>::changeBounds(const TRect& bounds) {
    TPoint d = (bounds.b - bounds.a) - this->size;
    if (d.x == 0 && d.y == 0) {
        this->setBounds(bounds);
        this->drawView();
        return;
    }
    this->freeBuffer();
    this->setBounds(bounds);
    this->clip = this->getExtent();
    if (explodePhase != 0) {
        // While animating only the frame follows the size; the other subviews
        // stay put rather than being squeezed into the small boxes.
        if (this->frame != nullptr) this->frame->size = this->size;
        this->drawView();
        return;
    }
    // Each subview takes its new bounds and redraws itself, front-most first
    // so that a view behind is clipped by the new bounds of those in front.
    // The group is neither locked round them nor drawn again afterwards.
    this->getBuffer();
    this->forEach(
        [](TView* p, void* delta) {
            TRect r;
            p->calcBounds(r, *static_cast<TPoint*>(delta));
            p->changeBounds(r);
        },
        &d);
}

template <class Base> void TExploding<Base>::setState(ushort aState, Boolean enable) {
    if (aState == sfVisible && !enable &&
        (this->state & (sfSelected | sfVisible)) == (sfSelected | sfVisible) && explodeState == 2)
        implode();
    Base::setState(aState, enable);
}

template <class Base> void TExploding<Base>::close() {
    if (!this->valid(cmClose)) return;
    if (explodeState == 2) implode();
    Base::close();
}

template <class Base> void TExploding<Base>::explode() {
    // Open before any drawing, so that the draws of the steps do not start
    // the animation again.
    explodeState = 2;
    TRect target = this->getBounds();
    if (imploded) {
        // Shown again after a closing animation: if it still sits on its end
        // box, grow back to where it was.
        imploded = false;
        if (target == centreBox(formerBounds)) target = formerBounds;
    }
    if (!animatable(target) || reducedMotion()) {
        // Too small to step, or no motion wanted: show at full size at once.
        if (target != this->getBounds()) this->locate(target);
        return;
    }
    explodePhase = 1;
    TRect r = centreBox(target);
    while (r != target) {
        this->locate(r);
        delay(explodeDelay);
        // Every side only ever moves out, and stops when it arrives.
        if (r.a.x > target.a.x) --r.a.x;
        if (r.b.x < target.b.x) ++r.b.x;
        if (r.a.y > target.a.y) --r.a.y;
        if (r.b.y < target.b.y) ++r.b.y;
    }
    this->locate(r);
    explodePhase = 0;
}

template <class Base> void TExploding<Base>::implode() {
    TRect r = this->getBounds();
    if (!animatable(r) || reducedMotion()) {
        explodeState = 1;
        return;
    }
    explodePhase = 2;
    formerBounds = r;
    const TRect end = centreBox(r);
    while (r != end) {
        this->locate(r);
        delay(explodeDelay);
        stepTowards(r.a.x, end.a.x);
        stepTowards(r.b.x, end.b.x);
        stepTowards(r.a.y, end.a.y);
        stepTowards(r.b.y, end.b.y);
    }
    this->locate(r);
    explodePhase = 0;
    explodeState = 1;
    imploded = true;
}

template <class Base>
void TExploding<Base>::drawAnimationEdges(bool doubleLines, ushort colorIndex) {
    const int w = this->size.x;
    const int h = this->size.y;
    if (w < 2 || h < 2) return;
    const uchar attr = uchar(this->getColor(colorIndex));
    const char vertical = doubleLines ? '\xBA' : '\xB3';
    const char horizontal = doubleLines ? '\xCD' : '\xC4';
    const char corner = doubleLines ? '\xBC' : '\xD9';
    TDrawBuffer b;
    if (h > 2) {
        b.moveChar(0, vertical, attr, 1);
        this->writeLine(short(w - 1), 1, 1, short(h - 2), b);
    }
    b.moveChar(0, horizontal, attr, ushort(w - 2));
    b.moveChar(ushort(w - 2), corner, attr, 1);
    this->writeLine(1, short(h - 1), short(w - 1), 1, b);
}

template <class Base> void TExploding<Base>::write(opstream& os) {
    Base::write(os);
    os << explodeState << explodeDelay;
}

template <class Base> void* TExploding<Base>::read(ipstream& is) {
    Base::read(is);
    is >> explodeState >> explodeDelay;
    explodePhase = 0;
    imploded = false;
    return this;
}

template class TExploding<TWindow>;
template class TExploding<TDialog>;
