// Cell styles and glyphs for the terminal display.
#include "terminal_style.h"

namespace platform {

namespace {

// CGA colour numbers (blue = 1, red = 4) to ANSI ones (red = 1, blue = 4).
const int ansiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Stand-ins for a terminal that cannot show Unicode.
char asciiFallback(uchar c) {
    if (c >= 0x20 && c < 0x7F) return char(c);
    switch (c) {
    case 0xB3:
    case 0xBA:
        return '|';
    case 0xC4:
    case 0xCD:
        return '-';
    case 0xB0:
    case 0xB1:
    case 0xB2:
    case 0xDB:
    case 0xDC:
    case 0xDD:
    case 0xDE:
    case 0xDF:
        return '#';
    case 0x10:
    case 0x1A:
        return '>';
    case 0x11:
    case 0x1B:
        return '<';
    case 0x18:
    case 0x1E:
        return '^';
    case 0x19:
    case 0x1F:
        return 'v';
    case 0x07:
    case 0x09:
    case 0xF9:
    case 0xFA:
        return '.';
    case 0xFE:
    case 0x08:
        return '*';
    default:
        break;
    }
    if (c >= 0xB4 && c <= 0xDA) return '+'; // the other box-drawing pieces
    return c == 0 ? ' ' : '?';
}

} // namespace

Style styleOf(uchar attr, bool& hidden, bool mono, int colours) {
    Style s;
    hidden = false;
    int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
    s.blink = attr & 0x80;
    if (mono) {
        // The monochrome adapter's rules: 0x00 hides, 0x70 is reverse, a
        // foreground of 1 underlines, the intensity bit is bold.
        if ((attr & 0x77) == 0)
            hidden = true;
        else if (bg == 7 || (bg != 0 && (fg & 7) == 0))
            s.reverse = true;
        else if ((fg & 7) == 1 && bg == 0)
            s.underline = true;
        s.bold = fg & 8;
        // In the terminal's own colours, whatever they are: a monochrome
        // screen sends none (NO_COLOR asks for exactly that).
        s.fg = s.bg = -1;
        return s;
    }
    s.bg = ansiColour[bg];
    if (colours == 16)
        s.fg = ansiColour[fg & 7] + (fg & 8);
    else {
        // Eight colours: the bright foregrounds are bold.
        s.fg = ansiColour[fg & 7];
        s.bold = fg & 8;
    }
    return s;
}

void appendStyleChange(std::string& out, const StyleStrings& strings, const Style* shown,
                       const Style& s) {
    // Only a reset brings back the terminal's own colours (-1).
    bool dropAny = !shown || (shown->bold && !s.bold) || (shown->blink && !s.blink) ||
                   (shown->reverse && !s.reverse) || (shown->underline && !s.underline) ||
                   (s.fg < 0 && shown->fg >= 0) || (s.bg < 0 && shown->bg >= 0);
    Style from = shown ? *shown : Style{};
    if (dropAny) {
        out += strings.reset;
        from = Style{};
        from.fg = from.bg = -1; // after the reset the colours are the terminal's own
    }
    if (s.bold && !from.bold) out += strings.bold;
    if (s.blink && !from.blink) out += strings.blink;
    if (s.reverse && !from.reverse) out += strings.reverse;
    if (s.underline && !from.underline) out += strings.underline;
    if (strings.colours > 0) {
        static const std::string none;
        const std::string& f = s.fg >= 0 && s.fg != from.fg ? strings.foreground[s.fg] : none;
        const std::string& b = s.bg >= 0 && s.bg != from.bg ? strings.background[s.bg] : none;
        // Two ANSI colour settings go in one sequence: ESC [ 93 ; 44 m.
        auto ansi = [](const std::string& x) {
            return x.size() > 3 && x[0] == '\033' && x[1] == '[' && x.back() == 'm';
        };
        if (ansi(f) && ansi(b))
            out += f.substr(0, f.size() - 1) + ";" + b.substr(2);
        else
            out += f + b;
    }
}

void appendGlyph(std::string& out, uint32_t code, bool utf8) {
    if (!utf8) {
        const int b = cellCp437Byte(code);
        if (b >= 0)
            out += asciiFallback(uchar(b));
        else
            out += (code & cellWide) ? "??" : "?";
        return;
    }
    // Code page 437 (the bulk of every screen) without a call: all its
    // glyphs are below U+10000.
    if (code < 0x80 || (code >= cellCp437 && code < cellCp437 + 0x100)) {
        const char32_t c = cp437ToUnicode[code & 0xFF];
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            const char b[2] = {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
            out.append(b, 2);
        } else {
            const char b[3] = {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)),
                               char(0x80 | (c & 0x3F))};
            out.append(b, 3);
        }
        return;
    }
    appendCellGlyph(out, code);
}

} // namespace platform
