/*
 * Gives the display a pipe for its input and a memory file for its output. The file grows as the
 * display writes, and `taken` marks how far earlier calls have looked. sent() and count() share
 * that mark, so bytes reported by one are not reported again by the other.
 */
#include "captured_terminal.h"

#include <algorithm>
#include <sys/mman.h>
#include <unistd.h>

#include <tv/drawing.h>

CapturedTerminal::CapturedTerminal(const char* term, int width, int height, bool keepScreen)
    : cells(size_t(width) * size_t(height), TScreenCell::make(' ', 0x07)), width(width),
      height(height) {
    out = memfd_create("captured-terminal", MFD_CLOEXEC);
    if (pipe(keys) != 0) keys[0] = keys[1] = -1;
    // `display` stays null on this path and ok() is false; flush() and send() need ok() to hold.
    if (out < 0 || keys[0] < 0) return;
    TTerminalOptions o;
    o.inputFd = keys[0];
    o.outputFd = out;
    o.term = term;
    o.width = width;
    o.height = height;
    o.restoreOnSignals = false;
    o.keepScreen = keepScreen;
    display = makeTerminalDisplay(o);
}

CapturedTerminal::~CapturedTerminal() {
    // The display uses these descriptors, so it goes before they are closed.
    display.reset();
    for (int fd : {out, keys[0], keys[1]})
        if (fd >= 0) close(fd);
}

std::string CapturedTerminal::sent() {
    const off_t end = lseek(out, 0, SEEK_END);
    std::string s(size_t(end > taken ? end - taken : 0), '\0');
    // pread() leaves the file position alone, which is where the display writes next.
    if (!s.empty() && pread(out, s.data(), s.size(), taken) != ssize_t(s.size())) s.clear();
    taken = long(end);
    return s;
}

long CapturedTerminal::count() {
    const off_t end = lseek(out, 0, SEEK_END);
    const long n = long(end) - taken;
    taken = long(end);
    if (end > (64 << 20)) {
        // The display writes at the file's position: back to the start.
        if (ftruncate(out, 0) == 0) lseek(out, 0, SEEK_SET);
        taken = 0;
    }
    return n;
}

std::string CapturedTerminal::flush() {
    display->flush(cells.data(), width, height);
    return sent();
}

long CapturedTerminal::send(const std::vector<TScreenCell>& screen) {
    display->flush(screen.data(), width, height);
    return count();
}

void CapturedTerminal::put(int x, int y, uchar c, uchar attr) {
    // Cells lie row by row: at width 80, (10, 5) is cell 410.
    cells[size_t(y) * size_t(width) + size_t(x)] = TScreenCell::make(cellCodeOfByte(c), attr);
}

void CapturedTerminal::put(int x, int y, const char* text, uchar attr) {
    TDrawBuffer b;
    // Text is cut at the right edge: at width 80, eight cells put at x = 75 leave five.
    const int n = std::min<int>(b.moveStr(0, text, attr), width - x);
    std::copy(b.data, b.data + n, cells.begin() + y * width + x);
}

bool CapturedTerminal::type(const std::string& bytes) {
    return write(keys[1], bytes.data(), bytes.size()) == ssize_t(bytes.size());
}
