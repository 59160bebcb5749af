// TTextViewer: drawing rows of a text from its sparse line index, cut or
// wrapped, with the keys, the search and the follow of a growing file.
#include <algorithm>
#include <climits>
#include <cstring>

#include "line_index.h"
#include "text_source.h"
#include "tv/textviewer.h"
#include "tv/windows.h"

using textviewer::FileSource;
using textviewer::LineIndex;
using textviewer::StringSource;
using textviewer::TextSource;

int TTextViewer::tabSize = 8;

namespace {

// What the first screen and each idle pass scan, and how often a followed
// file is looked at.
const size_t countPerPass = 4 * 1024 * 1024;
const unsigned followCheckMs = 250;
// find() reads this much at a time plus the pattern's length less one, so neighbouring pieces
// overlap and a match across their border is still seen whole.
const size_t searchPiece = 1024 * 1024;

// Walks the characters of [pos, end) of a source, a few bytes at a time
// from the block that holds them.
class CharWalker {
public:
    // Keeps a reference, so the source must outlive the walker. The bytes next() hands out stay
    // good until the next call, which may refill.
    CharWalker(TextSource& s, uint64_t from, uint64_t to) : source(s), pos(from), end(to) {}

    // The next character: its bytes and their count and width.
    bool next(const char*& bytes, TTextChar& c) {
        if (pos >= end) return false;
        // Fewer than 64 bytes left while the range goes on could cut a character in two, so the
        // window is renewed first. Near the end of the range the rest is already in hand and no
        // refill is needed.
        if (avail < 64 && pos + avail < end) refill();
        // The source gave nothing although the range has not ended: the walk stops here instead of
        // looping.
        if (avail == 0) return false;
        c = textChar(chunk, avail);
        // A character of no bytes would hold the walk in place for good, so it counts as one byte
        // and one column.
        if (c.bytes <= 0) c = {1, 1};
        bytes = chunk;
        chunk += c.bytes;
        // avail is unsigned: taking away more than is left would wrap to a huge count.
        avail -= size_t(std::min<size_t>(size_t(c.bytes), avail));
        pos += uint64_t(c.bytes);
        return true;
    }
    uint64_t at() const { return pos; }

private:
    void refill() {
        const size_t want = size_t(std::min<uint64_t>(end - pos, 4096));
        size_t got = 0;
        const char* p = source.peek(pos, want, &got);
        // The block is used in place if it gives 64 bytes, or the whole of a shorter rest. With
        // 4096 wanted and 10 left in the block, up to 128 bytes are copied into spill instead.
        if (p && got >= std::min<size_t>(want, 64)) {
            chunk = p;
            avail = got;
            return;
        }
        // A character across two blocks: copied together.
        avail = source.read(pos, spill, std::min<size_t>(want, sizeof spill));
        // chunk now points into this very object, so a copied walker would read the spill of the
        // one it was copied from.
        chunk = spill;
    }

    TextSource& source;
    uint64_t pos, end;
    const char* chunk = nullptr;
    size_t avail = 0;
    char spill[128];
};

// Columns up to the next tab stop: with tabs of 8, column 10 gives 8 - 2 = 6 and column 8 gives a
// full 8. The max keeps the remainder from dividing by zero.
int tabWidth(int col) {
    return TTextViewer::tabSize - col % std::max(TTextViewer::tabSize, 1);
}

// The columns a character takes at column `col`.
int widthAt(const char* bytes, const TTextChar& c, int col) {
    return bytes[0] == '\t' ? tabWidth(col) : c.width;
}

// Changes no byte outside A to Z and never the length, so an offset in folded text is the same
// offset in the source.
char foldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

} // namespace

// One row to draw: bytes [start, end) of the text, the first `skip` columns
// left out.
struct TTextViewer::Row {
    uint64_t start = 0;
    uint64_t end = 0;
    int skip = 0;
};

// The rows a wrapped line takes: where each starts. Kept for the few lines
// on the screen.
struct TTextViewer::Wrapped {
    // Holds for one text and one view width. The cache is looked up by line number alone, so a
    // change of either must clear it.
    uint64_t line;
    std::vector<uint64_t> starts;
    uint64_t end;
};

TTextViewer::TTextViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TScroller(bounds, aHScrollBar, aVScrollBar) {
    // An empty text rather than none, so that source and index exist from the start.
    reset(std::make_unique<StringSource>(std::string()));
}

// Sets up no source or index; read() does that through reset(). Until then the tests for a missing
// index apply.
TTextViewer::TTextViewer(StreamableInit) : TScroller(streamableInit) {}

TTextViewer::~TTextViewer() = default;

void TTextViewer::reset(std::unique_ptr<TextSource> s) {
    // The index was built on *source, so it goes before the source it refers to is replaced.
    index.reset();
    source = std::move(s);
    index = std::make_unique<LineIndex>(*source);
    // UINT64_MAX stands for "no match" here and in the results of find().
    matchAt = UINT64_MAX;
    topSub = 0;
    wrapped.clear();
    // One line more than the view holds is enough for a first screen; the idle passes count the
    // rest.
    index->scanTo(uint64_t(std::max(size.y, 1)) + 1);
    delta = {0, 0};
    updateLimits();
    drawView();
}

Boolean TTextViewer::openFile(const char* aPath) {
    // The path is kept even if opening fails, because draw() names it in the message.
    path = aPath ? aPath : "";
    error.clear();
    auto file = std::make_unique<FileSource>(path, error);
    if (file->fd() < 0) {
        // A failed open still leaves an empty text behind, so the other methods have a source and
        // an index to work on.
        reset(std::make_unique<StringSource>(std::string()));
        return False;
    }
    reset(std::move(file));
    return True;
}

void TTextViewer::setText(const char* text, size_t length) {
    // Without a path checkGrowth() returns at once, so a text set here is not checked for growth.
    path.clear();
    error.clear();
    reset(std::make_unique<StringSource>(std::string(text ? text : "", text ? length : 0)));
}

// The lines found so far; the number may still rise until counted() is true.
uint64_t TTextViewer::lineCount() const {
    return index ? index->lines() : 0;
}

Boolean TTextViewer::counted() const {
    return toBoolean(!index || index->complete());
}

void TTextViewer::updateLimits() {
    if (!index) return;
    // Capped at half of INT_MAX so that adding the view's height below cannot overflow.
    const auto lines = int(std::min<uint64_t>(index->lines(), INT_MAX / 2));
    if (wrapLines)
        setLimit(0, lines + std::max(size.y - 1, 0));
    else
        setLimit(int(std::min<uint64_t>(index->longest(), INT_MAX / 2)), lines);
}

void TTextViewer::countLines(size_t bytes) {
    if (!index || index->complete()) return;
    // Asked before the scan: once more lines are known, the old position no longer counts as the
    // end.
    const bool atEnd = followEnd && showsEnd();
    const uint64_t before = index->lines();
    index->scan(bytes);
    if (index->lines() != before) wrapped.clear();
    updateLimits();
    if (atEnd) scrollToEnd();
}

Boolean TTextViewer::showsEnd() {
    if (!wrapLines) return toBoolean(delta.y >= maxDelta().y);
    // topSub belongs to the line topSubLine. If delta.y has moved elsewhere since, the view starts
    // at that line's first row.
    const int sub = topSubLine == delta.y ? topSub : 0;
    return toBoolean(!rowsBelow(uint64_t(delta.y), sub, size.y, false));
}

void TTextViewer::scrollToEnd() {
    // The end is known only when the whole text is scanned, so on a large file this takes as long
    // as reading what is still uncounted.
    index->scanAll();
    updateLimits();
    if (wrapLines) {
        const uint64_t lines = index->lines();
        if (lines == 0) return;
        topSub = 0;
        scrollTo(0, int(std::min<uint64_t>(lines - 1, INT_MAX / 2)));
        // First the last row of the last line is put at the top; then moving up size.y - 1 rows
        // brings it to the bottom. In a view of 25 rows that is 24 rows up.
        topSub = rowsOfLine(uint64_t(delta.y)) - 1;
        topSubLine = delta.y;
        moveRows(-(size.y - 1));
        drawView();
    } else {
        scrollTo(delta.x, maxDelta().y);
    }
}

void TTextViewer::checkGrowth() {
    if (!index || path.empty()) return;
    const bool atEnd = followEnd && showsEnd();
    // This local hides the view's own size, which is why the height is written this->size.y below.
    const uint64_t size = source->size();
    if (!index->resize(size)) {
        // Shorter than it was: read from the start again, keeping the place.
        const TPoint keep = delta;
        index = std::make_unique<LineIndex>(*source);
        matchAt = UINT64_MAX;
        // Lines down to the kept place must be counted before the limits are set, or scrollTo()
        // would be held to a limit that is too low.
        index->scanTo(uint64_t(keep.y + this->size.y));
        updateLimits();
        scrollTo(keep.x, keep.y);
    }
    // Dropped even if no line was added: the last line itself may have grown and now take more
    // rows.
    wrapped.clear();
    countLines(countPerPass);
    if (atEnd) scrollToEnd();
    drawView();
}

void TTextViewer::idlePass() {
    if (!index) return;
    if (!index->complete()) {
        // A bounded amount per pass, so that counting a large file does not hold up the program.
        countLines(countPerPass);
        if (!index->complete()) TIdleTicks::within(0);
    }
    if (followEnd) {
        const uint64_t now = theClock().milliseconds();
        // Idle passes may come far more often than the file should be looked at, hence the
        // comparison of times.
        if (now - lastFollowMs >= followCheckMs) {
            lastFollowMs = now;
            checkGrowth();
        }
        TIdleTicks::within(followCheckMs);
    }
}

void TTextViewer::setWrap(Boolean wrap) {
    if (wrap == wrapLines) return;
    wrapLines = wrap;
    // delta.y is a line number in both modes, so the same line stays on top, from its first row.
    topSub = 0;
    wrapped.clear();
    delta.x = 0;
    updateLimits();
    drawView();
}

void TTextViewer::setFollow(Boolean follow) {
    followEnd = follow;
    if (follow) {
        // Growth is taken in first, so that the scroll goes to the end of the file as it is now.
        checkGrowth();
        scrollToEnd();
        TIdleTicks::within(followCheckMs);
    }
}

void TTextViewer::changeBounds(const TRect& bounds) {
    // Cached rows were cut for the old width, so they go before the base class gets a chance to
    // draw at the new one.
    wrapped.clear();
    TScroller::changeBounds(bounds);
    updateLimits();
}

// ---------------------------------------------------------------- rows

const TTextViewer::Wrapped& TTextViewer::wrappedLine(uint64_t line, uint64_t start, uint64_t end) {
    // A hit ignores start and end. The reference returned lasts until the next call, which may add
    // or erase entries, so callers must finish with it first.
    for (const Wrapped& w : wrapped)
        if (w.line == line) return w;
    // In a view of 25 rows the oldest entry is dropped once more than 58 are held.
    if (wrapped.size() > size_t(std::max(size.y, 1)) * 2 + 8) wrapped.erase(wrapped.begin());
    // The line's own start is always the first entry, so even an empty line takes one row.
    Wrapped w{line, {start}, end};
    const int width = std::max(std::min<int>(size.x, maxViewWidth), 1);
    CharWalker walk(*source, start, end);
    const char* bytes;
    TTextChar c;
    int col = 0;
    uint64_t at = start;
    while (walk.next(bytes, c)) {
        int cw = widthAt(bytes, c, col);
        // At width 80 a wide character at column 79 makes 81 and opens a new row. The test col > 0
        // lets a character wider than the view take a row of its own instead of leaving an empty
        // one before it.
        if (col > 0 && col + cw > width) {
            w.starts.push_back(at);
            col = 0;
            // A tab's width depends on its column, so it is measured again at the start of the new
            // row.
            cw = widthAt(bytes, c, 0);
        }
        col += cw;
        at = walk.at();
    }
    wrapped.push_back(std::move(w));
    return wrapped.back();
}

// The bytes of line `line` without its "\n" or "\r\n".
Boolean TTextViewer::lineBytes(uint64_t line, uint64_t& start, uint64_t& end) {
    if (!index->lineStart(line, start)) return False;
    uint64_t next = 0;
    if (index->lineStart(line + 1, next))
        end = next - 1;
    else
        end = index->lineEnd(start);
    // On an empty line the byte before end belongs to the line above and must not be looked at.
    if (end > start) {
        char last = 0;
        if (source->read(end - 1, &last, 1) == 1 && last == '\r') --end;
    }
    return True;
}

int TTextViewer::rowsOfLine(uint64_t line) {
    uint64_t start = 0, end = 0;
    // A line not found counts as one row, so the result is at least 1 and loops that add it up
    // move on.
    if (!lineBytes(line, start, end)) return 1;
    return int(std::min<size_t>(wrappedLine(line, start, end).starts.size(), INT_MAX));
}

Boolean TTextViewer::rowAt(uint64_t line, int sub, Row& row) {
    uint64_t start = 0, end = 0;
    if (!lineBytes(line, start, end)) return False;
    if (!wrapLines) {
        // Uncut lines have one row each: sub plays no part, and the horizontal scroll becomes the
        // columns to skip.
        row = {start, end, delta.x};
        return True;
    }
    const Wrapped& w = wrappedLine(line, start, end);
    // No such row: draw() then leaves that screen row blank.
    if (sub < 0 || size_t(sub) >= w.starts.size()) return False;
    row.start = w.starts[size_t(sub)];
    row.end = size_t(sub) + 1 < w.starts.size() ? w.starts[size_t(sub) + 1] : end;
    row.skip = 0;
    return True;
}

void TTextViewer::drawRow(int y, const Row* row, ushort normal, ushort marked) {
    const int width = std::min<int>(size.x, maxViewWidth);
    TDrawBuffer b;
    b.moveChar(0, ' ', normal, ushort(std::max(width, 0)));
    if (row) {
        // Without a match matchEnd is 0 and matchAt is the largest offset, so no character falls
        // between them.
        const uint64_t matchEnd = matchAt == UINT64_MAX ? 0 : matchAt + lastSearch.size();
        CharWalker walk(*source, row->start, row->end);
        const char* bytes;
        TTextChar c;
        // Columns are counted from the row's start even when the first ones are skipped, because
        // tab widths depend on them. A far scroll to the right therefore walks over what lies to
        // the left.
        int col = 0;
        uint64_t at = row->start;
        while (col - row->skip < width && walk.next(bytes, c)) {
            const int w = widthAt(bytes, c, col);
            const int x = col - row->skip;
            col += w;
            const uchar attr = uchar(at >= matchAt && at < matchEnd ? marked : normal);
            at = walk.at();
            // Characters wholly left of the view, and those of no width, take no cell. With skip
            // 3, a wide character at columns 2 and 3 passes this test with x = -1 and leaves one
            // blank in cell 0.
            if (col <= row->skip || w == 0) continue;
            if (bytes[0] == '\t' || x < 0 || x + w > width) {
                // A tab, or a wide character cut by an edge: blanks.
                for (int i = std::max(x, 0); i < std::min(x + w, width); ++i)
                    b.data[i] = TScreenCell::make(' ', attr);
                continue;
            }
            uint32_t code = 0;
            textCell(bytes, size_t(c.bytes), &code);
            b.data[x] = TScreenCell::make(code, attr);
            if (w == 2) b.data[x + 1] = TScreenCell::make(cellWideTail, attr);
        }
    }
    writeLine(0, short(y), short(width), 1, b);
}

void TTextViewer::draw() {
    const ushort normal = getColor(1), marked = getColor(2);
    if (!error.empty() || !index) {
        TDrawBuffer b;
        b.moveChar(0, ' ', normal, ushort(std::max(std::min<int>(size.x, maxViewWidth), 0)));
        const std::string text = "Cannot open " + path + ": " + error;
        b.moveStr(0, text.c_str(), normal);
        writeLine(0, 0, short(size.x), 1, b);
        b.moveChar(0, ' ', normal, ushort(std::max(std::min<int>(size.x, maxViewWidth), 0)));
        writeLine(0, 1, short(size.x), short(std::max(size.y - 1, 0)), b);
        return;
    }
    // Another way of scrolling, such as the scroll bar, changed the top line, so the row within
    // the old one no longer applies.
    if (topSubLine != delta.y) {
        topSub = 0;
        topSubLine = delta.y;
    }
    auto line = uint64_t(delta.y);
    int sub = wrapLines ? topSub : 0;
    for (int y = 0; y < size.y; ++y) {
        Row row;
        const bool there = rowAt(line, sub, row);
        drawRow(y, there ? &row : nullptr, normal, marked);
        if (wrapLines && there && sub + 1 < rowsOfLine(line)) {
            ++sub;
        } else {
            ++line;
            sub = 0;
        }
    }
}

// ---------------------------------------------------------------- moving

void TTextViewer::moveRows(long rows) {
    auto line = uint64_t(delta.y);
    int sub = topSubLine == delta.y ? topSub : 0;
    const uint64_t lines = index->lines();
    for (; rows < 0; ++rows) {
        if (sub > 0) {
            --sub;
        } else if (line > 0) {
            --line;
            // Going up enters the line above at its last row.
            sub = rowsOfLine(line) - 1;
        } else {
            break;
        }
    }
    for (; rows > 0; --rows) {
        // Not past the place where the last row is at the bottom.
        if (!rowsBelow(line, sub, size.y, true)) break;
        if (sub + 1 < rowsOfLine(line)) {
            ++sub;
        } else if (line + 1 < lines || (index->scanTo(line + 2), line + 1 < index->lines())) {
            ++line;
            sub = 0;
        } else {
            break;
        }
    }
    // The loops above may have counted more lines; the limits must know them before scrollTo() is
    // asked to go there.
    updateLimits();
    // Both are set before scrolling, so that draw() finds topSubLine equal to delta.y and keeps
    // the row within the line.
    topSub = sub;
    topSubLine = int(std::min<uint64_t>(line, INT_MAX / 2));
    if (topSubLine != delta.y)
        scrollTo(0, topSubLine);
    else
        drawView();
}

// Whether more than `count` rows follow from (line, sub) on, that row included.
Boolean TTextViewer::rowsBelow(uint64_t line, int sub, int count, bool scanMore) {
    // From row 1 of a line of 3 rows, 2 are seen. With count 25 the answer is true as soon as 26
    // are reached, so a long text is not walked to its end.
    int seen = rowsOfLine(line) - sub;
    while (seen <= count) {
        ++line;
        // moveRows() lets the count go on into lines not yet scanned; showsEnd() asks about the
        // known ones alone.
        if (scanMore) index->scanTo(line + 1);
        if (line >= index->lines()) return False;
        seen += rowsOfLine(line);
    }
    return True;
}

Boolean TTextViewer::keyTarget(ushort keyCode, TPoint& target) {
    const ushort key = ctrlToArrow(keyCode);
    if (key == kbCtrlEnd || key == kbCtrlPgDn) {
        scrollToEnd();
        // scrollToEnd() has already moved the view, so the target is simply where it now stands.
        target = delta;
        return True;
    }
    // Rows not yet counted are counted before moving down into them.
    index->scanTo(uint64_t(delta.y) + uint64_t(std::max(size.y, 1)) * 2 + 1);
    updateLimits();
    return TScroller::keyTarget(keyCode, target);
}

Boolean TTextViewer::wrappedKey(ushort keyCode) {
    // A page is one row less than the view, so one row stays in sight.
    const int page = std::max(size.y - 1, 1);
    switch (ctrlToArrow(keyCode)) {
    case kbUp:
        moveRows(-1);
        return True;
    case kbDown:
        moveRows(1);
        return True;
    case kbPgUp:
        moveRows(-page);
        return True;
    case kbPgDn:
        moveRows(page);
        return True;
    case kbCtrlHome:
    case kbCtrlPgUp:
        topSub = 0;
        topSubLine = 0;
        scrollTo(0, 0);
        drawView();
        return True;
    case kbCtrlEnd:
    case kbCtrlPgDn:
        scrollToEnd();
        return True;
    default:
        return False;
    }
}

void TTextViewer::handleEvent(TEvent& event) {
    if (event.what == evKeyDown) {
        const ushort key = event.keyDown.keyCode;
        if (key == kbF3 || key == kbShiftF3) {
            searchAgain(toBoolean(key == kbF3));
            clearEvent(event);
            return;
        }
        if (wrapLines && wrappedKey(key)) {
            clearEvent(event);
            return;
        }
    } else if (event.what == evMouseWheel && wrapLines && (event.mouse.wheel & (mwUp | mwDown))) {
        moveRows(event.mouse.wheel == mwUp ? -wheelStep : wheelStep);
        clearEvent(event);
        return;
    } else if (event.what == evCommand && (event.message.command == cmViewerSearchNext ||
                                           event.message.command == cmViewerSearchPrev)) {
        searchAgain(toBoolean(event.message.command == cmViewerSearchNext));
        clearEvent(event);
        return;
    }
    TScroller::handleEvent(event);
}

// ---------------------------------------------------------------- search

uint64_t TTextViewer::find(uint64_t from, Boolean forward) {
    const size_t n = lastSearch.size();
    const uint64_t total = source->size();
    std::string pattern = lastSearch;
    if (!lastCaseSensitive)
        for (char& ch : pattern)
            ch = foldAscii(ch);
    // Room for the longest read below, searchPiece + n - 1 bytes.
    std::vector<char> piece(searchPiece + n);
    auto findIn = [&](uint64_t at, size_t len, bool last) -> uint64_t {
        len = source->readThrough(at, piece.data(), len);
        if (!lastCaseSensitive)
            for (size_t i = 0; i < len; ++i)
                piece[i] = foldAscii(piece[i]);
        uint64_t found = UINT64_MAX;
        for (size_t i = 0; i + n <= len;) {
            const void* hit = memmem(piece.data() + i, len - i, pattern.data(), n);
            if (!hit) break;
            const size_t k = size_t(static_cast<const char*>(hit) - piece.data());
            found = at + k;
            if (!last) break;
            // One byte on, not past the match, so overlapping ones count too: the last "aa" in
            // "aaa" is at 1.
            i = k + 1;
        }
        return found;
    };
    if (forward) {
        // A pattern of 5 bytes reads 1048580 and steps 1048576. A match at 1048575 ends exactly
        // with the first read.
        for (uint64_t at = from; at + n <= total; at += searchPiece) {
            const uint64_t hit = findIn(at, searchPiece + n - 1, false);
            if (hit != UINT64_MAX) return hit;
        }
    } else {
        // Matches that start before `from`, the last one first.
        for (uint64_t end = from; end > 0;) {
            const uint64_t at = end > searchPiece ? end - searchPiece : 0;
            // Reads n - 1 bytes past end, so a match that starts at end - 1 is whole, while one
            // that starts at end does not fit.
            const uint64_t hit = findIn(at, size_t(end - at) + n - 1, true);
            if (hit != UINT64_MAX && hit < end) return hit;
            end = at;
        }
    }
    return UINT64_MAX;
}

Boolean TTextViewer::search(const char* text, Boolean forward, Boolean caseSensitive) {
    if (!text || !*text || !index) return False;
    lastSearch = text;
    lastCaseSensitive = caseSensitive;
    uint64_t from = 0;
    // A repeated search goes on from the last match: one byte after it forward, strictly before it
    // backward. Without a match it begins at the line on top of the view.
    if (matchAt != UINT64_MAX)
        from = forward ? matchAt + 1 : matchAt;
    else if (!index->lineStart(uint64_t(delta.y), from))
        from = forward ? 0 : source->size();
    // The search does not go round at either end; without a hit the view and the marked place stay
    // as they are.
    const uint64_t hit = find(from, forward);
    if (hit == UINT64_MAX) return False;
    showMatch(hit);
    return True;
}

Boolean TTextViewer::searchAgain(Boolean forward) {
    if (lastSearch.empty()) return False;
    // search() assigns to lastSearch, so it gets the text from a copy and not from the string
    // being overwritten.
    const std::string text = lastSearch;
    return search(text.c_str(), forward, lastCaseSensitive);
}

void TTextViewer::showMatch(uint64_t offset) {
    matchAt = offset;
    const uint64_t line = index->lineOf(offset);
    updateLimits();
    uint64_t start = 0, end = 0;
    lineBytes(line, start, end);
    if (wrapLines) {
        const Wrapped& w = wrappedLine(line, start, end);
        const auto seg = std::upper_bound(w.starts.begin(), w.starts.end(), offset);
        // upper_bound finds the first row that starts after the match, so the one before holds it:
        // with rows at 0, 80 and 160, offset 100 gives 2 - 1 = 1.
        topSub = int(std::max<ptrdiff_t>(seg - w.starts.begin() - 1, 0));
        topSubLine = int(std::min<uint64_t>(line, INT_MAX / 2));
        scrollTo(0, topSubLine);
        drawView();
        return;
    }
    // The match's column, and the columns shown made to hold it.
    CharWalker walk(*source, start, offset);
    const char* bytes;
    TTextChar c;
    int col = 0;
    while (walk.next(bytes, c))
        col += widthAt(bytes, c, col);
    int x = delta.x;
    const int matchWidth = textWidth(lastSearch.c_str());
    // Moves sideways if the match is not wholly in view, leaving a quarter of the width before it:
    // column 200 in a view 80 wide gives x = 180.
    if (col < x || col + matchWidth > x + size.x) x = std::max(col - size.x / 4, 0);
    // The top line changes when the match's line is off the screen; that line then becomes the
    // top.
    int y = delta.y;
    if (line < uint64_t(delta.y) || line >= uint64_t(delta.y) + uint64_t(std::max(size.y, 1)))
        y = int(std::min<uint64_t>(line, INT_MAX / 2));
    scrollTo(x, y);
    drawView();
}

// ---------------------------------------------------------------- streaming

void TTextViewer::write(opstream& os) {
    TScroller::write(os);
    // A path longer than a stored string holds is not stored: the copy
    // shows nothing rather than another file.
    os.writeString(path.size() <= 255 ? path.c_str() : "");
    // read() takes the fields back in this order: base, path, wrap, follow.
    os << uchar(wrapLines ? 1 : 0) << uchar(followEnd ? 1 : 0);
}

void* TTextViewer::read(ipstream& is) {
    TScroller::read(is);
    char name[256] = "";
    is.readString(name, sizeof name);
    uchar wrap = 0, follow = 0;
    is >> wrap >> follow;
    if (!is.good()) {
        // Refused, but whole: whoever releases it may still call it.
        reset(std::make_unique<StringSource>(std::string()));
        return this;
    }
    // Opening a text sets delta to zero, so the stored place is saved first.
    const TPoint keep = delta;
    wrapLines = toBoolean(wrap != 0);
    if (name[0])
        openFile(name);
    else
        reset(std::make_unique<StringSource>(std::string()));
    // As in checkGrowth(), the lines down to the stored place are counted before the limits and
    // the scroll.
    index->scanTo(uint64_t(keep.y) + uint64_t(size.y));
    updateLimits();
    scrollTo(keep.x, keep.y);
    followEnd = toBoolean(follow != 0);
    return this;
}

const char* const TTextViewer::name = "TTextViewer";
TStreamable* TTextViewer::build() {
    return new TTextViewer(streamableInit);
}
TStreamableClass RTextViewer(TTextViewer::name, TTextViewer::build);
