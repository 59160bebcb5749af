// The sparse line index of the text viewer.
#include "line_index.h"

#include <algorithm>
#include <cstring>

namespace textviewer {

// 512 K entries of 8 bytes: 4 MB at most, at any size of text.
size_t LineIndex::maxEntries = 512 * 1024;

namespace {
// The size of buffer and the step in which scanTo() and scanAll() advance.
const size_t scanPiece = 1024 * 1024;
} // namespace

LineIndex::LineIndex(TextSource& s) : source(s) {
    textSize = source.size();
    starts.push_back(0);
}

// Bytes after the last "\n" make one more line: "a\nb" has 2, "a\n" has 1, an empty text 0.
uint64_t LineIndex::lines() const {
    return newlines + (scanned > lastStart ? 1 : 0);
}

bool LineIndex::resize(uint64_t newSize) {
    if (newSize < textSize) return false;
    textSize = newSize;
    return true;
}

// newlines is already the number of the line starting at offset, since scan() raises it first.
void LineIndex::noteLineStart(uint64_t offset) {
    if (newlines % stride != 0) return;
    // Thinned before the table grows past its bound, so that it is never
    // reallocated to twice that.
    if (starts.size() >= maxEntries) {
        thin();
        if (newlines % stride != 0) return;
    }
    starts.push_back(offset);
}

void LineIndex::thin() {
    if (starts.capacity() < maxEntries) starts.reserve(maxEntries);
    size_t kept = 0;
    // Entry i moves to i / 2 while the stride doubles, so starts[k] still belongs to line k *
    // stride.
    for (size_t i = 0; i < starts.size(); i += 2)
        starts[kept++] = starts[i];
    starts.resize(kept);
    stride *= 2;
}

void LineIndex::scan(size_t bytes) {
    if (buffer.empty()) buffer.resize(scanPiece);
    const uint64_t to = std::min<uint64_t>(textSize, scanned + bytes);
    while (scanned < to) {
        const size_t want = size_t(std::min<uint64_t>(scanPiece, to - scanned));
        // Returning fewer bytes than wanted is fine: the loop goes on from scanned.
        const size_t got = source.readThrough(scanned, buffer.data(), want);
        if (got == 0) {
            // The file ended sooner than its size said (it shrank): what
            // was scanned is all there is.
            textSize = scanned;
            break;
        }
        const char* p = buffer.data();
        const char* end = p + got;
        while (const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)))) {
            const uint64_t at = scanned + uint64_t(nl - buffer.data());
            longestLine = std::max(longestLine, at - lastStart);
            ++newlines;
            lastStart = at + 1;
            noteLineStart(lastStart);
            p = nl + 1;
        }
        scanned += got;
    }
    // Includes the unfinished line, which may go on in the next scan.
    longestLine = std::max(longestLine, scanned - lastStart);
}

void LineIndex::scanTo(uint64_t line) {
    while (newlines < line && !complete())
        scan(scanPiece);
}

void LineIndex::scanAll() {
    while (!complete())
        scan(scanPiece);
}

template <class F> uint64_t LineIndex::forEachNewline(uint64_t from, uint64_t to, F found) {
    while (from < to) {
        size_t avail = 0;
        const char* p = source.peek(from, size_t(std::min<uint64_t>(to - from, SIZE_MAX)), &avail);
        // Nothing to be had here counts as the end of the range.
        if (!p || avail == 0) return to;
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', avail));
        if (!nl) {
            from += avail;
            continue;
        }
        from += uint64_t(nl - p);
        if (!found(from)) return from;
        ++from;
    }
    return to;
}

bool LineIndex::lineStart(uint64_t line, uint64_t& offset) {
    scanTo(line);
    if (line >= lines()) return false;
    const uint64_t k = line / stride;
    uint64_t skip = line - k * stride;
    offset = starts[size_t(k)];
    if (skip == 0) return true;
    forEachNewline(offset, scanned, [&](uint64_t nl) {
        offset = nl + 1;
        return --skip != 0;
    });
    return true;
}

uint64_t LineIndex::lineEnd(uint64_t start) {
    // Refusing the first "\n" stops the walk at its offset; with none, textSize comes back.
    return forEachNewline(start, textSize, [](uint64_t) { return false; });
}

uint64_t LineIndex::lineOf(uint64_t offset) {
    while (scanned <= offset && !complete())
        scan(scanPiece);
    // The last entry not after offset; starts[0] is 0, so there is one for any offset.
    const auto it = std::upper_bound(starts.begin(), starts.end(), offset);
    const size_t k = size_t(it - starts.begin()) - 1;
    uint64_t line = uint64_t(k) * stride;
    forEachNewline(starts[k], std::min(offset, scanned), [&](uint64_t) {
        ++line;
        return true;
    });
    return line;
}

} // namespace textviewer
