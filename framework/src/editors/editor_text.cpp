// TEditor: measuring the text (characters, columns, lines) and moving the
// cursor through it.
#include <algorithm>
#include <cstdlib>

#include "edit_buffer.h"
#include "tv/editors.h"

namespace {

bool isWordByte(char c) {
    const uchar u = uchar(c);
    // Bytes of UTF-8 characters count as letters, so words of any script
    // hold together.
    return u >= 0x80 || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') ||
           (u >= 'a' && u <= 'z') || u == '_';
}

} // namespace

size_t TEditor::lineStart(size_t p) const {
    const size_t nl = buffer->findNewlineBefore(p);
    return nl == std::string::npos ? 0 : nl + 1;
}

size_t TEditor::lineEnd(size_t p) const {
    return buffer->findNewline(p);
}

size_t TEditor::nextChar(size_t p) const {
    if (p >= buffer->length()) return buffer->length();
    return p + size_t(buffer->charAt(p).bytes);
}

// The start of the character that ends at p. A character never spans a
// line end, and an ASCII byte always ends one; otherwise the bytes before
// p (at most a character's worth, within the line) are measured as a text.
size_t TEditor::prevChar(size_t p) const {
    if (p == 0) return 0;
    const char before = buffer->at(p - 1);
    if (uchar(before) < 0x80) return p - 1;
    const size_t from =
        std::max(lineStart(p), p > Buffer::maxCharBytes ? p - Buffer::maxCharBytes : 0);
    const std::string window = buffer->slice(from, p);
    const size_t back = textPrev(window.data(), window.size());
    return from + std::min(back, window.size() - 1);
}

size_t TEditor::nextWord(size_t p) const {
    const size_t len = buffer->length();
    while (p < len && isWordByte(buffer->at(p)))
        ++p;
    while (p < len && !isWordByte(buffer->at(p)))
        ++p;
    return p;
}

size_t TEditor::prevWord(size_t p) const {
    while (p > 0 && !isWordByte(buffer->at(p - 1)))
        --p;
    while (p > 0 && isWordByte(buffer->at(p - 1)))
        --p;
    return p;
}

// The word at p (or the character there when it is no letter).
void TEditor::selectWord(size_t p) {
    const size_t len = buffer->length();
    size_t from = p, to = nextChar(p);
    if (p < len && isWordByte(buffer->at(p))) {
        while (from > 0 && isWordByte(buffer->at(from - 1)))
            --from;
        while (to < len && isWordByte(buffer->at(to)))
            ++to;
    }
    setSelect(from, to, False);
}

// Columns of the character at p when it starts at `column`.
int TEditor::charWidth(size_t p, int column) const {
    if (buffer->at(p) == '\t') return tabSize - column % tabSize;
    return buffer->charAt(p).width;
}

int TEditor::columnOf(size_t p) const {
    int column = 0;
    for (size_t q = lineStart(p); q < p;) {
        if (const size_t n = buffer->plainRun(q, p)) {
            column += int(n);
            q += n;
            continue;
        }
        column += charWidth(q, column);
        q = nextChar(q);
    }
    return column;
}

// The character of the line starting at `start` that covers `column` (the
// line's end when the line is shorter).
size_t TEditor::offsetAtColumn(size_t start, int column) const {
    const size_t end = lineEnd(start);
    int at = 0;
    size_t q = start;
    while (q < end) {
        if (const size_t n =
                buffer->plainRun(q, std::min(end, q + size_t(std::max(column - at, 0))))) {
            at += int(n);
            q += n;
            continue;
        }
        const int w = charWidth(q, at);
        if (at + w > column) break;
        at += w;
        q = nextChar(q);
    }
    return q;
}

// The line of p, counted from the nearest place whose line is known: the
// start, the cursor or the top of the view.
int TEditor::lineOf(size_t p) const {
    size_t from = 0;
    int line = 0;
    for (auto [offset, known] : {std::pair{curPtr, curPos.y}, std::pair{drawPtr, delta.y}}) {
        const size_t start = lineStart(offset);
        if (std::max(start, p) - std::min(start, p) < std::max(from, p) - std::min(from, p)) {
            from = start;
            line = known;
        }
    }
    if (p >= from) return line + buffer->countNewlines(from, p);
    return line - buffer->countNewlines(p, from);
}

size_t TEditor::offsetOfLine(int line) const {
    line = std::clamp(line, 0, lines - 1);
    size_t from = 0;
    int at = 0;
    for (auto [offset, known] : {std::pair{curPtr, curPos.y}, std::pair{drawPtr, delta.y}}) {
        if (std::abs(known - line) < std::abs(at - line)) {
            from = lineStart(offset);
            at = known;
        }
    }
    for (; at < line; ++at)
        from = lineEnd(from) + 1;
    for (; at > line; --at)
        from = lineStart(from - 1);
    return from;
}

// The character under a point of the view (clamped to the text).
size_t TEditor::offsetAt(TPoint local) const {
    const int line = std::clamp(delta.y + local.y, 0, lines - 1);
    return offsetAtColumn(offsetOfLine(line), delta.x + std::max(local.x, 0));
}

// The first character of the line that is not a blank, or the line's
// start when the cursor is there already (Home goes between the two).
size_t TEditor::homeOf(size_t p) const {
    const size_t start = lineStart(p);
    const size_t end = lineEnd(start);
    size_t text = start;
    while (text < end && (buffer->at(text) == ' ' || buffer->at(text) == '\t'))
        ++text;
    return p == text ? start : text;
}

// Moves the cursor to p; with `extend` the selection runs from where it
// was anchored (the end the cursor was not at) to p.
void TEditor::placeCursor(size_t p, bool extend) {
    p = std::min(p, buffer->length());
    const size_t anchor = selStart == selEnd ? curPtr : (curPtr == selStart ? selEnd : selStart);
    curPos.y = lineOf(p);
    curPtr = p;
    curPos.x = columnOf(p);
    selStart = extend ? std::min(anchor, p) : p;
    selEnd = extend ? std::max(anchor, p) : p;
}

void TEditor::moveTo(size_t offset) {
    placeCursor(offset, false);
    wantedColumn = -1;
    trackCursor(False);
    changed();
    drawView();
}

void TEditor::setSelect(size_t from, size_t to, Boolean curStart) {
    const size_t len = buffer->length();
    from = std::min(from, len);
    to = std::min(to, len);
    if (from > to) std::swap(from, to);
    placeCursor(curStart ? to : from, false);
    placeCursor(curStart ? from : to, true);
    wantedColumn = -1;
    trackCursor(False);
    changed();
    drawView();
}

void TEditor::scrollTo(int x, int y) {
    x = std::max(x, 0);
    y = std::clamp(y, 0, std::max(lines - 1, 0));
    if (x == delta.x && y == delta.y) return;
    drawPtr = offsetOfLine(y);
    delta = TPoint{x, y};
    updateScrollBars();
    drawView();
}

void TEditor::trackCursor(Boolean center) {
    int x = delta.x, y = delta.y;
    if (center) {
        y = curPos.y - size.y / 2;
    } else {
        if (curPos.y < y) y = curPos.y;
        if (curPos.y >= y + size.y) y = curPos.y - size.y + 1;
    }
    if (curPos.x < x) x = curPos.x;
    if (curPos.x >= x + size.x) x = curPos.x - size.x + 1;
    scrollTo(x, y);
}
