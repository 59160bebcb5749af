// Moving and resizing a view with the mouse or the keyboard.
#include <algorithm>

#include "tv/core.h"

// Moves or resizes a view until the mouse button is released, or Enter or Esc is pressed. dragView
// turns each event into a wished origin and size; moveGrow fits these to the size range and limits
// and applies them through locate, so the view redraws as it goes. Limits are in the owner's
// coordinates, like origin.
void TView::moveGrow(TPoint p, TPoint s, TRect& limits, TPoint minSize, TPoint maxSize,
                     uchar mode) {
    s.x = std::max(minSize.x, std::min(s.x, maxSize.x));
    s.y = std::max(minSize.y, std::min(s.y, maxSize.y));
    // At least one column and row stay inside the limits.
    p.x = std::min(std::max(p.x, limits.a.x - s.x + 1), limits.b.x - 1);
    // With limits starting at row 1 and a height of 5, the lowest p.y is -3, which leaves the last
    // row on row 1.
    p.y = std::min(std::max(p.y, limits.a.y - s.y + 1), limits.b.y - 1);
    if (mode & dmLimitLoX) p.x = std::max(p.x, limits.a.x);
    if (mode & dmLimitLoY) p.y = std::max(p.y, limits.a.y);
    // The high limits come last, so they win for a view wider than the limits: 90 columns within 0
    // to 80 start at -10.
    if (mode & dmLimitHiX) p.x = std::min(p.x, limits.b.x - s.x);
    if (mode & dmLimitHiY) p.y = std::min(p.y, limits.b.y - s.y);
    TRect r(p.x, p.y, p.x + s.x, p.y + s.y);
    locate(r);
}

// Resizing needs Shift as well as dmDragGrow; otherwise the step moves the view, if dmDragMove
// allows it.
void TView::change(uchar mode, TPoint delta, TPoint& p, TPoint& s, ushort ctrlState) {
    if ((mode & dmDragGrow) && (ctrlState & kbShift))
        s += delta;
    else if (mode & dmDragMove)
        p += delta;
}

void TView::dragView(TEvent& event, uchar mode, TRect& limits, TPoint minSize, TPoint maxSize) {
    setState(sfDragging, True);
    if (event.what == evMouseDown) {
        // The grip stays under the mouse: keep its offset from the origin
        // (moving) or from the lower right corner (resizing).
        if (mode & dmDragMove) {
            // With origin 10 and the mouse at 12 the offset is -2, so a mouse at 20 gives origin
            // 18.
            const TPoint offset = origin - event.mouse.where;
            do {
                moveGrow(event.mouse.where + offset, size, limits, minSize, maxSize, mode);
            } while (mouseEvent(event, evMouseMove));
        } else {
            const TPoint offset = size - event.mouse.where;
            do {
                moveGrow(origin, event.mouse.where + offset, limits, minSize, maxSize, mode);
            } while (mouseEvent(event, evMouseMove));
        }
    } else {
        TRect saveBounds = getBounds();
        do {
            // Starts from the bounds in force, so steps cut off by moveGrow do not pile up.
            TPoint p = origin, s = size;
            keyEvent(event);
            const ushort ctrl = event.keyDown.controlKeyState;
            switch (event.keyDown.keyCode & 0xFF00) {
            case kbLeft:
                change(mode, TPoint{-1, 0}, p, s, ctrl);
                break;
            case kbRight:
                change(mode, TPoint{1, 0}, p, s, ctrl);
                break;
            case kbUp:
                change(mode, TPoint{0, -1}, p, s, ctrl);
                break;
            case kbDown:
                change(mode, TPoint{0, 1}, p, s, ctrl);
                break;
            case kbCtrlLeft:
                change(mode, TPoint{-8, 0}, p, s, ctrl);
                break;
            case kbCtrlRight:
                change(mode, TPoint{8, 0}, p, s, ctrl);
                break;
            case kbHome:
                p.x = limits.a.x;
                break;
            case kbEnd:
                p.x = limits.b.x - s.x;
                break;
            case kbPgUp:
                p.y = limits.a.y;
                break;
            case kbPgDn:
                p.y = limits.b.y - s.y;
                break;
            default:
                break;
            }
            moveGrow(p, s, limits, minSize, maxSize, mode);
        } while (event.keyDown.keyCode != kbEsc && event.keyDown.keyCode != kbEnter);
        // Enter keeps the last bounds.
        if (event.keyDown.keyCode == kbEsc) locate(saveBounds);
    }
    setState(sfDragging, False);
}
