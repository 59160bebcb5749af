// Arbitrary bytes from a terminal, in arbitrary pieces and at arbitrary
// times: the decoder must never crash, never give an event it has no name
// for, and never stay stuck in a half-read sequence once its time is up.
#include <cstddef>
#include <cstdint>

#include "platform/terminal_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::TerminalInput in;
    uint64_t now = 0;
    size_t i = 0;
    while (i < size) {
        // One control byte: the length of the next piece and the time gap.
        uint8_t control = data[i++];
        size_t piece = control & 0x0F;
        now += (control >> 4) * 20u;
        if (piece > size - i) piece = size - i;
        in.tick(now);
        in.feed(reinterpret_cast<const char*>(data + i), piece, now);
        i += piece;
        TEvent e;
        while (in.next(e)) {
            if (e.what == evKeyDown) {
                // A character without a key code of its own comes as its
                // text alone; anything else must carry a key.
                const uchar n = e.keyDown.textLength;
                if (n > sizeof e.keyDown.text) __builtin_trap();
                if (e.keyDown.keyCode == kbNoKey && n == 0) __builtin_trap();
            } else if (e.what & (evMouse | evMouseWheel)) {
                if (e.mouse.where.x < 0 || e.mouse.where.y < 0) __builtin_trap();
                const uchar w = e.mouse.wheel;
                if (e.what == evMouseWheel && w != mwUp && w != mwDown && w != mwLeft &&
                    w != mwRight)
                    __builtin_trap();
            } else {
                __builtin_trap();
            }
        }
    }
    // Long after the last byte nothing is half read; only a held button
    // still has something due.
    now += 100000;
    in.tick(now);
    TEvent e;
    while (in.next(e)) {
    }
    if (in.msUntilDue(now) >= 0 && in.buttons() == 0) __builtin_trap();
    return 0;
}
