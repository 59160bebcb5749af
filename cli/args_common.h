// dialog(1)'s and whiptail's common options: the extra and help buttons,
// the output's quoting and separators, the text's whitespace rules, the
// input limit and the options that only change the look; and what reads
// the command line before the boxes do (--file, the program's name).
#pragma once

#include <optional>
#include <string>
#include <vector>

struct BoxRequest;

struct CommonOptions {
    // Buttons beside OK and Cancel, and what they write.
    bool extraButton = false, helpButton = false, helpStatus = false, helpTags = false;
    bool itemHelp = false; // the lists' entries carry a help text
    std::optional<std::string> extraLabel, helpLabel, exitLabel;
    std::string defaultButton; // ok, yes, cancel, no, help or extra
    std::optional<std::string> defaultItem;
    bool noOk = false;

    // What the lists write.
    bool separateOutput = false;
    std::optional<std::string> outputSeparator;
    bool singleQuoted = false, quoted = false;
    bool noTags = false, noItems = false;

    // The text: \Z colour sequences, and the whitespace rules.
    bool colors = false, crWrap = false, noCollapse = false, trim = false, noNlExpand = false;
    int aspect = 9;
    int beginY = -1, beginX = -1; // --begin and whiptail's --topleft

    // Input boxes: the most bytes typed text may reach; asterisks for a
    // password's characters.
    int maxInput = 2048;
    bool insecure = false;

    // The terminal at the end, and sizes written to the output.
    bool keepTite = false, eraseOnExit = false, keepWindow = false, printSize = false;
    std::string separateWidget = "\t"; // between the outputs of chained boxes

    // whiptail's: a long text scrolls; the buttons as wide as their labels.
    bool scrollText = false, fullButtons = false;
    bool whiptail = false;

    // Accepted; only the look or nothing here depends on them.
    bool noShadow = false, asciiLines = false, noLines = false, noMouse = false;
    bool tabCorrect = false, visitItems = false, scrollbar = false, noKill = false;
    int tabLen = 8;
};

// What a command line asks to be written instead of, or before, a box.
struct PrintRequests {
    bool version = false;      // --version: to standard output, then leave
    bool printVersion = false; // --print-version: to the output descriptor
    bool printMaxsize = false;
    std::string createRc; // --create-rc FILE
    bool any() const { return version || printVersion || printMaxsize || !createRc.empty(); }
};

// Reads one common option at args[i - 1] (`i` past it), taking its values;
// false when `option` is none of them.
//   size_t i = 1; parseCommonOption("--extra-button", args, i, request, print, error)
bool parseCommonOption(const std::string& option, const std::vector<std::string>& args, size_t& i,
                       BoxRequest& r, PrintRequests& print, std::string& error);

// Whether an unknown option is one dialog leaves out silently (--icon and
// the like), so that scripts written for other tools still run.
//   isIgnoredOption("--icon") == 1   (the number of values it takes)
int ignoredOptionValues(const std::string& option);

// The arguments with each "--file FILE" replaced by the words of FILE, as
// dialog reads them: blanks outside double quotes separate words, a
// backslash takes the next character as it is. `error` names a file that
// cannot be read.
//   expandArgumentFiles({"--file", "args.txt"}, error)
std::vector<std::string> expandArgumentFiles(const std::vector<std::string>& args,
                                             std::string& error);

// The words of a --file text.
//   splitArgumentText("\"--msgbox\" \"a b\" 0 0") == {"--msgbox", "a b", "0", "0"}
std::vector<std::string> splitArgumentText(const std::string& text);

// Tags as a list writes them: one a line with --separate-output, joined by
// --output-separator, quoted as dialog (only where needed, double quotes
// or --single-quoted) or whiptail (always double quotes) does.
//   listOutput({"a", "b c"}, options) == "a \"b c\""
std::string listOutput(const std::vector<std::string>& tags, const CommonOptions& options);

// One word quoted as the lists and the help output quote it.
std::string quotedWord(const std::string& word, const CommonOptions& options);

// The message text after dialog's whitespace rules (--cr-wrap,
// --no-collapse, --trim, --no-nl-expand): "\n" pairs become newlines,
// tabs blanks, newlines blanks unless --cr-wrap, runs of blanks one blank
// unless --no-collapse.
//   shapeText("a\n b", CommonOptions{}) == "a b"
std::string shapeText(const std::string& text, const CommonOptions& options);

// The text without --colors' "\Z" sequences (\Z0 to \Z7, b, B, r, R, u,
// U, n), which set colours in dialog.
//   withoutColourCodes("\\Z1red\\Zn") == "red"
std::string withoutColourCodes(const std::string& text);

// The version this tool answers as: dialog's form, with the dialog option
// level it follows (or whiptail's form when it runs as whiptail).
std::string versionLine(bool whiptail);
