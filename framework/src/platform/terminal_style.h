// How a cell looks on a terminal: its colours and attributes from the cell's
// attribute byte, the shortest change of style from what the terminal shows,
// and its character as UTF-8 (or an ASCII stand-in).
#pragma once

#include <string>

#include "tv/events.h"
#include "tv/keys.h"
#include "tv/text.h"

namespace platform {

// How a cell is drawn: colours (ANSI numbers, -1 the terminal's own) and
// the attributes.
struct Style {
    int fg = 7, bg = 0;
    bool bold = false, blink = false, reverse = false, underline = false;
    bool operator==(const Style&) const = default;
};

// The terminal's styling strings (padding removed), made once per terminal.
struct StyleStrings {
    int colours = 0; // 0 (monochrome), 8 or 16
    std::string reset, bold, blink, reverse, underline;
    std::string foreground[16], background[8];
};

// The style of a cell's attribute byte: the monochrome adapter's rules, in
// the terminal's own colours, when `mono`, else the colours the terminal has (bright foregrounds
// bold with eight). A monochrome attribute that hides the cell sets `hidden`: it is drawn as a
// blank.
Style styleOf(uchar attr, bool& hidden, bool mono, int colours);

// Appends what changes the terminal's style to `to`; `shown` is what it shows,
// or null when that is unknown (a reset comes first then).
void appendStyleChange(std::string& out, const StyleStrings& strings, const Style* shown,
                       const Style& to);

// Appends a cell's character (its code, see TScreenCell) as UTF-8, or as an
// ASCII stand-in on a terminal that cannot show Unicode ('?' for each
// column of a character outside code page 437).
void appendGlyph(std::string& out, uint32_t code, bool utf8);

} // namespace platform
