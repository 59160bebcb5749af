// korvane-box's list of rows.
#include "pick_list.h"

#include <algorithm>

#include <tv/lists.h>

// Draws rows that a subclass supplies through count and rowText, and moves a current row among
// them. Keys (through moveKey) and clicks both end in focusItem, which clamps the row, scrolls,
// redraws and then calls movedTo. The row count is asked for anew each time, but focused and top
// are adjusted only by way of focusItem.
TPickList::TPickList(const TRect& bounds) : TView(bounds) {
    options |= ofSelectable | ofFirstClick;
    eventMask |= evMouseAuto | evMouseMove;
}

TPalette& TPickList::getPalette() const {
    static TPalette palette(cpListViewer, sizeof(cpListViewer) - 1);
    return palette;
}

void TPickList::draw() {
    const bool active = alwaysActive || (state & sfFocused);
    const ushort normal = getColor(active ? 1 : 2);
    const ushort highlight = getColor(active ? 3 : 4);
    const int n = count();
    const bool scrolls = n > size.y;
    for (short y = 0; y < size.y; ++y) {
        const int item = top + y;
        // In an empty list focused is still 0; the test against n keeps the blank first row from
        // being highlighted.
        const ushort color = item == focused && item < n ? highlight : normal;
        TDrawBuffer b;
        b.moveChar(0, ' ', color, ushort(size.x));
        if (item < n) b.moveStr(1, rowText(item).c_str(), color);
        // A list that does not fit gives its last column to the arrows, over the end of a long
        // row.
        if (scrolls) {
            b.moveChar(ushort(size.x - 1), ' ', normal, 1);
            if (y == 0 && top > 0) b.moveStr(ushort(size.x - 1), "↑", normal);
            if (y == size.y - 1 && top + size.y < n) b.moveStr(ushort(size.x - 1), "↓", normal);
        }
        writeLine(0, y, size.x, 1, b);
    }
}

void TPickList::scrollIntoView() {
    if (focused < top) top = focused;
    // With 5 rows shown and top at 0, moving to row 7 makes top 3.
    if (focused >= top + size.y) top = focused - size.y + 1;
    top = std::max(0, std::min(top, std::max(0, count() - size.y)));
}

void TPickList::focusItem(int item) {
    const int n = count();
    item = std::max(0, std::min(item, n - 1));
    if (n == 0) item = 0;
    const int oldFocus = focused, oldTop = top;
    focused = item;
    scrollIntoView();
    if (focused != oldFocus || top != oldTop) drawView();
    // Comes last, so an override sees the new row and scroll position; a move stopped at either
    // end does not call it.
    if (focused != oldFocus) movedTo(focused);
}

bool TPickList::moveKey(ushort keyCode) {
    const int page = std::max(1, int(size.y) - 1);
    switch (keyCode) {
    case kbUp:
        focusItem(focused - 1);
        return true;
    case kbDown:
        focusItem(focused + 1);
        return true;
    case kbPgUp:
        focusItem(focused - page);
        return true;
    case kbPgDn:
        focusItem(focused + page);
        return true;
    case kbHome:
        focusItem(0);
        return true;
    case kbEnd:
        focusItem(count() - 1);
        return true;
    default:
        return false;
    }
}

void TPickList::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what == evMouseDown) {
        const TPoint p = makeLocal(event.mouse.where);
        const int item = top + p.y;
        if (item < count()) {
            focusItem(item);
            if (event.mouse.eventFlags & meDoubleClick) chosen(item);
        }
        // A click below the last row is used up too, though it moves nothing.
        clearEvent(event);
    } else if (event.what == evKeyDown && moveKey(event.keyDown.keyCode)) {
        clearEvent(event);
    }
}

void TPickList::takeKeysFirst(bool enable) {
    if (enable) {
        options = ushort((options & ~ofSelectable) | ofPreProcess);
    } else {
        options &= ushort(~ofPreProcess);
    }
    // Without ofSelectable the list does not get the focus, and draw would show it in the inactive
    // colours.
    alwaysActive = enable;
    drawView();
}

void TPickList::setState(ushort aState, Boolean enable) {
    TView::setState(aState, enable);
    if (aState & (sfFocused | sfActive)) drawView();
}
