// TColorText: static text in one of the library's colours.
#include "korvane/colortext.h"

#include <tv/streams.h>

#include "korvane/korvane.h"

const char* const TColorText::name = "TColorText";

TColorText::TColorText(const TRect& bounds, const char* aText, ushort aColor)
    : TStaticText(bounds, aText), color(aColor) {}

TColorText::TColorText(StreamableInit) : TStaticText(streamableInit) {}

TColorText::~TColorText() = default;

TStreamable* TColorText::build() {
    return new TColorText(streamableInit);
}

TPalette& TColorText::getPalette() const {
    static TPalette palette(cpColorText, sizeof(cpColorText) - 1);
    return palette;
}

void TColorText::draw() {
    // Numbers past the palette still map to the error attribute, without
    // wrapping round to index 0.
    const ushort index = color < 255 ? ushort(color + 1) : ushort(255);
    drawWrapped(getColor(index) & 0xFF);
}

void TColorText::write(opstream& os) {
    TStaticText::write(os);
    os << color;
}

void* TColorText::read(ipstream& is) {
    TStaticText::read(is);
    is >> color;
    return this;
}

TStreamableClass RColorText(TColorText::name, TColorText::build);
