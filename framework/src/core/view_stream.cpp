// Streaming of TView and TGroup.
//
// A view writes its geometry, modes and state; its owner and its place in
// the owner's list are not written: the group that reads it inserts it. A
// group writes its subviews front-most first, then which one is current.
#include <algorithm>
#include <vector>

#include "tv/core.h"

const char* const TView::name = "TView";
const char* const TGroup::name = "TGroup";

TStreamableClass RView(TView::name, TView::build);
TStreamableClass RGroup(TGroup::name, TGroup::build);

namespace {

// State that only means something inside a running program; an object read
// from a stream gets it again when it is inserted.
const ushort transientState = sfActive | sfFocused | sfDragging | sfModal | sfExposed;

// Groups whose read() is running: none of them may become a subview of
// another while it is read (a corrupt stream could link a group into itself).
std::vector<const TGroup*>& groupsBeingRead() {
    static std::vector<const TGroup*> groups;
    return groups;
}

void writePoint(opstream& os, const TPoint& p) {
    os << short(p.x) << short(p.y);
}

void readPoint(ipstream& is, TPoint& p) {
    short x = 0, y = 0;
    is >> x >> y;
    p = {x, y};
}

} // namespace

TStreamable* TView::build() {
    return new TView(streamableInit);
}

TStreamable* TGroup::build() {
    return new TGroup(streamableInit);
}

void TView::write(opstream& os) {
    writePoint(os, origin);
    writePoint(os, size);
    writePoint(os, cursor);
    os << growMode << dragMode << helpCtx << state << options << eventMask;
}

void* TView::read(ipstream& is) {
    readPoint(is, origin);
    readPoint(is, size);
    readPoint(is, cursor);
    is >> growMode >> dragMode >> helpCtx >> state >> options >> eventMask;
    state &= ~transientState;
    owner = nullptr;
    next = nullptr;
    if (size.x < 0 || size.y < 0) is.setstate(pstream::failbit);
    return this;
}

void TGroup::write(opstream& os) {
    TView::write(os);
    ushort count = 0;
    for (TView* p = first(); p; p = (p == last) ? nullptr : p->next)
        ++count;
    os << count;
    for (TView* p = first(); p; p = (p == last) ? nullptr : p->next)
        os << p;
    os << ushort(indexOf(current));
}

void* TGroup::read(ipstream& is) {
    TView::read(is);
    last = nullptr;
    current = nullptr;
    buffer = nullptr;
    ownBuffer = false;
    lockFlag = 0;
    phase = phFocused;
    endState = 0;
    clip = getExtent();

    auto& reading = groupsBeingRead();
    reading.push_back(this);
    ushort count = 0;
    is >> count;
    for (ushort i = 0; i < count && is.good(); ++i) {
        TView* p = nullptr;
        is >> p;
        if (!p) {
            if (is.good()) is.setstate(pstream::failbit); // groups write no empty slots
            break;
        }
        // A view already owned, or a group still being read, cannot be
        // inserted here: the stream is corrupt.
        const bool beingRead = std::find(reading.begin(), reading.end(), p) != reading.end();
        if (p->owner || beingRead) {
            is.setstate(pstream::failbit);
            break;
        }
        insertView(p, nullptr); // appended at the back: the written order is kept
    }
    reading.pop_back();

    ushort index = 0;
    is >> index;
    if (is.good() && index > count) is.setstate(pstream::failbit);
    if (is.good() && index > 0) current = at(short(index));
    return this;
}
