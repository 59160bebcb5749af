// TGroup: subviews, Z-order, selection and focus, event phases, modal loops,
// buffered drawing, and data records.
#include <algorithm>
#include <new>

#include "tv/platform.h"
#include "view_internal.h"

namespace {

// Calls f for each subview, front-most first. The next view is taken before
// f runs, so f may remove the view it is given.
template <class F> void eachSubview(TGroup* g, F f) {
    TView* term = g->last;
    if (!term) return;
    TView* p = term->next;
    for (;;) {
        TView* n = p->next;
        const bool end = (p == term);
        f(p);
        if (end || !g->last) break;
        p = n;
    }
}

} // namespace

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
    options |= ofSelectable | ofBuffered;
    clip = getExtent();
    eventMask = 0xFFFF;
}

TGroup::TGroup(StreamableInit) : TView(streamableInit), clip(0, 0, 0, 0) {
    eventMask = 0xFFFF;
}

TGroup::~TGroup() {
    // Subviews still here (the group was deleted without destroy) go with it,
    // unlinked first so that they do not draw into a group being torn down.
    while (last) {
        TView* p = first();
        removeView(p);
        p->owner = nullptr;
        p->next = nullptr;
        destroy(p);
    }
    freeBuffer();
}

void TGroup::shutDown() {
    // Hide everything first, back-most first: each view then uncovers only
    // views already hidden, and nothing is redrawn for the views that go.
    if (last) {
        TView* p = last;
        do {
            p->hide();
            p = p->prev();
        } while (p != last);
    }
    while (last) {
        TView* p = last;
        p->shutDown();
        if (p->owner == this) remove(p); // a shutDown that kept its owner
        delete p;
    }
    freeBuffer();
    current = nullptr;
    TView::shutDown();
}

// ---------------------------------------------------------------- the list

TView* TGroup::first() {
    return last ? last->next : nullptr;
}

void TGroup::insertView(TView* p, TView* target) {
    p->owner = this;
    if (target) {
        TView* before = target->prev();
        p->next = before->next;
        before->next = p;
        return;
    }
    if (!last) {
        p->next = p;
    } else {
        p->next = last->next;
        last->next = p;
    }
    last = p;
}

void TGroup::removeView(TView* p) {
    if (!last || !p) return;
    TView* q = last;
    while (q->next != p) {
        q = q->next;
        if (q == last && q->next != p) return; // not a subview of this group
    }
    if (p == last) {
        last = (p->next == p) ? nullptr : q;
    }
    q->next = p->next;
    p->next = nullptr;
}

void TGroup::insert(TView* p) {
    insertBefore(p, first());
}

void TGroup::insertBefore(TView* p, TView* target) {
    if (!p || p == this || p->owner || (target && target->owner != this)) return;
    // A view larger than the group (a dialog on a small terminal) starts at
    // its top left edge, so its title, close icon and first fields show.
    if (p->options & ofCenterX) p->origin.x = std::max(0, (size.x - p->size.x) / 2);
    if (p->options & ofCenterY) p->origin.y = std::max(0, (size.y - p->size.y) / 2);
    const ushort saveState = p->state;
    p->hide();
    insertView(p, target);
    if (saveState & sfVisible) p->show();
    if (state & sfActive) p->setState(sfActive, True);
}

void TGroup::remove(TView* p) {
    if (!p || p->owner != this) return;
    const ushort saveState = p->state;
    p->hide();
    if (current == p) {
        // The view leaves with neither focus nor selection.
        focusView(p, False);
        p->setState(sfSelected, False);
        current = nullptr;
    }
    removeView(p);
    p->owner = nullptr;
    p->next = nullptr;
    if (saveState & sfVisible) p->show();
}

void TGroup::forEach(void (*func)(TView*, void*), void* args) {
    eachSubview(this, [&](TView* p) { func(p, args); });
}

TView* TGroup::firstThat(Boolean (*func)(TView*, void*), void* args) {
    TView* p = first();
    while (p) {
        if (func(p, args)) return p;
        p = (p == last) ? nullptr : p->next;
    }
    return nullptr;
}

TView* TGroup::firstMatch(ushort aState, ushort aOptions) {
    for (TView* p = first(); p; p = (p == last) ? nullptr : p->next)
        if ((p->state & aState) == aState && (p->options & aOptions) == aOptions) return p;
    return nullptr;
}

short TGroup::indexOf(TView* p) {
    if (!last || !p) return 0;
    short index = 0;
    TView* q = last;
    do {
        ++index;
        q = q->next;
    } while (q != p && q != last);
    return q == p ? index : 0;
}

TView* TGroup::at(short index) {
    if (!last) return nullptr;
    TView* p = last;
    while (index-- > 0)
        p = p->next;
    return p;
}

// ---------------------------------------------------------------- selection

void TGroup::selectView(TView* p, Boolean enable) {
    if (p) p->setState(sfSelected, enable);
}

void TGroup::focusView(TView* p, Boolean enable) {
    if ((state & sfFocused) && p) p->setState(sfFocused, enable);
}

void TGroup::setCurrent(TView* p, selectMode mode) {
    if (current == p) return;
    lock();
    focusView(current, False);
    if (mode != enterSelect && current) current->setState(sfSelected, False);
    if (mode != leaveSelect && p) p->setState(sfSelected, True);
    focusView(p, True);
    current = p;
    unlock();
}

void TGroup::resetCurrent() {
    setCurrent(firstMatch(sfVisible, ofSelectable), normalSelect);
}

namespace {

// The next view that could take the focus, going round from the current one.
TView* findNext(TGroup* g, Boolean forwards) {
    TView* cur = g->current;
    if (!cur) return nullptr;
    TView* p = cur;
    do {
        p = forwards ? p->next : p->prev();
    } while (
        !(((p->state & (sfVisible | sfDisabled)) == sfVisible) && (p->options & ofSelectable)) &&
        p != cur);
    return p != cur ? p : nullptr;
}

} // namespace

void TGroup::selectNext(Boolean forwards) {
    if (TView* p = findNext(this, forwards)) p->select();
}

Boolean TGroup::focusNext(Boolean forwards) {
    TView* p = findNext(this, forwards);
    return p ? p->focus() : True;
}

// ---------------------------------------------------------------- state

void TGroup::setState(ushort aState, Boolean enable) {
    TView::setState(aState, enable);
    if (aState & (sfActive | sfDragging)) {
        lock();
        eachSubview(this, [&](TView* p) { p->setState(aState & (sfActive | sfDragging), enable); });
        unlock();
    }
    if ((aState & sfFocused) && current) current->setState(sfFocused, enable);
    if (aState & sfExposed) {
        eachSubview(this, [&](TView* p) {
            if (p->state & sfVisible) p->setState(sfExposed, enable);
        });
        if (!enable) freeBuffer();
    }
}

void TGroup::awaken() {
    eachSubview(this, [](TView* p) { p->awaken(); });
}

Boolean TGroup::valid(ushort command) {
    if (command == cmReleasedFocus) {
        if (current && (current->options & ofValidate)) return current->valid(command);
        return True;
    }
    bool ok = true;
    for (TView* p = first(); p && ok; p = (p == last) ? nullptr : p->next)
        ok = p->valid(command);
    return toBoolean(ok);
}

ushort TGroup::getHelpCtx() {
    ushort h = hcNoContext;
    if (current) h = current->getHelpCtx();
    if (h == hcNoContext) h = TView::getHelpCtx();
    return h;
}

// ---------------------------------------------------------------- data

// Records are packed in insertion order: the back-most view first.
ushort TGroup::dataSize() {
    unsigned total = 0;
    if (last) {
        TView* p = last;
        do {
            total += p->dataSize();
            p = p->prev();
        } while (p != last);
    }
    return ushort(std::min(total, 0xFFFFu));
}

namespace {

// Hands each subview its part of the record. dataSize reports at most 65535
// bytes, so a view whose part would end beyond that gets nothing: the
// caller's record is no larger.
template <class F> void eachRecordPart(TGroup* g, uchar* rec, F f) {
    if (!g->last || !rec) return;
    size_t offset = 0;
    TView* p = g->last;
    do {
        const size_t n = p->dataSize();
        if (offset + n > 0xFFFF) return;
        f(p, rec + offset);
        offset += n;
        p = p->prev();
    } while (p != g->last);
}

} // namespace

void TGroup::getData(void* rec) {
    eachRecordPart(this, static_cast<uchar*>(rec), [](TView* p, uchar* r) { p->getData(r); });
}

void TGroup::setData(void* rec) {
    eachRecordPart(this, static_cast<uchar*>(rec), [](TView* p, uchar* r) { p->setData(r); });
}

// ---------------------------------------------------------------- drawing

// Groups larger than any screen draw unbuffered: a cache of that size (a
// size read from a damaged file, say) would cost memory and show nothing more.
const int maxBufferedHeight = 1000;

void TGroup::getBuffer() {
    if ((state & sfExposed) && (options & ofBuffered) && !buffer && size.x > 0 && size.y > 0 &&
        size.x <= maxViewWidth && size.y <= maxBufferedHeight) {
        const size_t n = size_t(size.x) * size_t(size.y);
        buffer = new (std::nothrow) TScreenCell[n];
        if (buffer) {
            std::fill(buffer, buffer + n, TScreenCell::make(' ', 0x07));
            ownBuffer = true;
        }
    }
}

void TGroup::freeBuffer() {
    // A buffer set from outside (the screen's, for the program) is not ours.
    if (ownBuffer) {
        delete[] buffer;
        buffer = nullptr;
        ownBuffer = false;
    }
}

// A buffered group draws its subviews only when its buffer is new; after
// that it copies the buffer, which the subviews keep up to date.
void TGroup::draw() {
    if (!buffer) {
        getBuffer();
        if (buffer) {
            ++lockFlag;
            drawSubViews(first(), nullptr);
            --lockFlag;
        }
    }
    if (buffer) {
        writeBuf(0, 0, short(size.x), short(size.y), buffer);
    } else {
        clip = getClipRect();
        drawSubViews(first(), nullptr);
        clip = getExtent();
    }
}

void TGroup::drawSubViews(TView* p, TView* bottom) {
    while (p && p != bottom) {
        p->drawView();
        p = p->nextView();
    }
}

namespace {

// Drops the cached drawings of the buffered groups inside g, so that they
// draw their subviews again (a palette may have changed).
void discardSubviewBuffers(TGroup* g) {
    eachSubview(g, [](TView* p) {
        if (TGroup* sub = dynamic_cast<TGroup*>(p)) {
            discardSubviewBuffers(sub);
            sub->freeBuffer();
        }
    });
}

} // namespace

// Everything is drawn afresh, buffered subgroups included.
void TGroup::redraw() {
    discardSubviewBuffers(this);
    drawSubViews(first(), nullptr);
}

void TGroup::lock() {
    if (buffer || lockFlag) ++lockFlag;
}

void TGroup::unlock() {
    if (lockFlag && --lockFlag == 0) drawView();
}

void TGroup::resetCursor() {
    if (current) current->resetCursor();
}

void TGroup::changeBounds(const TRect& bounds) {
    const TPoint d = (bounds.b - bounds.a) - size;
    if (d.x == 0 && d.y == 0) {
        setBounds(bounds);
        drawView();
        return;
    }
    freeBuffer();
    setBounds(bounds);
    clip = getExtent();
    getBuffer();
    lock();
    eachSubview(this, [&](TView* p) {
        TRect r;
        p->calcBounds(r, d);
        p->changeBounds(r);
    });
    unlock();
}

// ---------------------------------------------------------------- events

namespace {

Boolean hasMouse(TView* p, void* event) {
    return p->containsMouse(*static_cast<TEvent*>(event));
}

} // namespace

void TGroup::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    auto deliver = [&](TView* p) {
        if (!p) return;
        if ((p->state & sfDisabled) && (event.what & (positionalEvents | focusedEvents))) return;
        if (phase == phPreProcess && !(p->options & ofPreProcess)) return;
        if (phase == phPostProcess && !(p->options & ofPostProcess)) return;
        if (event.what & p->eventMask) p->handleEvent(event);
    };
    if (event.what & focusedEvents) {
        phase = phPreProcess;
        eachSubview(this, deliver);
        phase = phFocused;
        deliver(current);
        phase = phPostProcess;
        eachSubview(this, deliver);
        phase = phFocused;
    } else {
        phase = phFocused;
        if (event.what & positionalEvents)
            deliver(firstThat(hasMouse, &event));
        else
            eachSubview(this, deliver);
    }
}

void TGroup::eventError(TEvent& event) {
    if (owner) owner->eventError(event);
}

ushort TGroup::execute() {
    // The view's first idle event comes after the short slice, as after any
    // event.
    TIdleTicks::afterSlice();
    do {
        endState = 0;
        do {
            TEvent e{};
            getEvent(e);
            handleEvent(e);
            if (e.what != evNothing) eventError(e);
        } while (endState == 0);
    } while (!valid(endState));
    return endState;
}

ushort TGroup::execView(TView* p) {
    if (!p) return cmCancel;
    const ushort saveOptions = p->options;
    TGroup* const saveOwner = p->owner;
    TView* const saveTopView = core::theTopView;
    TView* const saveCurrent = current;
    TCommandSet saveCommands;
    getCommands(saveCommands);

    core::theTopView = p;
    p->options &= ~ofSelectable;
    p->setState(sfModal, True);
    setCurrent(p, enterSelect);
    if (!saveOwner) insert(p);
    const ushort result = p->execute();
    if (!saveOwner) remove(p);
    setCurrent(saveCurrent, leaveSelect);
    p->setState(sfModal, False);
    p->options = saveOptions;
    core::theTopView = saveTopView;
    setCommands(saveCommands);
    return result;
}

void TGroup::endModal(ushort command) {
    if (state & sfModal)
        endState = command;
    else
        TView::endModal(command);
}
