// TView: geometry, state, selection, events, colours and drawing.
#include <algorithm>
#include <climits>

#include "tv/platform.h"
#include "view_internal.h"

Boolean TView::showMarkers = False;
uchar TView::errorAttr = 0xCF;
// Columns and rows by which a shadow reaches past the lower right corner; rectangles to be redrawn
// are enlarged by it.
TPoint TView::shadowSize = {2, 1};
TView::ColorMapper TView::colorMapper = &TView::standardMapColor;

TView* core::theTopView = nullptr;

namespace {

// The event put back by a view with no owner (a top-level group without a
// program above it); a program keeps its own queue.
TEvent topPending{};
// There is a single slot: a second putEvent before the next getEvent replaces the first event.
bool topHasPending = false;

int clampInt(int v, int lo, int hi) {
    return std::max(lo, std::min(v, hi));
}

} // namespace

// ---------------------------------------------------------------- construction

TView::TView(const TRect& bounds) {
    setBounds(bounds);
    cursor = {0, 0};
}

TView::TView(StreamableInit) : size{0, 0}, origin{0, 0}, cursor{0, 0} {}

TView::~TView() {
    // A view deleted without destroy() still leaves its owner consistent.
    if (owner) {
        // The owner pointer must outlive removeView, since the next line still reads it;
        // putInFrontOf relies on the same when it reinserts the view.
        owner->removeView(this);
        if (owner->current == this) owner->current = nullptr;
    }
    if (core::theTopView == this) core::theTopView = nullptr;
}

void TView::shutDown() {
    // Hiding comes first, while the view still has an owner: setState redraws what lay beneath
    // only through the owner.
    hide();
    if (owner) owner->remove(this);
    TObject::shutDown();
}

// ---------------------------------------------------------------- geometry

void TView::sizeLimits(TPoint& min, TPoint& max) {
    min = {0, 0};
    if (owner)
        max = owner->size;
    else
        max = {SHRT_MAX, SHRT_MAX};
}

TRect TView::getBounds() const {
    return TRect(origin, origin + size);
}

TRect TView::getExtent() const {
    return TRect(0, 0, size.x, size.y);
}

// The owner's clip is in the owner's coordinates, as are the bounds, so the two are intersected
// first and then shifted to make the view's own top left corner 0,0.
TRect TView::getClipRect() const {
    TRect clip = getBounds();
    if (owner) clip.intersect(owner->clip);
    clip.move(-origin.x, -origin.y);
    return clip;
}

Boolean TView::mouseInView(TPoint mouse) {
    return getExtent().contains(makeLocal(mouse));
}

Boolean TView::containsMouse(TEvent& event) {
    return toBoolean((state & sfVisible) && mouseInView(event.mouse.where));
}

TPoint TView::makeGlobal(TPoint source) {
    TPoint p = source;
    for (const TView* v = this; v; v = v->owner)
        p += v->origin;
    return p;
}

// Subtracts every origin up the owner chain, undoing makeGlobal. With origins 10,5 and 2,1 in the
// chain, global 15,8 becomes 3,2.
TPoint TView::makeLocal(TPoint source) {
    TPoint p = source;
    for (const TView* v = this; v; v = v->owner)
        p -= v->origin;
    return p;
}

void TView::setBounds(const TRect& bounds) {
    origin = bounds.a;
    size = bounds.b - bounds.a;
}

// Works out where the view belongs after its owner changed size by delta; the owner must already
// have its new size. Nothing is applied here: the result is left in bounds.
void TView::calcBounds(TRect& bounds, TPoint delta) {
    bounds = getBounds();
    auto grow = [this](int& v, int s, int d) {
        if (growMode & gfGrowRel) {
            // Keep the proportion to the owner's size (s is the new size).
            if (s != d) v = (v * s + ((s - d) >> 1)) / (s - d);
        } else {
            v += d;
        }
    };
    if (owner) {
        const int sx = owner->size.x, sy = owner->size.y;
        if (growMode & gfGrowLoX) grow(bounds.a.x, sx, delta.x);
        if (growMode & gfGrowHiX) grow(bounds.b.x, sx, delta.x);
        if (growMode & gfGrowLoY) grow(bounds.a.y, sy, delta.y);
        if (growMode & gfGrowHiY) grow(bounds.b.y, sy, delta.y);
    }
    // Only a size that the grow flags changed is held to the limits: a view
    // that does not follow its owner (a dialog when the terminal shrinks)
    // keeps its size and is clipped, instead of being squeezed over its own
    // contents and staying squeezed when the owner grows again.
    TPoint minLim, maxLim;
    sizeLimits(minLim, maxLim);
    if (bounds.b.x - bounds.a.x != size.x)
        bounds.b.x = bounds.a.x + clampInt(bounds.b.x - bounds.a.x, minLim.x, maxLim.x);
    if (bounds.b.y - bounds.a.y != size.y)
        bounds.b.y = bounds.a.y + clampInt(bounds.b.y - bounds.a.y, minLim.y, maxLim.y);
}

void TView::changeBounds(const TRect& bounds) {
    setBounds(bounds);
    drawView();
}

// Clamps the wanted size in the caller's rectangle, keeping its top left corner, and does nothing
// more if the bounds are unchanged. Otherwise the view is redrawn at its new place before the
// views behind it are repaired.
void TView::locate(TRect& bounds) {
    TPoint min, max;
    sizeLimits(min, max);
    bounds.b.x = bounds.a.x + clampInt(bounds.b.x - bounds.a.x, min.x, max.x);
    bounds.b.y = bounds.a.y + clampInt(bounds.b.y - bounds.a.y, min.y, max.y);
    TRect r = getBounds();
    if (bounds != r) {
        changeBounds(bounds);
        if (owner && (state & sfVisible)) {
            if (state & sfShadow) {
                // r starts as the old bounds; with a shadow the new bounds are joined in too,
                // because the shadow also falls outside the area the view now covers.
                r.Union(bounds);
                r.b += shadowSize;
            }
            drawUnderRect(r, nullptr);
        }
    }
}

void TView::growTo(short x, short y) {
    TRect r(origin.x, origin.y, origin.x + x, origin.y + y);
    locate(r);
}

void TView::moveTo(short x, short y) {
    TRect r(x, y, x + size.x, y + size.y);
    locate(r);
}

// ---------------------------------------------------------------- misc

ushort TView::getHelpCtx() {
    if (state & sfDragging) return hcDragging;
    return helpCtx;
}

Boolean TView::valid(ushort) {
    return True;
}

ushort TView::dataSize() {
    return 0;
}

void TView::getData(void*) {}

void TView::setData(void*) {}

void TView::awaken() {}

// ---------------------------------------------------------------- drawing

void TView::draw() {
    // One row is prepared and writeLine repeats it for the full height, so the buffer only needs
    // the view's width, capped at what it can hold.
    TDrawBuffer b;
    const int w = std::min(size.x, maxViewWidth);
    if (w <= 0) return;
    b.moveChar(0, ' ', getColor(1), ushort(w));
    writeLine(0, 0, short(w), short(size.y), b);
}

void TView::drawView() {
    if (exposed()) {
        draw();
        drawCursor();
    }
}

void TView::hide() {
    if (state & sfVisible) setState(sfVisible, False);
}

void TView::show() {
    if (!(state & sfVisible)) setState(sfVisible, True);
}

void TView::drawHide(TView* lastView) {
    drawCursor();
    drawUnderView(toBoolean(state & sfShadow), lastView);
}

void TView::drawShow(TView* lastView) {
    drawView();
    if (state & sfShadow) drawUnderView(True, lastView);
}

// Redraws the views behind this one, but only inside r: the owner's clip is narrowed for the
// duration and then reset to its full extent, not to its previous value.
void TView::drawUnderRect(TRect& r, TView* lastView) {
    if (!owner) return;
    owner->clip.intersect(r);
    owner->drawSubViews(nextView(), lastView);
    owner->clip = owner->getExtent();
}

void TView::drawUnderView(Boolean doShadow, TView* lastView) {
    TRect r = getBounds();
    if (doShadow) r.b += shadowSize;
    drawUnderRect(r, lastView);
}

// ---------------------------------------------------------------- colours

uchar TView::standardMapColor(const TView* view, uchar color) {
    // Index zero is no palette entry, so it gives the error colour before any palette is asked.
    if (color == 0) return errorAttr;
    // Each palette turns the index into one for its owner's palette, and what leaves the outermost
    // view is the attribute. If entry 3 here holds 7, the owner is asked for its entry 7.
    for (const TView* v = view; v; v = v->owner) {
        TPalette& p = v->getPalette();
        if (p.length() == 0) continue; // an empty palette passes the index on
        if (color > p.length()) return errorAttr;
        color = p[color];
        if (color == 0) return errorAttr;
    }
    return color;
}

// Maps two indexes at once: 0x0201 gives the colour of index 1 in the low byte and of index 2 in
// the high one, the form moveCStr takes. Below 256 the high byte stays zero.
ushort TView::getColor(ushort color) {
    ushort result = mapColor(uchar(color & 0xFF));
    if (color >= 256) result |= ushort(mapColor(uchar(color >> 8)) << 8);
    return result;
}

// The empty palette is one static object shared by every view that does not override this, so
// callers must not change it through the reference.
TPalette& TView::getPalette() const {
    static TPalette empty(nullptr, 0);
    return empty;
}

// ---------------------------------------------------------------- state

Boolean TView::getState(ushort aState) const {
    return toBoolean((state & aState) == aState);
}

// Expects one flag per call: the switch compares the whole value, so a combination of flags
// changes the bits but triggers none of the redraws or messages.
void TView::setState(ushort aState, Boolean enable) {
    if (enable)
        state |= aState;
    else
        state &= ~aState;
    if (!owner) return;
    switch (aState) {
    case sfVisible:
        // Exposure must follow visibility before drawing, since drawView draws only if the view is
        // exposed.
        if (owner->state & sfExposed) setState(sfExposed, enable);
        if (enable)
            drawShow(nullptr);
        else
            drawHide(nullptr);
        // A selectable view that appears or vanishes can change which view should be current in
        // the owner.
        if (options & ofSelectable) owner->resetCurrent();
        break;
    case sfCursorVis:
    case sfCursorIns:
        drawCursor();
        break;
    case sfShadow:
        drawUnderView(True, nullptr);
        break;
    case sfFocused:
        resetCursor();
        message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
        break;
    default:
        break;
    }
}

void TView::select() {
    if (!(options & ofSelectable)) return;
    if (options & ofTopSelect)
        makeFirst();
    else if (owner)
        owner->setCurrent(this, normalSelect);
}

// Asks from the outermost owner inwards; one refusal stops the chain and this view is not
// selected.
Boolean TView::focus() {
    if (state & (sfSelected | sfModal)) return True;
    if (!owner) return True;
    if (!owner->focus()) return False;
    // The view losing the focus may refuse (an input line with invalid text).
    TView* cur = owner->current;
    if (cur && (cur->options & ofValidate) && !cur->valid(cmReleasedFocus)) return False;
    select();
    return True;
}

// ---------------------------------------------------------------- Z-order

TView* TView::prev() {
    // The list is singly linked and circular, so the view before this one is found by walking all
    // the way round. A view alone in its list gets itself.
    TView* p = this;
    while (p->next && p->next != this)
        p = p->next;
    return p;
}

TView* TView::nextView() {
    // The last view's next wraps round to the front, so it is reported as having none behind it.
    if (!owner || this == owner->last) return nullptr;
    return next;
}

TView* TView::prevView() {
    if (!owner || this == owner->first()) return nullptr;
    return prev();
}

void TView::makeFirst() {
    if (owner) putInFrontOf(owner->first());
}

// A null target means the very back. A target that is this view, or is already right behind it,
// leaves nothing to do.
void TView::putInFrontOf(TView* target) {
    if (!owner || target == this || target == nextView() || (target && target->owner != owner))
        return;
    if (!(state & sfVisible)) {
        owner->removeView(this);
        owner->insertView(this, target);
        return;
    }
    // Moving towards the front redraws this view over the ones it passes;
    // moving back redraws the ones that now lie in front of it.
    TView* lastView = nextView();
    // Walks from the target towards the back. Meeting this view means it moves forward; reaching
    // the end means it moves back. With A, B, C from the front, moving A before C never meets A,
    // so lastView becomes C.
    TView* p = target;
    while (p && p != this)
        p = p->nextView();
    if (!p) lastView = target;
    // The flag is cleared directly, not through setState, which would redraw and reset the current
    // view halfway through the move.
    state &= ~sfVisible;
    if (lastView == target) drawHide(lastView);
    owner->removeView(this);
    owner->insertView(this, target);
    state |= sfVisible;
    if (lastView != target)
        drawShow(lastView);
    else
        drawView(); // moved back: the shadows of the views it passed fall on it now
    if (options & ofSelectable) {
        owner->resetCurrent();
        owner->resetCursor();
    }
}

TView* TView::TopView() {
    if (core::theTopView) return core::theTopView;
    TView* p = this;
    while (p && !(p->state & sfModal))
        p = p->owner;
    return p;
}

// ---------------------------------------------------------------- events

void TView::clearEvent(TEvent& event) {
    event.what = evNothing;
    // Leaves behind which view used up the event, for a sender that looks at it afterwards.
    event.message.infoPtr = this;
}

Boolean TView::eventAvail() {
    if (owner) return owner->eventAvail();
    if (topHasPending) return True;
    // The only way to find out is to fetch an event, so it is put back for the next getEvent to
    // return.
    TEvent e{};
    getEvent(e);
    if (e.what == evNothing) return False;
    putEvent(e);
    return True;
}

// Without a program above, the top view reads the display itself: the event
// put back first, then the mouse, then the keys.
void TView::getEvent(TEvent& event) {
    if (owner) {
        owner->getEvent(event);
        return;
    }
    if (topHasPending) {
        event = topPending;
        topHasPending = false;
        return;
    }
    // Pending output is flushed before input is read, so the display is up to date while waiting.
    TScreen::flushScreen();
    event.getMouseEvent();
    if (event.what == evNothing) event.getKeyEvent();
}

void TView::putEvent(TEvent& event) {
    if (owner) {
        owner->putEvent(event);
        return;
    }
    topPending = event;
    topHasPending = event.what != evNothing;
}

void TView::handleEvent(TEvent& event) {
    if (event.what == evMouseDown && !(state & (sfSelected | sfDisabled)) &&
        (options & ofSelectable)) {
        // A click that selects the view is used up unless the view wants it.
        if (!focus() || !(options & ofFirstClick)) clearEvent(event);
    }
}

void TView::keyEvent(TEvent& event) {
    do {
        getEvent(event);
    } while (event.what != evKeyDown);
}

// Events outside the mask are dropped. The result is False once the button is released, which ends
// loops of the form do ... while (mouseEvent(...)).
Boolean TView::mouseEvent(TEvent& event, ushort mask) {
    do {
        getEvent(event);
    } while (!(event.what & (mask | evMouseUp)));
    return toBoolean(event.what != evMouseUp);
}

void TView::endModal(ushort command) {
    TView* top = TopView();
    // Passes the command to the modal view; the test against this keeps the modal view from
    // calling itself without end.
    if (top && top != this) top->endModal(command);
}

ushort TView::execute() {
    return cmCancel;
}
