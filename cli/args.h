// korvane-box's command line: what box to show and how, read from the
// arguments without touching the terminal, so that it can be tested alone.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "args_common.h"
#include "args_input.h"

enum class BoxKind : int {
    none,
    msgbox,
    yesno,
    infobox,
    inputbox,
    passwordbox,
    gauge,
    menu,
    checklist,
    radiolist,
    resource,
    // The input and selection boxes (args_input.h).
    form,
    mixedform,
    passwordform,
    inputmenu,
    fselect,
    dselect,
    calendar,
    timebox,
    pause,
    rangebox,
    buildlist,
    treeview,
    editbox,
    // The boxes that show a file or a command's output (box_text.cpp),
    // and the gauge of many tasks.
    textbox,
    tailbox,
    tailboxbg,
    programbox,
    progressbox,
    prgbox,
    mixedgauge
};

// One entry of a menu, check list or radio list.
struct ListEntry {
    std::string tag;
    std::string item;
    bool on = false;  // check and radio lists: the STATUS argument
    std::string help; // --item-help: shown on the bottom row, written by Help
};

// A caller's button from --buttons: its label (with '~' hot-key marks) and
// the exit status it ends the tool with.
struct CallerButton {
    std::string label;
    int status = 0;
};

struct BoxRequest {
    BoxKind kind = BoxKind::none;
    std::string text;
    // 0: sized to the texts; -1: the whole terminal.
    int height = 0, width = 0;
    // Input boxes: the initial text (INIT); gauge: the initial percentage.
    std::string init;
    int percent = 0;
    // Lists: rows of the list (0: as many as fit), and the entries.
    int listHeight = 0;
    std::vector<ListEntry> entries;

    // Common options.
    std::string title, backtitle;
    std::optional<std::string> okLabel, cancelLabel, yesLabel, noLabel;
    bool defaultNo = false;
    bool noCancel = false;
    bool clear = false;
    int outputFd = 2; // --stdout: 1; --output-fd FD
    int timeout = 0;  // seconds, 0: none
    int sleep = 0;    // seconds to wait after the box

    // What only this tool has.
    std::vector<CallerButton> buttons;
    std::string picture;
    std::string historyFile;
    bool beep = false;
    bool explode = false;
    int color = 0;
    std::string resourceFile, resourceKey;

    // The input and selection boxes' own arguments.
    InputBoxDetails details;
    // dialog's and whiptail's common options (args_common.h).
    CommonOptions common;
    // --prgbox: the command whose output is shown.
    std::string command;
};

struct ParsedArguments {
    BoxRequest request;
    // Empty when the arguments are sound; else what is wrong, naming the
    // argument ("--msgbox: HEIGHT 'x' is not a number").
    std::string error;
    // --help: print the usage and leave.
    bool help = false;
    // --version, --print-version, --print-maxsize, --create-rc.
    PrintRequests print;
    // The boxes after the first, chained with --and-widget (or given one
    // after another); each runs when the one before it ended with OK.
    std::vector<BoxRequest> chain;
};

const int maxCallerButtons = 20;

// Reads the arguments after the program's name.
//   ParsedArguments p = parseArguments({"--title", "Hi", "--msgbox", "Hello", "0", "0"});
//   p.request.kind == BoxKind::msgbox, p.error.empty()
ParsedArguments parseArguments(const std::vector<std::string>& args);

// The whole command line: --file replaced by its words, and whiptail's
// behaviour when the program runs under the name whiptail.
//   ParsedArguments p = parseCommandLine("/usr/bin/whiptail", {"--msgbox", "Hi", "8", "30"});
//   p.request.common.whiptail == true
ParsedArguments parseCommandLine(const std::string& programName,
                                 const std::vector<std::string>& args);

// The exit statuses, changed by DIALOG_OK, DIALOG_CANCEL, DIALOG_ESC,
// DIALOG_TIMEOUT, DIALOG_HELP, DIALOG_EXTRA and DIALOG_ITEM_HELP as
// dialog(1) lets them be; a value that is not a number
// leaves the default.
struct ExitStatuses {
    int ok = 0;
    int cancel = 1;
    int esc = 255;
    int timeout = 255;
    int error = 255; // dialog's -1: the tool itself failed
    int help = 2;
    int extra = 3;
    // The help button of a list with --item-help: 2 unless DIALOG_ITEM_HELP
    // is set.
    int itemHelp = 2;
};
//   ExitStatuses s = exitStatusesFrom([](const char* n) { return std::getenv(n); });
ExitStatuses exitStatusesFrom(const std::function<const char*(const char*)>& getenv);

// A whole decimal number that fits an int, and nothing after it: the
// sizes, counts and values of the command line.
//   int h; if (!parseDecimal(argv[i], h)) ...   // "12" yes; "12x", "", "9e9" no
bool parseDecimal(const std::string& s, int& out);

// Dialog's text conventions: the two characters "\n" become a newline.
std::string expandNewlines(const std::string& text);

// The tags of a check list as dialog writes them: separated by a space,
// each quoted with double quotes when it holds a blank or a quote.
std::string checklistOutput(const std::vector<std::string>& tags);

extern const char* const usageText;
