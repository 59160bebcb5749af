// TEditor: the mouse, the keys, the commands and the broadcasts.
#include <algorithm>

#include "edit_buffer.h"
#include "tv/editors.h"
#include "tv/scroller.h"
#include "tv/windows.h"

// Turns mouse, key, command and scroll bar events into calls on the editor's cursor, scrolling and
// editing methods. The base view sees the event first, and the switch works on what that call left
// in it. A key is tried as a cursor key, then an editing key, then a clipboard key, and last as
// text to type; the first taker ends the search. Typing and deleting reach the buffer through
// replace, which records them for undo. Vertical moves share wantedColumn, and a sideways move or
// a mouse press resets it to -1.
void TEditor::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    switch (event.what) {
    case evMouseDown:
        handleMouse(event);
        break;
    case evMouseWheel:
        handleWheel(event);
        break;
    case evKeyDown:
        if (handleKey(event)) clearEvent(event);
        break;
    case evCommand:
        handleCommand(event);
        break;
    case evBroadcast:
        // The null test keeps a broadcast without a sender from matching a missing bar, whose
        // pointer is null too.
        if (event.message.command == cmScrollBarChanged && event.message.infoPtr &&
            (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
            scrollTo(hScrollBar ? hScrollBar->value : delta.x,
                     vScrollBar ? vScrollBar->value : delta.y);
            clearEvent(event);
        }
        break;
    default:
        break;
    }
}

// A press places the cursor (Shift extends the selection from it), a drag
// selects and scrolls when it leaves the view, a double click takes a word.
void TEditor::handleMouse(TEvent& event) {
    if (event.mouse.doubleClick) {
        selectWord(offsetAt(makeLocal(event.mouse.where)));
        clearEvent(event);
        return;
    }
    placeCursor(offsetAt(makeLocal(event.mouse.where)), event.mouse.controlKeyState & kbShift);
    wantedColumn = -1;
    changed();
    drawView();
    while (mouseEvent(event, evMouseMove | evMouseAuto)) {
        TPoint local = makeLocal(event.mouse.where);
        if (event.what == evMouseAuto) {
            // Held outside: the text scrolls toward the mouse.
            const int dy = local.y < 0 ? -1 : local.y >= size.y ? 1 : 0;
            const int dx = local.x < 0 ? -1 : local.x >= size.x ? 1 : 0;
            scrollTo(delta.x + dx, delta.y + dy);
        }
        placeCursor(offsetAt(local), true);
        trackCursor(False);
        changed();
        drawView();
    }
    clearEvent(event);
}

// The wheel scrolls the text as a scroller's does (Shift: sideways); the
// cursor stays where it is.
void TEditor::handleWheel(TEvent& event) {
    int dx = 0, dy = 0;
    if (event.mouse.wheel & (mwUp | mwDown)) dy = event.mouse.wheel & mwUp ? -1 : 1;
    if (event.mouse.wheel & (mwLeft | mwRight)) dx = event.mouse.wheel & mwLeft ? -1 : 1;
    if (event.mouse.controlKeyState & kbShift) std::swap(dx, dy);
    // scrollTo would let the last line reach the top row; the wheel stops once it is on the bottom
    // row. 100 lines in 20 rows stop at 80.
    scrollTo(delta.x + dx * TScroller::wheelStep,
             std::min(delta.y + dy * TScroller::wheelStep, std::max(lines - size.y, 0)));
    clearEvent(event);
}

Boolean TEditor::handleKey(TEvent& event) {
    const ushort key = event.keyDown.keyCode;
    const bool shift = (event.keyDown.controlKeyState & kbShift) != 0;
    if (moveKey(key, shift) || editKey(key) || clipboardKey(key)) return True;
    const std::string typed = typedText(event.keyDown);
    // Control characters are not typed, and their keys stay unhandled. Without the cast, UTF-8
    // lead bytes could be negative and fail the test.
    if (typed.empty() || uchar(typed[0]) < 0x20) return False;
    typeText(typed);
    return True;
}

// The cursor keys; with `extend` (Shift) the selection follows.
Boolean TEditor::moveKey(ushort key, bool extend) {
    size_t p = curPtr;
    int lineDelta = 0;
    const bool vertical = lineKeyDelta(key, lineDelta);
    if (!vertical && !charKeyTarget(key, p)) return False;
    if (vertical) {
        // Up and down keep to the column they started from.
        if (wantedColumn < 0) wantedColumn = curPos.x;
        const int line = std::clamp(curPos.y + lineDelta, 0, lines - 1);
        // On a shorter line the cursor stops at its end, but wantedColumn stays, so a longer line
        // further on gets the old column back.
        p = offsetAtColumn(offsetOfLine(line), wantedColumn);
        // A page key takes the view along.
        if (key == kbPgUp || key == kbPgDn) scrollTo(delta.x, delta.y + (line - curPos.y));
    }
    const int keep = wantedColumn;
    placeCursor(p, extend);
    wantedColumn = vertical ? keep : -1;
    trackCursor(False);
    changed();
    drawView();
    return True;
}

bool TEditor::charKeyTarget(ushort key, size_t& p) {
    switch (key) {
    case kbLeft:
        p = prevChar(p);
        return true;
    case kbRight:
        p = nextChar(p);
        return true;
    case kbCtrlLeft:
        p = prevWord(p);
        return true;
    case kbCtrlRight:
        p = nextWord(p);
        return true;
    case kbHome:
        p = homeOf(p);
        return true;
    case kbEnd:
        p = lineEnd(p);
        return true;
    case kbCtrlHome:
        p = 0;
        return true;
    case kbCtrlEnd:
        p = textLength();
        return true;
    default:
        return false;
    }
}

bool TEditor::lineKeyDelta(ushort key, int& lineDelta) {
    switch (key) {
    case kbUp:
        lineDelta = -1;
        return true;
    case kbDown:
        lineDelta = 1;
        return true;
    case kbPgUp:
        // One row less than the view, so a line stays in sight, but at least 1, so the key still
        // moves in a one-row view.
        lineDelta = -std::max(size.y - 1, 1);
        return true;
    case kbPgDn:
        lineDelta = std::max(size.y - 1, 1);
        return true;
    case kbCtrlPgUp:
        lineDelta = delta.y - curPos.y;
        return true;
    case kbCtrlPgDn:
        // The view's bottom row, or the last line when the text ends above that row.
        lineDelta = std::min(delta.y + size.y - 1, lines - 1) - curPos.y;
        return true;
    default:
        return false;
    }
}

// The keys that change the text or the modes.
Boolean TEditor::editKey(ushort key) {
    switch (key) {
    // Single deletions are of kind deleting, so joinsLastEdit can merge a run of them into one
    // undo step; a deleted selection stays a step of its own.
    case kbBack:
        if (selStart != selEnd)
            deleteSelect();
        else
            deleteRange(prevChar(curPtr), curPtr, EditKind::deleting);
        return True;
    case kbDel:
        if (selStart != selEnd)
            deleteSelect();
        else
            deleteRange(curPtr, nextChar(curPtr), EditKind::deleting);
        return True;
    case kbCtrlBack:
        deleteRange(prevWord(curPtr), curPtr, EditKind::other);
        return True;
    case kbCtrlT:
        deleteRange(curPtr, nextWord(curPtr), EditKind::other);
        return True;
    case kbCtrlY: {
        const size_t start = lineStart(curPtr);
        // The + 1 takes the newline too, and min covers the last line, which has none. In "ab\ncd"
        // with the cursor at 1, [0, 3) goes and "cd" stays.
        deleteRange(start, std::min(lineEnd(start) + 1, textLength()), EditKind::other);
        return True;
    }
    case kbEnter:
        newLine();
        return True;
    case kbTab:
        // A refused Tab is not typed later either: handleKey turns away text below 0x20, so the
        // event stays uncleared.
        if (!takesTab()) return False;
        typeText("\t");
        return True;
    case kbIns:
        toggleInsMode();
        return True;
    case kbCtrlO:
        toggleAutoIndent();
        return True;
    case kbCtrlA:
        setSelect(0, textLength(), False);
        return True;
    case kbCtrlZ:
        undo();
        return True;
    default:
        return False;
    }
}

Boolean TEditor::clipboardKey(ushort key) {
    switch (key) {
    case kbCtrlX:
    case kbShiftDel:
        clipCut();
        return True;
    case kbCtrlC:
    case kbCtrlIns:
        clipCopy();
        return True;
    case kbCtrlV:
    case kbShiftIns:
        clipPaste();
        return True;
    case kbCtrlDel:
        deleteSelect();
        return True;
    default:
        return False;
    }
}

void TEditor::handleCommand(TEvent& event) {
    switch (event.message.command) {
    case cmCut:
        clipCut();
        break;
    case cmCopy:
        clipCopy();
        break;
    case cmPaste:
        clipPaste();
        break;
    case cmUndo:
        undo();
        break;
    case cmClear:
        deleteSelect();
        break;
    default:
        // Returns without clearing, so a derived class can still take the command, as TFileEditor
        // does with cmSave.
        return;
    }
    clearEvent(event);
}
