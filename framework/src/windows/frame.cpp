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

namespace {

// How a frame is drawn in its state: its colours, its line style, and the
// lines of the framed views inside (one set of directions per cell).
struct FrameLook {
    ushort cFrame, cTitle;
    uchar lineAttr;
    const FrameStyle* style;
    std::vector<uchar> inner;
    int width;

    uchar lineAt(int x, int y) const {
        return inner.empty() ? 0 : inner[size_t(y) * size_t(width) + size_t(x)];
    }
};

FrameLook frameLook(TFrame* frame) {
    FrameLook look;
    ushort cFrame, cTitle;
    if (frame->state & sfDragging) {
        cFrame = 0x0505;
        cTitle = 0x0005;
        look.style = &singleLine;
    } else if (!(frame->state & sfActive)) {
        cFrame = 0x0101;
        cTitle = 0x0002;
        look.style = &singleLine;
    } else {
        cFrame = 0x0503;
        cTitle = 0x0004;
        look.style = &doubleLine;
    }
    look.cFrame = frame->getColor(cFrame);
    look.cTitle = frame->getColor(cTitle);
    look.lineAttr = uchar(look.cFrame & 0xFF);
    look.width = frame->size.x;
    look.inner = innerLines(frame->owner, frame, frame->size);
    return look;
}

// The number stands left of the zoom icon; the title is centred in the
// room the icons and the number leave, and cut to fit it.
void putTitleAndIcons(TDrawBuffer& b, const FrameLook& look, TWindow* w, bool active) {
    const int width = look.width;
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
        b.moveChar(ushort(i - 1), ' ', look.cTitle, 1);
        b.moveBuf(ushort(i), title, look.cTitle, ushort(bytes));
        b.moveChar(ushort(i + l), ' ', look.cTitle, 1);
    }
    if (numbered && numberAt > 0)
        b.moveChar(ushort(numberAt), char('0' + w->number), look.lineAttr, 1);
    if (!active) return;
    if ((w->flags & wfClose) && width >= 6) b.moveCStr(2, TFrame::closeIcon, look.cFrame);
    if ((w->flags & wfZoom) && width >= 12) {
        TPoint minSize, maxSize;
        w->sizeLimits(minSize, maxSize);
        b.moveCStr(ushort(width - 5), w->size == maxSize ? TFrame::unZoomIcon : TFrame::zoomIcon,
                   look.cFrame);
    }
}

// Top row: the line, where inner lines meet it, the title, the number and
// the icons.
void putTopRow(TDrawBuffer& b, const FrameLook& look, TWindow* w, bool active) {
    const int width = look.width;
    const FrameStyle& style = *look.style;
    b.moveChar(0, style.horizontal, look.lineAttr, ushort(width));
    for (int x = 1; x < width - 1; ++x)
        if (look.lineAt(x, 0) & lineDown) b.moveChar(ushort(x), style.teeTop, look.lineAttr, 1);
    b.moveChar(0, style.topLeft, look.lineAttr, 1);
    if (width > 1) b.moveChar(ushort(width - 1), style.topRight, look.lineAttr, 1);
    if (w) putTitleAndIcons(b, look, w, active);
}

// A side row: the sides with the window's background between them, and
// the lines around framed views.
void putSideRow(TDrawBuffer& b, const FrameLook& look, int y) {
    const int width = look.width;
    const FrameStyle& style = *look.style;
    b.moveChar(0, ' ', look.lineAttr, ushort(width));
    for (int x = 1; x < width - 1; ++x)
        if (char c = singleBoxChar(look.lineAt(x, y))) b.moveChar(ushort(x), c, look.lineAttr, 1);
    b.moveChar(0, (look.lineAt(0, y) & lineRight) ? style.teeLeft : style.vertical, look.lineAttr,
               1);
    if (width > 1)
        b.moveChar(ushort(width - 1),
                   (look.lineAt(width - 1, y) & lineLeft) ? style.teeRight : style.vertical,
                   look.lineAttr, 1);
}

// Bottom row, with the resize corner while the window may be resized.
void putBottomRow(TDrawBuffer& b, const FrameLook& look, TWindow* w, bool active, int y) {
    const int width = look.width;
    const FrameStyle& style = *look.style;
    b.moveChar(0, style.horizontal, look.lineAttr, ushort(width));
    for (int x = 1; x < width - 1; ++x)
        if (look.lineAt(x, y) & lineUp) b.moveChar(ushort(x), style.teeBottom, look.lineAttr, 1);
    b.moveChar(0, style.bottomLeft, look.lineAttr, 1);
    if (width > 1) b.moveChar(ushort(width - 1), style.bottomRight, look.lineAttr, 1);
    if (w && active && (w->flags & wfGrow) && width >= 4)
        b.moveCStr(ushort(width - 2), TFrame::dragIcon, look.cFrame);
}

} // namespace

void TFrame::draw() {
    const int width = size.x;
    if (width <= 0 || size.y <= 0) return;
    const FrameLook look = frameLook(this);
    TWindow* w = window();
    const bool active = (state & sfActive) != 0;
    TDrawBuffer b;
    putTopRow(b, look, w, active);
    writeLine(0, 0, short(width), 1, b);
    for (int y = 1; y < size.y - 1; ++y) {
        putSideRow(b, look, y);
        if (look.inner.empty()) {
            // Every side row is the same: write them at once.
            writeLine(0, short(y), short(width), short(size.y - 1 - y), b);
            break;
        }
        writeLine(0, short(y), short(width), 1, b);
    }
    if (size.y > 1) {
        putBottomRow(b, look, w, active, size.y - 1);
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
