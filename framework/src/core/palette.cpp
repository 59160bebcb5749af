// Palettes and draw buffers.
#include <algorithm>

#include "tv/core.h"

namespace {

// A palette holds at most 255 entries: its length is one byte.
uchar* copyPalette(const uchar* entries, ushort len) {
    // The clamp must come before the cast below: a len of 300 becomes 255, while uchar(300) would
    // store a length of 44 that no longer matches the entries copied.
    const ushort n = std::min<ushort>(len, 255);
    // One extra byte, because data[0] holds the length and the entries start at data[1].
    uchar* data = new uchar[n + 1];
    data[0] = uchar(n);
    if (n && entries)
        std::memcpy(data + 1, entries, n);
    else if (n)
        std::memset(data + 1, 0, n);
    return data;
}

} // namespace

TPalette::TPalette(const char* d, ushort len)
    : data(copyPalette(reinterpret_cast<const uchar*>(d), d ? len : 0)) {}

// data[0] of the source is its length, so the entries to copy begin one byte later.
TPalette::TPalette(const TPalette& tp) : data(copyPalette(tp.data + 1, tp.data[0])) {}

TPalette::~TPalette() {
    delete[] data;
}

TPalette& TPalette::operator=(const TPalette& tp) {
    if (this != &tp) {
        // The copy is made before the old array is freed, so if new throws, this palette keeps its
        // entries.
        uchar* d = copyPalette(tp.data + 1, tp.data[0]);
        delete[] data;
        data = d;
    }
    return *this;
}

// ---------------------------------------------------------------- TDrawBuffer
// Cells are written only inside the buffer; a zero character or attribute
// keeps what the cell had, as callers rely on to recolour or refill.

void TDrawBuffer::moveChar(ushort indent, char c, ushort attr, ushort count) {
    // The sum is taken as int, so a large indent plus count cannot wrap at 16 bits; an indent past
    // the end gives an empty loop.
    const int end = std::min<int>(indent + count, maxViewWidth);
    for (int i = indent; i < end; ++i) {
        if (c) data[i] = ushort((data[i] & 0xFF00) | uchar(c));
        if (attr) data[i] = ushort((data[i] & 0x00FF) | (attr & 0xFF) << 8);
    }
}

void TDrawBuffer::moveStr(ushort indent, const char* str, ushort attr) {
    if (!str) return;
    for (int i = indent; *str && i < maxViewWidth; ++i, ++str) {
        data[i] = ushort((data[i] & 0xFF00) | uchar(*str));
        if (attr) data[i] = ushort((data[i] & 0x00FF) | (attr & 0xFF) << 8);
    }
}

// Each '~' toggles between the low and the high attribute byte and takes no cell. With attrs
// 0x1E70, "~F~ile" writes F in 0x1E and "ile" in 0x70, and returns 4, the number of cells written.
ushort TDrawBuffer::moveCStr(ushort indent, const char* str, ushort attrs) {
    if (!str) return 0;
    const uchar low = uchar(attrs & 0xFF), high = uchar(attrs >> 8);
    bool useHigh = false;
    int i = indent;
    for (; *str && i < maxViewWidth; ++str) {
        if (*str == '~') {
            useHigh = !useHigh;
            continue;
        }
        const uchar a = useHigh ? high : low;
        data[i] = ushort(uchar(*str) | (a ? a << 8 : data[i] & 0xFF00));
        ++i;
    }
    return ushort(i - indent);
}

// Reads one byte per cell and does not stop at a zero byte, so source must hold as many bytes as
// there are cells to fill.
void TDrawBuffer::moveBuf(ushort indent, const void* source, ushort attr, ushort count) {
    if (!source) return;
    const uchar* s = static_cast<const uchar*>(source);
    const int end = std::min<int>(indent + count, maxViewWidth);
    for (int i = indent; i < end; ++i, ++s) {
        data[i] = ushort((data[i] & 0xFF00) | *s);
        if (attr) data[i] = ushort((data[i] & 0x00FF) | (attr & 0xFF) << 8);
    }
}

void TDrawBuffer::putAttribute(ushort indent, ushort attr) {
    if (indent < maxViewWidth) data[indent] = ushort((data[indent] & 0x00FF) | (attr & 0xFF) << 8);
}

void TDrawBuffer::putChar(ushort indent, ushort c) {
    if (indent < maxViewWidth) data[indent] = ushort((data[indent] & 0xFF00) | (c & 0xFF));
}
