// TEditor: drawing the lines in view, the selection and the cursor.
#include <algorithm>

#include "edit_buffer.h"
#include "tv/editors.h"

void TEditor::draw() {
    const ushort normal = getColor(1), selected = getColor(2);
    const int width = std::min<int>(size.x, maxViewWidth);
    size_t p = drawPtr;
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        b.moveChar(0, ' ', normal, ushort(width));
        if (delta.y + y < lines) {
            drawLine(b, p, normal, selected);
            p = lineEnd(p) + 1;
        }
        writeLine(0, short(y), short(width), 1, b);
    }
    setCursor(curPos.x - delta.x, curPos.y - delta.y);
}

// The line starting at p, from column delta.x on. A wide character cut by
// an edge of the view shows as blanks; a selected line end as one selected
// cell after the line. Other control characters show as their code page 437
// glyphs, never as what they would do to a terminal.
void TEditor::drawLine(TDrawBuffer& b, size_t p, ushort normal, ushort selected) const {
    const int width = std::min<int>(size.x, maxViewWidth);
    const size_t end = lineEnd(p);
    int column = 0;
    size_t q = p;
    char bytes[Buffer::maxCharBytes];
    for (; q < end && column < delta.x + width; q = nextChar(q)) {
        // The part scrolled off to the left is skipped by runs.
        if (column < delta.x) {
            if (const size_t n = buffer->plainRun(q, std::min(end, q + size_t(delta.x - column)))) {
                column += int(n);
                q += n - 1; // the loop steps over the last one
                continue;
            }
        }
        const int w = charWidth(q, column);
        const int x = column - delta.x;
        column += w;
        if (x + w <= 0 || w == 0) continue;
        const ushort attr = q >= selStart && q < selEnd ? selected : normal;
        const TTextChar c = buffer->charAt(q);
        // A tab, and the carriage return of a "\r\n" line end, are blanks.
        const char first = buffer->at(q);
        const bool blank = first == '\t' || (first == '\r' && q + 1 == end);
        if (x < 0 || x + w > width || blank) {
            const int from = std::max(x, 0);
            b.moveChar(ushort(from), ' ', attr, ushort(std::min(x + w, width) - from));
        } else {
            buffer->copy(q, size_t(c.bytes), bytes);
            b.moveBuf(ushort(x), bytes, attr, ushort(c.bytes));
        }
    }
    const int x = column - delta.x;
    if (q == end && end < buffer->length() && end >= selStart && end < selEnd && x >= 0 &&
        x < width)
        b.putAttribute(ushort(x), selected);
}
