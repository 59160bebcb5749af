// The exploding and imploding animation of the library's windows and dialogs.
#include "explode_animation.h"

#include <tv/platform.h>

namespace explode_detail {

namespace {

bool animatable(const TRect& r) {
    return r.b.x - r.a.x >= minAnimatedWidth && r.b.y - r.a.y >= minAnimatedHeight;
}

// One step of a side towards its goal.
void stepTowards(int& side, int goal) {
    if (side < goal)
        ++side;
    else if (side > goal)
        --side;
}

} // namespace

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

void explode(TView& view, ExplodeFields f) {
    // Open before any drawing, so that the draws of the steps do not start
    // the animation again.
    f.state = 2;
    TRect target = view.getBounds();
    if (f.imploded) {
        // Shown again after a closing animation: if it still sits on its end
        // box, grow back to where it was.
        f.imploded = false;
        if (target == centreBox(f.formerBounds)) target = f.formerBounds;
    }
    if (!animatable(target)) {
        // Too small to step: show at full size at once.
        if (target != view.getBounds()) view.locate(target);
        return;
    }
    f.phase = 1;
    TRect r = centreBox(target);
    while (r != target) {
        view.locate(r);
        delay(f.delay);
        // The left and top sides only ever move out, the right and bottom
        // sides only ever move out too: each stops when it arrives.
        if (r.a.x > target.a.x) --r.a.x;
        if (r.b.x < target.b.x) ++r.b.x;
        if (r.a.y > target.a.y) --r.a.y;
        if (r.b.y < target.b.y) ++r.b.y;
    }
    view.locate(r);
    f.phase = 0;
}

void implode(TView& view, ExplodeFields f) {
    TRect r = view.getBounds();
    if (!animatable(r)) {
        f.state = 1;
        return;
    }
    f.phase = 2;
    f.formerBounds = r;
    const TRect end = centreBox(r);
    while (r != end) {
        view.locate(r);
        delay(f.delay);
        stepTowards(r.a.x, end.a.x);
        stepTowards(r.b.x, end.b.x);
        stepTowards(r.a.y, end.a.y);
        stepTowards(r.b.y, end.b.y);
    }
    view.locate(r);
    f.phase = 0;
    f.state = 1;
    f.imploded = true;
}

void changeBounds(TGroup& view, TView* frame, short phase, const TRect& bounds) {
    const TPoint d{(bounds.b.x - bounds.a.x) - view.size.x,
                   (bounds.b.y - bounds.a.y) - view.size.y};
    if (d.x == 0 && d.y == 0) {
        view.setBounds(bounds);
        view.drawView();
        return;
    }
    view.freeBuffer();
    view.setBounds(bounds);
    view.clip = view.getExtent();
    if (phase != 0) {
        // Only the frame follows the size; the other subviews stay put.
        if (frame != nullptr) frame->size = view.size;
        view.drawView();
        return;
    }
    view.getBuffer();
    TView* last = view.last;
    if (last == nullptr) return;
    TView* p = last;
    do {
        p = p->next; // front to back, as forEach goes
        TRect r;
        p->calcBounds(r, d);
        p->changeBounds(r);
    } while (p != last);
}

void drawEdges(TView& view, bool doubleLines, ushort colorIndex) {
    const int w = view.size.x;
    const int h = view.size.y;
    if (w < 2 || h < 2) return;
    const uchar attr = uchar(view.getColor(colorIndex));
    const char vertical = doubleLines ? '\xBA' : '\xB3';
    const char horizontal = doubleLines ? '\xCD' : '\xC4';
    const char corner = doubleLines ? '\xBC' : '\xD9';
    TDrawBuffer b;
    if (h > 2) {
        b.moveChar(0, vertical, attr, 1);
        view.writeLine(short(w - 1), 1, 1, short(h - 2), b);
    }
    b.moveChar(0, horizontal, attr, ushort(w - 2));
    b.moveChar(ushort(w - 2), corner, attr, 1);
    view.writeLine(1, short(h - 1), short(w - 1), 1, b);
}

} // namespace explode_detail
