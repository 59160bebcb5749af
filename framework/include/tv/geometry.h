// Points and rectangles, in cells.
#pragma once

#include "tv/types.h"

// Plain aggregate (it sits in the event union): TPoint{3, 4}.
class TPoint {
public:
    int x;
    int y;

    TPoint& operator+=(const TPoint& p) {
        x += p.x;
        y += p.y;
        return *this;
    }
    TPoint& operator-=(const TPoint& p) {
        x -= p.x;
        y -= p.y;
        return *this;
    }
    friend TPoint operator+(TPoint a, const TPoint& b) { return a += b; }
    friend TPoint operator-(TPoint a, const TPoint& b) { return a -= b; }
    friend bool operator==(const TPoint& a, const TPoint& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const TPoint& a, const TPoint& b) { return !(a == b); }
};

// A rectangle from a (inclusive) to b (exclusive).
//
//   TRect r(0, 0, 40, 10);
//   r.grow(-1, -1);          // (1,1)-(39,9)
//   r.contains(TPoint{5,5}); // True
class TRect {
public:
    TPoint a, b;

    TRect() = default;
    TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
    TRect(TPoint p1, TPoint p2) : a(p1), b(p2) {}

    // Each changes the rectangle in place and returns it, so calls chain:
    // move shifts both corners, grow moves them apart (inward when negative),
    // intersect keeps the common part (empty when there is none), Union takes
    // the smallest rectangle holding both.
    //     TRect clip = getExtent();  clip.intersect(r).grow(-1, 0);
    TRect& move(int dx, int dy);
    TRect& grow(int dx, int dy);
    TRect& intersect(const TRect& r);
    TRect& Union(const TRect& r);
    // Whether p lies inside (b excluded), and whether no point does.
    Boolean contains(const TPoint& p) const;
    Boolean isEmpty() const;
    friend bool operator==(const TRect& r1, const TRect& r2) {
        return r1.a == r2.a && r1.b == r2.b;
    }
    friend bool operator!=(const TRect& r1, const TRect& r2) { return !(r1 == r2); }
};
