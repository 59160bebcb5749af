// TScroller: delta and limit, kept in step with two scroll bars, moved by
// keys, the wheel and the bars.
#include <algorithm>
#include <initializer_list>

#include "tv/scroller.h"
#include "tv/windows.h"

// One mwUp or mwDown event moves delta by this many cells; being static, it applies to every
// scroller. With delta.y at 10, one mwUp asks for 7.
int TScroller::wheelStep = 3;

TScroller::TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar) {
    options |= ofSelectable;
    eventMask |= evBroadcast | evMouseWheel;
    growMode = gfGrowHiX | gfGrowHiY;
}

// Leaves the scroller's own fields to read(); build() uses it when a stream recreates the object.
TScroller::TScroller(StreamableInit) : TView(streamableInit) {}

TPalette& TScroller::getPalette() const {
    static TPalette palette(cpScroller, sizeof(cpScroller) - 1);
    return palette;
}

// The furthest delta that still fills the view: limit.y 100 in a view 20 high gives 80. Contents
// smaller than the view give 0, which keeps the bounds of the clamps built on it in order.
TPoint TScroller::maxDelta() const {
    return {std::max(limit.x - size.x, 0), std::max(limit.y - size.y, 0)};
}

// The lock is held while setLimit works out the bars' ranges again and pulls delta back, so
// nothing is drawn halfway. The draw at the end is unconditional and covers any deferred one,
// hence the cleared drawFlag.
void TScroller::changeBounds(const TRect& bounds) {
    setBounds(bounds);
    ++drawLock;
    setLimit(limit.x, limit.y);
    --drawLock;
    drawFlag = False;
    drawView();
}

// Carries out a draw that moveDelta put off. Callers lower drawLock first; in nested calls the
// count is still above zero, so only the outermost one draws.
void TScroller::checkDraw() {
    if (drawLock == 0 && drawFlag) {
        drawFlag = False;
        drawView();
    }
}

void TScroller::moveDelta(TPoint d) {
    // scrollTo may arrive here twice with the same position, through a bar's broadcast and
    // directly; the second call must not draw again.
    if (d == delta) return;
    delta = d;
    if (drawLock)
        drawFlag = True;
    else
        drawView();
}

void TScroller::scrollDraw() {
    // An axis without a bar keeps its present delta.
    moveDelta({hScrollBar ? hScrollBar->value : delta.x, vScrollBar ? vScrollBar->value : delta.y});
}

void TScroller::scrollTo(int x, int y) {
    const TPoint most = maxDelta();
    x = std::clamp(x, 0, most.x);
    y = std::clamp(y, 0, most.y);
    // Each bar may answer setValue with a broadcast that ends in scrollDraw. Under the lock, a
    // diagonal move becomes one draw instead of two.
    ++drawLock;
    if (hScrollBar) hScrollBar->setValue(x);
    if (vScrollBar) vScrollBar->setValue(y);
    // The bars' broadcast reaches the scroller only through an owner they
    // share, and a bar keeps to its own range: delta is set here as well.
    moveDelta({x, y});
    --drawLock;
    checkDraw();
}

void TScroller::setLimit(int x, int y) {
    // The limit must be stored before setScrollBars and maxDelta, which both read it. If it
    // shrinks to 40 rows in a view of 20 while delta.y is 50, most.y is 20 and the view scrolls
    // back to 20.
    limit = {std::max(x, 0), std::max(y, 0)};
    ++drawLock;
    setScrollBars();
    const TPoint most = maxDelta();
    if (delta.x > most.x || delta.y > most.y)
        scrollTo(std::min(delta.x, most.x), std::min(delta.y, most.y));
    --drawLock;
    checkDraw();
}

// A bar's range ends at maxDelta, not at limit, so its value can be used as delta directly. A page
// is one cell less than the view, which keeps a line of the old page in sight, and is at least 1.
void TScroller::setScrollBars() {
    const TPoint most = maxDelta();
    if (hScrollBar)
        hScrollBar->setParams(std::min(delta.x, most.x), 0, most.x, std::max(size.x - 1, 1), 1);
    if (vScrollBar)
        vScrollBar->setParams(std::min(delta.y, most.y), 0, most.y, std::max(size.y - 1, 1), 1);
}

void TScroller::showScrollBars() {
    const bool show = getState(sfActive) && getState(sfVisible);
    for (TScrollBar* bar : {hScrollBar, vScrollBar}) {
        if (!bar) continue;
        if (show)
            bar->show();
        else
            bar->hide();
    }
}

void TScroller::setState(ushort aState, Boolean enable) {
    // The base class goes first because showScrollBars reads the state back with getState.
    TView::setState(aState, enable);
    if (aState & (sfActive | sfSelected | sfVisible)) showScrollBars();
}

// Only proposes a position, which may lie outside the area: PgUp at delta.y 5 in a view 20 high
// gives -14, and scrollTo brings it to 0. False means the key is not a scrolling key.
Boolean TScroller::keyTarget(ushort keyCode, TPoint& target) {
    const int page = std::max(size.y - 1, 1);
    const int pageX = std::max(size.x - 1, 1);
    switch (ctrlToArrow(keyCode)) {
    case kbUp:
        target.y -= 1;
        break;
    case kbDown:
        target.y += 1;
        break;
    case kbLeft:
        target.x -= 1;
        break;
    case kbRight:
        target.x += 1;
        break;
    case kbCtrlLeft:
        target.x -= pageX;
        break;
    case kbCtrlRight:
        target.x += pageX;
        break;
    case kbPgUp:
        target.y -= page;
        break;
    case kbPgDn:
        target.y += page;
        break;
    case kbHome:
        target.x = 0;
        break;
    case kbEnd:
        target.x = maxDelta().x;
        break;
    case kbCtrlHome:
    case kbCtrlPgUp:
        target = {0, 0};
        break;
    case kbCtrlEnd:
    case kbCtrlPgDn:
        // Goes to the last page but back to the left edge.
        target = {0, maxDelta().y};
        break;
    default:
        return False;
    }
    return True;
}

void TScroller::wheel(const TEvent& event) {
    int dx = 0, dy = 0;
    switch (event.mouse.wheel) {
    case mwUp:
        dy = -wheelStep;
        break;
    case mwDown:
        dy = wheelStep;
        break;
    case mwLeft:
        dx = -wheelStep;
        break;
    case mwRight:
        dx = wheelStep;
        break;
    }
    // Shift turns the wheel sideways, as terminals without a tilt need.
    if (event.mouse.controlKeyState & kbShift) std::swap(dx, dy);
    scrollTo(delta.x + dx, delta.y + dy);
}

void TScroller::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    switch (event.what) {
    case evKeyDown: {
        TPoint target = delta;
        // An unknown key is left uncleared for other views.
        if (!keyTarget(event.keyDown.keyCode, target)) return;
        scrollTo(target.x, target.y);
        clearEvent(event);
        break;
    }
    case evMouseWheel:
        wheel(event);
        clearEvent(event);
        break;
    case evBroadcast: {
        void* from = event.message.infoPtr;
        // The null test matters: a missing bar is a null pointer too and would match a broadcast
        // without a sender.
        if (!from || (from != hScrollBar && from != vScrollBar)) return;
        if (event.message.command == cmScrollBarChanged)
            scrollDraw();
        else if (event.message.command == cmScrollBarClicked && (options & ofSelectable))
            focus();
        break;
    }
    }
}

void TScroller::shutDown() {
    // The pointers are dropped, not deleted; the other methods test them before use.
    hScrollBar = nullptr;
    vScrollBar = nullptr;
    TView::shutDown();
}

void TScroller::write(opstream& os) {
    TView::write(os);
    os << hScrollBar << vScrollBar << delta.x << delta.y << limit.x << limit.y;
}

void* TScroller::read(ipstream& is) {
    TView::read(is);
    is >> hScrollBar >> vScrollBar >> delta.x >> delta.y >> limit.x >> limit.y;
    // A damaged stream's values are brought back inside the area.
    limit = {std::max(limit.x, 0), std::max(limit.y, 0)};
    // Needs the corrected limit and the size, which maxDelta combines.
    delta = {std::clamp(delta.x, 0, maxDelta().x), std::clamp(delta.y, 0, maxDelta().y)};
    // The lock and the flag are not in the stream, so they start afresh.
    drawLock = 0;
    drawFlag = False;
    return this;
}

const char* const TScroller::name = "TScroller";
TStreamable* TScroller::build() {
    return new TScroller(streamableInit);
}
TStreamableClass RScroller(TScroller::name, TScroller::build);
