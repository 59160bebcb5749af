// The list viewer: items in columns, a focused item, linked scroll bars.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "tv/lists.h"
#include "tv/windows.h"

namespace {

// Auto-repeat events skipped between steps while the mouse is held outside
// the list, so that scrolling by dragging goes at a readable pace.
const int mouseAutosToSkip = 4;

// Markers around the focused, selected and plain items when markers are on.
const char markerChars[] = "\xAF\xAE\x1A\x1B  ";

} // namespace

// RListViewer at the end of the file registers build() under this name.
const char* const TListViewer::name = "TListViewer";
char TListViewer::separatorChar = '\xB3';

// The column count is raised to at least 1 because the step and width calculations divide by it.
// Either bar may be null, so uses of them are guarded by a test.
TListViewer::TListViewer(const TRect& bounds, ushort aNumCols, TScrollBar* aHScrollBar,
                         TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar),
      numCols(short(aNumCols < 1 ? 1 : aNumCols)) {
    options |= ofFirstClick | ofSelectable;
    eventMask |= evBroadcast | evMouseWheel;
    if (vScrollBar) vScrollBar->setStep(pageStep(), 1);
    if (hScrollBar) hScrollBar->setStep(std::max(size.x / numCols, 1), 1);
}

// A page of the vertical bar: the rows but one (so that a line stays in
// sight) for one column, every item shown for several.
int TListViewer::pageStep() const {
    return std::max(numCols == 1 ? size.y - 1 : size.y * numCols, 1);
}

// Sets up only the base; the bars, counts and positions are filled in by read().
TListViewer::TListViewer(StreamableInit) : TView(streamableInit) {}

TStreamable* TListViewer::build() {
    return new TListViewer(streamableInit);
}

// One palette object is built on the first call and handed out by reference, so a change made
// through it reaches every list viewer.
TPalette& TListViewer::getPalette() const {
    static TPalette palette(cpListViewer, sizeof(cpListViewer) - 1);
    return palette;
}

short TListViewer::visibleItems() const {
    return short(std::max(size.y, 0) * numCols);
}

// The extra cell pushes the last divider out of sight: 30 cells in 3 columns give a width of 11,
// dividers at 10, 21 and 32, and putCell drops the one at 32.
short TListViewer::columnWidth() const {
    return short(size.x / numCols + 1);
}

// Items run down each column before moving right, the reverse of the sum in drawCell. With 5 rows,
// columns 11 wide and topItem 10, the point (12, 2) is in column 1 and gives 2 + 5 + 10 = 17. The
// result may lie past the last item; focusItemNum limits it.
short TListViewer::itemAt(TPoint local) const {
    int column = local.x / std::max<int>(columnWidth(), 1);
    return short(local.y + size.y * column + topItem);
}

void TListViewer::changeBounds(const TRect& bounds) {
    TView::changeBounds(bounds);
    if (hScrollBar) hScrollBar->setStep(std::max(size.x / numCols, 1), hScrollBar->arStep);
    if (vScrollBar) vScrollBar->setStep(pageStep(), vScrollBar->arStep);
    // The new size may no longer hold the focused item, and focusing it again moves topItem as
    // needed.
    if (range > 0) focusItem(focused);
}

// What every cell of one drawing shares: the colours, the columns, how far
// the texts are scrolled, and room for one item's text.
struct TListViewer::Drawing {
    bool active;
    ushort normalColor, focusedColor, selectedColor, dividerColor, emptyColor;
    int width, colWidth, indent;
    // Room for the visible part of a text and the part scrolled off to the
    // left, in bytes: a column takes up to four.
    int textBytes;
    std::vector<char> text;
};

namespace {

// Writes a cell of the row only inside the view.
void putCell(TDrawBuffer& b, int width, int x, char c, ushort color) {
    if (x >= 0 && x < width) b.data[x] = TScreenCell::make(cellCodeOfByte(uchar(c)), uchar(color));
}

// An item's text shows between the column's leading blank and its divider,
// from `indent` columns on, in whole characters.
void putItemText(TDrawBuffer& b, const char* text, int x0, int colWidth, int width, int indent,
                 ushort color) {
    const size_t len = std::strlen(text);
    int skipped = 0;
    size_t from = textFit(text, len, indent, &skipped);
    int at = x0 + 1;
    // The leading blank and the divider take two cells, and the last column also stops at the
    // view's edge. In a view 30 wide, the column at 22 has min(9, 7) = 7 cells for text.
    int room = std::min(colWidth - 2, width - x0 - 1);
    if (skipped < indent && from < len) {
        // A wide character cut by the scrolled-off edge: a blank.
        from += size_t(std::max(textChar(text + from, len - from).bytes, 1));
        ++at;
        --room;
    }
    if (room > 0)
        b.moveBuf(ushort(at), text + from, color, ushort(textFit(text + from, len - from, room)));
}

} // namespace

TListViewer::Drawing TListViewer::drawing() {
    Drawing d;
    // Both flags must be set. Otherwise the focused item falls through to the isSelected test in
    // drawCell and takes the selected colour.
    d.active = (state & (sfSelected | sfActive)) == (sfSelected | sfActive);
    d.normalColor = d.active ? getColor(1) : getColor(2);
    d.focusedColor = getColor(3);
    d.selectedColor = getColor(4);
    d.dividerColor = getColor(5);
    d.emptyColor = getColor(1);
    d.width = std::min<int>(size.x, maxViewWidth);
    d.colWidth = columnWidth();
    d.indent = hScrollBar ? std::max(hScrollBar->value, 0) : 0;
    d.textBytes = 4 * (d.indent + d.colWidth) + 2;
    // The byte beyond textBytes is for the closing null that drawCell stores. An indent of 5 and a
    // column of 11 give 66 bytes of text in a buffer of 67.
    d.text.resize(size_t(d.textBytes) + 1);
    return d;
}

void TListViewer::draw() {
    Drawing d = drawing();
    TDrawBuffer b;
    for (int row = 0; row < size.y; ++row) {
        // The columns together are always wider than the view (3 times 11 for 30 cells), so each
        // row overwrites all the cells it writes out and nothing of the row before remains in the
        // shared buffer.
        for (int col = 0; col < numCols && col * d.colWidth < d.width; ++col)
            drawCell(b, d, row, col);
        writeLine(0, short(row), short(d.width), 1, b);
    }
}

void TListViewer::drawCell(TDrawBuffer& b, Drawing& d, int row, int col) {
    const int item = col * size.y + row + topItem;
    const int x0 = col * d.colWidth;
    ushort color;
    // Index of the left marker in markerChars; the right one follows it.
    int marker;
    // An empty list keeps focused at 0, so without the test of range its first cell would be drawn
    // as a focused item.
    if (d.active && item == focused && range > 0) {
        color = d.focusedColor;
        setCursor(x0 + 1, row);
        marker = 0;
    } else if (item < range && isSelected(short(item))) {
        color = d.selectedColor;
        marker = 2;
    } else {
        color = d.normalColor;
        marker = 4;
    }
    for (int x = x0; x < x0 + d.colWidth; ++x)
        putCell(b, d.width, x, ' ', color);
    if (item < range) {
        // The buffer is shared by all cells, so it is emptied first: a getText that writes nothing
        // then shows a blank, not the text of the previous item.
        d.text[0] = '\0';
        getText(d.text.data(), short(item), short(std::min(d.textBytes, 0x7FFF)));
        // Ends the text for the strlen in putItemText even when getText filled its whole
        // allowance.
        d.text.back() = '\0';
        putItemText(b, d.text.data(), x0, d.colWidth, d.width, d.indent, color);
        // Drawn after the text, since the right marker takes the last cell that the text may use.
        if (showMarkers) {
            putCell(b, d.width, x0, markerChars[marker], color);
            putCell(b, d.width, x0 + d.colWidth - 2, markerChars[marker + 1], color);
        }
    } else if (row == 0 && col == 0) {
        const char* empty = "<empty>";
        for (int i = 0, x = x0 + 1; empty[i] && x < x0 + d.colWidth - 1; ++i, ++x)
            putCell(b, d.width, x, empty[i], d.emptyColor);
    }
    putCell(b, d.width, x0 + d.colWidth - 1, separatorChar, d.dividerColor);
}

// Scrolls just far enough to show the item, and does not check it against range; focusItemNum does
// that. The focus is set before the bar's value, so a change broadcast carrying that value only
// redraws in handleBroadcast and does not focus again.
void TListViewer::focusItem(short item) {
    focused = item;
    const short pageItems = visibleItems();
    if (item < topItem) {
        topItem = numCols == 1 ? item : short(item - item % std::max<int>(size.y, 1));
    } else if (item >= topItem + pageItems) {
        // One column puts the item on the bottom row; several put its whole column last. With 5
        // rows, 3 columns and item 17, topItem becomes 17 - 2 - 10 = 5, and the columns start at
        // 5, 10 and 15.
        if (numCols == 1)
            topItem = short(item - size.y + 1);
        else
            topItem = short(item - item % std::max<int>(size.y, 1) - size.y * (numCols - 1));
    }
    if (topItem < 0) topItem = 0;
    if (vScrollBar) vScrollBar->setValue(item);
    drawView();
}

void TListViewer::focusItemNum(short item) {
    if (range <= 0) return;
    if (item < 0)
        item = 0;
    else if (item >= range)
        item = short(range - 1);
    focusItem(item);
}

void TListViewer::getText(char* dest, short, short) {
    if (dest) *dest = '\0';
}

Boolean TListViewer::isSelected(short item) {
    return toBoolean(item == focused);
}

void TListViewer::selectItem(short) {
    message(owner, evBroadcast, cmListItemSelected, this);
}

// Focus and top are brought inside the new range before the bar and the redraw use them. Shrinking
// to 4 items with the focus on 9 leaves the focus on 3 and the bar running from 0 to 3.
void TListViewer::setRange(short aRange) {
    range = aRange < 0 ? 0 : aRange;
    if (focused >= range) focused = short(range > 0 ? range - 1 : 0);
    if (focused < 0) focused = 0;
    if (topItem > focused) topItem = focused;
    if (vScrollBar)
        vScrollBar->setParams(focused, 0, std::max(range - 1, 0), vScrollBar->pgStep,
                              vScrollBar->arStep);
    if (range > 0)
        focusItem(focused); // keeps the focus in view when the list shrank
    else
        drawView();
}

void TListViewer::setState(ushort aState, Boolean enable) {
    TView::setState(aState, enable);
    // The bars follow the active and visible flags alone, but a change of the selected flag still
    // needs the redraw because the colours depend on it.
    if (aState & (sfSelected | sfActive | sfVisible)) {
        const bool show = getState(sfActive) && getState(sfVisible);
        for (TScrollBar* bar : {hScrollBar, vScrollBar}) {
            if (!bar) continue;
            if (show)
                bar->show();
            else
                bar->hide();
        }
        drawView();
    }
}

void TListViewer::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    // Read after the base has run, so an event it cleared matches no case here.
    switch (event.what) {
    case evMouseDown:
        handleMouse(event);
        break;
    case evKeyDown:
        handleKey(event);
        break;
    case evMouseWheel:
        handleWheel(event);
        break;
    case evBroadcast:
        handleBroadcast(event);
        break;
    }
}

// A notch moves the focus three items: up and left back, down and right
// on; with several columns a notch sideways moves a column.
void TListViewer::handleWheel(TEvent& event) {
    const bool back = event.mouse.wheel & (mwUp | mwLeft);
    const bool sideways = event.mouse.wheel & (mwLeft | mwRight);
    const int step = sideways && numCols > 1 ? size.y : 3;
    // The clamp keeps the sum within a short, and focusItemNum does the rest: from item 1, a notch
    // back gives -2, then -1, then item 0.
    focusItemNum(short(std::clamp(focused + (back ? -step : step), -1, 0x7FFF)));
    clearEvent(event);
}

void TListViewer::handleMouse(TEvent& event) {
    // Taken before the loop, because mouseEvent overwrites the event.
    const bool doubleClick = event.mouse.doubleClick || (event.mouse.eventFlags & meDoubleClick);
    short newItem = focused;
    short oldItem = focused;
    int autos = 0;
    do {
        TPoint mouse = makeLocal(event.mouse.where);
        if (mouseInView(event.mouse.where)) {
            newItem = itemAt(mouse);
        } else if (event.what == evMouseAuto && ++autos >= mouseAutosToSkip) {
            autos = 0;
            newItem = stepTowards(mouse, newItem);
        }
        if (newItem != oldItem) {
            focusItemNum(newItem);
            oldItem = newItem;
        }
    } while (mouseEvent(event, evMouseMove | evMouseAuto));
    focusItemNum(newItem);
    if (doubleClick && range > focused) selectItem(focused);
    clearEvent(event);
}

// Steps count from focused, which is already limited to the range, and not from the item passed
// in. Dragging on past the end therefore builds up no distance that must be undone on the way
// back.
short TListViewer::stepTowards(TPoint mouse, short item) const {
    // Held outside: one step towards the mouse.
    if (numCols == 1) {
        if (mouse.y < 0) return short(focused - 1);
        if (mouse.y >= size.y) return short(focused + 1);
        return item;
    }
    // First item of the focused column: with 5 rows and the focus on 17 it is 15, so holding above
    // the list gives 15 and below it 19.
    const int column = focused - focused % std::max<int>(size.y, 1);
    if (mouse.x < 0) return short(focused - size.y);
    if (mouse.x >= size.x) return short(focused + size.y);
    if (mouse.y < 0) return short(column);
    if (mouse.y >= size.y) return short(column + size.y - 1);
    return item;
}

void TListViewer::handleKey(TEvent& event) {
    if (event.keyDown.charScan.charCode == ' ' && focused < range) {
        selectItem(focused);
        clearEvent(event);
        return;
    }
    if (event.keyDown.keyCode == kbEnter) {
        // The choice is announced, and Enter still goes on to the dialog's
        // default button.
        if (focused < range) selectItem(focused);
        return;
    }
    int newItem;
    // Keys that mean nothing here, including Left and Right in a single column, leave the event
    // uncleared for other views.
    if (!keyTarget(ctrlToArrow(event.keyDown.keyCode), newItem)) return;
    focusItemNum(short(std::clamp(newItem, -1, 0x7FFF)));
    clearEvent(event);
}

// The target may lie outside the list; the caller limits it. Home and End stay on the page in
// sight, so topItem 10 with 15 items shown gives 24 for End, while the Ctrl keys go to the ends of
// the whole list.
bool TListViewer::keyTarget(ushort key, int& item) const {
    const int page = visibleItems();
    switch (key) {
    case kbUp:
        item = focused - 1;
        return true;
    case kbDown:
        item = focused + 1;
        return true;
    case kbRight:
        item = focused + size.y;
        return numCols > 1;
    case kbLeft:
        item = focused - size.y;
        return numCols > 1;
    case kbPgDn:
        item = focused + page;
        return true;
    case kbPgUp:
        item = focused - page;
        return true;
    case kbHome:
        item = topItem;
        return true;
    case kbEnd:
        item = topItem + page - 1;
        return true;
    case kbCtrlPgDn:
        item = range - 1;
        return true;
    case kbCtrlPgUp:
        item = 0;
        return true;
    default:
        return false;
    }
}

void TListViewer::handleBroadcast(TEvent& event) {
    void* from = event.message.infoPtr;
    // A null sender is refused first, since it would otherwise match a bar that is absent.
    if (!from || (from != hScrollBar && from != vScrollBar)) return;
    if (event.message.command == cmScrollBarClicked && (options & ofSelectable)) {
        focus();
    } else if (event.message.command == cmScrollBarChanged) {
        if (from == vScrollBar && vScrollBar->value != focused)
            focusItemNum(short(vScrollBar->value));
        else
            drawView();
    }
}

// With the bars set to null, later calls skip them through their usual tests.
void TListViewer::shutDown() {
    hScrollBar = nullptr;
    vScrollBar = nullptr;
    TView::shutDown();
}

// The order of the fields must match read().
void TListViewer::write(opstream& os) {
    TView::write(os);
    os << hScrollBar << vScrollBar << numCols << topItem << focused << range;
}

void* TListViewer::read(ipstream& is) {
    TView::read(is);
    is >> hScrollBar >> vScrollBar >> numCols >> topItem >> focused >> range;
    // Values a damaged stream may hold are brought back to something drawable.
    if (numCols < 1) numCols = 1;
    if (range < 0) range = 0;
    // The limit is at least 1, so that focus 0 is accepted for an empty list. The focus is settled
    // first because topItem is then checked against it.
    if (focused < 0 || focused >= std::max<short>(range, 1)) focused = 0;
    if (topItem < 0 || topItem > focused) topItem = focused;
    return this;
}

TStreamableClass RListViewer(TListViewer::name, TListViewer::build);
