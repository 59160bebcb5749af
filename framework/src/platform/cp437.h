// Code page 437 and Unicode.
#pragma once

#include <cstdint>

namespace platform {

// The Unicode character shown for each CP437 byte; the control range has its
// glyphs (0x01 a face, 0x07 a bullet, 0x16 a bar, ...), 0x00 is a space.
extern const char32_t cp437ToUnicode[256];

// The CP437 byte of a typed Unicode character, or -1 when it has none.
// Only printable bytes are given (0x20-0x7E and 0x80-0xFF).
int unicodeToCp437(char32_t c);

} // namespace platform
