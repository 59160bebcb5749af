// dialog's run-time configuration file: "name = (FOREGROUND,BACKGROUND,HIGHLIGHT)"
// lines, one per part of a box.
#include "colours.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <tv/app.h>
#include <tv/platform.h>

namespace {

struct ColourLine {
    const char* name;
    const char* value;
};

// The parts a dialog file names, with the colours of this tool's boxes.
const ColourLine colourLines[] = {
    {"screen_color", "(WHITE,BLACK,OFF)"},
    {"shadow_color", "(BLACK,BLACK,ON)"},
    {"dialog_color", "(BLACK,WHITE,OFF)"},
    {"title_color", "(BLACK,WHITE,ON)"},
    {"border_color", "(WHITE,WHITE,ON)"},
    {"button_active_color", "(WHITE,GREEN,ON)"},
    {"button_inactive_color", "(BLACK,GREEN,OFF)"},
    {"button_key_active_color", "(YELLOW,GREEN,ON)"},
    {"button_key_inactive_color", "(YELLOW,GREEN,ON)"},
    {"button_label_active_color", "(WHITE,GREEN,ON)"},
    {"button_label_inactive_color", "(BLACK,GREEN,OFF)"},
    {"inputbox_color", "(WHITE,BLUE,ON)"},
    {"inputbox_border_color", "(BLACK,WHITE,OFF)"},
    {"searchbox_color", "(BLACK,WHITE,OFF)"},
    {"searchbox_title_color", "(BLUE,WHITE,ON)"},
    {"searchbox_border_color", "(WHITE,WHITE,ON)"},
    {"position_indicator_color", "(BLUE,WHITE,ON)"},
    {"menubox_color", "(BLACK,WHITE,OFF)"},
    {"menubox_border_color", "(WHITE,WHITE,ON)"},
    {"item_color", "(BLACK,CYAN,OFF)"},
    {"item_selected_color", "(WHITE,GREEN,ON)"},
    {"tag_color", "(BLACK,CYAN,OFF)"},
    {"tag_selected_color", "(WHITE,GREEN,ON)"},
    {"tag_key_color", "(YELLOW,CYAN,ON)"},
    {"tag_key_selected_color", "(YELLOW,GREEN,ON)"},
    {"check_color", "(BLACK,CYAN,OFF)"},
    {"check_selected_color", "(WHITE,GREEN,ON)"},
    {"uarrow_color", "(GREEN,WHITE,ON)"},
    {"darrow_color", "(GREEN,WHITE,ON)"},
    {"itemhelp_color", "(WHITE,BLACK,OFF)"},
    {"form_active_text_color", "(WHITE,BLUE,ON)"},
    {"form_text_color", "(WHITE,CYAN,ON)"},
    {"form_item_readonly_color", "(CYAN,WHITE,ON)"},
    {"gauge_color", "(BLUE,WHITE,ON)"},
    {"border2_color", "(WHITE,WHITE,ON)"},
    {"inputbox_border2_color", "(BLACK,WHITE,OFF)"},
    {"searchbox_border2_color", "(WHITE,WHITE,ON)"},
    {"menubox_border2_color", "(WHITE,WHITE,ON)"},
};

} // namespace

bool writeColourFile(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    std::fputs(
        "#\n# Run-time configuration file for korvane-box, in dialog's form.\n#\n"
        "# Types of values:\n#   Number     -  <number>\n#   String     -  \"string\"\n"
        "#   Boolean    -  <ON|OFF>\n#   Attribute  -  (foreground,background,highlight?)\n\n"
        "# Shadow dialog boxes? This also turns on color.\nuse_shadow = ON\n\n"
        "# Turn color support ON or OFF\nuse_colors = ON\n\n",
        f);
    for (const ColourLine& line : colourLines)
        std::fprintf(f, "%s = %s\n", line.name, line.value);
    return std::fclose(f) == 0;
}

// ---------------------------------------------------------------- reading

namespace {

// The screen's numbering of the eight ANSI colours (black, red, green,
// yellow, blue, magenta, cyan, white).
const int ansiToScreen[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string lowered(std::string s) {
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// A colour name of dialog's file in the screen's numbering, or -1.
int dialogColour(const std::string& name) {
    static const char* const names[] = {"black", "red",     "green", "yellow",
                                        "blue",  "magenta", "cyan",  "white"};
    const std::string n = lowered(trimmed(name));
    for (int i = 0; i < 8; ++i)
        if (n == names[i]) return ansiToScreen[i];
    return -1;
}

// A colour name of NEWT_COLORS in the screen's numbering (the bright
// ones 8-15), or -1.
int newtColour(const std::string& name) {
    static const char* const names[] = {"black",      "red",           "green",       "brown",
                                        "blue",       "magenta",       "cyan",        "lightgray",
                                        "gray",       "brightred",     "brightgreen", "yellow",
                                        "brightblue", "brightmagenta", "brightcyan",  "white"};
    const std::string n = lowered(trimmed(name));
    for (int i = 0; i < 16; ++i)
        if (n == names[i]) return ansiToScreen[i & 7] | (i & 8);
    return -1;
}

struct NamedRoles {
    const char* name;
    std::vector<ColourRole> roles;
};

// Which parts each of dialog's names colours. The tag and the item share
// one row colour here, as do a border and a box's inside (the border's
// background is the box's).
const NamedRoles dialogNames[] = {
    {"screen_color", {ColourRole::screen}},
    {"dialog_color", {ColourRole::text}},
    {"border_color", {ColourRole::frame}},
    {"button_inactive_color", {ColourRole::buttonInactive}},
    {"button_active_color", {ColourRole::buttonActive}},
    {"button_key_inactive_color", {ColourRole::buttonKey}},
    {"inputbox_color", {ColourRole::input}},
    {"tag_color", {ColourRole::item}},
    {"item_color", {ColourRole::item}},
    {"tag_selected_color", {ColourRole::itemSelected}},
    {"item_selected_color", {ColourRole::itemSelected}},
};

const NamedRoles newtNames[] = {
    {"root", {ColourRole::screen}},
    {"window", {ColourRole::text}},
    {"textbox", {ColourRole::text}},
    {"border", {ColourRole::frame}},
    {"button", {ColourRole::buttonInactive}},
    {"actbutton", {ColourRole::buttonActive}},
    {"entry", {ColourRole::input}},
    {"listbox", {ColourRole::item}},
    {"actlistbox", {ColourRole::itemSelected}},
};

void setNamed(UserColours& c, const NamedRoles* table, size_t n, const std::string& name,
              const ColourPair& value) {
    for (size_t i = 0; i < n; ++i) {
        if (name != table[i].name) continue;
        for (ColourRole r : table[i].roles) {
            if (value.fg >= 0) c[r].fg = value.fg;
            if (value.bg >= 0) c[r].bg = value.bg;
        }
    }
}

// "(FG,BG,HIGHLIGHT)": false unless both colours are names dialog knows.
bool dialogValue(const std::string& value, ColourPair& out) {
    const std::string v = trimmed(value);
    if (v.size() < 2 || v.front() != '(' || v.back() != ')') return false;
    std::vector<std::string> parts;
    std::string part;
    for (char ch : v.substr(1, v.size() - 2)) {
        if (ch == ',') {
            parts.push_back(part);
            part.clear();
        } else {
            part += ch;
        }
    }
    parts.push_back(part);
    if (parts.size() != 3) return false;
    out.fg = dialogColour(parts[0]);
    out.bg = dialogColour(parts[1]);
    if (out.fg < 0 || out.bg < 0) return false;
    if (lowered(trimmed(parts[2])) == "on") out.fg |= 8;
    return true;
}

} // namespace

bool UserColours::any() const {
    return std::any_of(std::begin(roles), std::end(roles),
                       [](const ColourPair& p) { return p.fg >= 0 || p.bg >= 0; });
}

UserColours parseDialogColours(const std::string& text) {
    UserColours c;
    bool useColours = true;
    size_t from = 0;
    while (from < text.size()) {
        const size_t nl = std::min(text.find('\n', from), text.size());
        std::string line = text.substr(from, nl - from);
        from = nl + 1;
        line = trimmed(line.substr(0, line.find('#')));
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string name = lowered(trimmed(line.substr(0, eq)));
        const std::string value = trimmed(line.substr(eq + 1));
        if (name == "use_colors") useColours = lowered(value) != "off";
        ColourPair pair;
        if (dialogValue(value, pair)) setNamed(c, dialogNames, std::size(dialogNames), name, pair);
    }
    return useColours ? c : UserColours{};
}

UserColours parseNewtColours(const std::string& spec) {
    UserColours c;
    size_t from = 0;
    while (from < spec.size()) {
        const size_t end = std::min(spec.find_first_of(" \t\r\n;:", from), spec.size());
        const std::string entry = spec.substr(from, end - from);
        from = end + 1;
        const size_t eq = entry.find('=');
        if (eq == std::string::npos) continue;
        const std::string value = entry.substr(eq + 1);
        const size_t comma = value.find(',');
        ColourPair pair;
        pair.fg = newtColour(value.substr(0, comma));
        // Backgrounds have eight colours here: a bright one shows as its dim one.
        const int bg = comma == std::string::npos ? -1 : newtColour(value.substr(comma + 1));
        if (bg >= 0) pair.bg = bg & 7;
        setNamed(c, newtNames, std::size(newtNames), lowered(entry.substr(0, eq)), pair);
    }
    return c;
}

// ---------------------------------------------------------------- the palette

namespace {

// The application palette's entries (of the gray dialogs and the desk top)
// that show each part.
// The application palette's entries that show each part: a gray dialog's
// entry n is the application's 31 + n.
const std::vector<int> roleEntries[int(ColourRole::count)] = {
    {1},      // screen: the background
    {37, 38}, // text: static text, labels
    {32, 33}, // frame: passive and active frame and title
    {41, 42}, // buttons: normal and default
    {43},     // the focused button
    {45},     // the buttons' hot keys
    {50},     // input line
    {57},     // list entries
    {58},     // the focused entry
};

uint8_t withPair(uint8_t attr, const ColourPair& p) {
    if (p.fg >= 0) attr = uint8_t((attr & 0xF0) | (p.fg & 0x0F));
    if (p.bg >= 0) attr = uint8_t((attr & 0x8F) | ((p.bg & 7) << 4));
    return attr;
}

UserColours installed;
bool haveInstalled = false;
int generation = 0; // counts installations, so that a new one remakes the palette

std::string readColourFile(const std::string& path) {
    std::string text;
    if (readWholeFile(path.c_str(), text, 1 << 20) != TFileResult::ok) return "";
    return text;
}

} // namespace

std::string paletteWithColours(const std::string& base, const UserColours& colours) {
    std::string p = base;
    for (int role = 0; role < int(ColourRole::count); ++role) {
        ColourPair pair = colours.roles[role];
        // A box's inside is its frame's colour: it takes the box's background.
        if (role == int(ColourRole::frame) && colours[ColourRole::text].bg >= 0)
            pair.bg = colours[ColourRole::text].bg;
        // One hot key colour serves every button: it sits on the buttons' own.
        if (role == int(ColourRole::buttonKey) && pair.bg < 0)
            pair.bg = colours[ColourRole::buttonInactive].bg;
        for (int entry : roleEntries[role])
            if (entry <= int(p.size()))
                p[size_t(entry - 1)] = char(withPair(uint8_t(p[size_t(entry - 1)]), pair));
    }
    return p;
}

void installUserColours(bool whiptail) {
    if (whiptail) {
        const char* spec = std::getenv("NEWT_COLORS");
        installed = spec ? parseNewtColours(spec) : UserColours{};
    } else {
        const char* named = std::getenv("DIALOGRC");
        const char* home = std::getenv("HOME");
        std::string text = named && *named ? readColourFile(named) : "";
        if (text.empty() && home && *home) text = readColourFile(std::string(home) + "/.dialogrc");
        installed = parseDialogColours(text);
    }
    haveInstalled = installed.any();
    ++generation;
    // Colours the user chose win over NO_COLOR.
    if (haveInstalled) TScreen::respectNoColor = False;
}

TPalette& boxPalette(TPalette& base) {
    if (!haveInstalled || TProgram::appPalette != apColor) return base;
    // Made once for each base palette: getPalette is asked for every colour.
    static TPalette* palette = nullptr;
    static const uchar* madeFrom = nullptr;
    static int madeFor = -1;
    if (palette && madeFrom == base.data && madeFor == generation) return *palette;
    const std::string entries(reinterpret_cast<const char*>(&base[1]), size_t(base.length()));
    const std::string made = paletteWithColours(entries, installed);
    delete palette;
    palette = new TPalette(made.data(), ushort(made.size()));
    madeFrom = base.data;
    madeFor = generation;
    return *palette;
}

uchar backdropColour(uchar plain) {
    if (!haveInstalled || TProgram::appPalette != apColor) return plain;
    return withPair(plain, installed[ColourRole::screen]);
}
