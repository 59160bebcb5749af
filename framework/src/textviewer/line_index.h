// Where the lines of a text start, found by scanning it in pieces and kept
// sparsely: the start of every `stride`-th line. When the table fills up the
// stride doubles and every other entry goes, so its memory stays bounded
// whatever the text's size; a line between two entries is found by
// scanning forward from the one before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "text_source.h"

namespace textviewer {

class LineIndex {
public:
    explicit LineIndex(TextSource& source);

    // Scans up to `bytes` more of the text; the count may then grow.
    void scan(size_t bytes);
    // Scans until line `line` is known to start or the text ends.
    void scanTo(uint64_t line);
    // Scans everything there is now.
    void scanAll();
    // Lines counted so far (a last line without "\n" counts), and whether
    // the scan reached the end of the text as it is now.
    uint64_t lines() const;
    bool complete() const { return scanned >= textSize; }
    // The text grew or shrank: a text that grew is scanned on from where
    // the scan stopped; one that shrank must be indexed anew (false).
    bool resize(uint64_t newSize);
    // Where line `line` starts; false when the text has no such line.
    bool lineStart(uint64_t line, uint64_t& offset);
    // Where the line starting at `start` ends: its "\n" (or the text's end).
    uint64_t lineEnd(uint64_t start);
    // The line holding byte `offset` (scanning up to it first).
    uint64_t lineOf(uint64_t offset);
    // The longest line seen so far, in bytes.
    uint64_t longest() const { return longestLine; }
    // The table's entries and their stride, for tests and the benchmark.
    size_t entries() const { return starts.size(); }
    uint64_t strideOf() const { return stride; }

    static size_t maxEntries;

private:
    void noteLineStart(uint64_t offset);
    void thin();
    // Scans [from, to) for "\n"s, calling found(offsetOfNewline) for each
    // until it returns false; returns where it stopped.
    template <class F> uint64_t forEachNewline(uint64_t from, uint64_t to, F found);

    TextSource& source;
    uint64_t textSize = 0;
    uint64_t scanned = 0;  // bytes [0, scanned) are indexed
    uint64_t newlines = 0; // "\n"s in [0, scanned)
    uint64_t lastStart = 0;
    uint64_t longestLine = 0;
    uint64_t stride = 1;
    std::vector<uint64_t> starts; // starts[k]: where line k * stride starts
    std::vector<char> buffer;
};

} // namespace textviewer
