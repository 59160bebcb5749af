// Rectangles: moving, growing, intersection and union.
#include <algorithm>

#include "tv/geometry.h"

// Changes rectangles in place and returns them for chaining; corner a is inside and corner b just
// outside, so equal coordinates mean empty.
TRect& TRect::move(int dx, int dy) {
    a.x += dx;
    a.y += dy;
    b.x += dx;
    b.y += dy;
    return *this;
}

TRect& TRect::grow(int dx, int dy) {
    a.x -= dx;
    a.y -= dy;
    b.x += dx;
    b.y += dy;
    return *this;
}

TRect& TRect::intersect(const TRect& r) {
    // Without overlap the corners cross, which isEmpty() reports: x 0..5 with 8..10 gives 8..5.
    a.x = std::max(a.x, r.a.x);
    a.y = std::max(a.y, r.a.y);
    b.x = std::min(b.x, r.b.x);
    b.y = std::min(b.y, r.b.y);
    return *this;
}

TRect& TRect::Union(const TRect& r) {
    // An empty operand still stretches the result.
    a.x = std::min(a.x, r.a.x);
    a.y = std::min(a.y, r.a.y);
    b.x = std::max(b.x, r.b.x);
    b.y = std::max(b.y, r.b.y);
    return *this;
}

Boolean TRect::contains(const TPoint& p) const {
    return toBoolean(p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y);
}

Boolean TRect::isEmpty() const {
    return toBoolean(a.x >= b.x || a.y >= b.y);
}
