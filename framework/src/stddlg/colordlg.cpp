// The colour dialog and its parts: groups and items of palette entries, the
// colour grids, the monochrome choice, the sample text and the two lists.
#include <cstring>

#include "tv/app.h"
#include "tv/colorsel.h"
#include "tv/streams.h"

namespace {

// The framework's block and marker characters (code page 437).
const char blockChar = '\xDB';
const char markerChar = '\x08';

// The monochrome attributes offered, in the order of the mono selector's items.
const uchar monoColors[] = {0x07, 0x0F, 0x01, 0x70, 0x09};

// Up to which depth a hostile stream may nest groups and items.
const int maxGroupsRead = 256;

} // namespace

// ---------------------------------------------------------------- groups and items

TColorItem::TColorItem(const char* nm, uchar idx, TColorItem* nxt)
    : name(newStr(nm)), index(idx), next(nxt) {}

// The destructor frees this item's own name and leaves the rest of the chain alone; freeGroups
// walks the links.
TColorItem::~TColorItem() {
    delete[] name;
}

TColorGroup::TColorGroup(const char* nm, TColorItem* itm, TColorGroup* nxt)
    : name(newStr(nm)), index(0), items(itm), next(nxt) {}

TColorGroup::~TColorGroup() {
    delete[] name;
}

// Appends i2 to the tail of i1's chain and returns i1, so a + b + c builds one list in reading
// order. The objects are linked by address, not copied, and freeGroups later calls delete on them,
// so they must be created with new.
TColorItem& operator+(TColorItem& i1, TColorItem& i2) {
    TColorItem* cur = &i1;
    while (cur->next)
        cur = cur->next;
    cur->next = &i2;
    return i1;
}

// Adds the item to the last group of the chain, not to g itself. In g1 + i1 + i2 + g2 + i3 the
// operators run left to right, so i1 and i2 go to g1, and i3 goes to g2 because g2 is the tail by
// then.
TColorGroup& operator+(TColorGroup& g, TColorItem& i) {
    TColorGroup* grp = &g;
    while (grp->next)
        grp = grp->next;
    if (!grp->items) {
        grp->items = &i;
    } else {
        TColorItem* cur = grp->items;
        while (cur->next)
            cur = cur->next;
        cur->next = &i;
    }
    return g;
}

TColorGroup& operator+(TColorGroup& g1, TColorGroup& g2) {
    TColorGroup* cur = &g1;
    while (cur->next)
        cur = cur->next;
    cur->next = &g2;
    return g1;
}

// Deletes a whole chain of groups with their items. The destructors release just the names, so the
// links are followed here, and next is read before the delete that would invalidate it.
static void freeGroups(TColorGroup* g) {
    while (g) {
        TColorItem* i = g->items;
        while (i) {
            TColorItem* nextItem = i->next;
            delete i;
            i = nextItem;
        }
        TColorGroup* nextGroup = g->next;
        delete g;
        g = nextGroup;
    }
}

// ---------------------------------------------------------------- TColorSelector

TColorSelector::TColorSelector(const TRect& bounds, ColorSel aSelType)
    : TView(bounds), selType(aSelType) {
    // The broadcast mask is what lets cmColorSet reach this view; without it the grid would not
    // follow the entry being edited.
    options |= ofSelectable | ofFirstClick | ofFramed;
    eventMask |= evBroadcast;
}

TColorSelector::TColorSelector(StreamableInit) : TView(streamableInit) {}

// Draws the colours as a grid of four per row, three columns each, numbered row by row: colour 6
// sits in row 1 at columns 6 to 8. Rows past the fourth, and places at or beyond colorCount(),
// stay blank.
void TColorSelector::draw() {
    // Raw attributes: each block shows its own colour whatever the palette.
    TDrawBuffer b;
    const int count = colorCount();
    for (int row = 0; row < size.y; ++row) {
        b.moveChar(0, ' ', 0x70, size.x);
        if (row < 4) {
            for (int col = 0; col < 4; ++col) {
                const int c = row * 4 + col;
                if (c >= count) break;
                b.moveChar(col * 3, blockChar, uchar(c), 3);
                if (c == color) {
                    b.putChar(col * 3 + 1, uchar(markerChar));
                    // Black is drawn with attribute 0x00, which would make the marker black on
                    // black, so its middle column switches to 0x70.
                    if (c == 0) b.putAttribute(col * 3 + 1, 0x70);
                }
            }
        }
        writeLine(0, row, size.x, 1, b);
    }
}

// Announces the choice to the sibling views. The number travels inside the pointer value itself,
// not as an address, and TColorDisplay reads it back as infoByte.
void TColorSelector::colorChanged() {
    const ushort command =
        selType == csForeground ? cmColorForegroundChanged : cmColorBackgroundChanged;
    message(owner, evBroadcast, command, reinterpret_cast<void*>(uintptr_t(color)));
}

void TColorSelector::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    const int count = colorCount();
    // Rounded up to whole rows: 16 colours give 4 rows, 8 give 2.
    const int rows = (count + 3) / 4;
    switch (event.what) {
    case evMouseDown: {
        // Kept so that dragging out of the view puts the starting colour back; dragging in again
        // resumes the choice. The broadcast waits until the drag ends, so the sample text changes
        // once rather than at each movement.
        const uchar oldColor = color;
        do {
            if (mouseInView(event.mouse.where)) {
                TPoint p = makeLocal(event.mouse.where);
                const int c = p.y * 4 + p.x / 3;
                // Three columns make one colour: column 7 in row 1 gives 1 * 4 + 7 / 3 = 6. The
                // test for 12 keeps a click right of the grid from counting as a colour of the
                // next row.
                if (p.x < 12 && p.y < rows && c < count) color = uchar(c);
            } else {
                color = oldColor;
            }
            drawView();
        } while (mouseEvent(event, evMouseMove));
        colorChanged();
        clearEvent(event);
        break;
    }
    case evKeyDown: {
        int c = color;
        switch (ctrlToArrow(event.keyDown.keyCode)) {
        case kbLeft:
            c = c > 0 ? c - 1 : count - 1;
            break;
        case kbRight:
            c = c < count - 1 ? c + 1 : 0;
            break;
        case kbUp:
            // From the top row, Up goes to the bottom of the column to the left: with 16 colours,
            // 1 becomes 1 + 16 - 5 = 12. Colour 0 has no column to its left and wraps to the last
            // colour, 15.
            c = c > 3 ? c - 4 : (c == 0 ? count - 1 : c + count - 5);
            break;
        case kbDown:
            // The mirror of Up: from the bottom row, Down goes to the top of the next column. With
            // 16 colours, 12 becomes 12 - 16 + 5 = 1, and the last colour, 15, wraps to 0.
            c = c < count - 4 ? c + 4 : (c == count - 1 ? 0 : c - count + 5);
            break;
        default:
            // Other keys leave without clearEvent, so they stay available to other views.
            return;
        }
        // The current colour can lie outside the grid, since read takes it from the stream
        // unchecked; a step from there lands on 0.
        if (c < 0 || c >= count) c = 0;
        color = uchar(c);
        colorChanged();
        drawView();
        clearEvent(event);
        break;
    }
    // Takes this grid's half of the attribute: for 0x1F the background grid shows 1 and the
    // foreground grid 15. Bit 7 is masked off for the background. The new colour is not broadcast
    // back, which would write it into the palette entry again.
    case evBroadcast:
        if (event.message.command == cmColorSet) {
            const uchar attr = event.message.infoByte;
            color = selType == csBackground ? uchar((attr >> 4) & 0x07) : uchar(attr & 0x0F);
            drawView();
        }
        break;
    }
}

void TColorSelector::write(opstream& os) {
    TView::write(os);
    os << color << short(selType);
}

void* TColorSelector::read(ipstream& is) {
    TView::read(is);
    short sel = 0;
    is >> color >> sel;
    // A stored value other than csBackground is read as the foreground kind, so selType always
    // holds one of the two.
    selType = sel == csBackground ? csBackground : csForeground;
    return this;
}

// ---------------------------------------------------------------- TMonoSelector

TMonoSelector::TMonoSelector(const TRect& bounds)
    : TCluster(bounds,
               new TSItem("Normal",
                          new TSItem("Highlight",
                                     new TSItem("Underline", new TSItem("Inverse", nullptr))))) {
    eventMask |= evBroadcast;
}

TMonoSelector::TMonoSelector(StreamableInit) : TCluster(streamableInit) {}

void TMonoSelector::draw() {
    drawBox(" ( ) ", '\x07');
}

// Only the attribute is stored here; which item appears marked follows from mark() at the redraw.
void TMonoSelector::handleEvent(TEvent& event) {
    TCluster::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmColorSet) {
        color = event.message.infoByte;
        drawView();
    }
}

// The mark depends on the attribute, not on the cluster's own value. An attribute that is not
// among the four items, such as 0x1F, leaves them all unmarked.
Boolean TMonoSelector::mark(int item) {
    return toBoolean(item >= 0 && item < 4 && monoColors[item] == color);
}

// Sends the attribute as two halves, because TColorDisplay changes one nibble per message. For
// Inverse, 0x70, the foreground message carries 0 and the background message 7, and together they
// rebuild the byte.
void TMonoSelector::newColor() {
    message(owner, evBroadcast, cmColorForegroundChanged,
            reinterpret_cast<void*>(uintptr_t(color & 0x0F)));
    message(owner, evBroadcast, cmColorBackgroundChanged,
            reinterpret_cast<void*>(uintptr_t((color >> 4) & 0x0F)));
}

void TMonoSelector::press(int item) {
    if (item < 0 || item >= 4) return;
    TCluster::press(item);
    color = monoColors[item];
    newColor();
}

// Moving through the items with the arrows applies the attribute at once, just as pressing one
// does.
void TMonoSelector::movedTo(int item) {
    if (item < 0 || item >= 4) return;
    TCluster::movedTo(item);
    color = monoColors[item];
    newColor();
}

void TMonoSelector::write(opstream& os) {
    TCluster::write(os);
    os << color;
}

void* TMonoSelector::read(ipstream& is) {
    TCluster::read(is);
    is >> color;
    return this;
}

// ---------------------------------------------------------------- TColorDisplay

TColorDisplay::TColorDisplay(const TRect& bounds, const char* aText)
    : TView(bounds), text(newStr(aText ? aText : "")) {
    eventMask |= evBroadcast;
}

TColorDisplay::TColorDisplay(StreamableInit) : TView(streamableInit) {}

TColorDisplay::~TColorDisplay() {
    delete[] text;
}

// Shows the sample in the attribute being edited, with the text repeated across the width: "Text "
// fills 14 columns as "Text Text Text". Without an entry, or with attribute 0, which would be
// black on black, errorAttr is used instead.
void TColorDisplay::draw() {
    uchar c = color ? *color : errorAttr;
    if (c == 0) c = errorAttr;
    const int len = text ? int(std::strlen(text)) : 0;
    TDrawBuffer b;
    for (int x = 0; x < size.x; ++x)
        b.putChar(x, len ? uchar(text[x % len]) : ' ');
    b.putAttribute(0, c);
    for (int x = 0; x < size.x; ++x)
        b.putAttribute(x, c);
    writeLine(0, 0, size.x, size.y, b);
}

// Writes the chosen colour straight through the pointer into the palette entry. In TColorDialog
// that is the dialog's own copy, so getData later returns the edits without a further step. Each
// command replaces one nibble: background 4 turns 0x1F into 0x4F.
void TColorDisplay::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what != evBroadcast || !color) return;
    const uchar v = event.message.infoByte;
    switch (event.message.command) {
    case cmColorBackgroundChanged:
        *color = uchar((*color & 0x0F) | ((v << 4) & 0xF0));
        drawView();
        break;
    case cmColorForegroundChanged:
        *color = uchar((*color & 0xF0) | (v & 0x0F));
        drawView();
        break;
    }
}

// Points the sample at another palette byte, which stays owned by the caller and must outlive its
// use here. The cmColorSet broadcast makes the selectors show the new entry's colours; null
// detaches the sample.
void TColorDisplay::setColor(uchar* aColor) {
    color = aColor;
    if (color) message(owner, evBroadcast, cmColorSet, reinterpret_cast<void*>(uintptr_t(*color)));
    drawView();
}

void TColorDisplay::write(opstream& os) {
    TView::write(os);
    os.writeString(text);
}

void* TColorDisplay::read(ipstream& is) {
    TView::read(is);
    delete[] text;
    text = is.readString();
    if (!text) text = newStr("");
    // The palette byte is not part of the stream, so the sample stays detached until setColor is
    // called.
    color = nullptr;
    return this;
}

// ---------------------------------------------------------------- TColorGroupList

TColorGroupList::TColorGroupList(const TRect& bounds, TScrollBar* aScrollBar, TColorGroup* aGroups)
    : TListViewer(bounds, 1, nullptr, aScrollBar), groups(aGroups) {
    setRange(getNumGroups());
}

TColorGroupList::TColorGroupList(StreamableInit) : TListViewer(streamableInit) {}

// The list owns the groups it was given, and their items with them. TColorItemList merely borrows
// a group's items and must not free them.
TColorGroupList::~TColorGroupList() {
    freeGroups(groups);
}

// The broadcast hands the focused group to TColorItemList, which then shows that group's items,
// and lets TColorDialog note the group number.
void TColorGroupList::focusItem(short item) {
    TListViewer::focusItem(item);
    TColorGroup* g = getGroup(uchar(focused));
    if (g) message(owner, evBroadcast, cmNewColorItem, g);
}

// The buffer needs maxLen + 1 bytes: strncpy adds no terminator to a name of maxLen characters or
// more, so one is written at dest[maxLen].
void TColorGroupList::getText(char* dest, short item, short maxLen) {
    TColorGroup* g = getGroup(uchar(item));
    dest[0] = '\0';
    if (g && g->name && maxLen > 0) {
        std::strncpy(dest, g->name, size_t(maxLen));
        dest[maxLen] = '\0';
    }
}

void TColorGroupList::handleEvent(TEvent& event) {
    TListViewer::handleEvent(event);
    // TColorItemList reports the focused item's position here, and it is kept in the current
    // group, so coming back to the group returns to the same item.
    if (event.what == evBroadcast && event.message.command == cmSaveColorIndex)
        setGroupIndex(uchar(focused), event.message.infoByte);
}

void TColorGroupList::setGroupIndex(uchar groupNum, uchar itemNum) {
    if (TColorGroup* g = getGroup(groupNum)) g->index = itemNum;
}

// Counts from 0 and returns null past the end of the chain; the callers test for that.
TColorGroup* TColorGroupList::getGroup(uchar groupNum) {
    TColorGroup* g = groups;
    while (g && groupNum--)
        g = g->next;
    return g;
}

uchar TColorGroupList::getGroupIndex(uchar groupNum) {
    TColorGroup* g = getGroup(groupNum);
    return g ? g->index : 0;
}

// Stops at 255, the largest count a uchar holds; a longer chain would otherwise wrap round to a
// small number.
uchar TColorGroupList::getNumGroups() {
    int n = 0;
    for (TColorGroup* g = groups; g && n < 255; g = g->next)
        ++n;
    return uchar(n);
}

// Writes the group count, then for each group its name, remembered index, item count and items.
// read expects exactly this order.
void TColorGroupList::write(opstream& os) {
    TListViewer::write(os);
    os << short(getNumGroups());
    int groupsLeft = getNumGroups();
    for (TColorGroup* g = groups; g && groupsLeft-- > 0; g = g->next) {
        // First the number of items, capped at 255 because read rejects more, then the countdown
        // that keeps the loop below to the number announced.
        int items = 0;
        for (TColorItem* i = g->items; i && items < 255; i = i->next)
            ++items;
        os.writeString(g->name);
        os << g->index << short(items);
        for (TColorItem* i = g->items; i && items-- > 0; i = i->next) {
            os.writeString(i->name);
            os << i->index;
        }
    }
}

void* TColorGroupList::read(ipstream& is) {
    TListViewer::read(is);
    short numGroups = 0;
    is >> numGroups;
    if (numGroups < 0 || numGroups > maxGroupsRead) {
        is.setstate(pstream::failbit);
        numGroups = 0;
    }
    // Points at the link to fill next, first the list head and then the last group's next, so the
    // groups keep their stored order without a special case for the first.
    TColorGroup** nextGroup = &groups;
    for (int g = 0; g < numGroups && is.good(); ++g) {
        char* groupName = is.readString();
        uchar index = 0;
        short numItems = 0;
        is >> index >> numItems;
        TColorGroup* group = new TColorGroup(groupName ? groupName : "");
        delete[] groupName;
        group->index = index;
        *nextGroup = group;
        nextGroup = &group->next;
        // The group is already linked at this point, so when a bad count stops the reading, the
        // destructor still frees what was built.
        if (numItems < 0 || numItems > 255) {
            is.setstate(pstream::failbit);
            break;
        }
        TColorItem** nextItem = &group->items;
        for (int i = 0; i < numItems && is.good(); ++i) {
            char* itemName = is.readString();
            uchar itemIndex = 0;
            is >> itemIndex;
            *nextItem = new TColorItem(itemName ? itemName : "", itemIndex);
            delete[] itemName;
            nextItem = &(*nextItem)->next;
        }
    }
    return this;
}

// ---------------------------------------------------------------- TColorItemList

TColorItemList::TColorItemList(const TRect& bounds, TScrollBar* aScrollBar, TColorItem* aItems)
    : TListViewer(bounds, 1, nullptr, aScrollBar), items(aItems) {
    eventMask |= evBroadcast;
    short n = 0;
    for (TColorItem* i = items; i; i = i->next)
        ++n;
    setRange(n);
}

TColorItemList::TColorItemList(StreamableInit) : TListViewer(streamableInit) {}

// Sends two messages. The first carries the item's position in the list, which the group list
// remembers; the second carries the palette index that the item stands for, which makes the dialog
// point the sample at that entry. An empty list sends just the first.
void TColorItemList::focusItem(short item) {
    TListViewer::focusItem(item);
    message(owner, evBroadcast, cmSaveColorIndex, reinterpret_cast<void*>(uintptr_t(focused)));
    TColorItem* cur = items;
    for (short n = focused; cur && n > 0; --n)
        cur = cur->next;
    if (cur)
        message(owner, evBroadcast, cmNewColorIndex,
                reinterpret_cast<void*>(uintptr_t(cur->index)));
}

void TColorItemList::getText(char* dest, short item, short maxLen) {
    TColorItem* cur = items;
    while (cur && item-- > 0)
        cur = cur->next;
    dest[0] = '\0';
    if (cur && cur->name && maxLen > 0) {
        std::strncpy(dest, cur->name, size_t(maxLen));
        dest[maxLen] = '\0';
    }
}

void TColorItemList::handleEvent(TEvent& event) {
    TListViewer::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmNewColorItem) {
        TColorGroup* g = static_cast<TColorGroup*>(event.message.infoPtr);
        // The items must be switched and the range set before focusItem, which walks the new list
        // to find the palette index to broadcast. The group's index brings back the item last
        // focused there.
        items = g ? g->items : nullptr;
        short n = 0;
        for (TColorItem* i = items; i; i = i->next)
            ++n;
        setRange(n);
        focusItem(g ? g->index : 0);
        drawView();
    }
}

// ---------------------------------------------------------------- TColorDialog

TColorIndex* TColorDialog::colorIndexes = nullptr;

// The group list takes ownership of aGroups; the item list starts on the first group's items
// without owning them. The palette is loaded last, because setData sends broadcasts that need the
// views in place.
TColorDialog::TColorDialog(TPalette* aPalette, TColorGroup* aGroups)
    : TWindowInit(&TColorDialog::initFrame), TDialog(TRect(0, 0, 61, 18), "Colors") {
    options |= ofCentered;

    // The layout, in the order the views are inserted (and Tab visits them).
    TScrollBar* sb = new TScrollBar(TRect(18, 3, 19, 14));
    insert(sb);
    groups = new TColorGroupList(TRect(3, 3, 18, 14), sb, aGroups);
    insert(groups);
    insert(new TLabel(TRect(2, 2, 8, 3), "~G~roup", groups));

    sb = new TScrollBar(TRect(41, 3, 42, 14));
    insert(sb);
    TColorItemList* itemList =
        new TColorItemList(TRect(21, 3, 41, 14), sb, aGroups ? aGroups->items : nullptr);
    insert(itemList);
    insert(new TLabel(TRect(20, 2, 25, 3), "~I~tem", itemList));

    forSel = new TColorSelector(TRect(45, 3, 57, 7), TColorSelector::csForeground);
    insert(forSel);
    forLabel = new TLabel(TRect(45, 2, 57, 3), "~F~oreground", forSel);
    insert(forLabel);

    bakSel = new TColorSelector(TRect(45, 9, 57, 11), TColorSelector::csBackground);
    insert(bakSel);
    bakLabel = new TLabel(TRect(45, 8, 57, 9), "~B~ackground", bakSel);
    insert(bakLabel);

    display = new TColorDisplay(TRect(44, 12, 58, 14), "Text ");
    insert(display);

    // Occupies the same area as the foreground grid, so one of the two must be hidden. Colour is
    // the starting state, and showSelectorsFor swaps them once setData knows the palette kind.
    monoSel = new TMonoSelector(TRect(44, 3, 59, 7));
    monoSel->hide();
    insert(monoSel);
    monoLabel = new TLabel(TRect(43, 2, 49, 3), "~C~olor", monoSel);
    monoLabel->hide();
    insert(monoLabel);

    insert(new TButton(TRect(36, 15, 46, 17), "O~K~", cmOK, bfDefault));
    insert(new TButton(TRect(48, 15, 58, 17), "Cancel", cmCancel, bfNormal));
    selectNext(False);

    if (aPalette) setData(aPalette);
}

TColorDialog::TColorDialog(StreamableInit) : TWindowInit(nullptr), TDialog(streamableInit) {}

// The sample's pointer into pal is dead after this; its destructor does not follow it.
TColorDialog::~TColorDialog() {
    delete pal;
}

void TColorDialog::showSelectorsFor(bool monochrome) {
    TView* colourViews[] = {forLabel, forSel, bakLabel, bakSel};
    for (TView* v : colourViews) {
        if (!v) continue;
        if (monochrome)
            v->hide();
        else
            v->show();
    }
    TView* monoViews[] = {monoLabel, monoSel};
    for (TView* v : monoViews) {
        if (!v) continue;
        if (monochrome)
            v->show();
        else
            v->hide();
    }
}

// The group number is noted before the event is passed on, while a new palette index is acted on
// afterwards. Palette entries count from 1, since data[0] holds the length, so index 0 and indexes
// past the end are ignored.
void TColorDialog::handleEvent(TEvent& event) {
    if (event.what == evBroadcast && event.message.command == cmNewColorItem)
        groupIndex = uchar(groups ? groups->focused : 0);
    TDialog::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmNewColorIndex && pal && display) {
        const uchar index = event.message.infoByte;
        if (index >= 1 && index <= pal->length()) display->setColor(&pal->data[index]);
    }
}

ushort TColorDialog::dataSize() {
    return pal ? ushort(pal->length() + 1) : 1;
}

// Besides copying the edited palette out, this saves the focused group and items in the static
// colorIndexes, which outlives the dialog. The next dialog with as many groups opens at the same
// place.
void TColorDialog::getData(void* rec) {
    getIndexes(colorIndexes);
    if (rec && pal) *static_cast<TPalette*>(rec) = *pal;
}

// rec must point to a TPalette; the dialog edits its own copy. The final focusItem starts a chain
// of broadcasts: the group list sends its group, the item list focuses the remembered item and
// sends its palette index, the dialog gives that entry to the sample, and the sample's cmColorSet
// updates the selectors. The palette and indexes must therefore be in place first.
void TColorDialog::setData(void* rec) {
    if (!rec) return;
    if (!pal) pal = new TPalette("", 0);
    *pal = *static_cast<TPalette*>(rec);
    setIndexes(colorIndexes);
    showSelectorsFor(TProgram::appPalette == apMonochrome);
    if (groups) {
        // Focusing the group brings its items, which points the display at
        // the remembered entry.
        groups->focusItem(groupIndex);
    }
}

void TColorDialog::getIndexes(TColorIndex*& colIdx) {
    if (!groups) return;
    const uchar n = groups->getNumGroups();
    if (!colIdx) {
        colIdx = new TColorIndex;
        std::memset(colIdx, 0, sizeof *colIdx);
    }
    colIdx->groupIndex = groupIndex;
    colIdx->colorSize = n;
    // A uchar counter is enough because getNumGroups stops at 255; the loop ends before the
    // counter could wrap.
    for (uchar i = 0; i < n; ++i)
        colIdx->colorIndex[i] = groups->getGroupIndex(i);
}

// Puts back the remembered positions. The group count serves as the check that they belong to
// these groups: positions saved for 12 groups are discarded when there are 15. The parameter is a
// reference, so the static pointer is cleared along with the deletion.
void TColorDialog::setIndexes(TColorIndex*& colIdx) {
    if (!groups) return;
    const uchar n = groups->getNumGroups();
    if (colIdx && colIdx->colorSize != n) {
        // Remembered for another set of groups: start afresh.
        delete colIdx;
        colIdx = nullptr;
    }
    if (!colIdx) {
        groupIndex = 0;
        return;
    }
    for (uchar i = 0; i < n; ++i)
        groups->setGroupIndex(i, colIdx->colorIndex[i]);
    groupIndex = colIdx->groupIndex < n ? colIdx->groupIndex : 0;
}

// The views themselves are written by TDialog::write as part of the group; the stream recognises
// objects it has already written, so these pointers are stored as references. The order must match
// read.
void TColorDialog::write(opstream& os) {
    TDialog::write(os);
    os << display << groups << forLabel << forSel << bakLabel << bakSel << monoLabel << monoSel;
}

void* TColorDialog::read(ipstream& is) {
    TDialog::read(is);
    is >> display >> groups >> forLabel >> forSel >> bakLabel >> bakSel >> monoLabel >> monoSel;
    // The palette is not streamed, so a dialog that was read in needs setData before it has
    // anything to edit.
    pal = nullptr;
    groupIndex = 0;
    return this;
}

// ---------------------------------------------------------------- streaming

const char* const TColorSelector::name = "TColorSelector";
const char* const TMonoSelector::name = "TMonoSelector";
const char* const TColorDisplay::name = "TColorDisplay";
const char* const TColorGroupList::name = "TColorGroupList";
const char* const TColorItemList::name = "TColorItemList";
const char* const TColorDialog::name = "TColorDialog";

// The build functions make empty objects for the stream, whose read then fills in the members.
TStreamable* TColorSelector::build() {
    return new TColorSelector(streamableInit);
}
TStreamable* TMonoSelector::build() {
    return new TMonoSelector(streamableInit);
}
TStreamable* TColorDisplay::build() {
    return new TColorDisplay(streamableInit);
}
TStreamable* TColorGroupList::build() {
    return new TColorGroupList(streamableInit);
}
TStreamable* TColorItemList::build() {
    return new TColorItemList(streamableInit);
}
TStreamable* TColorDialog::build() {
    return new TColorDialog(streamableInit);
}

// These globals register each class under its name, which is how the stream finds the build
// function for a stored object. The names are constants, initialised before these constructors
// run. Changing a name would make streams already written under it unreadable.
TStreamableClass RColorSelector(TColorSelector::name, TColorSelector::build);
TStreamableClass RMonoSelector(TMonoSelector::name, TMonoSelector::build);
TStreamableClass RColorDisplay(TColorDisplay::name, TColorDisplay::build);
TStreamableClass RColorGroupList(TColorGroupList::name, TColorGroupList::build);
TStreamableClass RColorItemList(TColorItemList::name, TColorItemList::build);
TStreamableClass RColorDialog(TColorDialog::name, TColorDialog::build);
