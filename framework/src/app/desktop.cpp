// TDeskTop: the group that holds the windows, with tiling, cascading and the
// cmNext/cmPrev window cycle.
#include "tv/app.h"

const char TDeskTop::defaultBkgrnd = '\xB0';

namespace {

Boolean isTileable(TView* p, void*) {
    return toBoolean((p->options & ofTileable) && (p->state & sfVisible));
}

int integerSqrt(int n) {
    int r = 0;
    while ((r + 1) * (r + 1) <= n)
        ++r;
    return r;
}

// The column and row counts whose product is n and that are as close to
// each other as possible; the larger count goes to the rows unless
// columnsFirst.
void mostEqualDivisors(int n, int& cols, int& rows, bool columnsFirst) {
    int i = integerSqrt(n);
    if (n % i != 0 && n % (i + 1) == 0) ++i;
    if (i < n / i) i = n / i;
    if (columnsFirst) {
        cols = i;
        rows = n / i;
    } else {
        cols = n / i;
        rows = i;
    }
}

int dividerLoc(int lo, int hi, int num, int pos) {
    return int((long long)(hi - lo) * pos / num + lo);
}

struct TileState {
    TRect area;
    int cols = 0, rows = 0, leftOver = 0, next = 0;

    // The rectangle of tile number pos: columns are filled top to bottom;
    // the last leftOver columns hold one row more.
    TRect rectFor(int pos) const {
        const int d = (cols - leftOver) * rows;
        int x, y, rowsHere;
        if (pos < d) {
            x = pos / rows;
            y = pos % rows;
            rowsHere = rows;
        } else {
            x = (pos - d) / (rows + 1) + (cols - leftOver);
            y = (pos - d) % (rows + 1);
            rowsHere = rows + 1;
        }
        TRect r;
        r.a.x = dividerLoc(area.a.x, area.b.x, cols, x);
        r.b.x = dividerLoc(area.a.x, area.b.x, cols, x + 1);
        r.a.y = dividerLoc(area.a.y, area.b.y, rowsHere, y);
        r.b.y = dividerLoc(area.a.y, area.b.y, rowsHere, y + 1);
        return r;
    }
};

} // namespace

TDeskTop::TDeskTop(const TRect& bounds) : TDeskInit(&TDeskTop::initBackground), TGroup(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
    if (createBackground && (background = createBackground(getExtent())) != nullptr)
        insert(background);
}

TDeskTop::TDeskTop(StreamableInit) : TDeskInit(nullptr), TGroup(streamableInit) {}

void* TDeskTop::read(ipstream& is) {
    TGroup::read(is);
    background = nullptr;
    for (TView* p = first(); p && !background; p = p->nextView())
        background = dynamic_cast<TBackground*>(p);
    return this;
}

TBackground* TDeskTop::initBackground(TRect r) {
    return new TBackground(r, defaultBkgrnd);
}

void TDeskTop::shutDown() {
    background = nullptr;
    TGroup::shutDown();
}

void TDeskTop::handleEvent(TEvent& event) {
    TGroup::handleEvent(event);
    if (event.what != evCommand) return;
    switch (event.message.command) {
    case cmNext:
        if (valid(cmReleasedFocus)) selectNext(False);
        clearEvent(event);
        break;
    case cmPrev:
        if (valid(cmReleasedFocus) && current && current != background)
            current->putInFrontOf(background);
        clearEvent(event);
        break;
    }
}

void TDeskTop::cascade(const TRect& r) {
    // Count the tileable views; the back-most one sets the size limits.
    int count = 0;
    TView* backMost = nullptr;
    for (TView* p = first(); p; p = p->nextView()) {
        if (isTileable(p, nullptr)) {
            ++count;
            backMost = p;
        }
        if (p == last) break;
    }
    if (count == 0) return;
    TPoint minSize, maxSize;
    backMost->sizeLimits(minSize, maxSize);
    if (minSize.x > r.b.x - r.a.x - (count - 1) || minSize.y > r.b.y - r.a.y - (count - 1)) {
        tileError();
        return;
    }
    // The front view gets the largest offset.
    int offset = count - 1;
    lock();
    for (TView* p = first(); p; p = p->nextView()) {
        if (isTileable(p, nullptr)) {
            TRect nr = r;
            nr.a.x += offset;
            nr.a.y += offset;
            p->locate(nr);
            --offset;
        }
        if (p == last) break;
    }
    unlock();
}

void TDeskTop::tile(const TRect& r) {
    int count = 0;
    for (TView* p = first(); p; p = p->nextView()) {
        if (isTileable(p, nullptr)) ++count;
        if (p == last) break;
    }
    if (count == 0) return;
    TileState t;
    t.area = r;
    mostEqualDivisors(count, t.cols, t.rows, tileColumnsFirst);
    if ((r.b.x - r.a.x) / t.cols == 0 || (r.b.y - r.a.y) / t.rows == 0) {
        tileError();
        return;
    }
    t.leftOver = count % t.cols;
    // The front view takes the last tile, the back-most the first.
    int pos = count - 1;
    lock();
    for (TView* p = first(); p; p = p->nextView()) {
        if (isTileable(p, nullptr)) {
            TRect nr = t.rectFor(pos);
            p->locate(nr);
            --pos;
        }
        if (p == last) break;
    }
    unlock();
}

void TDeskTop::tileError() {}

const char* const TDeskTop::name = "TDeskTop";
TStreamable* TDeskTop::build() {
    return new TDeskTop(streamableInit);
}
TStreamableClass RDeskTop(TDeskTop::name, TDeskTop::build);
