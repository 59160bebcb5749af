// Writing a view's cells to the screen: clipping against the owners and
// against the views in front, shadows, buffered groups, and the cursor.
//
// A row segment of a view travels up its owner chain. In each group it is
// cut around the visible siblings in front of the view (Z-order: first() is
// the front-most); the parts under a sibling's shadow are darkened. What is
// left is stored in the group's buffer when it has one, and travels on to
// the group's owner unless the group is locked. The top group of the program
// has the screen as its buffer and no owner.
#include <algorithm>
#include <vector>

#include "tv/core.h"
#include "tv/platform.h"

namespace {

const uchar shadowAttr = 0x08;

inline TScreenCell shade(TScreenCell cell) {
    cell.setAttr(shadowAttr);
    return cell;
}

// Calls out(x1, x2, inShadow) for each part of [x1, x2) of row y (in g's
// coordinates) that no visible view in front of `below` covers, starting the
// search at `from`.
template <class Out>
void splitAroundFront(TGroup* g, TView* below, TView* from, int y, int x1, int x2, bool shadow,
                      Out& out) {
    for (TView* p = from; p && p != below; p = (p == g->last) ? nullptr : p->next) {
        if (!(p->state & sfVisible)) continue;
        const int ax = p->origin.x, ay = p->origin.y;
        const int bx = ax + p->size.x, by = ay + p->size.y;
        if (y >= ay && y < by && x1 < bx && x2 > ax) {
            // Covered in the middle: go on with what sticks out left and right.
            if (x1 < ax) splitAroundFront(g, below, p, y, x1, ax, shadow, out);
            if (x2 > bx) splitAroundFront(g, below, p, y, bx, x2, shadow, out);
            return;
        }
        if (p->state & sfShadow) {
            // The shadow is the view's rectangle moved by shadowSize, less the
            // view itself: a strip to the right and one below.
            const TPoint s = TView::shadowSize;
            int sx1 = 0, sx2 = 0;
            if (y >= ay + s.y && y < by + s.y) {
                sx1 = ax + s.x;
                sx2 = bx + s.x;
                if (y >= ay && y < by) sx1 = std::max(sx1, bx);
            }
            if (sx1 < sx2 && x1 < sx2 && x2 > sx1 && !shadow) {
                TView* n = (p == g->last) ? nullptr : p->next;
                if (x1 < sx1) splitAroundFront(g, below, n, y, x1, sx1, false, out);
                splitAroundFront(g, below, n, y, std::max(x1, sx1), std::min(x2, sx2), true, out);
                if (x2 > sx2) splitAroundFront(g, below, n, y, sx2, x2, false, out);
                return;
            }
        }
    }
    out(x1, x2, shadow);
}

// The usable part of a group's buffer. The screen buffer keeps the screen's
// own size whatever the size of the group drawing into it.
void bufferShape(const TGroup* g, int& width, int& height) {
    width = g->size.x;
    height = g->size.y;
    if (g->buffer == TScreen::screenBuffer) {
        width = std::min<int>(width, TScreen::screenWidth);
        height = std::min<int>(height, TScreen::screenHeight);
    }
}

int bufferStride(const TGroup* g) {
    return g->buffer == TScreen::screenBuffer ? TScreen::screenWidth : g->size.x;
}

// Moves a segment of row y of view v (v's coordinates) into v's owner and
// hands each visible part to sink(group, y, x1, x2, inShadow).
template <class Sink>
void passToOwner(const TView* v, int y, int x1, int x2, bool shadow, Sink& sink) {
    TGroup* g = v->owner;
    if (!g || !(v->state & sfVisible)) return;
    y += v->origin.y;
    x1 += v->origin.x;
    x2 += v->origin.x;
    const TRect& c = g->clip;
    if (y < c.a.y || y >= c.b.y || y < 0 || y >= g->size.y) return;
    x1 = std::max({x1, c.a.x, 0});
    x2 = std::min({x2, c.b.x, g->size.x});
    if (x1 >= x2) return;
    auto out = [&](int a, int b, bool sh) { sink(g, y, a, b, sh); };
    splitAroundFront(g, const_cast<TView*>(v), g->first(), y, x1, x2, shadow, out);
}

// Writes cells (cells[i] belongs at x = cellsX + i, in the coordinates of the
// level being written) up the chain.
struct CellWriter {
    const TScreenCell* cells;
    int cellsX;

    void operator()(TGroup* g, int y, int x1, int x2, bool shadow) const {
        if (g->buffer) {
            int w, h;
            bufferShape(g, w, h);
            const int stride = bufferStride(g);
            const int b = std::min(x2, w);
            if (y < h) {
                TScreenCell* row = g->buffer + size_t(y) * stride;
                for (int x = x1; x < b; ++x) {
                    const TScreenCell cell = cells[x - cellsX];
                    row[x] = shadow ? shade(cell) : cell;
                }
            }
            if (g->lockFlag) return;
            if (g->owner && y < h && x1 < b) {
                CellWriter up{g->buffer + size_t(y) * stride, 0};
                up.shift(g);
                passToOwner(g, y, x1, b, false, up);
            }
            return;
        }
        if (g->lockFlag || !g->owner) return;
        CellWriter up{cells, cellsX};
        up.shift(g);
        passToOwner(g, y, x1, x2, shadow, up);
    }

    // Cells keep their place when the coordinates move into g's owner.
    void shift(const TGroup* g) { cellsX += g->origin.x; }
};

// Finds whether a segment reaches a buffer (it would be seen, or kept).
struct ExposureProbe {
    bool reached = false;

    void operator()(TGroup* g, int y, int x1, int x2, bool) {
        if (reached) return;
        if (g->buffer) {
            reached = true;
            return;
        }
        passToOwner(g, y, x1, x2, false, *this);
    }
};

} // namespace

void TView::writeView(short x, short y, short count, const TScreenCell* cells) {
    if (!cells || y < 0 || y >= size.y) return;
    const int x1 = std::max<int>(x, 0);
    const int x2 = std::min<int>(x + count, size.x);
    if (x1 >= x2) return;
    // A wide character cut in half by the view's edge (or by the end of what
    // is written) is a blank. Where a view in front or the clip cuts one, the
    // cells keep both halves: a half without the other shows as a blank on
    // the display, and the character comes back whole when it is uncovered.
    if (cells[x1 - x].isWideTail() || cells[x2 - 1 - x].isWide()) {
        std::vector<TScreenCell> whole(cells + (x1 - x), cells + (x2 - x));
        if (whole.front().isWideTail())
            whole.front() = TScreenCell::make(' ', whole.front().attr());
        if (whole.back().isWide()) whole.back() = TScreenCell::make(' ', whole.back().attr());
        CellWriter writer{whole.data(), x1 + origin.x};
        passToOwner(this, y, x1, x2, false, writer);
        return;
    }
    CellWriter writer{cells, x + origin.x};
    passToOwner(this, y, x1, x2, false, writer);
}

void TView::writeBuf(short x, short y, short w, short h, const void* buf) {
    if (!buf || w <= 0) return;
    const auto* cells = static_cast<const TScreenCell*>(buf);
    for (int i = 0; i < h; ++i)
        writeView(x, short(y + i), w, cells + size_t(i) * w);
}

void TView::writeBuf(short x, short y, short w, short h, const TDrawBuffer& b) {
    // Rows follow one another in the draw buffer; only as many as it holds.
    if (w <= 0) return;
    const short width = std::min<short>(w, maxViewWidth);
    writeBuf(x, y, width, std::min<short>(h, short(maxViewWidth / width)), b.data);
}

void TView::writeLine(short x, short y, short w, short h, const void* buf) {
    if (!buf || w <= 0) return;
    for (int i = 0; i < h; ++i)
        writeView(x, short(y + i), w, static_cast<const TScreenCell*>(buf));
}

void TView::writeLine(short x, short y, short w, short h, const TDrawBuffer& b) {
    writeLine(x, y, std::min<short>(w, maxViewWidth), h, static_cast<const void*>(b.data));
}

void TView::writeChar(short x, short y, char c, uchar color, short count) {
    if (count <= 0) return;
    TDrawBuffer b;
    const int n = std::min<int>(count, maxViewWidth);
    b.moveChar(0, c, mapColor(color), ushort(n));
    writeView(x, y, short(n), b.data);
}

void TView::writeStr(short x, short y, const char* str, uchar color) {
    if (!str) return;
    TDrawBuffer b;
    const int n = b.moveStr(0, str, mapColor(color));
    writeView(x, y, short(n), b.data);
}

Boolean TView::exposed() {
    if (!(state & sfExposed) || size.x <= 0 || size.y <= 0) return False;
    // Only the rows inside the owner's clip can be seen.
    int top = 0, bottom = size.y;
    if (owner) {
        top = std::max(top, owner->clip.a.y - origin.y);
        bottom = std::min(bottom, owner->clip.b.y - origin.y);
    }
    for (int y = top; y < bottom; ++y) {
        ExposureProbe probe;
        passToOwner(this, y, 0, size.x, false, probe);
        if (probe.reached) return True;
    }
    return False;
}

// ---------------------------------------------------------------- the cursor

void TView::resetCursor() {
    const ushort need = sfVisible | sfCursorVis | sfFocused;
    bool visible = false;
    TPoint where = cursor;
    if ((state & need) == need) {
        const TView* v = this;
        for (;;) {
            if (where.x < 0 || where.y < 0 || where.x >= v->size.x || where.y >= v->size.y) break;
            where += v->origin;
            const TGroup* g = v->owner;
            if (!g) {
                visible = true; // reached the top: `where` is on the screen
                break;
            }
            if (!(v->state & sfVisible)) break;
            bool covered = false;
            for (TView* p = g->last ? g->last->next : nullptr; p && p != v;
                 p = (p == g->last) ? nullptr : p->next) {
                if ((p->state & sfVisible) && p->getBounds().contains(where)) {
                    covered = true;
                    break;
                }
            }
            if (covered) break;
            v = g;
        }
    }
    if (visible)
        TScreen::setCursor(where, true, (state & sfCursorIns) != 0);
    else
        TScreen::setCursor(TPoint{0, 0}, false, false);
}

void TView::setCursor(int x, int y) {
    cursor.x = x;
    cursor.y = y;
    drawCursor();
}

void TView::showCursor() {
    setState(sfCursorVis, True);
}

void TView::hideCursor() {
    setState(sfCursorVis, False);
}

void TView::blockCursor() {
    setState(sfCursorIns, True);
}

void TView::normalCursor() {
    setState(sfCursorIns, False);
}

void TView::drawCursor() {
    if (state & sfFocused) resetCursor();
}
