// TIndicator: the cursor's line and column on an edit window's frame.
#include <cstdio>

#include "tv/editors.h"

// Shows the cursor's line and column and a mark for modified text, redrawing when setValue brings
// a change or the active state is set.
const char* const TIndicator::name = "TIndicator";

TIndicator::TIndicator(const TRect& bounds) : TView(bounds) {
    // Both horizontal edges follow the owner's bottom edge, so the height stays the same.
    growMode = gfGrowLoY | gfGrowHiY;
}

TIndicator::TIndicator(StreamableInit) : TView(streamableInit) {}

TStreamable* TIndicator::build() {
    return new TIndicator(streamableInit);
}

TPalette& TIndicator::getPalette() const {
    static TPalette palette(cpIndicator, sizeof(cpIndicator) - 1);
    return palette;
}

// The frame's line under the numbers, double while the window is active.
void TIndicator::draw() {
    const bool active = (state & sfActive) != 0;
    const ushort color = getColor(active ? 2 : 1);
    TDrawBuffer b;
    b.moveChar(0, char(active ? 0xCD : 0xC4), color, ushort(size.x));
    if (modified) b.putChar(0, '*');
    char text[32];
    // location counts from 0, so (0, 0) shows as 1:1.
    std::snprintf(text, sizeof text, " %d:%d ", location.y + 1, location.x + 1);
    const int width = int(std::strlen(text));
    // Centred on column 8, but never left of column 1, which keeps the star in column 0 visible: "
    // 12:5 " is 6 wide and starts at 5.
    b.moveStr(ushort(std::max(8 - width / 2, 1)), text, color);
    writeLine(0, 0, short(size.x), 1, b);
}

void TIndicator::setState(ushort aState, Boolean enable) {
    TView::setState(aState, enable);
    if (aState == sfActive) drawView();
}

void TIndicator::setValue(TPoint aLocation, Boolean aModified) {
    if (location == aLocation && modified == aModified) return;
    location = aLocation;
    modified = aModified;
    drawView();
}

TStreamableClass RIndicator(TIndicator::name, TIndicator::build);
