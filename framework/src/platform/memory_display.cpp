// The memory display: a screen without a terminal, for tests.
#include <algorithm>
#include <cstring>

#include "tv/platform.h"
#include "typed_keys.h"

// Stands in for a terminal by keeping screen output in memory and serving input from a queue. The
// push functions, click and resize add events at the back; getEvent and keyWhileSuspended take
// them from the front. A flush copies the caller's cells into shown, which the text and cell
// readers then look at, so they see the last flushed picture. Two sizes are kept: baseW and baseH
// are what size reports, while w and h describe shown and follow the next valid flush, so after a
// resize the readers still use the old dimensions.
TMemoryDisplay::TMemoryDisplay(int width, int height)
    : w(std::max(width, 1)), h(std::max(height, 1)),
      shown(size_t(w) * h, TScreenCell::make(' ', 0x07)), baseW(w), baseH(h) {}

// The font sets a minimum and leaves taller screens alone: 25 or 30 rows become 50, 60 stay 60.
// The width is the same in every mode.
TPoint TMemoryDisplay::size(ushort screenMode) {
    // The 8x8 font doubles the rows of a standard 25-line screen.
    int rows = (screenMode & smFont8x8) ? std::max(baseH, 50) : baseH;
    return TPoint{baseW, rows};
}

void TMemoryDisplay::flush(const TScreenCell* cells, int width, int height) {
    ++flushes;
    // An empty flush still counts in flushes, but the picture and its size stay as they were.
    if (!cells || width <= 0 || height <= 0) {
        changedCells = 0;
        return;
    }
    size_t count = size_t(width) * height;
    if (width != w || height != h) {
        // The screen changed size: every cell counts as changed.
        w = width;
        h = height;
        shown.assign(count, TScreenCell{0});
        changedCells = int(count);
        std::copy(cells, cells + count, shown.begin());
        return;
    }
    int changed = 0;
    for (size_t i = 0; i < count; ++i)
        if (shown[i] != cells[i]) {
            shown[i] = cells[i];
            ++changed;
        }
    changedCells = changed;
}

void TMemoryDisplay::setCursor(TPoint where, bool visible, bool block) {
    cursorPos = where;
    cursorVisible = visible;
    cursorBlock = block;
}

// A queued event comes back at once, whatever the time-out. With an empty queue the whole time-out
// is slept on theClock and the queue is not looked at again, so an event pushed meanwhile waits
// for the next call.
bool TMemoryDisplay::getEvent(TEvent& event, int timeoutMs) {
    if (!events.empty()) {
        event = events.front();
        events.pop_front();
        return true;
    }
    event.what = evNothing;
    if (timeoutMs < 0) {
        // Nothing would ever come: count the wait and let the clock run.
        ++blockingWaits;
        timeoutMs = blockingWaitMs;
    }
    if (timeoutMs > 0) theClock().sleep(unsigned(timeoutMs));
    return false;
}

// Events other than key presses are discarded on the way, so getEvent will not see them later. A
// key without a character code counts as Enter (0x0D), and -1 means the queue ran out.
int TMemoryDisplay::keyWhileSuspended() {
    while (!events.empty()) {
        TEvent e = events.front();
        events.pop_front();
        if (e.what != evKeyDown) continue;
        return e.keyDown.charScan.charCode != 0 ? e.keyDown.charScan.charCode : 0x0D;
    }
    return -1;
}

void TMemoryDisplay::sound(unsigned frequency) {
    // Bounded, so that a test looping on a beep cannot grow without end.
    if (sounds.size() < 100000) sounds.push_back(frequency);
}

void TMemoryDisplay::pushEvent(const TEvent& event) {
    events.push_back(event);
}

void TMemoryDisplay::pushKey(ushort keyCode, ushort controlKeyState) {
    TEvent e{};
    e.what = evKeyDown;
    e.keyDown.keyCode = keyCode;
    e.keyDown.controlKeyState = controlKeyState;
    events.push_back(e);
}

void TMemoryDisplay::pushText(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const auto c = uchar(text[i]);
        // A UTF-8 character comes as a terminal sends it: one key event a
        // scalar, carrying its bytes; any other byte is a code page 437 key.
        const size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        uint32_t code = 0;
        // The length test comes first, so a sequence cut off by the end of the text is never read
        // past it. A lone 0xC3 at the end gives n = 2, fails here and is sent as a single-byte
        // key.
        if (n > 1 && i + n <= text.size() && textCell(text.data() + i, n, &code).bytes == int(n) &&
            (code & ~cellWide) < cellCp437) {
            TEvent e{};
            e.what = evKeyDown;
            const int b = cellCp437Byte(code);
            // A character without a code page 437 byte still arrives: its key code is kbNoKey and
            // the reader has to use the text bytes.
            e.keyDown.keyCode = b >= 0 ? platform::keyCodeForChar(uchar(b)) : kbNoKey;
            std::memcpy(e.keyDown.text, text.data() + i, n);
            e.keyDown.textLength = uchar(n);
            events.push_back(e);
            i += n;
            continue;
        }
        pushKey(c == '\n' ? kbEnter : platform::keyCodeForChar(c));
        ++i;
    }
}

void TMemoryDisplay::pushMouse(ushort what, TPoint where, uchar buttons, bool doubleClick) {
    TEvent e{};
    e.what = what;
    e.mouse.where = where;
    e.mouse.buttons = buttons;
    e.mouse.eventFlags =
        uchar((doubleClick ? meDoubleClick : 0) | ((what == evMouseMove) ? meMouseMoved : 0));
    e.mouse.doubleClick = toBoolean(doubleClick);
    e.mouse.controlKeyState = 0;
    events.push_back(e);
}

void TMemoryDisplay::click(TPoint where) {
    pushMouse(evMouseDown, where, mbLeftButton);
    pushMouse(evMouseUp, where, 0);
}

// The new size is reported at once, but the event queues behind input pushed earlier.
void TMemoryDisplay::resize(int width, int height) {
    baseW = std::max(width, 1);
    baseH = std::max(height, 1);
    events.push_back(commandEvent(cmScreenChanged));
}

std::string TMemoryDisplay::row(int y) const {
    return text(0, y, w);
}

std::string TMemoryDisplay::text(int x, int y, int count) const {
    return cellsText(x, y, count, false);
}

std::string TMemoryDisplay::glyphs(int x, int y, int count) const {
    return cellsText(x, y, count, true);
}

std::string TMemoryDisplay::cellsText(int x, int y, int count, bool asGlyphs) const {
    auto append = asGlyphs ? appendCellGlyph : appendCellText;
    std::string s;
    if (y < 0 || y >= h) return s;
    const TScreenCell* row = shown.data() + size_t(y) * w;
    // The range is clipped to the row, not shifted: x = -2 with count = 5 gives end = 3 and reads
    // columns 0 to 2.
    const int end = std::min(x + count, w);
    for (int i = std::max(x, 0); i < end; ++i) {
        const TScreenCell c = row[i];
        if (c.isWide() && i + 1 < end && row[i + 1].isWideTail()) {
            append(s, c.code());
            // The right half is skipped, so a wide pair adds one character for two columns and the
            // string can be shorter than count.
            ++i;
        } else if (c.isWide() || c.isWideTail()) {
            s += ' '; // a half of a wide character alone shows as a blank
        } else {
            append(s, c.code());
        }
    }
    return s;
}

// Zero means either a place outside the picture or a character with no code page 437 byte.
uchar TMemoryDisplay::charAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    const int b = cellCp437Byte(shown[size_t(y) * w + x].code());
    return b < 0 ? 0 : uchar(b);
}

uchar TMemoryDisplay::attrAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return shown[size_t(y) * w + x].attr();
}
