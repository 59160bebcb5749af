// Decoding what a terminal sends: bytes in, framework events out. No terminal
// and no clock of its own, so it is tested with byte strings and times.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "tv/events.h"
#include "tv/keys.h"
#include "tv/text.h"

namespace platform {

class TerminalInput {
public:
    // A lone ESC waits this long for the rest of a sequence before it is the
    // Esc key, and an old-style mouse report (ESC [ M and three bytes) for
    // its bytes before it is dropped; another started sequence (ESC [ ...)
    // waits longer before it is dropped.
    static constexpr unsigned escapeWaitMs = 50;
    static constexpr unsigned sequenceWaitMs = 300;
    // Two presses of a button this close in time and at the same cell make a
    // double click.
    static constexpr unsigned doubleClickMs = 400;
    // While a button is held: the first evMouseAuto after repeatDelayMs, then
    // one every repeatIntervalMs.
    static constexpr unsigned repeatDelayMs = 400;
    static constexpr unsigned repeatIntervalMs = 50;
    // Longest escape sequence taken in; a longer one is skipped to its end.
    static constexpr size_t maxSequence = 64;

    // Bytes as read from the terminal at time nowMs. Whole events are queued;
    // an incomplete sequence or UTF-8 character waits for more bytes.
    void feed(const char* data, size_t length, uint64_t nowMs);
    void feed(const std::string& bytes, uint64_t nowMs) { feed(bytes.data(), bytes.size(), nowMs); }

    // The next decoded event, if any.
    bool next(TEvent& event);
    bool pending() const { return !events.empty(); }

    // Milliseconds until something is due (a waiting sequence runs out of
    // time, or an auto-repeat falls due); -1 when nothing is.
    int msUntilDue(uint64_t nowMs) const;
    // Handles what is due at nowMs: a lone ESC becomes kbEsc (ESC O the Alt
    // key), an unfinished sequence or UTF-8 character is dropped, a held
    // button repeats.
    void tick(uint64_t nowMs);

    // The Linux console numbers its shifted function keys differently.
    void setLinuxConsole(bool on) { linuxConsole = on; }

    // Buttons currently held (mbLeftButton, ...), and where the mouse is.
    uchar buttons() const { return held; }
    TPoint mousePosition() const { return mouseAt; }

private:
    // stringStart: ESC and a control-string introducer (] P X ^ _), which is
    // an Alt key when nothing follows in the same read; string and
    // stringEscape: inside the string, up to BEL or ST (ESC and a backslash).
    enum class State {
        ground,
        escape,
        csi,
        ss3,
        x10Mouse,
        utf8,
        skip,
        stringStart,
        string,
        stringEscape
    };

    // One step per state of the decoder: byte hands each byte to the step
    // of the state it is in.
    void byte(unsigned char c, uint64_t nowMs);
    void groundByte(unsigned char c, uint64_t nowMs);
    void escapeByte(unsigned char c, uint64_t nowMs);
    void utf8Byte(unsigned char c, uint64_t nowMs);
    void csiByte(unsigned char c, uint64_t nowMs);
    void ss3Byte(unsigned char c, uint64_t nowMs);
    void x10Byte(unsigned char c, uint64_t nowMs);
    void stringByte(unsigned char c);
    void stringEscapeByte(unsigned char c, uint64_t nowMs);
    void skipByte(unsigned char c, uint64_t nowMs);
    // A complete sequence.
    void csiDone(unsigned char final, uint64_t nowMs);
    void sgrMouse(unsigned char final, uint64_t nowMs);
    void numberedKey(int number, ushort shift);
    void ss3Done(unsigned char final);
    void utf8Done();
    void key(ushort keyCode, ushort shiftState = 0);
    void altKey(unsigned char c);
    void mouseReport(int code, int x, int y, bool release, uint64_t nowMs);

    State state = State::ground;
    std::string sequence;          // bytes of the escape sequence after ESC [ or ESC O
    uint64_t lastByteMs = 0;       // time of the last byte, for the time-outs
    bool linuxFunction = false;    // ESC [ [ : a Linux console function key follows
    unsigned char stringIntro = 0; // the introducer of a control string
    unsigned char x10[3]{};
    int x10Count = 0;
    uint64_t x10StartMs = 0; // when its prefix ended
    char32_t codePoint = 0;
    int utf8Left = 0;
    // The range the next byte of a UTF-8 character must lie in: narrower
    // than 0x80..0xBF after some leads, which refuses overlong forms,
    // surrogates and values past U+10FFFF.
    unsigned char utf8Low = 0x80, utf8High = 0xBF;

    std::deque<TEvent> events;
    bool linuxConsole = false;

    uchar held = 0;
    TPoint mouseAt{0, 0};
    uint64_t nextRepeatMs = 0;
    uchar lastPressButton = 0;
    TPoint lastPressAt{-1, -1};
    uint64_t lastPressMs = 0;
    bool lastWasDouble = false;
};

} // namespace platform
