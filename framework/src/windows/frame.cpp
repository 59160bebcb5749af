// TFrame: the border, title and icons of a window, and the mouse actions on
// them (close, zoom, move, resize).
#include <algorithm>
#include <cstring>
#include <vector>

#include "tv/windows.h"

const char* TFrame::closeIcon = "[~\xFE~]";
const char* TFrame::zoomIcon = "[~\x18~]";
const char* TFrame::unZoomIcon = "[~\x12~]";
const char* TFrame::dragIcon = "~\xC4\xD9~";

namespace {

// The characters of one frame style: corners, the horizontal and the
// vertical line, and where an inner line meets the top, bottom, left and
// right side.
struct FrameStyle {
    char topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
    char teeTop, teeBottom, teeLeft, teeRight;
};
const FrameStyle singleLine{'\xDA', '\xBF', '\xC0', '\xD9', '\xC4',
                            '\xB3', '\xC2', '\xC1', '\xC3', '\xB4'};
const FrameStyle doubleLine{'\xC9', '\xBB', '\xC8', '\xBC', '\xCD',
                            '\xBA', '\xD1', '\xCF', '\xC7', '\xB6'};

// Directions a line leaves a cell in.
const uchar lineUp = 1, lineDown = 2, lineLeft = 4, lineRight = 8;

// The single-line character for a set of directions (0: no line).
char singleBoxChar(uchar m) {
    static const char chars[16] = {0,      '\xB3', '\xB3', '\xB3', '\xC4', '\xD9', '\xBF', '\xB4',
                                   '\xC4', '\xC0', '\xDA', '\xC3', '\xC4', '\xC1', '\xC2', '\xC5'};
    return chars[m & 15];
}

// The lines that views with ofFramed get around them, one set of directions
// per cell of the frame; empty when no subview asks for one.
std::vector<uchar> innerLines(TGroup* window, TView* frame, TPoint size) {
    std::vector<uchar> mask;
    if (!window || !window->last) return mask;
    TView* p = window->first();
    do {
        if (p != frame && (p->options & ofFramed) && (p->state & sfVisible)) {
            if (mask.empty()) mask.assign(size_t(size.x) * size_t(size.y), 0);
            TRect r = p->getBounds();
            r.grow(1, 1);
            auto mark = [&](int x, int y, uchar m) {
                if (x >= 0 && y >= 0 && x < size.x && y < size.y)
                    mask[size_t(y) * size_t(size.x) + size_t(x)] |= m;
            };
            const int x2 = r.b.x - 1, y2 = r.b.y - 1;
            for (int x = r.a.x; x <= x2; ++x) {
                uchar m = uchar((x > r.a.x ? lineLeft : 0) | (x < x2 ? lineRight : 0));
                mark(x, r.a.y, m);
                mark(x, y2, m);
            }
            for (int y = r.a.y; y <= y2; ++y) {
                uchar m = uchar((y > r.a.y ? lineUp : 0) | (y < y2 ? lineDown : 0));
                mark(r.a.x, y, m);
                mark(x2, y, m);
            }
        }
        p = p->nextView();
    } while (p);
    return mask;
}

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
    const std::vector<uchar> inner = innerLines(owner, this, size);
    auto lineAt = [&](int x, int y) -> uchar {
        return inner.empty() ? 0 : inner[size_t(y) * size_t(width) + size_t(x)];
    };
    TDrawBuffer b;

    // Top row: the line, where inner lines meet it, the title, the number
    // and the icons.
    b.moveChar(0, style->horizontal, lineAttr, ushort(width));
    for (int x = 1; x < width - 1; ++x)
        if (lineAt(x, 0) & lineDown) b.moveChar(ushort(x), style->teeTop, lineAttr, 1);
    b.moveChar(0, style->topLeft, lineAttr, 1);
    if (width > 1) b.moveChar(ushort(width - 1), style->topRight, lineAttr, 1);
    if (w) {
        // The number stands left of the zoom icon; the title is centred in
        // the room the icons and the number leave, and cut to fit it.
        const bool numbered = w->number != wnNoNumber && w->number > 0 && w->number < 10;
        const int numberAt = width - 3 - ((w->flags & wfZoom) ? 4 : 0);
        const int room = numbered ? numberAt - 7 : width - 10;
        const char* title = room > 0 ? w->getTitle(short(room)) : nullptr;
        if (title && *title) {
            // Cut by columns, never inside a character.
            int l = 0;
            const size_t bytes = textFit(title, std::strlen(title), room, &l);
            int i = (width - l) / 2;
            if (numbered) i = std::clamp(i, 6, numberAt - 1 - l);
            b.moveChar(ushort(i - 1), ' ', cTitle, 1);
            b.moveBuf(ushort(i), title, cTitle, ushort(bytes));
            b.moveChar(ushort(i + l), ' ', cTitle, 1);
        }
        if (numbered && numberAt > 0)
            b.moveChar(ushort(numberAt), char('0' + w->number), lineAttr, 1);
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

    // The sides, with the window's background between them (and the lines
    // around framed views).
    for (int y = 1; y < size.y - 1; ++y) {
        b.moveChar(0, ' ', lineAttr, ushort(width));
        for (int x = 1; x < width - 1; ++x)
            if (char c = singleBoxChar(lineAt(x, y))) b.moveChar(ushort(x), c, lineAttr, 1);
        b.moveChar(0, (lineAt(0, y) & lineRight) ? style->teeLeft : style->vertical, lineAttr, 1);
        if (width > 1)
            b.moveChar(ushort(width - 1),
                       (lineAt(width - 1, y) & lineLeft) ? style->teeRight : style->vertical,
                       lineAttr, 1);
        if (inner.empty()) {
            // Every side row is the same: write them at once.
            writeLine(0, short(y), short(width), short(size.y - 1 - y), b);
            break;
        }
        writeLine(0, short(y), short(width), 1, b);
    }

    // Bottom row, with the resize corner while the window may be resized.
    if (size.y > 1) {
        const int y = size.y - 1;
        b.moveChar(0, style->horizontal, lineAttr, ushort(width));
        for (int x = 1; x < width - 1; ++x)
            if (lineAt(x, y) & lineUp) b.moveChar(ushort(x), style->teeBottom, lineAttr, 1);
        b.moveChar(0, style->bottomLeft, lineAttr, 1);
        if (width > 1) b.moveChar(ushort(width - 1), style->bottomRight, lineAttr, 1);
        if (w && (state & sfActive) && (w->flags & wfGrow) && width >= 4)
            b.moveCStr(ushort(width - 2), dragIcon, cFrame);
        writeLine(0, short(y), short(width), 1, b);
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
                event = commandEvent(cmClose, w);
                putEvent(event);
            }
            clearEvent(event);
        } else if (active && (w->flags & wfZoom) &&
                   (event.mouse.doubleClick || (mouse.x >= size.x - 5 && mouse.x <= size.x - 3))) {
            if (event.mouse.doubleClick || trackIcon(event, size.x - 5, size.x - 2)) {
                event = commandEvent(cmZoom, w);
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
