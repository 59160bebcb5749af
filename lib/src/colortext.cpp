// TColorText: static text in one of the library's colours.
#include "korvane/colortext.h"

#include <cstring>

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
    const ushort attr = getColor(index) & 0xFF;

    char s[256];
    s[0] = '\0';
    getText(s);
    s[255] = '\0';
    const int l = int(std::strlen(s));
    const int w = size.x < maxViewWidth ? size.x : maxViewWidth;

    // Cells are written directly: every cell gets the attribute, whatever
    // its value (0 included).
    TDrawBuffer b;
    const ushort blank = ushort(' ' | (attr << 8));
    int p = 0;
    bool centre = false;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < w; ++x)
            b.data[x] = blank;
        if (p < l) {
            if (s[p] == 3) {
                centre = true;
                ++p;
            }
            const int i = p;
            int j;
            // Take whole words while they fit the width.
            do {
                j = p;
                while (p < l && s[p] == ' ')
                    ++p;
                while (p < l && s[p] != ' ' && s[p] != '\n')
                    ++p;
            } while (p < l && p < i + w && s[p] != '\n');
            if (p > i + w) p = j > i ? j : i + w; // a word longer than the line is cut
            const int count = p - i;
            const int x = centre ? (w - count) / 2 : 0;
            for (int k = 0; k < count; ++k)
                b.data[x + k] = ushort(uchar(s[i + k]) | (attr << 8));
            while (p < l && s[p] == ' ')
                ++p;
            if (p < l && s[p] == '\n') {
                centre = false;
                ++p;
            }
        }
        writeLine(0, short(y), short(w), 1, b);
    }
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
