// Text as the screen shows it. Strings handed to the framework are UTF-8; a
// byte that does not start a valid sequence stands for itself as a code page
// 437 character, so the 8-bit drawing characters and stored texts keep their
// look. A character is one Unicode scalar with the marks that join it (a
// grapheme cluster); it takes one column, or two for a wide one (East Asian
// wide, most emoji). Layout counts columns; limits on stored text count bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// One character at the start of a text: the bytes it takes and its columns
// (0 for an invisible character that is not drawn, such as a bidirectional
// control).
struct TTextChar {
    int bytes;
    int width;
};

// The character at the start of s[0..len); {0, 0} for an empty text.
//     TTextChar c = textChar("日本", 6);   // {3, 2}
TTextChar textChar(const char* s, size_t len);
// Columns of a string (null counts as empty).
//     textWidth("Größe") == 5;  textWidth("日本") == 4;
int textWidth(const char* s);
int textWidth(const char* s, size_t len);
// Bytes of the longest start of s[0..len) that fits in `columns` without
// cutting a character; its columns go to *width when asked.
//     textFit("日本", 6, 3) == 3;   // one wide character fits in 3 columns
size_t textFit(const char* s, size_t len, int columns, int* width = nullptr);
// Bytes of the longest start of s[0..len) within `maxBytes` that ends
// between two characters: a limit on stored text that never cuts one.
//     textCut("ab日", 5, 4) == 2;
size_t textCut(const char* s, size_t len, size_t maxBytes);
// The start of the character that ends at byte `pos` (0 at the start).
//     textPrev("aé", 3) == 1;
size_t textPrev(const char* s, size_t pos);
// Whether the character s[0..len) is a letter, of any script.
//     textIsLetter("ß", 2) && !textIsLetter("1", 1)
bool textIsLetter(const char* s, size_t len);
// The character s[0..len) in upper case where that takes as many bytes,
// else as it is (so that a text never grows by it).
//     textUpper("é", 2) == "É";
std::string textUpper(const char* s, size_t len);

// ---------------------------------------------------------------- cells

// A screen cell: the character's code in the low 24 bits, the attribute in
// the high 8. Codes: 0x00-0x7F the ASCII byte (the control bytes show as
// code page 437 glyphs), other Unicode scalars as they are, cellCp437 | b a
// byte b that was not UTF-8, cellCluster + i a character with marks (kept in
// a table), cellWideTail the right half of a wide character, whose left half
// has cellWide set in its code.
const uint32_t cellCp437 = 0x110000;
const uint32_t cellCluster = 0x200000;
const uint32_t cellWideTail = 0x7FFFFF;
const uint32_t cellWide = 0x800000;

struct TScreenCell {
    uint32_t bits;

    static constexpr TScreenCell make(uint32_t code, uint8_t attr) {
        return TScreenCell{code | uint32_t(attr) << 24};
    }
    constexpr uint32_t code() const { return bits & 0xFFFFFF; }
    constexpr uint8_t attr() const { return uint8_t(bits >> 24); }
    constexpr void setCode(uint32_t c) { bits = (bits & 0xFF000000u) | c; }
    constexpr void setAttr(uint8_t a) { bits = (bits & 0xFFFFFFu) | uint32_t(a) << 24; }
    constexpr bool isWide() const { return bits & cellWide; }
    constexpr bool isWideTail() const { return code() == cellWideTail; }
    constexpr bool operator==(const TScreenCell&) const = default;
};

// The code of a single byte: ASCII as it is, any other byte as code page 437.
constexpr uint32_t cellCodeOfByte(uint8_t b) {
    return b < 0x80 ? b : (cellCp437 | b);
}

// Decodes the character at the start of s[0..len) for a cell: its code (a
// character with marks is entered in the cluster table) in *code, with
// cellWide set for a wide one.
TTextChar textCell(const char* s, size_t len, uint32_t* code);

// The text of a cell's code as it was written: UTF-8, a code page 437 byte
// as that byte. The right half of a wide character adds nothing.
void appendCellText(std::string& out, uint32_t code);
// The code's character as Unicode UTF-8 for a terminal: code page 437 bytes
// (and the control bytes) as their glyphs.
void appendCellGlyph(std::string& out, uint32_t code);
// The code page 437 byte of a code, or -1 when it has none.
int cellCp437Byte(uint32_t code);

// ---------------------------------------------------------------- code page 437

// The Unicode character shown for each code page 437 byte; the control range
// has its glyphs (0x01 a face, 0x07 a bullet, 0x16 a bar, ...), 0x00 is a
// space.
//     cp437ToUnicode[0xCD] == U'═'
extern const char32_t cp437ToUnicode[256];
// The code page 437 byte of a typed Unicode character, or -1 when it has
// none. Only printable bytes are given (0x20-0x7E and 0x80-0xFF).
//     unicodeToCp437(U'é') == 0x82
int unicodeToCp437(char32_t c);

// ---------------------------------------------------------------- strings

// A copy of `s` on the heap, for the caller to release with delete[]; null
// for null, so that an absent title or text stays absent.
//     char* title = newStr("~F~ile"); ... delete[] title;
char* newStr(const char* s);
