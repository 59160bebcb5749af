#include "terminal_input.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "typed_keys.h"

namespace platform {

namespace {

// Shift states from the modifier parameter of a CSI sequence (1 + bits:
// 1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
ushort modifierState(int parameter) {
    int bits = parameter > 1 ? parameter - 1 : 0;
    ushort state = 0;
    if (bits & 1) state |= kbLeftShift;
    if (bits & (2 | 8)) state |= kbAltShift;
    if (bits & 4) state |= kbCtrlShift;
    return state;
}

// The numeric parameters of a sequence ("1;5" -> {1, 5}); an empty one is 0
// and sub-parameters after ':' are ignored.
std::vector<int> parameters(const std::string& s) {
    std::vector<int> out(1, 0);
    bool sub = false;
    for (char c : s) {
        if (c == ';') {
            out.push_back(0);
            sub = false;
        } else if (c == ':') {
            sub = true;
        } else if (c >= '0' && c <= '9' && !sub) {
            int& p = out.back();
            if (p < 100000) p = p * 10 + (c - '0');
        }
    }
    return out;
}

enum Special { up, down, left, right, home, end, pgUp, pgDn, ins, del };

ushort specialKey(Special k, ushort state) {
    bool ctrl = state & kbCtrlShift, shift = state & kbShift;
    switch (k) {
    case up:
        return kbUp;
    case down:
        return kbDown;
    case left:
        return ctrl ? kbCtrlLeft : kbLeft;
    case right:
        return ctrl ? kbCtrlRight : kbRight;
    case home:
        return ctrl ? kbCtrlHome : kbHome;
    case end:
        return ctrl ? kbCtrlEnd : kbEnd;
    case pgUp:
        return ctrl ? kbCtrlPgUp : kbPgUp;
    case pgDn:
        return ctrl ? kbCtrlPgDn : kbPgDn;
    case ins:
        return ctrl ? kbCtrlIns : shift ? kbShiftIns : kbIns;
    case del:
        return ctrl ? kbCtrlDel : shift ? kbShiftDel : kbDel;
    }
    return kbNoKey;
}

// The cursor keys that CSI and SS3 sequences both end with a letter for.
bool cursorLetter(unsigned char final, Special& k) {
    switch (final) {
    case 'A':
        k = up;
        return true;
    case 'B':
        k = down;
        return true;
    case 'C':
        k = right;
        return true;
    case 'D':
        k = left;
        return true;
    case 'H':
        k = home;
        return true;
    case 'F':
        k = end;
        return true;
    default:
        return false;
    }
}

// F1..F10 (n = 0..9) with the framework's Shift, Ctrl and Alt variants.
ushort functionKey(int n, ushort state) {
    ushort base = kbF1;
    if (state & kbAltShift)
        base = kbAltF1;
    else if (state & kbCtrlShift)
        base = kbCtrlF1;
    else if (state & kbShift)
        base = kbShiftF1;
    return ushort(base + (n << 8));
}

} // namespace

void TerminalInput::feed(const char* data, size_t length, uint64_t nowMs) {
    for (size_t i = 0; i < length; ++i)
        byte((unsigned char)data[i], nowMs);
    // A terminal sends a control string in one piece; an introducer that
    // ends what it sent was typed: ESC P is Alt-P, ESC X Alt-X.
    if (state == State::stringStart) {
        state = State::ground;
        altKey(stringIntro);
    }
}

bool TerminalInput::next(TEvent& event) {
    if (events.empty()) return false;
    event = events.front();
    events.pop_front();
    return true;
}

void TerminalInput::key(ushort keyCode, ushort shiftState) {
    if (keyCode == kbNoKey) return;
    TEvent e{};
    e.what = evKeyDown;
    e.keyDown.keyCode = keyCode;
    e.keyDown.controlKeyState = shiftState;
    events.push_back(e);
}

void TerminalInput::altKey(unsigned char c) {
    if (c >= 'a' && c <= 'z') c = (unsigned char)(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return key(keyCodeForChar(c) & 0xFF00, kbAltShift);
    if (c >= '1' && c <= '9') return key(ushort(kbAlt1 + ((c - '1') << 8)), kbAltShift);
    switch (c) {
    case '0':
        return key(kbAlt0, kbAltShift);
    case '-':
        return key(kbAltMinus, kbAltShift);
    case '=':
        return key(kbAltEqual, kbAltShift);
    case ' ':
        return key(kbAltSpace, kbAltShift);
    case 0x0D:
        return key(kbEnter, kbAltShift);
    case 0x09:
        return key(kbTab, kbAltShift);
    default:
        break;
    }
    if (c >= 0x01 && c <= 0x1A) return key(keyCodeForChar(c), kbAltShift | kbCtrlShift);
    // Other Alt combinations have no key code in the framework: dropped.
}

void TerminalInput::byte(unsigned char c, uint64_t nowMs) {
    lastByteMs = nowMs;
    switch (state) {
    case State::ground:
        return groundByte(c, nowMs);
    case State::escape:
        return escapeByte(c, nowMs);
    case State::utf8:
        return utf8Byte(c, nowMs);
    case State::csi:
        return csiByte(c, nowMs);
    case State::ss3:
        return ss3Byte(c, nowMs);
    case State::x10Mouse:
        return x10Byte(c, nowMs);
    case State::stringStart:
        // More in the same read: a control string (a terminal's answer or
        // pass-through data), dropped whole.
        state = State::string;
        return stringByte(c);
    case State::string:
        return stringByte(c);
    case State::stringEscape:
        return stringEscapeByte(c, nowMs);
    case State::skip:
        return skipByte(c, nowMs);
    }
}

void TerminalInput::utf8Byte(unsigned char c, uint64_t nowMs) {
    if (c >= utf8Low && c <= utf8High) {
        codePoint = codePoint << 6 | (c & 0x3F);
        utf8Low = 0x80;
        utf8High = 0xBF;
        if (--utf8Left == 0) {
            state = State::ground;
            utf8Done();
        }
        return;
    }
    // A broken or overlong character is dropped, never read as another
    // character or a key; the byte that broke it counts on its own.
    state = State::ground;
    groundByte(c, nowMs);
}

void TerminalInput::csiByte(unsigned char c, uint64_t nowMs) {
    if (linuxFunction) {
        // ESC [ [ A .. E: F1-F5 on the Linux console.
        state = State::ground;
        linuxFunction = false;
        if (c >= 'A' && c <= 'E') key(functionKey(c - 'A', 0));
        return;
    }
    if (sequence.empty() && c == 'M') {
        state = State::x10Mouse;
        x10Count = 0;
        x10StartMs = nowMs;
        return;
    }
    if (sequence.empty() && c == '[') {
        linuxFunction = true;
        return;
    }
    if (c >= 0x20 && c <= 0x3F) {
        sequence += char(c);
        if (sequence.size() > maxSequence) state = State::skip;
        return;
    }
    state = State::ground;
    if (c >= 0x40 && c <= 0x7E)
        csiDone(c, nowMs);
    else
        groundByte(c, nowMs); // a control or 8-bit byte breaks the sequence
}

void TerminalInput::ss3Byte(unsigned char c, uint64_t nowMs) {
    if (c >= 0x30 && c <= 0x3F && sequence.size() < 8) {
        sequence += char(c);
        return;
    }
    state = State::ground;
    if (c >= 0x40 && c <= 0x7E)
        ss3Done(c);
    else
        groundByte(c, nowMs);
}

void TerminalInput::x10Byte(unsigned char c, uint64_t nowMs) {
    if (nowMs >= x10StartMs + escapeWaitMs) {
        // The terminal sends a report in one piece: a late byte was typed
        // after a prefix that was not one.
        state = State::ground;
        groundByte(c, nowMs);
        return;
    }
    x10[x10Count++] = c;
    if (x10Count == 3) {
        state = State::ground;
        int code = x10[0] - 32;
        bool release = (code & 3) == 3 && !(code & (32 | 64));
        mouseReport(code, x10[1] - 33, x10[2] - 33, release, nowMs);
    }
}

void TerminalInput::stringByte(unsigned char c) {
    if (c == 0x07 || c == 0x18 || c == 0x1A)
        state = State::ground; // BEL ends it; CAN and SUB cancel it
    else if (c == 0x1B)
        state = State::stringEscape;
}

void TerminalInput::stringEscapeByte(unsigned char c, uint64_t nowMs) {
    if (c == '\\') {
        state = State::ground; // ST
        return;
    }
    // An ESC that is not ST ends the string and starts something new.
    state = State::escape;
    escapeByte(c, nowMs);
}

void TerminalInput::skipByte(unsigned char c, uint64_t nowMs) {
    // The rest of an over-long sequence, up to its final byte.
    if (c >= 0x40 && c <= 0x7E)
        state = State::ground;
    else if (c == 0x1B)
        groundByte(c, nowMs);
    else if (c < 0x20 && c != 0x1B) {
        state = State::ground;
        groundByte(c, nowMs);
    }
}

void TerminalInput::groundByte(unsigned char c, uint64_t nowMs) {
    if (c == 0x1B) {
        state = State::escape;
        return;
    }
    if (c < 0x80) {
        if (c == 0) return; // Ctrl-Space: no key code
        ushort shiftState = 0;
        if (c < 0x20 && c != 0x08 && c != 0x09 && c != 0x0D) shiftState = kbCtrlShift;
        key(keyCodeForChar(c), shiftState);
        return;
    }
    // The terminal speaks UTF-8: a byte above 0x7F belongs to a character,
    // never to a meta key (Alt comes as ESC and the key). One that cannot
    // start a character is dropped.
    if (c >= 0xC2 && c <= 0xF4) {
        state = State::utf8;
        utf8Left = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
        codePoint = c & (c >= 0xF0 ? 0x07 : c >= 0xE0 ? 0x0F : 0x1F);
        utf8Low = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
        utf8High = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
    }
}

void TerminalInput::escapeByte(unsigned char c, uint64_t nowMs) {
    if (c == '[' || c == 'O') {
        state = c == '[' ? State::csi : State::ss3;
        sequence.clear();
        linuxFunction = false;
        return;
    }
    if (c == 0x1B) {
        key(kbEsc); // Esc pressed twice; the second may start a sequence
        return;
    }
    if (c == ']' || c == 'P' || c == 'X' || c == '^' || c == '_') {
        state = State::stringStart; // OSC, DCS, SOS, PM, APC, or an Alt key
        stringIntro = c;
        return;
    }
    state = State::ground;
    if (c >= 0x80) {
        groundByte(c, nowMs);
        return;
    }
    altKey(c);
}

// A typed character reaches the views as its UTF-8 bytes, with the code
// page 437 key code where the code page has it (kbNoKey otherwise). C1
// controls are no characters and are dropped.
void TerminalInput::utf8Done() {
    if (codePoint < 0xA0) return;
    const int b = unicodeToCp437(codePoint);
    TEvent e{};
    e.what = evKeyDown;
    e.keyDown.keyCode = b >= 0 ? keyCodeForChar((unsigned char)b) : kbNoKey;
    std::string utf8;
    appendCellText(utf8, uint32_t(codePoint));
    std::memcpy(e.keyDown.text, utf8.data(), std::min(utf8.size(), sizeof e.keyDown.text));
    e.keyDown.textLength = uchar(std::min(utf8.size(), sizeof e.keyDown.text));
    events.push_back(e);
}

void TerminalInput::csiDone(unsigned char final, uint64_t nowMs) {
    if (!sequence.empty() && sequence[0] == '<') return sgrMouse(final, nowMs);
    if (!sequence.empty() && (sequence[0] == '?' || sequence[0] == '>' || sequence[0] == '='))
        return; // replies to queries, never keys
    std::vector<int> p = parameters(sequence);
    const int first = p[0];
    const ushort shift = p.size() > 1 ? modifierState(p[1]) : 0;
    Special cursor;
    if (cursorLetter(final, cursor)) return key(specialKey(cursor, shift), shift);
    switch (final) {
    case 'Z':
        return key(kbShiftTab, kbLeftShift);
    case 'a': // rxvt: Shift and an arrow
    case 'b':
    case 'c':
    case 'd': {
        static const Special arrows[] = {up, down, right, left};
        ushort s = ushort(shift | kbLeftShift);
        return key(specialKey(arrows[final - 'a'], s), s);
    }
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
        if (first <= 1) key(functionKey(final - 'P', shift), shift);
        return;
    case '~':
        return numberedKey(first, shift);
    case '^': // rxvt: Ctrl
        return numberedKey(first, ushort(shift | kbCtrlShift));
    case '$': // rxvt: Shift
        return numberedKey(first, ushort(shift | kbLeftShift));
    case '@': // rxvt: Ctrl-Shift
        return numberedKey(first, ushort(shift | kbCtrlShift | kbLeftShift));
    default:
        return;
    }
}

// SGR mouse: ESC [ < button ; column ; row (M press or move, m release).
void TerminalInput::sgrMouse(unsigned char final, uint64_t nowMs) {
    if (final != 'M' && final != 'm') return;
    std::vector<int> p = parameters(sequence.substr(1));
    if (p.size() < 3) return;
    mouseReport(p[0], p[1] - 1, p[2] - 1, final == 'm', nowMs);
}

// ESC [ number ~ (or an rxvt final for the shift state): the editing keys
// and the function keys.
void TerminalInput::numberedKey(int number, ushort shift) {
    switch (number) {
    case 1:
    case 7:
        return key(specialKey(home, shift), shift);
    case 2:
        return key(specialKey(ins, shift), shift);
    case 3:
        return key(specialKey(del, shift), shift);
    case 4:
    case 8:
        return key(specialKey(end, shift), shift);
    case 5:
        return key(specialKey(pgUp, shift), shift);
    case 6:
        return key(specialKey(pgDn, shift), shift);
    default:
        break;
    }
    // F1-F10: 11-15 and 17-21 (the gap is historical).
    if (number >= 11 && number <= 15) return key(functionKey(number - 11, shift), shift);
    if (number >= 17 && number <= 21) return key(functionKey(number - 12, shift), shift);
    // Shifted function keys as 25, 26, 28, 29, 31-34: Shift-F3..F10 from
    // rxvt, Shift-F1..F8 from the Linux console.
    static const int shifted[] = {25, 26, 28, 29, 31, 32, 33, 34};
    for (int i = 0; i < 8; ++i)
        if (number == shifted[i]) {
            ushort s = ushort(shift | kbLeftShift);
            return key(functionKey(i + (linuxConsole ? 0 : 2), s), s);
        }
    // F11, F12, bracketed-paste marks and the rest: no key code.
}

void TerminalInput::ss3Done(unsigned char final) {
    std::vector<int> p = parameters(sequence);
    ushort state = modifierState(p.back());
    Special cursor;
    if (cursorLetter(final, cursor)) return key(specialKey(cursor, state), state);
    switch (final) {
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
        return key(functionKey(final - 'P', state), state);
    // The numeric keypad in application mode.
    case 'M':
        return key(kbEnter);
    case 'k':
        return key(kbGrayPlus);
    case 'm':
        return key(kbGrayMinus);
    case 'j':
        return key(keyCodeForChar('*'));
    case 'o':
        return key(keyCodeForChar('/'));
    case 'n':
        return key(keyCodeForChar('.'));
    default:
        break;
    }
    if (final >= 'a' && final <= 'd') {
        // rxvt: Ctrl and an arrow.
        static const Special arrows[] = {up, down, right, left};
        ushort s = ushort(state | kbCtrlShift);
        return key(specialKey(arrows[final - 'a'], s), s);
    }
    if (final >= 'p' && final <= 'y') key(keyCodeForChar((unsigned char)('0' + final - 'p')));
}

void TerminalInput::mouseReport(int code, int x, int y, bool release, uint64_t nowMs) {
    if (code < 0 || (code & 128)) return; // extra buttons: no framework event
    TPoint where{x < 0 ? 0 : x, y < 0 ? 0 : y};
    ushort shiftState = 0;
    if (code & 4) shiftState |= kbLeftShift;
    if (code & 8) shiftState |= kbAltShift;
    if (code & 16) shiftState |= kbCtrlShift;
    if (code & 64) {
        // The wheel: buttons 4-7 are up, down, left and right; only the
        // press is reported.
        if (release || (code & 32)) return;
        static const uchar directions[4] = {mwUp, mwDown, mwLeft, mwRight};
        TEvent e{};
        e.what = evMouseWheel;
        e.mouse.where = where;
        e.mouse.buttons = held;
        e.mouse.controlKeyState = shiftState;
        e.mouse.wheel = directions[code & 3];
        events.push_back(e);
        return;
    }
    static const uchar buttonBits[4] = {mbLeftButton, mbMiddleButton, mbRightButton, 0};
    uchar bit = buttonBits[code & 3];
    bool motion = code & 32;

    TEvent e{};
    e.mouse.where = where;
    e.mouse.controlKeyState = shiftState;
    e.mouse.doubleClick = False;
    e.mouse.eventFlags = 0;
    if (release) {
        // X10 reports "a button went up" without saying which.
        held = bit ? uchar(held & ~bit) : 0;
        e.what = evMouseUp;
        e.mouse.buttons = held;
    } else if (motion) {
        if (where == mouseAt) return;
        e.what = evMouseMove;
        e.mouse.buttons = held;
        e.mouse.eventFlags = meMouseMoved;
    } else {
        if (!bit) return;
        held |= bit;
        bool isDouble = !lastWasDouble && bit == lastPressButton && where == lastPressAt &&
                        nowMs - lastPressMs <= doubleClickMs;
        lastWasDouble = isDouble;
        lastPressButton = bit;
        lastPressAt = where;
        lastPressMs = nowMs;
        nextRepeatMs = nowMs + repeatDelayMs;
        e.what = evMouseDown;
        e.mouse.buttons = held;
        e.mouse.doubleClick = toBoolean(isDouble);
        e.mouse.eventFlags = isDouble ? meDoubleClick : 0;
    }
    mouseAt = where;
    events.push_back(e);
}

int TerminalInput::msUntilDue(uint64_t nowMs) const {
    int due = -1;
    auto consider = [&](uint64_t at) {
        int left = at > nowMs ? int(at - nowMs) : 0;
        if (due < 0 || left < due) due = left;
    };
    if (state == State::escape)
        consider(lastByteMs + escapeWaitMs);
    else if (state == State::x10Mouse)
        consider(x10StartMs + escapeWaitMs);
    else if (state != State::ground)
        consider(lastByteMs + sequenceWaitMs);
    if (held) consider(nextRepeatMs);
    return due;
}

void TerminalInput::tick(uint64_t nowMs) {
    if (state == State::escape && nowMs >= lastByteMs + escapeWaitMs) {
        state = State::ground;
        key(kbEsc);
    } else if (state == State::x10Mouse && nowMs >= x10StartMs + escapeWaitMs) {
        state = State::ground;
    } else if (state != State::ground && state != State::escape &&
               nowMs >= lastByteMs + sequenceWaitMs) {
        // An unfinished sequence: what it began as, if that is a key, else nothing.
        if (state == State::ss3 && sequence.empty()) altKey('O');
        state = State::ground;
        linuxFunction = false;
    }
    if (held && nowMs >= nextRepeatMs) {
        TEvent e{};
        e.what = evMouseAuto;
        e.mouse.where = mouseAt;
        e.mouse.buttons = held;
        e.mouse.eventFlags = 0;
        e.mouse.controlKeyState = 0;
        e.mouse.doubleClick = False;
        events.push_back(e);
        nextRepeatMs = nowMs + repeatIntervalMs;
    }
}

} // namespace platform
