// Palettes and draw buffers.
#include <algorithm>
#include <cstring>

#include "tv/drawing.h"

namespace {

// A palette holds at most 255 entries: its length is one byte.
uchar* copyPalette(const uchar* entries, ushort len) {
    const ushort n = std::min<ushort>(len, 255);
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

TPalette::TPalette(const TPalette& tp) : data(copyPalette(tp.data + 1, tp.data[0])) {}

TPalette::~TPalette() {
    delete[] data;
}

TPalette& TPalette::operator=(const TPalette& tp) {
    if (this != &tp) {
        uchar* d = copyPalette(tp.data + 1, tp.data[0]);
        delete[] data;
        data = d;
    }
    return *this;
}

// ---------------------------------------------------------------- TDrawBuffer
// Cells are written only inside the buffer; a zero character or attribute
// keeps what the cell had, as callers rely on to recolour or refill.

namespace {

inline void putCell(TScreenCell& cell, uint32_t code, uchar attr) {
    cell = attr ? TScreenCell::make(code, attr) : TScreenCell::make(code, cell.attr());
}

// Writes the UTF-8 text s[0..len) from cell i on, stopping at the end of the
// buffer (a wide character that does not fit leaves a blank); returns the
// cell after the last one written. `attrAt` gives each character's attribute
// (0 keeps the cell's), `mark` is called on each '~' when `marks` is set.
template <class Attr, class Mark>
int putText(TScreenCell* data, int i, const char* s, size_t len, bool marks, Attr attrAt,
            Mark mark) {
    size_t k = 0;
    while (k < len && i < maxViewWidth) {
        const auto b = uchar(s[k]);
        if (marks && b == '~') {
            ++k;
            mark();
            continue;
        }
        if (b < 0x80 && (k + 1 == len || uchar(s[k + 1]) < 0x80)) {
            // ASCII that nothing joins: the common case.
            ++k;
            putCell(data[i++], b, attrAt());
            continue;
        }
        uint32_t code = 0;
        const TTextChar c = textCell(s + k, len - k, &code);
        k += size_t(c.bytes);
        if (c.width == 0) continue;
        const uchar attr = attrAt();
        if (c.width == 2) {
            if (i + 1 >= maxViewWidth) {
                putCell(data[i++], ' ', attr);
                break;
            }
            putCell(data[i++], code, attr);
            putCell(data[i++], cellWideTail, attr);
        } else {
            putCell(data[i++], code, attr);
        }
    }
    return i;
}

} // namespace

void TDrawBuffer::moveChar(ushort indent, char c, ushort attr, ushort count) {
    const int end = std::min<int>(indent + count, maxViewWidth);
    const uint32_t code = cellCodeOfByte(uchar(c));
    for (int i = indent; i < end; ++i) {
        if (c) data[i].setCode(code);
        if (attr) data[i].setAttr(uchar(attr));
    }
}

ushort TDrawBuffer::moveStr(ushort indent, const char* str, ushort attr) {
    if (!str) return 0;
    const int end = putText(
        data, indent, str, std::strlen(str), false, [&] { return uchar(attr); }, [] {});
    return ushort(std::max(end - indent, 0));
}

ushort TDrawBuffer::moveCStr(ushort indent, const char* str, ushort attrs) {
    if (!str) return 0;
    const uchar low = uchar(attrs & 0xFF), high = uchar(attrs >> 8);
    bool useHigh = false;
    const int end = putText(
        data, indent, str, std::strlen(str), true, [&] { return useHigh ? high : low; },
        [&] { useHigh = !useHigh; });
    return ushort(std::max(end - indent, 0));
}

void TDrawBuffer::moveBuf(ushort indent, const void* source, ushort attr, ushort count) {
    if (!source) return;
    const char* s = static_cast<const char*>(source);
    putText(
        data, indent, s, count, false, [&] { return uchar(attr); }, [] {});
}

void TDrawBuffer::putAttribute(ushort indent, ushort attr) {
    if (indent < maxViewWidth) data[indent].setAttr(uchar(attr));
}

void TDrawBuffer::putChar(ushort indent, ushort c) {
    if (indent < maxViewWidth) data[indent].setCode(cellCodeOfByte(uchar(c)));
}
