// The arguments of korvane-box's input and selection boxes (forms, file
// and directory choosers, calendar and time, pause, range, build list,
// tree, edit box, input menu), read in dialog(1)'s order.
#pragma once

#include <string>
#include <vector>

struct BoxRequest;

// One field of a form: its label and the field at the rows and columns
// (1-based, as given) of the form's area.
struct FormField {
    std::string label;
    int labelRow = 0, labelColumn = 0;
    std::string item;
    int itemRow = 0, itemColumn = 0;
    // Columns shown; 0: the field cannot be altered and is as wide as its
    // text; negative: cannot be altered, shown that wide.
    int fieldLength = 0;
    // Bytes the field takes; 0: as many as fieldLength.
    int inputLength = 0;
    // Mixed forms: bit 0 hidden (a password), bit 1 read-only.
    int type = 0;

    bool hidden() const { return type & 1; }
    bool readOnly() const { return (type & 2) || fieldLength <= 0; }
};

// One entry of a tree view: shown indented by its depth.
struct TreeEntry {
    std::string tag, item;
    bool on = false;
    int depth = 0;
};

struct InputBoxDetails {
    std::vector<FormField> fields;
    std::vector<TreeEntry> tree;
    // Calendar: day, month, year (-1: today's); time box: hour, minute,
    // second (-1: now's); pause: seconds; range box: minimum, maximum,
    // initial value.
    int values[3] = {-1, -1, -1};
    std::string dateFormat, timeFormat; // strftime formats
    bool reorder = false;               // build list: the order of choosing
};

// The box an option names among these, or BoxKind::none.
//   inputBoxKind("--calendar") == BoxKind::calendar
enum class BoxKind : int;
BoxKind inputBoxKind(const std::string& option);

// Reads the box `option` and its positional arguments from args[i...]
// when it is one of these boxes: returns false for any other option;
// a fault goes to `error`.
//   size_t i = 1;
//   parseInputBox("--pause", {"--pause", "Wait", "0", "0", "5"}, i, request, error);
bool parseInputBox(const std::string& option, const std::vector<std::string>& args, size_t& i,
                   BoxRequest& r, std::string& error);
// The options only these boxes take (--date-format F, --time-format F,
// --reorder): false for any other.
//   parseInputOption("--reorder", args, i, request, error) == true
bool parseInputOption(const std::string& option, const std::vector<std::string>& args, size_t& i,
                      BoxRequest& r, std::string& error);
