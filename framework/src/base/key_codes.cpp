// Key helpers: Alt codes, Ctrl letters, WordStar-style control keys, and
// the hot keys of labels marked with '~'.
#include <cctype>
#include <cstring>

#include "tv/events.h"
#include "tv/keys.h"
#include "tv/text.h"

namespace {

// Scan codes of the letter keys, by keyboard row; index = scan code - 0x10.
const char altLetters[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";
const int altLettersBase = 0x10;
// Alt-1 .. Alt-9, Alt-0, Alt-minus, Alt-equal have scan codes 0x78..0x83.
const char altDigits[] = "1234567890-=";
const int altDigitsBase = 0x78;
// The framework's character for Alt-Space (the system menu's hot key).
const char altSpaceChar = '\xF0';

} // namespace

ushort getAltCode(char c) {
    if (c == 0) return 0;
    if (c == altSpaceChar || c == ' ') return kbAltSpace;
    const char u = char(std::toupper(uchar(c)));
    for (int i = 0; i < int(sizeof altLetters - 1); ++i)
        if (altLetters[i] && altLetters[i] == u) return ushort((altLettersBase + i) << 8);
    for (int i = 0; i < int(sizeof altDigits - 1); ++i)
        if (altDigits[i] == u) return ushort((altDigitsBase + i) << 8);
    return 0;
}

char getAltChar(ushort keyCode) {
    if ((keyCode & 0xFF) != 0) return 0;
    const int scan = keyCode >> 8;
    if (keyCode == kbAltSpace) return altSpaceChar;
    if (scan >= altLettersBase && scan < altLettersBase + int(sizeof altLetters - 1))
        return altLetters[scan - altLettersBase];
    if (scan >= altDigitsBase && scan < altDigitsBase + int(sizeof altDigits - 1))
        return altDigits[scan - altDigitsBase];
    return 0;
}

char getCtrlChar(ushort keyCode) {
    const uchar c = uchar(keyCode & 0xFF);
    if (c != 0 && c <= 'Z' - 'A' + 1) return char(c + 'A' - 1);
    return 0;
}

ushort ctrlToArrow(ushort keyCode) {
    struct Mapping {
        uchar ctrl;
        ushort arrow;
    };
    static const Mapping table[] = {
        {0x13, kbLeft},  // ^S
        {0x04, kbRight}, // ^D
        {0x05, kbUp},    // ^E
        {0x18, kbDown},  // ^X
        {0x01, kbHome},  // ^A
        {0x06, kbEnd},   // ^F
        {0x07, kbDel},   // ^G
        {0x16, kbIns},   // ^V
        {0x12, kbPgUp},  // ^R
        {0x03, kbPgDn},  // ^C
        {0x08, kbBack},  // ^H
    };
    const uchar c = uchar(keyCode & 0xFF);
    for (const Mapping& m : table)
        if (m.ctrl == c) return m.arrow;
    return keyCode;
}

char hotKey(const char* s) {
    if (!s) return 0;
    const char* p = std::strchr(s, '~');
    // Hot keys are ASCII: a mark around another character only highlights it.
    if (!p || p[1] == 0 || uchar(p[1]) >= 0x80) return 0;
    return char(std::toupper(uchar(p[1])));
}

int cstrlen(const char* s) {
    if (!s) return 0;
    // Columns of the parts between the marks.
    int n = 0;
    for (;;) {
        const char* mark = std::strchr(s, '~');
        const size_t len = mark ? size_t(mark - s) : std::strlen(s);
        n += textWidth(s, len);
        if (!mark) return n;
        s = mark + 1;
    }
}

std::string typedText(const KeyDownEvent& key) {
    if (key.textLength > 0 && key.textLength <= sizeof key.text)
        return std::string(key.text, key.textLength);
    const uchar c = key.charScan.charCode;
    if (c < ' ' || c == 0x7F) return {};
    std::string s;
    appendCellGlyph(s, cellCodeOfByte(c));
    return s;
}
