// The editor's text: a gap buffer (the free room sits at the last edit, so
// typing and deleting there move nothing), its undo history, and the
// measuring of characters across the gap.
#pragma once

#include <cstddef>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "tv/editors.h"
#include "tv/text.h"

// The program's own clipboard, used while TEditor::clipboard is null.
std::string& clipboardText();

struct TEditor::Buffer {
    size_t length() const { return data.size() - (gapEnd - gapStart); }
    char at(size_t i) const { return i < gapStart ? data[i] : data[i + (gapEnd - gapStart)]; }

    // Copies [from, from + n) out, across the gap.
    void copy(size_t from, size_t n, char* out) const {
        if (from < gapStart) {
            const size_t first = std::min(n, gapStart - from);
            std::memcpy(out, data.data() + from, first);
            out += first;
            from += first;
            n -= first;
        }
        if (n) std::memcpy(out, data.data() + from + (gapEnd - gapStart), n);
    }
    std::string slice(size_t from, size_t to) const {
        std::string s(to - from, '\0');
        copy(from, to - from, s.data());
        return s;
    }

    void insert(size_t pos, const char* s, size_t n) {
        moveGap(pos);
        if (gapEnd - gapStart < n) grow(n);
        std::memcpy(data.data() + gapStart, s, n);
        gapStart += n;
    }
    void erase(size_t pos, size_t n) {
        moveGap(pos);
        gapEnd += n;
    }
    void assign(const char* s, size_t n) {
        data.assign(s, s + n);
        data.resize(n + minGap);
        gapStart = n;
        gapEnd = data.size();
    }

    // The first '\n' at or after p (length() when none), and the last one
    // before p (npos when none); memchr on each side of the gap.
    size_t findNewline(size_t p) const {
        const size_t len = length();
        while (p < len) {
            const char* base = p < gapStart ? data.data() : data.data() + (gapEnd - gapStart);
            const size_t end = p < gapStart ? gapStart : len;
            const void* hit = std::memchr(base + p, '\n', end - p);
            if (hit) return size_t(static_cast<const char*>(hit) - base);
            p = end;
        }
        return len;
    }
    size_t findNewlineBefore(size_t p) const {
        while (p > 0) {
            const bool after = p > gapStart;
            const char* base = after ? data.data() + (gapEnd - gapStart) : data.data();
            const size_t begin = after ? gapStart : 0;
            const void* hit = memrchr(base + begin, '\n', p - begin);
            if (hit) return size_t(static_cast<const char*>(hit) - base);
            p = begin;
        }
        return std::string::npos;
    }
    int countNewlines(size_t from, size_t to) const {
        int n = 0;
        for (size_t p = findNewline(from); p < to; p = findNewline(p + 1))
            ++n;
        return n;
    }

    // The character at p: its bytes and columns (a tab's columns are the
    // caller's to give). Measured from at most maxCharBytes bytes, so a run
    // of joining marks cannot make one character unbounded.
    TTextChar charAt(size_t p) const {
        const size_t len = length();
        if (p >= len) return {0, 0};
        const char c = at(p);
        if (c == '\n' || c == '\t') return {1, 1};
        if (uchar(c) < 0x80 && (p + 1 >= len || uchar(at(p + 1)) < 0x80)) return {1, 1};
        char bytes[maxCharBytes];
        const size_t n = std::min(len - p, sizeof bytes);
        copy(p, n, bytes);
        // A character ends at a line end or a tab, whatever follows.
        size_t stop = 0;
        while (stop < n && bytes[stop] != '\n' && bytes[stop] != '\t')
            ++stop;
        TTextChar ch = textChar(bytes, stop ? stop : 1);
        if (ch.bytes < 1) ch.bytes = 1;
        return ch;
    }

    // How many bytes from p (up to limit) are printable ASCII characters of
    // one column each: long lines are measured by runs, not by characters.
    size_t plainRun(size_t p, size_t limit) const {
        const size_t start = p;
        const size_t gap = gapEnd - gapStart;
        while (p < limit) {
            const bool before = p < gapStart;
            const char* base = before ? data.data() : data.data() + gap;
            const size_t end = before ? std::min(gapStart, limit) : limit;
            while (p < end && uchar(base[p]) >= 0x20 && uchar(base[p]) < 0x7F)
                ++p;
            if (p < end) break;
        }
        // A byte that a mark after it joins is no character alone.
        if (p > start && p < length() && uchar(at(p)) >= 0x80) --p;
        return p - start;
    }

    static constexpr size_t maxCharBytes = 32;
    static constexpr size_t minGap = 64;

private:
    void moveGap(size_t pos) {
        if (pos < gapStart) {
            const size_t n = gapStart - pos;
            std::memmove(data.data() + gapEnd - n, data.data() + pos, n);
            gapStart -= n;
            gapEnd -= n;
        } else if (pos > gapStart) {
            const size_t n = pos - gapStart;
            std::memmove(data.data() + gapStart, data.data() + gapEnd, n);
            gapStart += n;
            gapEnd += n;
        }
    }
    // Room for n more bytes, and half the text again, so that a long run of
    // typing grows the buffer a logarithmic number of times.
    void grow(size_t n) {
        const size_t tail = data.size() - gapEnd;
        const size_t newGap = n + length() / 2 + minGap;
        std::vector<char> bigger(gapStart + newGap + tail);
        std::memcpy(bigger.data(), data.data(), gapStart);
        std::memcpy(bigger.data() + gapStart + newGap, data.data() + gapEnd, tail);
        data.swap(bigger);
        gapEnd = gapStart + newGap;
    }

    std::vector<char> data = std::vector<char>(minGap);
    size_t gapStart = 0, gapEnd = minGap;
};

// One edit: at `pos`, `removed` was replaced by `inserted`; the selection
// before it, to put back on undo.
struct TEditor::Edit {
    size_t pos;
    std::string removed, inserted;
    size_t selStartBefore, selEndBefore, curBefore;
    unsigned serial;
    EditKind kind; // typing or deleting right after it joins it
};

// The last edits, oldest first, bounded in number and in bytes kept.
struct TEditor::History {
    std::deque<Edit> edits;
    size_t bytes = 0;
    unsigned nextSerial = 1;
    unsigned cleanSerial = 0; // the top edit's serial when the text was saved
    unsigned baseSerial = 0;  // the serial of the last edit let go (0: none)

    unsigned topSerial() const { return edits.empty() ? baseSerial : edits.back().serial; }
    void push(Edit e) {
        e.serial = nextSerial++;
        bytes += e.removed.size() + e.inserted.size();
        edits.push_back(std::move(e));
        while (edits.size() > size_t(maxUndo) || (bytes > maxBytes && edits.size() > 1)) {
            bytes -= edits.front().removed.size() + edits.front().inserted.size();
            baseSerial = edits.front().serial;
            edits.pop_front();
        }
    }
    void clear() {
        edits.clear();
        bytes = 0;
        cleanSerial = baseSerial = 0;
    }

    static constexpr size_t maxBytes = 16u << 20;
};
