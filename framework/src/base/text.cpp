// Characters of UTF-8 text: where one ends, how many columns it takes, and
// the code a screen cell keeps for it. Widths and grapheme boundaries come
// from utf8proc, not from the C library's locale.
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utf8proc.h>
#include <vector>

#include "tv/text.h"

namespace {

// Characters with marks are kept here; a cell holds their index. The table
// is bounded: past its size a character keeps its first scalar only.
const size_t maxClusters = 65536;
// Marks beyond this many bytes still belong to the character but are not kept.
const size_t maxClusterBytes = 32;

struct ClusterTable {
    std::vector<std::string> texts;
    std::unordered_map<std::string, uint32_t> index;
};

ClusterTable& clusters() {
    static ClusterTable table;
    return table;
}

// One scalar: its value and bytes; bytes 0 when s does not start a valid,
// showable sequence (C1 controls count as invalid: a terminal would act on
// them).
struct Scalar {
    int32_t value;
    int bytes;
};

Scalar decodeScalar(const char* s, size_t len) {
    const auto b = uint8_t(s[0]);
    if (b < 0x80) return {b, 1};
    int32_t cp = 0;
    const auto n = utf8proc_iterate(reinterpret_cast<const uint8_t*>(s),
                                    utf8proc_ssize_t(len < 4 ? len : 4), &cp);
    if (n <= 0 || cp < 0xA0) return {0, 0};
    return {cp, int(n)};
}

bool joins(int32_t cp) {
    switch (utf8proc_category(cp)) {
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ME:
        return true;
    default:
        return cp == 0x200D; // the zero-width joiner of emoji sequences
    }
}

int scalarWidth(int32_t cp) {
    const int w = utf8proc_charwidth(cp);
    return w > 2 ? 2 : w;
}

// The whole character at s: bytes, columns, its first scalar, whether marks
// follow it (they are kept up to `kept` bytes) and whether it stands on a
// space because it is a mark with nothing before it.
struct Decoded {
    int bytes = 0;
    int width = 0;
    uint32_t code = 0;
    size_t kept = 0;
    bool cluster = false;
    bool onSpace = false;
};

Decoded decode(const char* s, size_t len) {
    Decoded d;
    if (len == 0) return d;
    const auto b = uint8_t(s[0]);
    if (b < 0x80 && (len == 1 || uint8_t(s[1]) < 0x80)) {
        // ASCII followed by ASCII: nothing can join it.
        d.bytes = d.width = 1;
        d.code = b;
        d.kept = 1;
        return d;
    }
    const Scalar first = decodeScalar(s, len);
    if (first.bytes == 0) {
        d.bytes = d.width = 1;
        d.code = cellCp437 | b;
        d.kept = 1;
        return d;
    }
    d.code = uint32_t(first.value);
    d.bytes = first.bytes;
    d.kept = size_t(first.bytes);
    if (b < 0x80) {
        d.width = 1;
    } else if (joins(first.value)) {
        d.onSpace = true; // a mark with no character before it
        d.cluster = true;
        d.width = 1;
    } else {
        d.width = scalarWidth(first.value);
        if (d.width == 0) return d; // invisible: not drawn
    }
    int32_t previous = first.value;
    int32_t state = 0;
    bool regionalPair = false;
    while (size_t(d.bytes) < len) {
        const Scalar next = decodeScalar(s + d.bytes, len - size_t(d.bytes));
        if (next.bytes == 0 || next.value < 0x80) break;
        if (utf8proc_grapheme_break_stateful(previous, next.value, &state)) break;
        if (next.value >= 0x1F1E6 && next.value <= 0x1F1FF) regionalPair = true;
        if (next.value == 0xFE0F && d.width < 2) d.width = 2; // emoji presentation
        if (scalarWidth(next.value) == 2) d.width = 2;
        d.bytes += next.bytes;
        if (size_t(d.bytes) <= maxClusterBytes) d.kept = size_t(d.bytes);
        d.cluster = true;
        previous = next.value;
    }
    if (regionalPair) d.width = 2; // a flag
    return d;
}

uint32_t internCluster(const std::string& text, uint32_t fallback) {
    ClusterTable& t = clusters();
    auto it = t.index.find(text);
    if (it != t.index.end()) return cellCluster + it->second;
    if (t.texts.size() >= maxClusters) return fallback;
    const auto i = uint32_t(t.texts.size());
    t.texts.push_back(text);
    t.index.emplace(text, i);
    return cellCluster + i;
}

void appendUtf8(std::string& out, uint32_t c) {
    uint8_t buf[4];
    const auto n = utf8proc_encode_char(utf8proc_int32_t(c), buf);
    out.append(reinterpret_cast<const char*>(buf), size_t(n));
}

} // namespace

TTextChar textChar(const char* s, size_t len) {
    if (!s) return {0, 0};
    const Decoded d = decode(s, len);
    return {d.bytes, d.width};
}

TTextChar textCell(const char* s, size_t len, uint32_t* code) {
    if (!s) return {0, 0};
    const Decoded d = decode(s, len);
    uint32_t c = d.code;
    if (d.cluster) {
        std::string text = d.onSpace ? " " : "";
        text.append(s, d.kept);
        c = internCluster(text, d.onSpace ? uint32_t(' ') : d.code);
    }
    if (d.width == 2) c |= cellWide;
    if (code) *code = c;
    return {d.bytes, d.width};
}

int textWidth(const char* s, size_t len) {
    if (!s) return 0;
    int width = 0;
    size_t i = 0;
    while (i < len) {
        if (uint8_t(s[i]) < 0x80 && (i + 1 == len || uint8_t(s[i + 1]) < 0x80)) {
            ++width;
            ++i;
            continue;
        }
        const Decoded d = decode(s + i, len - i);
        width += d.width;
        i += size_t(d.bytes);
    }
    return width;
}

int textWidth(const char* s) {
    return s ? textWidth(s, std::strlen(s)) : 0;
}

size_t textFit(const char* s, size_t len, int columns, int* width) {
    int used = 0;
    size_t i = 0;
    while (s && i < len) {
        const TTextChar c = textChar(s + i, len - i);
        if (used + c.width > columns) break;
        used += c.width;
        i += size_t(c.bytes);
    }
    if (width) *width = used;
    return i;
}

size_t textCut(const char* s, size_t len, size_t maxBytes) {
    size_t i = 0;
    while (s && i < len) {
        const auto n = size_t(std::max(textChar(s + i, len - i).bytes, 1));
        if (i + n > maxBytes) break;
        i += n;
    }
    return i;
}

size_t textPrev(const char* s, size_t pos) {
    size_t i = 0, start = 0;
    while (s && i < pos) {
        start = i;
        i += size_t(textChar(s + i, pos - i).bytes);
    }
    return start;
}

void appendCellText(std::string& out, uint32_t code) {
    code &= ~cellWide;
    if (code == cellWideTail) return;
    if (code >= cellCluster) {
        const ClusterTable& t = clusters();
        if (code - cellCluster < t.texts.size()) out += t.texts[code - cellCluster];
        return;
    }
    if (code >= cellCp437) {
        out += char(code & 0xFF);
        return;
    }
    if (code < 0x80)
        out += char(code);
    else
        appendUtf8(out, code);
}

void appendCellGlyph(std::string& out, uint32_t code) {
    code &= ~cellWide;
    if (code < 0x80 || (code >= cellCp437 && code < cellCp437 + 0x100)) {
        const char32_t c = cp437ToUnicode[code & 0xFF];
        if (c < 0x80)
            out += char(c);
        else
            appendUtf8(out, c);
        return;
    }
    if (code >= cellCluster) {
        // A mark on nothing gets its space; other characters are as written.
        appendCellText(out, code);
        return;
    }
    appendUtf8(out, code);
}

int cellCp437Byte(uint32_t code) {
    code &= ~cellWide;
    if (code < 0x80) return int(code);
    if (code >= cellCp437 && code < cellCp437 + 0x100) return int(code & 0xFF);
    if (code < cellCp437) return unicodeToCp437(char32_t(code));
    return -1;
}

bool textIsLetter(const char* s, size_t len) {
    if (!s || len == 0) return false;
    const Scalar c = decodeScalar(s, len);
    if (c.bytes == 0) return false;
    switch (utf8proc_category(c.value)) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
        return true;
    default:
        return false;
    }
}

std::string textUpper(const char* s, size_t len) {
    std::string out(s ? s : "", s ? len : 0);
    if (out.empty()) return out;
    const Scalar c = decodeScalar(s, len);
    if (c.bytes == 0) return out;
    std::string upper;
    appendUtf8(upper, uint32_t(utf8proc_toupper(c.value)));
    if (upper.size() == size_t(c.bytes)) out.replace(0, upper.size(), upper);
    return out;
}
