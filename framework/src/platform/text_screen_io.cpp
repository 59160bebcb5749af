// gettext/puttext and getch: the text screen and the keyboard as a DOS
// program sees them.
#include <cstring>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "active_display.h"
#include "tv/platform.h"

using namespace tv::dos;

namespace {

// Checks a 1-based inclusive rectangle against the screen; gives the
// 0-based origin and the size.
bool screenRect(int left, int top, int right, int bottom, int& x, int& y, int& w, int& h) {
    if (!TScreen::screenBuffer) return false;
    if (left < 1 || top < 1 || right < left || bottom < top) return false;
    if (right > TScreen::screenWidth || bottom > TScreen::screenHeight) return false;
    x = left - 1;
    y = top - 1;
    w = right - left + 1;
    h = bottom - top + 1;
    return true;
}

// The second half of an extended key, returned by the next getch.
int pendingScan = -1;

// One byte from the controlling terminal without echo, for when the screen
// is suspended (the shell has the terminal): the rest of a multi-byte key is
// read and dropped.
int rawConsoleKey() {
    int fd = STDIN_FILENO;
    termios saved{};
    bool tty = tcgetattr(fd, &saved) == 0;
    if (tty) {
        termios raw = saved;
        raw.c_lflag &= ~tcflag_t(ICANON | ECHO);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(fd, TCSANOW, &raw);
    }
    unsigned char c = 0;
    int result = read(fd, &c, 1) == 1 ? c : -1;
    if (tty) {
        pollfd p{fd, POLLIN, 0};
        unsigned char rest[64];
        while (poll(&p, 1, 20) > 0 && read(fd, rest, sizeof rest) > 0) {
        }
        tcsetattr(fd, TCSANOW, &saved);
    }
    return result == 0x0A ? 0x0D : result;
}

} // namespace

int TDisplayDevice::keyWhileSuspended() {
    return rawConsoleKey();
}

int tv::dos::gettext(int left, int top, int right, int bottom, void* destin) {
    int x, y, w, h;
    if (!destin || !screenRect(left, top, right, bottom, x, y, w, h)) return 0;
    auto* out = static_cast<unsigned char*>(destin);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const TScreenCell cell =
                TScreen::screenBuffer[size_t(y + row) * TScreen::screenWidth + x + col];
            // Two bytes a cell: a character outside code page 437 (and each
            // half of a wide one) is saved as '?'.
            const int ch = cellCp437Byte(cell.code());
            *out++ = uchar(ch < 0 ? '?' : ch);
            *out++ = cell.attr();
        }
    return 1;
}

int tv::dos::puttext(int left, int top, int right, int bottom, const void* source) {
    int x, y, w, h;
    if (!source || !screenRect(left, top, right, bottom, x, y, w, h)) return 0;
    auto* in = static_cast<const unsigned char*>(source);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col, in += 2)
            TScreen::screenBuffer[size_t(y + row) * TScreen::screenWidth + x + col] =
                TScreenCell::make(cellCodeOfByte(in[0]), in[1]);
    return 1;
}

int tv::dos::getch() {
    if (pendingScan >= 0) {
        int scan = pendingScan;
        pendingScan = -1;
        return scan;
    }
    TDisplayDevice* d = platform::activeDisplay();
    if (!d) return rawConsoleKey();
    if (TScreen::isSuspended()) return d->keyWhileSuspended();
    TScreen::flushScreen();
    for (;;) {
        TEvent e{};
        if (!d->getEvent(e, 100) || e.what != evKeyDown) continue;
        if (e.keyDown.charScan.charCode != 0) return e.keyDown.charScan.charCode;
        if (e.keyDown.keyCode == kbNoKey) continue;
        pendingScan = e.keyDown.charScan.scanCode;
        return 0;
    }
}
