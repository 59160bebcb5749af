// TFrame: the border, title and icons of a window, and the mouse actions on
// them (close, zoom, move, resize).
#include <algorithm>
#include <cstring>

#include "tv/windows.h"

const char* TFrame::closeIcon = "[~\xFE~]";
const char* TFrame::zoomIcon = "[~\x18~]";
const char* TFrame::unZoomIcon = "[~\x12~]";
const char* TFrame::dragIcon = "~\xC4\xD9~";

namespace {

// The characters of one frame style: corners, then the horizontal and the
// vertical line.
struct FrameStyle {
    char topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};
const FrameStyle singleLine{'\xDA', '\xBF', '\xC0', '\xD9', '\xC4', '\xB3'};
const FrameStyle doubleLine{'\xC9', '\xBB', '\xC8', '\xBC', '\xCD', '\xBA'};

} // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
    eventMask |= evBroadcast | evMouseUp;
}

TFrame::TFrame(StreamableInit) : TView(streamableInit) {}

TWindow* TFrame::window() const {
    return dynamic_cast<TWindow*>(owner);
}

void TFrame::draw() {
    ushort cFrame, cTitle;
    const FrameStyle* style;
    if (state & sfDragging) {
        cFrame = 0x0505;
        cTitle = 0x0005;
        style = &singleLine;
    } else if (!(state & sfActive)) {
        cFrame = 0x0101;
        cTitle = 0x0002;
        style = &singleLine;
    } else {
        cFrame = 0x0503;
        cTitle = 0x0004;
        style = &doubleLine;
    }
    cFrame = getColor(cFrame);
    cTitle = getColor(cTitle);
    const uchar lineAttr = uchar(cFrame & 0xFF);

    const int width = size.x;
    if (width <= 0 || size.y <= 0) return;
    TWindow* w = window();
    TDrawBuffer b;

    // Top row: the line, the title, the number and the icons.
    b.moveChar(0, style->horizontal, lineAttr, ushort(width));
    b.moveChar(0, style->topLeft, lineAttr, 1);
    if (width > 1) b.moveChar(ushort(width - 1), style->topRight, lineAttr, 1);
    if (w) {
        const char* title = width > 10 ? w->getTitle(short(width - 10)) : nullptr;
        if (title && *title) {
            int l = std::min<int>(int(std::strlen(title)), width - 10);
            int i = (width - l) / 2;
            b.moveChar(ushort(i - 1), ' ', cTitle, 1);
            b.moveBuf(ushort(i), title, cTitle, ushort(l));
            b.moveChar(ushort(i + l), ' ', cTitle, 1);
        }
        if (w->number != wnNoNumber && w->number > 0 && w->number < 10) {
            int at = width - 3;
            if (w->flags & wfZoom) at -= 4;
            if (at > 0) b.moveChar(ushort(at), char('0' + w->number), lineAttr, 1);
        }
        if (state & sfActive) {
            if ((w->flags & wfClose) && width >= 6) b.moveCStr(2, closeIcon, cFrame);
            if ((w->flags & wfZoom) && width >= 12) {
                TPoint minSize, maxSize;
                w->sizeLimits(minSize, maxSize);
                b.moveCStr(ushort(width - 5), w->size == maxSize ? unZoomIcon : zoomIcon, cFrame);
            }
        }
    }
    writeLine(0, 0, short(width), 1, b);

    // The sides, with the window's background between them.
    if (size.y > 2) {
        b.moveChar(0, ' ', lineAttr, ushort(width));
        b.moveChar(0, style->vertical, lineAttr, 1);
        if (width > 1) b.moveChar(ushort(width - 1), style->vertical, lineAttr, 1);
        writeLine(0, 1, short(width), short(size.y - 2), b);
    }

    // Bottom row, with the resize corner while the window may be resized.
    if (size.y > 1) {
        b.moveChar(0, style->horizontal, lineAttr, ushort(width));
        b.moveChar(0, style->bottomLeft, lineAttr, 1);
        if (width > 1) b.moveChar(ushort(width - 1), style->bottomRight, lineAttr, 1);
        if (w && (state & sfActive) && (w->flags & wfGrow) && width >= 4)
            b.moveCStr(ushort(width - 2), dragIcon, cFrame);
        writeLine(0, short(size.y - 1), short(width), 1, b);
    }
}

TPalette& TFrame::getPalette() const {
    static TPalette palette(cpFrame, sizeof(cpFrame) - 1);
    return palette;
}

Boolean TFrame::trackIcon(TEvent& event, int from, int to) {
    // Follow the mouse until the button is released; the icon counts only
    // when it is released over it.
    while (mouseEvent(event, evMouseMove)) {
    }
    TPoint m = makeLocal(event.mouse.where);
    return toBoolean(m.y == 0 && m.x >= from && m.x < to);
}

void TFrame::dragWindow(TEvent& event, uchar mode) {
    TWindow* w = window();
    if (!w || !w->owner) return;
    TRect limits = w->owner->getExtent();
    TPoint minSize, maxSize;
    w->sizeLimits(minSize, maxSize);
    w->dragView(event, uchar(w->dragMode | mode), limits, minSize, maxSize);
    clearEvent(event);
}

void TFrame::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what != evMouseDown) return;
    TWindow* w = window();
    if (!w) return;
    TPoint mouse = makeLocal(event.mouse.where);
    const bool active = (state & sfActive) != 0;
    if (mouse.y == 0) {
        if (active && (w->flags & wfClose) && mouse.x >= 2 && mouse.x <= 4) {
            if (trackIcon(event, 2, 5)) {
                event.what = evCommand;
                event.message.command = cmClose;
                event.message.infoPtr = w;
                putEvent(event);
            }
            clearEvent(event);
        } else if (active && (w->flags & wfZoom) &&
                   (event.mouse.doubleClick || (mouse.x >= size.x - 5 && mouse.x <= size.x - 3))) {
            if (event.mouse.doubleClick || trackIcon(event, size.x - 5, size.x - 2)) {
                event.what = evCommand;
                event.message.command = cmZoom;
                event.message.infoPtr = w;
                putEvent(event);
            }
            clearEvent(event);
        } else if (w->flags & wfMove) {
            dragWindow(event, dmDragMove);
        }
    } else if (active && (w->flags & wfGrow) && mouse.x >= size.x - 2 && mouse.y >= size.y - 1) {
        dragWindow(event, dmDragGrow);
    }
}

void TFrame::setState(ushort aState, Boolean enable) {
    TView::setState(aState, enable);
    if (aState & (sfActive | sfDragging)) drawView();
}

const char* const TFrame::name = "TFrame";
TStreamable* TFrame::build() {
    return new TFrame(streamableInit);
}
TStreamableClass RFrame(TFrame::name, TFrame::build);
