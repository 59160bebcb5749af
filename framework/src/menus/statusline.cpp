// The status line: its items and definitions, keys and clicks that issue
// commands, the hint, and the definitions in streams.
#include <cstring>
#include <string>

#include "tv/menus.h"

namespace {

// Width in screen columns as cstrlen counts it, so the tildes that mark a highlighted part take no
// room; a null text is 0 wide.
int labelWidth(const char* s) {
    return s ? cstrlen(s) : 0;
}

// More than any screen row can hold; larger counts are damaged data.
const ushort maxStatusDefs = 256;
const ushort maxStatusItems = 256;

// Walks the list itself because an item's destructor frees only its text. The successor is saved
// before the delete, since p can't be read afterwards.
void deleteItems(TStatusItem* p) {
    while (p) {
        TStatusItem* n = p->next;
        p->next = nullptr;
        delete p;
        p = n;
    }
}

// Each definition's destructor frees its items, so this releases the whole tree.
void deleteDefs(TStatusDef* d) {
    while (d) {
        TStatusDef* n = d->next;
        d->next = nullptr;
        delete d;
        d = n;
    }
}

} // namespace

TStatusItem::TStatusItem(const char* aText, ushort key, ushort cmd, TStatusItem* aNext)
    : next(aNext), text(newStr(aText)), keyCode(key), command(cmd) {}

TStatusItem::~TStatusItem() {
    delete[] text;
}

// Takes over someItems, which the destructor deletes, but not aNext: the chain of definitions is
// freed by deleteDefs.
TStatusDef::TStatusDef(ushort aMin, ushort aMax, TStatusItem* someItems, TStatusDef* aNext)
    : next(aNext), min(aMin), max(aMax), items(someItems) {}

TStatusDef::~TStatusDef() {
    deleteItems(items);
}

// Appends to the last definition of the chain, not to s1 itself, so in def + item + def + item
// each item lands in the definition just before it. Returning s1 keeps the head in hand. The
// address of s2 is stored and later deleted, so s2 must come from new.
TStatusDef& operator+(TStatusDef& s1, TStatusItem& s2) {
    TStatusDef* d = &s1;
    while (d->next)
        d = d->next;
    if (!d->items) {
        d->items = &s2;
    } else {
        TStatusItem* p = d->items;
        while (p->next)
            p = p->next;
        p->next = &s2;
    }
    return s1;
}

// s2 may head a chain of its own; it is linked on whole.
TStatusDef& operator+(TStatusDef& s1, TStatusDef& s2) {
    TStatusDef* d = &s1;
    while (d->next)
        d = d->next;
    d->next = &s2;
    return s1;
}

// ---------------------------------------------------------------- TStatusLine

const char* const TStatusLine::name = "TStatusLine";

// The line takes over aDefs and deletes the chain in the end. ofPreProcess lets it see keys before
// the focused view does. findItems needs defs already set.
TStatusLine::TStatusLine(const TRect& bounds, TStatusDef& aDefs) : TView(bounds), defs(&aDefs) {
    options |= ofPreProcess;
    eventMask |= evBroadcast;
    growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    findItems();
}

TStatusLine::TStatusLine(StreamableInit) : TView(streamableInit) {}

TStatusLine::~TStatusLine() {
    disposeItems();
}

TStreamable* TStatusLine::build() {
    return new TStatusLine(streamableInit);
}

// items points into a definition's list, so it has to be cleared together with defs.
void TStatusLine::disposeItems() {
    deleteDefs(defs);
    defs = nullptr;
    items = nullptr;
}

TPalette& TStatusLine::getPalette() const {
    static TPalette palette(cpStatusLine, sizeof(cpStatusLine) - 1);
    return palette;
}

const char* TStatusLine::hint(ushort) {
    return "";
}

// The first range that holds helpCtx wins, both ends included, so a narrow range must precede a
// wide one. With 0-10 before 0-65535, context 5 takes the first and 50 the second. Without a match
// no items are shown.
void TStatusLine::findItems() {
    TStatusDef* d = defs;
    while (d && (helpCtx < d->min || helpCtx > d->max))
        d = d->next;
    items = d ? d->items : nullptr;
}

void TStatusLine::update() {
    TView* p = TopView();
    ushort h = p ? p->getHelpCtx() : hcNoContext;
    if (h != helpCtx) {
        helpCtx = h;
        findItems();
        drawView();
    }
}

void TStatusLine::draw() {
    drawSelect(nullptr);
}

void TStatusLine::drawSelect(TStatusItem* selected) {
    TDrawBuffer b;
    ushort normal = getColor(0x0301);
    int width = size.x < maxViewWidth ? size.x : maxViewWidth;
    b.moveChar(0, ' ', normal, width);
    int x = 0;
    for (TStatusItem* p = items; p; p = p->next) {
        if (!p->text) continue;
        int l = labelWidth(p->text);
        // An item takes its label plus a blank on each side. At x = 70 in a width of 80, a label
        // of 8 just fits (80) and one of 9 ends the loop (81).
        if (x + l + 2 > width) break; // what does not fit is not shown
        Boolean on = commandEnabled(p->command);
        ushort color = getColor(p == selected ? (on ? 0x0604 : 0x0505) : (on ? 0x0301 : 0x0202));
        b.moveChar(x, ' ', color, 1);
        b.moveCStr(x + 1, p->text, color);
        b.moveChar(x + l + 1, ' ', color, 1);
        x += l + 2;
    }
    const char* h = hint(helpCtx);
    // Needs room for the bar, the blank after it and at least one character of the hint.
    if (h && *h && x + 2 < width) {
        b.moveStr(x, "\xB3 ", normal);
        x += 2;
        std::string shown(h, strnlen(h, static_cast<size_t>(width - x)));
        b.moveStr(x, shown.c_str(), normal);
    }
    writeLine(0, 0, size.x, 1, b);
}

// Repeats the layout of drawSelect, so the two must change together. Labels of 8 and 4 columns
// answer to columns 0-9 and 10-15.
TStatusItem* TStatusLine::itemMouseIsIn(TPoint mouse) {
    if (mouse.y != 0) return nullptr;
    int x = 0;
    for (TStatusItem* p = items; p; p = p->next) {
        if (!p->text) continue;
        int next = x + labelWidth(p->text) + 2;
        if (mouse.x >= x && mouse.x < next) return p;
        x = next;
    }
    return nullptr;
}

void TStatusLine::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    switch (event.what) {
    case evMouseDown: {
        // The item under the mouse is highlighted while the button is held;
        // releasing it there issues its command.
        TStatusItem* t = nullptr;
        do {
            t = mouseInView(event.mouse.where) ? itemMouseIsIn(makeLocal(event.mouse.where))
                                               : nullptr;
            drawSelect(t);
        } while (mouseEvent(event, evMouseMove));
        // The loop ended on a later event than the one last tracked, so the item is looked up
        // again at the final position.
        t = mouseInView(event.mouse.where) ? itemMouseIsIn(makeLocal(event.mouse.where)) : nullptr;
        clearEvent(event);
        drawView();
        if (t && commandEnabled(t->command)) {
            TEvent posted = commandEvent(t->command);
            putEvent(posted);
        }
        break;
    }
    case evKeyDown:
        for (TStatusItem* p = items; p; p = p->next)
            if (p->keyCode != kbNoKey && event.keyDown.keyCode == p->keyCode &&
                commandEnabled(p->command)) {
                // The key event becomes the command in place and is not cleared, so it travels on
                // as that command. A key whose command is disabled stays a key event.
                event = commandEvent(p->command);
                return;
            }
        break;
    case evBroadcast:
        if (event.message.command == cmCommandSetChanged) drawView();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- streams
//
// The definitions: their count, then each one's range and its items.

void TStatusLine::write(opstream& os) {
    TView::write(os);
    ushort n = 0;
    for (TStatusDef* d = defs; d; d = d->next)
        ++n;
    os << n;
    for (TStatusDef* d = defs; d; d = d->next) {
        ushort count = 0;
        for (TStatusItem* p = d->items; p; p = p->next)
            ++count;
        // read() takes these fields in the same order; the count must come before the items.
        os << d->min << d->max << count;
        for (TStatusItem* p = d->items; p; p = p->next) {
            os.writeString(p->text);
            os << p->keyCode << p->command;
        }
    }
}

void* TStatusLine::read(ipstream& is) {
    TView::read(is);
    disposeItems();
    ushort n = 0;
    is >> n;
    // Setting failbit keeps the loop from starting and sends the read to the cleanup at the end.
    if (n > maxStatusDefs) is.setstate(pstream::failbit);
    // tail is the address of the link to fill next, which keeps the stored order without a special
    // case for the first definition. Each definition is linked before its items are read, so
    // disposeItems can reach everything after a failure.
    TStatusDef** tail = &defs;
    for (ushort i = 0; i < n && is.good(); ++i) {
        ushort lo = 0, hi = 0, count = 0;
        is >> lo >> hi >> count;
        if (count > maxStatusItems) is.setstate(pstream::failbit);
        if (!is.good()) break;
        TStatusDef* d = new TStatusDef(lo, hi);
        *tail = d;
        tail = &d->next;
        TStatusItem** itemTail = &d->items;
        for (ushort k = 0; k < count && is.good(); ++k) {
            char* text = is.readString();
            ushort key = 0, command = 0;
            is >> key >> command;
            // Built without a text because the string just read is handed over as it is; the
            // item's destructor frees it.
            TStatusItem* p = new TStatusItem(nullptr, key, command);
            p->text = text;
            *itemTail = p;
            itemTail = &p->next;
        }
    }
    // All or nothing: a failed stream leaves no definitions, and findItems then sets items to
    // null.
    if (!is.good()) disposeItems();
    findItems();
    return this;
}

TStreamableClass RStatusLine(TStatusLine::name, TStatusLine::build);
