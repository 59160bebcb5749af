// Clusters: TSItem lists, TCluster's layout, keys and mouse, TCheckBoxes and
// TRadioButtons, and their streams.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "tv/collections.h"
#include "tv/controls.h"

namespace {

// The first `cells` visible characters of a label with ~ marks, marks kept.
std::string clipLabel(const char* s, int cells) {
    std::string out;
    // Marks take no cell, so "~O~pen" cut to 2 cells gives "~O~p". With cells at 0 or below the
    // result is empty.
    for (int shown = 0; *s && shown < cells; ++s) {
        out += *s;
        if (*s != '~') ++shown;
    }
    return out;
}

// More labels than a dialog could hold; a larger count is damaged data.
const ushort maxClusterItems = 1024;

} // namespace

TSItem::TSItem(const char* aValue, TSItem* aNext) : value(newStr(aValue)), next(aNext) {}

// Only the text is released, not the rest of the list; whoever deletes an item must have saved
// next first.
TSItem::~TSItem() {
    delete[] value;
}

// ---------------------------------------------------------------- TCluster

const char* const TCluster::name = "TCluster";

// Takes over the list: the texts are copied into strings and every TSItem is deleted, so the
// caller must not use the list afterwards.
TCluster::TCluster(const TRect& bounds, TSItem* aStrings) : TView(bounds) {
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    int n = 0;
    for (TSItem* p = aStrings; p; p = p->next)
        ++n;
    // The list was counted first to give the collection its full size at once; an empty list still
    // gets room for one.
    strings = new TStringCollection(n > 0 ? n : 1, 1);
    while (aStrings) {
        TSItem* p = aStrings;
        // Kept in the given order: atInsert, not the sorted insert.
        strings->atInsert(strings->getCount(), newStr(p->value ? p->value : ""));
        aStrings = p->next;
        delete p;
    }
    // Column 2 is the middle of an icon such as " [ ] ", where the mark is drawn.
    setCursor(2, 0);
    showCursor();
}

TCluster::TCluster(StreamableInit) : TView(streamableInit) {}

TCluster::~TCluster() {
    delete strings;
}

TStreamable* TCluster::build() {
    return new TCluster(streamableInit);
}

// Answers 0 while there is no string collection, which lets the layout and drawing code run
// without a null check.
int TCluster::count() const {
    return strings ? strings->getCount() : 0;
}

const char* TCluster::label(int item) {
    if (item < 0 || item >= count()) return "";
    const char* s = static_cast<const char*>(strings->at(item));
    return s ? s : "";
}

ushort TCluster::dataSize() {
    return sizeof(ushort);
}

// Only the low 16 bits of value are exchanged, matching dataSize. memcpy is used because rec may
// be at an odd address inside a larger record.
void TCluster::getData(void* rec) {
    ushort word = static_cast<ushort>(value);
    std::memcpy(rec, &word, sizeof word);
    drawView();
}

void TCluster::setData(void* rec) {
    ushort word = 0;
    std::memcpy(&word, rec, sizeof word);
    value = word;
    drawView();
}

// Each item has its own help context, counted up from that of the cluster: with helpCtx 100 and
// sel 2 the answer is 102.
ushort TCluster::getHelpCtx() {
    if (helpCtx == hcNoContext) return hcNoContext;
    return static_cast<ushort>(helpCtx + sel);
}

TPalette& TCluster::getPalette() const {
    static TPalette palette(cpCluster, sizeof(cpCluster) - 1);
    return palette;
}

Boolean TCluster::mark(int) {
    return False;
}

// The result is an index into the marker string of drawMultiBox: 0 for the unmarked character, 1
// for the marked one.
uchar TCluster::multiMark(int item) {
    return mark(item) ? 1 : 0;
}

void TCluster::press(int) {}

void TCluster::movedTo(int) {}

void TCluster::setState(ushort aState, Boolean enable) {
    TView::setState(aState, enable);
    if (aState == sfSelected || aState == sfFocused) drawView();
}

// The mask has one bit for each of the first 32 items; an item beyond them counts as disabled.
Boolean TCluster::buttonState(int item) {
    if (item < 0 || item >= 32) return False;
    return toBoolean((enableMask & (1UL << item)) != 0);
}

// Besides changing the mask, this keeps ofSelectable in step with it: a cluster with no enabled
// item cannot be selected, and handleEvent then ignores its events. A mask of 0 changes no item
// and just brings the option up to date, as read needs.
void TCluster::setButtonState(unsigned long aMask, Boolean enable) {
    if (enable)
        enableMask |= aMask;
    else
        enableMask &= ~aMask;
    int n = count();
    if (n > 0 && n <= 32) {
        // Three items give 7. The case of 32 is separate because shifting a 32-bit long by 32 is
        // undefined.
        unsigned long all = n == 32 ? 0xFFFFFFFFUL : ((1UL << n) - 1);
        if (enableMask & all)
            options |= ofSelectable;
        else
            options &= ~ofSelectable;
    }
}

// ---------------------------------------------------------------- layout

int TCluster::row(int item) {
    // Items run down each column before the next one starts: with 3 rows, item 4 is in row 1 of
    // the second column.
    return size.y > 0 ? item % size.y : 0;
}

// The left edge of the column an item is in: each column is as wide as its
// longest label plus the icon and the gaps.
int TCluster::column(int item) {
    int rows = size.y > 0 ? size.y : 1;
    if (item < rows) return 0;
    // Starting at -6 cancels the gap added for the first column. With 2 rows and labels 4, 3 and 5
    // wide, item 2 is at 0 + 4 + 6 = 10.
    int width = 0, col = -6;
    for (int i = 0; i <= item; ++i) {
        if (i % rows == 0) {
            col += width + 6;
            width = 0;
        }
        // An item past the end is allowed: drawing asks for the column after the last to find
        // where the last one ends.
        if (i < count()) {
            int l = cstrlen(label(i));
            if (l > width) width = l;
        }
    }
    return col;
}

// Gives the item under a local point, or -1 outside the view and on the empty cells below the last
// item.
int TCluster::findSel(TPoint p) {
    TRect r = getExtent();
    if (!r.contains(p) || size.y <= 0) return -1;
    int i = 0;
    // Moves one column right for as long as the point is at or beyond the next column's left edge.
    while (i + size.y < count() && p.x >= column(i + size.y))
        i += size.y;
    int s = i + p.y;
    return s < count() ? s : -1;
}

void TCluster::drawBox(const char* icon, char marker) {
    char s[3] = {' ', marker, 0};
    drawMultiBox(icon, s);
}

// Builds each screen row in one buffer, going across the columns, and writes it once. The marker
// string is indexed by multiMark.
void TCluster::drawMultiBox(const char* icon, const char* marker) {
    TDrawBuffer b;
    ushort normal = getColor(0x0301), selected = getColor(0x0402), disabled = getColor(0x0505);
    int width = size.x < maxViewWidth ? size.x : maxViewWidth;
    int iconWidth = static_cast<int>(std::strlen(icon));
    int markers = static_cast<int>(std::strlen(marker));
    for (int y = 0; y < size.y; ++y) {
        b.moveChar(0, ' ', normal, width);
        // The last column's index: 3 items in 2 rows give 1, so columns 0 and 1 are visited.
        for (int j = 0; j <= (count() - 1) / (size.y > 0 ? size.y : 1); ++j) {
            int cur = j * size.y + y;
            if (cur >= count()) break;
            int col = column(cur);
            if (col >= width) break; // columns past the right edge are clipped
            // Disabled is tested first, so it wins even for the selected item.
            ushort color = !buttonState(cur)                          ? disabled
                           : (cur == sel && (state & sfFocused) != 0) ? selected
                                                                      : normal;
            // Filled up to the right edge; the next column, drawn later, paints over its own part.
            b.moveChar(col, ' ', color, width - col);
            std::string ic(icon, static_cast<size_t>(std::min(iconWidth, width - col)));
            b.moveStr(col, ic.c_str(), color);
            int m = multiMark(cur);
            // An index outside the marker string leaves the icon's own blank in place.
            if (col + 2 < width && m >= 0 && m < markers) b.putChar(col + 2, marker[m]);
            if (col + iconWidth < width)
                b.moveCStr(col + iconWidth, clipLabel(label(cur), width - col - iconWidth).c_str(),
                           color);
            if (showMarkers && (state & sfFocused) != 0 && cur == sel) {
                b.putChar(col, '\xAF');
                int right = column(cur + size.y) - 1;
                if (right > col && right < width) b.putChar(right, '\xAE');
            }
        }
        writeBuf(0, y, size.x, 1, b);
    }
    setCursor(column(sel) + 2, row(sel));
}

// ---------------------------------------------------------------- events

void TCluster::moveSel(int steps, int s) {
    // The key loops count the items they try and give up with steps at count + 1 when none is
    // enabled. The selection then stays where it was.
    if (steps <= count()) {
        sel = s;
        movedTo(sel);
        drawView();
    }
}

void TCluster::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (!(options & ofSelectable)) return;
    if (event.what == evMouseDown)
        handleMouse(event);
    else if (event.what == evKeyDown && count() > 0)
        handleKey(event);
}

void TCluster::handleMouse(TEvent& event) {
    TPoint mouse = makeLocal(event.mouse.where);
    int i = findSel(mouse);
    if (i != -1 && buttonState(i)) sel = i;
    drawView();
    do {
        mouse = makeLocal(event.mouse.where);
        if (findSel(mouse) == sel)
            showCursor();
        else
            hideCursor();
    } while (mouseEvent(event, evMouseMove));
    showCursor();
    mouse = makeLocal(event.mouse.where);
    // Pressed only when released on the item it was pressed on.
    if (findSel(mouse) == sel && buttonState(sel)) {
        press(sel);
        drawView();
    }
    clearEvent(event);
}

void TCluster::handleKey(TEvent& event) {
    const Boolean focused = toBoolean((state & sfFocused) != 0);
    const ushort arrow = ctrlToArrow(event.keyDown.keyCode);
    if (arrow == kbUp || arrow == kbDown || arrow == kbLeft || arrow == kbRight) {
        if (!focused) return;
        moveByArrow(arrow);
        clearEvent(event);
        return;
    }
    if (pressHotKey(event, focused)) return;
    if (event.keyDown.charScan.charCode == ' ' && focused) {
        if (buttonState(sel)) press(sel);
        drawView();
        clearEvent(event);
    }
}

int TCluster::arrowStep(int s, ushort arrow) {
    const int n = count();
    const int rows = size.y > 0 ? size.y : 1;
    switch (arrow) {
    case kbUp:
        return s > 0 ? s - 1 : n - 1;
    case kbDown:
        return s + 1 < n ? s + 1 : 0;
    case kbRight:
        s += rows;
        if (s >= n) {
            // Past the last column: the next row of the first column.
            s = (s + 1) % rows;
            if (s >= n) s = 0;
        }
        return s;
    default: // kbLeft
        if (s == 0) return n - 1;
        s -= rows;
        if (s < 0) {
            // Before the first column: the previous row of the last.
            s = ((n + rows - 1) / rows) * rows + s - 1;
            if (s >= n) s = n - 1;
        }
        return s;
    }
}

void TCluster::moveByArrow(ushort arrow) {
    const int n = count();
    int s = sel, steps = 0;
    do {
        ++steps;
        s = arrowStep(s, arrow);
    } while (!buttonState(s) && steps <= n);
    moveSel(steps, s);
}

Boolean TCluster::pressHotKey(TEvent& event, Boolean focused) {
    const Boolean postProcess = toBoolean(owner && owner->phase == phPostProcess);
    for (int i = 0; i < count(); ++i) {
        char c = ::hotKey(label(i));
        if (!c) continue;
        int upper = std::toupper(static_cast<uchar>(c));
        Boolean altHit = toBoolean(getAltCode(c) == event.keyDown.keyCode);
        Boolean letterHit = toBoolean((postProcess || focused) &&
                                      std::toupper(event.keyDown.charScan.charCode) == upper &&
                                      event.keyDown.charScan.charCode != 0);
        if (!altHit && !letterHit) continue;
        if (buttonState(i)) {
            if (focus()) {
                sel = i;
                movedTo(sel);
                press(sel);
                drawView();
            }
            clearEvent(event);
        }
        return True;
    }
    return False;
}

// ---------------------------------------------------------------- streams

void TCluster::write(opstream& os) {
    // The order is fixed by read: the view, value, sel, the mask, the count, then the labels.
    TView::write(os);
    os << static_cast<uint32_t>(value) << static_cast<short>(sel)
       << static_cast<uint32_t>(enableMask);
    ushort n = static_cast<ushort>(count());
    os << n;
    for (int i = 0; i < n; ++i)
        os.writeString(label(i));
}

void* TCluster::read(ipstream& is) {
    TView::read(is);
    short s = 0;
    uint32_t mask = 0;
    ushort n = 0;
    is >> value >> s >> mask >> n;
    // Setting the failure first keeps a damaged count from sizing the collection below or starting
    // the loop.
    if (n > maxClusterItems) is.setstate(pstream::failbit);
    enableMask = mask;
    delete strings;
    strings = new TStringCollection(n > 0 && is.good() ? n : 1, 1);
    for (ushort i = 0; i < n && is.good(); ++i) {
        char* text = is.readString();
        // write puts out "" for a missing label, so a null here means damaged data.
        if (!text) {
            is.setstate(pstream::failbit);
            break;
        }
        // The collection takes over the text without another copy, and atInsert keeps the stream's
        // order.
        strings->atInsert(strings->getCount(), text);
    }
    sel = (s >= 0 && s < count()) ? s : 0;
    setButtonState(0, True);
    return this;
}

// ---------------------------------------------------------------- TCheckBoxes

const char* const TCheckBoxes::name = "TCheckBoxes";

TStreamable* TCheckBoxes::build() {
    return new TCheckBoxes(streamableInit);
}

void TCheckBoxes::draw() {
    drawBox(" [ ] ", 'X');
}

// One bit per item, limited to the 16 that getData and setData carry; press flips the same bit.
Boolean TCheckBoxes::mark(int item) {
    return toBoolean(item >= 0 && item < 16 && (value & (1u << item)) != 0);
}

void TCheckBoxes::press(int item) {
    if (item >= 0 && item < 16) value ^= 1u << item;
}

// ---------------------------------------------------------------- TRadioButtons

const char* const TRadioButtons::name = "TRadioButtons";

TStreamable* TRadioButtons::build() {
    return new TRadioButtons(streamableInit);
}

void TRadioButtons::draw() {
    drawBox(" ( ) ", '\x07');
}

// Here value is the index of the chosen button, not a bit mask, so at most one is marked.
Boolean TRadioButtons::mark(int item) {
    return toBoolean(item >= 0 && static_cast<uint32_t>(item) == value);
}

void TRadioButtons::press(int item) {
    value = static_cast<ushort>(item);
}

// Moving the selection also chooses the button, so the arrow keys change value without a press.
void TRadioButtons::movedTo(int item) {
    value = static_cast<ushort>(item);
}

// The selection follows the chosen button. A value past the last button marks none and puts the
// selection on the first.
void TRadioButtons::setData(void* rec) {
    TCluster::setData(rec);
    sel = value < static_cast<uint32_t>(count()) ? static_cast<int>(value) : 0;
}

// ---------------------------------------------------------------- TMultiCheckBoxes

const char* const TMultiCheckBoxes::name = "TMultiCheckBoxes";

TMultiCheckBoxes::TMultiCheckBoxes(const TRect& bounds, TSItem* aStrings, uchar aSelRange,
                                   ushort aFlags, const char* aStates)
    : TCluster(bounds, aStrings), selRange(aSelRange), flags(aFlags),
      states(newStr(aStates ? aStates : "")) {}

TMultiCheckBoxes::~TMultiCheckBoxes() {
    delete[] states;
}

TStreamable* TMultiCheckBoxes::build() {
    return new TMultiCheckBoxes(streamableInit);
}

// The high byte of flags is the width of an item's field in value and the low byte the mask for
// it: 0x0203 means 2 bits, masked with 3. A width outside 1 to 8 is taken as 1.
int TMultiCheckBoxes::bitsPerItem() const {
    int bits = flags >> 8;
    return bits >= 1 && bits <= 8 ? bits : 1;
}

// The states an item can take: no more than selRange, than the characters
// there are to show them, or than its bits can hold.
int TMultiCheckBoxes::statesShown() const {
    int n = selRange;
    int chars = states ? static_cast<int>(std::strlen(states)) : 0;
    int room = (flags & 0xFF) + 1;
    // With selRange 3, four characters and a mask of 3, the result is min(3, 4, 4) = 3. It is at
    // least 1 because press divides by it.
    return std::max(1, std::min({n, chars, room}));
}

// All 32 bits of value are exchanged, since the items' fields may reach past the 16 bits a plain
// cluster uses.
ushort TMultiCheckBoxes::dataSize() {
    return sizeof(uint32_t);
}

void TMultiCheckBoxes::getData(void* rec) {
    std::memcpy(rec, &value, sizeof value);
    drawView();
}

void TMultiCheckBoxes::setData(void* rec) {
    std::memcpy(&value, rec, sizeof value);
    drawView();
}

void TMultiCheckBoxes::draw() {
    drawMultiBox(" [ ] ", states ? states : " ");
}

uchar TMultiCheckBoxes::multiMark(int item) {
    int bits = bitsPerItem();
    // Items whose field would not fit in 32 bits have no state: at 2 bits each, 16 items fit.
    if (item < 0 || (item + 1) * bits > 32) return 0;
    uchar state = static_cast<uchar>((value >> (item * bits)) & (flags & 0xFF));
    return state < statesShown() ? state : 0;
}

void TMultiCheckBoxes::press(int item) {
    int bits = bitsPerItem();
    if (item < 0 || (item + 1) * bits > 32) return;
    // With flags 0x0203 and 3 states, item 1 has mask 0xC. A value of 4 is state 1 and becomes 8,
    // state 2; the next press wraps it to 0.
    uint32_t mask = static_cast<uint32_t>(flags & 0xFF) << (item * bits);
    uint32_t next = static_cast<uint32_t>((multiMark(item) + 1) % statesShown());
    value = (value & ~mask) | ((next << (item * bits)) & mask);
}

void TMultiCheckBoxes::write(opstream& os) {
    TCluster::write(os);
    os << selRange << flags;
    os.writeString(states);
}

void* TMultiCheckBoxes::read(ipstream& is) {
    TCluster::read(is);
    is >> selRange >> flags;
    delete[] states;
    states = is.readString();
    // The stream is marked as failed, but states still gets a blank so that the object stays
    // usable for drawing.
    if (!states) {
        is.setstate(pstream::failbit);
        states = newStr(" ");
    }
    return this;
}

// Each registration ties a class name to its build function, which makes the empty object that
// read then fills.
TStreamableClass RCluster(TCluster::name, TCluster::build);
TStreamableClass RCheckBoxes(TCheckBoxes::name, TCheckBoxes::build);
TStreamableClass RRadioButtons(TRadioButtons::name, TRadioButtons::build);
TStreamableClass RMultiCheckBoxes(TMultiCheckBoxes::name, TMultiCheckBoxes::build);
