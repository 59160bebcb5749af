// TBackground: one pattern character over the whole view.
#include "tv/windows.h"

// Fills the whole view with one character in its first palette colour: draw builds a single row,
// which writeLine repeats down the height, and the right and bottom edges follow the owner's when
// it is resized.
TBackground::TBackground(const TRect& bounds, char aPattern) : TView(bounds), pattern(aPattern) {
    growMode = gfGrowHiX | gfGrowHiY;
}

TBackground::TBackground(StreamableInit) : TView(streamableInit) {}

void TBackground::draw() {
    TDrawBuffer b;
    b.moveChar(0, pattern, getColor(1), ushort(size.x));
    writeLine(0, 0, short(size.x), short(size.y), b);
}

TPalette& TBackground::getPalette() const {
    // sizeof counts the string's ending zero, which is no palette entry.
    static TPalette palette(cpBackground, sizeof(cpBackground) - 1);
    return palette;
}

void TBackground::write(opstream& os) {
    TView::write(os);
    os << pattern;
}

void* TBackground::read(ipstream& is) {
    TView::read(is);
    is >> pattern;
    return this;
}

const char* const TBackground::name = "TBackground";
TStreamable* TBackground::build() {
    return new TBackground(streamableInit);
}
TStreamableClass RBackground(TBackground::name, TBackground::build);
