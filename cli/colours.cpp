// dialog's run-time configuration file: "name = (FOREGROUND,BACKGROUND,HIGHLIGHT)"
// lines, one per part of a box.
#include "colours.h"

#include <cstdio>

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
