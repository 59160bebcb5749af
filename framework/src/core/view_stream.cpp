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

// Views built while the outermost group of a read is being read. A group
// takes as subviews only views built in that same read: a link to an object
// finished earlier (one the caller already owns) would steal it.
std::vector<const TView*>& viewsOfThisRead() {
    static std::vector<const TView*> views;
    return views;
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
    if (!groupsBeingRead().empty()) viewsOfThisRead().push_back(this);
    owner = nullptr;
    next = nullptr;
    // No view is larger than a draw buffer is wide: a damaged size would
    // make every draw (and a buffered group's buffer) as large as it says.
    if (size.x < 0 || size.y < 0 || size.x > maxViewWidth || size.y > maxViewWidth)
        is.setstate(pstream::failbit);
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
    auto& built = viewsOfThisRead();
    if (reading.empty()) built.clear();
    reading.push_back(this);
    ushort count = 0;
    is >> count;
    for (ushort i = 0; i < count && is.good(); ++i) {
        Boolean created = False;
        TStreamable* o = is.readObject(created);
        TView* p = dynamic_cast<TView*>(o);
        if (!p) {
            if (o && created) is.discard(o);
            is.setstate(pstream::failbit); // not a view, or an empty slot
            break;
        }
        // A view already owned, a group still being read, or an object from
        // an earlier read cannot become a subview here: the stream is corrupt.
        // (Any view still being read, not only a group: adopting it would
        // release it under its own reader when this group fails.)
        const bool beingRead =
            std::find(reading.begin(), reading.end(), p) != reading.end() || is.isReading(p);
        const bool fromThisRead =
            created || std::find(built.begin(), built.end(), p) != built.end();
        if (p->owner || beingRead || !fromThisRead) {
            is.setstate(pstream::failbit);
            break;
        }
        insertView(p, nullptr); // appended at the back: the written order is kept
    }
    reading.pop_back();
    if (reading.empty()) built.clear();

    ushort index = 0;
    is >> index;
    if (is.good() && index > count) is.setstate(pstream::failbit);
    if (is.good() && index > 0) current = at(short(index));
    return this;
}

TStreamable* TView::streamContainer() const {
    return owner;
}

void TView::leaveContainer() {
    if (owner) owner->remove(this);
}
