// korvane-box's input and selection boxes on the command line: each box's
// positional arguments in dialog(1)'s order, the groups of its entries up
// to the next option.
#include "args_input.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <strings.h>

#include "args.h"
#include "args_common.h"

namespace {

// Turns the words after a box option into a filled BoxRequest, driven by one table row per box
// that says how many arguments come first and how large each entry group is. A lookup by option
// name picks the row, then a short-lived reader walks the argument list, moving the caller's index
// as it consumes words. The first fault is kept in the caller's error string, and later steps
// check that string before doing more. A recognised option reports true even when its arguments
// were bad, so callers have to look at the error as well.
struct InputBoxSyntax {
    const char* option;
    BoxKind kind;
    int fixed;    // positional arguments that must follow, the text included
    int optional; // more that may follow before the entries
    // Leaves out the help text that --item-help appends to each entry; entries() adds that one
    // itself.
    int group;    // arguments per entry (0: no entries)
    const char* names;
};

// Both lookups below scan this table by exact option name. A new box needs a row here, and also a
// case in read() if it takes more than text, height and width.
const InputBoxSyntax inputBoxSyntax[] = {
    {"--form", BoxKind::form, 4, 0, 8,
     "TEXT HEIGHT WIDTH FORM-HEIGHT [LABEL Y X ITEM Y X FLEN ILEN]..."},
    {"--passwordform", BoxKind::passwordform, 4, 0, 8,
     "TEXT HEIGHT WIDTH FORM-HEIGHT [LABEL Y X ITEM Y X FLEN ILEN]..."},
    {"--mixedform", BoxKind::mixedform, 4, 0, 9,
     "TEXT HEIGHT WIDTH FORM-HEIGHT [LABEL Y X ITEM Y X FLEN ILEN ITYPE]..."},
    {"--inputmenu", BoxKind::inputmenu, 4, 0, 2, "TEXT HEIGHT WIDTH MENU-HEIGHT [TAG ITEM]..."},
    {"--buildlist", BoxKind::buildlist, 4, 0, 3,
     "TEXT HEIGHT WIDTH LIST-HEIGHT [TAG ITEM STATUS]..."},
    {"--treeview", BoxKind::treeview, 4, 0, 4,
     "TEXT HEIGHT WIDTH LIST-HEIGHT [TAG ITEM STATUS DEPTH]..."},
    {"--fselect", BoxKind::fselect, 3, 0, 0, "FILEPATH HEIGHT WIDTH"},
    {"--dselect", BoxKind::dselect, 3, 0, 0, "DIRPATH HEIGHT WIDTH"},
    {"--editbox", BoxKind::editbox, 3, 0, 0, "FILEPATH HEIGHT WIDTH"},
    {"--calendar", BoxKind::calendar, 3, 3, 0, "TEXT HEIGHT WIDTH [DAY MONTH YEAR]"},
    {"--timebox", BoxKind::timebox, 2, 4, 0, "TEXT HEIGHT [WIDTH HOUR MINUTE SECOND]"},
    {"--pause", BoxKind::pause, 4, 0, 0, "TEXT HEIGHT WIDTH SECONDS"},
    {"--rangebox", BoxKind::rangebox, 6, 0, 0, "TEXT HEIGHT WIDTH MIN MAX DEFAULT"},
};

// A bare "--" is too short to count, and so is a negative number such as "-1", so both can stand
// as values. A tag that begins with "--" and has more after it ends the entries.
bool isOption(const std::string& s) {
    return s.size() > 2 && s.compare(0, 2, "--") == 0;
}

// dialog's STATUS: "on" in any case (or 1) is on, anything else off.
bool isOn(const std::string& s) {
    return strcasecmp(s.c_str(), "on") == 0 || s == "1";
}

// Holds references to the caller's index, request and error, so whatever it consumes or stores is
// visible to the caller at once. It is built for a single read() and keeps no state of its own.
class InputBoxReader {
public:
    InputBoxReader(const InputBoxSyntax& s, const std::vector<std::string>& a, size_t& at,
                   BoxRequest& request, std::string& e)
        : syntax(s), args(a), i(at), r(request), error(e) {}

    void read() {
        // Here `i` already points past the option name. The test counts words without looking at
        // them, so a text that starts with "--" is accepted as the first argument.
        if (i + size_t(syntax.fixed) > args.size())
            return fail(std::string("needs ") + syntax.names);
        r.text = args[i++];
        number("HEIGHT", r.height, -1, 1000);
        // The time box may omit WIDTH, so it is read in the switch below, only when another value
        // follows.
        if (syntax.kind != BoxKind::timebox) number("WIDTH", r.width, -1, 1000);
        switch (syntax.kind) {
        case BoxKind::form:
        case BoxKind::passwordform:
        case BoxKind::mixedform:
        case BoxKind::inputmenu:
        case BoxKind::buildlist:
        case BoxKind::treeview:
            number("LIST-HEIGHT", r.listHeight, 0, 1000);
            entries();
            break;
        case BoxKind::calendar:
            optionalValues({"DAY", "MONTH", "YEAR"});
            break;
        case BoxKind::timebox:
            if (i < args.size() && !isOption(args[i])) number("WIDTH", r.width, -1, 1000);
            optionalValues({"HOUR", "MINUTE", "SECOND"});
            break;
        case BoxKind::pause:
            number("SECONDS", r.details.values[0], 0, INT_MAX);
            break;
        case BoxKind::rangebox:
            number("MIN", r.details.values[0], INT_MIN, INT_MAX);
            number("MAX", r.details.values[1], INT_MIN, INT_MAX);
            number("DEFAULT", r.details.values[2], INT_MIN, INT_MAX);
            // The limits are compared only when all three numbers were read, since a failed one
            // stops the reading before the rest are stored.
            if (error.empty() && r.details.values[0] > r.details.values[1])
                fail("MIN is above MAX");
            break;
        default:
            break;
        }
    }

private:
    const InputBoxSyntax& syntax;
    const std::vector<std::string>& args;
    size_t& i;
    BoxRequest& r;
    std::string& error;

    void fail(const std::string& message) {
        // Only the first fault is recorded. Later ones tend to follow from it and would hide the
        // cause.
        if (error.empty()) error = std::string(syntax.option) + ": " + message;
    }

    void number(const char* name, int& out, int low, int high) {
        // Does nothing after an earlier fault, which lets read() call it several times in a row
        // without checking in between.
        if (!error.empty()) return;
        if (i >= args.size()) return fail(std::string("needs ") + syntax.names);
        const std::string& s = args[i++];
        if (!parseDecimal(s, out) || out < low || out > high)
            fail(std::string(name) + " '" + s + "' is not a number from " + std::to_string(low) +
                 " to " + std::to_string(high));
    }

    // Values that may be left out from the end; negative ones stay "now".
    void optionalValues(std::initializer_list<const char*> names) {
        int k = 0;
        for (const char* name : names) {
            // Stops at the first missing value, so the remaining slots keep their defaults. For
            // example, "--calendar T 0 0 24 --reorder" sets only the day and leaves `i` on
            // "--reorder".
            if (i >= args.size() || isOption(args[i])) return;
            number(name, r.details.values[k++], INT_MIN, INT_MAX);
        }
    }

    // Groups of `syntax.group` arguments up to the next option.
    void entries() {
        if (!error.empty()) return;
        // --item-help gives each entry one more argument, its help text.
        const size_t group = size_t(syntax.group) + (r.common.itemHelp ? 1 : 0);
        size_t n = 0;
        while (i + n < args.size() && !isOption(args[i + n]))
            ++n;
        // No entries at all passes this test. With --item-help an input menu takes groups of 3, so
        // 7 arguments are refused because 7 % 3 is 1.
        if (n % group != 0)
            return fail("the entries come in groups of " + std::to_string(group) + ", " +
                        std::to_string(n) + " arguments given");
        for (size_t k = 0; k < n && error.empty(); k += group) {
            entry(&args[i + k]);
            // Only the input menu and the build list keep the help, as they alone store their
            // entries in r.entries. For forms and trees the extra word is counted in the group and
            // then dropped.
            if (r.common.itemHelp && !r.entries.empty() && syntax.kind != BoxKind::treeview &&
                syntax.group == 2 + (syntax.kind == BoxKind::buildlist))
                r.entries.back().help = args[i + k + group - 1];
        }
        // The loop above indexes from an unchanged `i`, so the index moves past the whole run of
        // groups only once, here.
        i += n;
    }

    void entry(const std::string* a) {
        switch (syntax.kind) {
        case BoxKind::inputmenu:
            r.entries.push_back(ListEntry{a[0], a[1], false});
            break;
        case BoxKind::buildlist:
            r.entries.push_back(ListEntry{a[0], a[1], isOn(a[2])});
            break;
        case BoxKind::treeview: {
            TreeEntry t{a[0], a[1], isOn(a[2]), 0};
            if (!parseDecimal(a[3], t.depth) || t.depth < 0)
                return fail("DEPTH '" + a[3] + "' of '" + a[0] + "' is not a number of 0 or more");
            r.details.tree.push_back(t);
            break;
        }
        default:
            field(a);
            break;
        }
    }

    void field(const std::string* a) {
        FormField f;
        f.label = a[0];
        f.item = a[3];
        // Each slot matches the argument at the same position. The null ones are LABEL and ITEM,
        // which are text and already copied.
        int* numbers[] = {nullptr,       &f.labelRow,    &f.labelColumn, nullptr, &f.itemRow,
                          &f.itemColumn, &f.fieldLength, &f.inputLength, &f.type};
        // Only a mixed form supplies the ninth argument, the type; reading it for the other forms
        // would run into the next group.
        const int count = syntax.kind == BoxKind::mixedform ? 9 : 8;
        for (int k = 0; k < count; ++k) {
            if (numbers[k] == nullptr) continue;
            if (!parseDecimal(a[k], *numbers[k]))
                return fail("'" + a[k] + "' of the field '" + a[0] + "' is not a number");
        }
        if (syntax.kind == BoxKind::passwordform) f.type |= 1;
        // FLEN may be negative for a field that cannot be altered, so its size without the sign is
        // used: FLEN -20 with ILEN 0 gives an input length of 20.
        if (f.inputLength == 0) f.inputLength = f.fieldLength < 0 ? -f.fieldLength : f.fieldLength;
        r.details.fields.push_back(f);
    }
};

} // namespace

// False means the option is not one of these boxes and leaves `i`, the request and the error
// untouched, so the caller can try other parsers.
bool parseInputBox(const std::string& option, const std::vector<std::string>& args, size_t& i,
                   BoxRequest& r, std::string& error) {
    for (const InputBoxSyntax& s : inputBoxSyntax) {
        if (option != s.option) continue;
        InputBoxReader(s, args, i, r, error).read();
        return true;
    }
    return false;
}

bool parseInputOption(const std::string& option, const std::vector<std::string>& args, size_t& i,
                      BoxRequest& r, std::string& error) {
    // Points at the string the option fills, or is null when the option is not a format. The word
    // after a format option is taken whatever it looks like, even if it begins with "--".
    std::string* format = option == "--date-format"   ? &r.details.dateFormat
                          : option == "--time-format" ? &r.details.timeFormat
                                                      : nullptr;
    if (format) {
        if (i >= args.size())
            error = option + " needs a value";
        else
            *format = args[i++];
        return true;
    }
    // The assignment is intended: it sets the flag and returns true in one step.
    if (option == "--reorder") return r.details.reorder = true;
    return false;
}

BoxKind inputBoxKind(const std::string& option) {
    for (const InputBoxSyntax& s : inputBoxSyntax)
        if (option == s.option) return s.kind;
    return BoxKind::none;
}
