// TStaticText and TParamText.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "tv/controls.h"

namespace {

const int maxTextLen = 255;

} // namespace

// ---------------------------------------------------------------- TStaticText

const char* const TStaticText::name = "TStaticText";
TStreamableClass RStaticText(TStaticText::name, TStaticText::build);

TStaticText::TStaticText(const TRect& bounds, const char* aText)
    : TView(bounds), text(newStr(aText)) {
    growMode |= gfFixed;
}

TStaticText::TStaticText(StreamableInit) : TView(streamableInit) {}

TStaticText::~TStaticText() {
    delete[] const_cast<char*>(text);
}

TStreamable* TStaticText::build() {
    return new TStaticText(streamableInit);
}

TPalette& TStaticText::getPalette() const {
    static TPalette palette(cpStaticText, sizeof(cpStaticText) - 1);
    return palette;
}

void TStaticText::getText(char* s) {
    if (!text) {
        *s = '\0';
        return;
    }
    const size_t n = textCut(text, strnlen(text, maxTextLen + 1), maxTextLen);
    memcpy(s, text, n);
    s[n] = '\0';
}

void TStaticText::draw() {
    drawWrapped(getColor(1));
}

// Lines break after the last whole word that fits; a word wider than the view
// is cut at the width, never inside a character. Widths are columns. Spaces
// at a break are dropped. The character 3 starts centring, which lasts to
// the end of its paragraph. Every cell takes `attr` whatever its value (0
// included).
void TStaticText::drawWrapped(ushort attr) {
    char s[maxTextLen + 1];
    s[0] = '\0';
    getText(s);
    s[maxTextLen] = '\0';
    const int w = size.x < maxViewWidth ? size.x : maxViewWidth;
    const int l = int(strlen(s));
    const TScreenCell blank = TScreenCell::make(' ', uchar(attr));
    auto columns = [&](int from, int to) { return textWidth(s + from, size_t(to - from)); };
    int p = 0;
    bool center = false;
    TDrawBuffer b;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < w; ++x)
            b.data[x] = blank;
        if (p < l) {
            if (s[p] == 3) {
                center = true;
                ++p;
            }
            const int i = p;
            int j;
            do {
                j = p;
                while (p < l && s[p] == ' ')
                    ++p;
                while (p < l && s[p] != ' ' && s[p] != '\n')
                    ++p;
            } while (p < l && columns(i, p) < w && s[p] != '\n');
            if (columns(i, p) > w) {
                if (j > i)
                    p = j;
                else {
                    // One word wider than the view: cut it at the width, and
                    // take at least one character so that the text goes on.
                    p = i + int(textFit(s + i, size_t(l - i), w));
                    if (p == i) p = i + std::max(textChar(s + i, size_t(l - i)).bytes, 1);
                }
            }
            const int len = p - i;
            const int x = center ? std::max((w - columns(i, p)) / 2, 0) : 0;
            b.moveBuf(ushort(x), s + i, 0, ushort(len));
            while (p < l && s[p] == ' ')
                ++p;
            if (p < l && s[p] == '\n') {
                center = false;
                ++p;
            }
        }
        writeLine(0, short(y), short(w), 1, b);
    }
}

void TStaticText::write(opstream& os) {
    TView::write(os);
    os.writeString(text);
}

void* TStaticText::read(ipstream& is) {
    TView::read(is);
    delete[] const_cast<char*>(text);
    text = is.readString();
    return this;
}

// ---------------------------------------------------------------- TParamText

const char* const TParamText::name = "TParamText";
TStreamableClass RParamText(TParamText::name, TParamText::build);

TParamText::TParamText(const TRect& bounds) : TStaticText(bounds, nullptr), str(new char[256]) {
    str[0] = '\0';
}

TParamText::TParamText(StreamableInit) : TStaticText(streamableInit), str(new char[256]) {
    str[0] = '\0';
}

TParamText::~TParamText() {
    delete[] str;
}

TStreamable* TParamText::build() {
    return new TParamText(streamableInit);
}

void TParamText::getText(char* s) {
    strcpy(s, str);
}

int TParamText::getTextLen() {
    return int(strlen(str));
}

void TParamText::setText(const char* fmt, ...) {
    str[0] = '\0';
    if (fmt) {
        // Formatted with room past 255 bytes for the character the limit
        // falls in, then cut between characters.
        char out[256 + 32];
        va_list ap;
        va_start(ap, fmt);
        vsnprintf(out, sizeof out, fmt, ap);
        va_end(ap);
        const size_t k = textCut(out, strlen(out), 255);
        memcpy(str, out, k);
        str[k] = '\0';
    }
    drawView();
}

void TParamText::write(opstream& os) {
    TStaticText::write(os);
    os.writeString(str);
}

void* TParamText::read(ipstream& is) {
    TStaticText::read(is);
    is.readString(str, 256);
    return this;
}
