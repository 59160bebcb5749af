// korvane-box's colours as dialog's and whiptail's users set them: a
// dialog run-time configuration file (DIALOGRC, ~/.dialogrc, written by
// --create-rc) and whiptail's NEWT_COLORS.
#pragma once

#include <string>

#include <tv/drawing.h>

// Writes a configuration file in dialog's form holding the colours this
// tool uses; false when the file cannot be written.
//   writeColourFile("/tmp/dialogrc")
bool writeColourFile(const std::string& path);

// A foreground and background as a colour file gives them, in the screen's
// attribute numbering (foreground 0-15, background 0-7); -1 where the file
// leaves that half as it is.
struct ColourPair {
    int fg = -1;
    int bg = -1;
};

// The parts of a box whose colours a user sets, each covering the
// palette entries of the views that show it.
enum class ColourRole {
    screen,         // the background behind the boxes
    text,           // a box's text and its labels
    frame,          // the frame round a box and the inside of the box
    buttonInactive, // buttons without the focus
    buttonActive,   // the focused button
    buttonKey,      // the hot key letter of a button
    input,          // an input field
    item,           // a list's entries
    itemSelected,   // the list's focused entry
    count
};

// The colours a user set, by part; parts not set stay as this tool has
// them.
struct UserColours {
    ColourPair roles[int(ColourRole::count)];
    bool any() const;
    ColourPair& operator[](ColourRole r) { return roles[int(r)]; }
    const ColourPair& operator[](ColourRole r) const { return roles[int(r)]; }
};

// The colours of a dialog configuration file's text ("name = (FG,BG,ON)"
// lines); lines it cannot read are passed over, and "use_colors = OFF"
// gives no colours at all.
//   parseDialogColours("screen_color = (WHITE,BLUE,ON)\n")[ColourRole::screen].bg == 1
UserColours parseDialogColours(const std::string& text);

// The colours of a NEWT_COLORS value ("root=,blue window=,lightgray", its
// entries separated by blanks, newlines, ';' or ':'); entries it cannot
// read are passed over.
//   parseNewtColours("root=,blue")[ColourRole::screen].bg == 1
UserColours parseNewtColours(const std::string& spec);

// The application palette `base` (entries 1..n, as TPalette holds them)
// with the user's colours put over the entries of the gray dialogs the
// boxes use.
//   std::string p = paletteWithColours(std::string(cpAppColor, 144), colours);
std::string paletteWithColours(const std::string& base, const UserColours& colours);

// The colours the user gave this run: whiptail's NEWT_COLORS when the tool
// runs as whiptail, else the file DIALOGRC names, or ~/.dialogrc. Given
// ones make the boxes keep colour under NO_COLOR; call before the screen
// starts.
void installUserColours(bool whiptail);

// The palette of korvane-box's applications: `base` with the installed
// colours over it (base itself when there are none, or the screen shows
// no colour).
//   TPalette& getPalette() const override { return boxPalette(TApplication::getPalette()); }
TPalette& boxPalette(TPalette& base);

// The attribute of the blank backdrop behind the boxes: `plain` with the
// screen colour the user gave over it.
//   b.moveChar(0, ' ', backdropColour(0x07), size.x);
uchar backdropColour(uchar plain);
