// korvane-box's command line, read the way dialog(1) reads its own: common
// options anywhere, one box option with its positional arguments.
#include "args.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

const char* const usageText =
    "usage: korvane-box [options] BOX\n"
    "boxes:\n"
    "  --msgbox TEXT H W          --yesno TEXT H W         --infobox TEXT H W\n"
    "  --inputbox TEXT H W [INIT] --passwordbox TEXT H W [INIT]\n"
    "  --gauge TEXT H W [PERCENT] --menu TEXT H W MENU-H TAG ITEM...\n"
    "  --checklist TEXT H W LIST-H TAG ITEM STATUS...\n"
    "  --radiolist TEXT H W LIST-H TAG ITEM STATUS...\n"
    "  --resource FILE --key KEY\n"
    "  --form TEXT H W FORM-H [LABEL Y X ITEM Y X FLEN ILEN]...\n"
    "  --mixedform TEXT H W FORM-H [LABEL Y X ITEM Y X FLEN ILEN ITYPE]...\n"
    "  --passwordform TEXT H W FORM-H [LABEL Y X ITEM Y X FLEN ILEN]...\n"
    "  --inputmenu TEXT H W MENU-H [TAG ITEM]...  --treeview TEXT H W LIST-H [TAG ITEM STATUS "
    "DEPTH]...\n"
    "  --buildlist TEXT H W LIST-H [TAG ITEM STATUS]...\n"
    "  --fselect PATH H W  --dselect PATH H W  --editbox FILE H W\n"
    "  --calendar TEXT H W [DAY MONTH YEAR]  --timebox TEXT H [W HOUR MINUTE SECOND]\n"
    "  --pause TEXT H W SECONDS  --rangebox TEXT H W MIN MAX DEFAULT\n"
    "options:\n"
    "  --title T --backtitle T --ok-label L --cancel-label L --yes-label L --no-label L\n"
    "  --defaultno --no-cancel --clear --stdout --output-fd FD --timeout S --sleep S\n"
    "  --buttons \"LABEL:STATUS,...\" --picture PIC --history FILE --beep --explode\n"
    "  --color N (0-4) --date-format F --time-format F --reorder\n";

namespace {

bool toInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || errno != 0 || v < INT_MIN || v > INT_MAX) return false;
    out = int(v);
    return true;
}

struct BoxSyntax {
    const char* option;
    BoxKind kind;
    int fixed;         // positional arguments that must follow
    const char* names; // their names, for the messages
};

const BoxSyntax boxSyntax[] = {
    {"--msgbox", BoxKind::msgbox, 3, "TEXT HEIGHT WIDTH"},
    {"--yesno", BoxKind::yesno, 3, "TEXT HEIGHT WIDTH"},
    {"--infobox", BoxKind::infobox, 3, "TEXT HEIGHT WIDTH"},
    {"--inputbox", BoxKind::inputbox, 3, "TEXT HEIGHT WIDTH [INIT]"},
    {"--passwordbox", BoxKind::passwordbox, 3, "TEXT HEIGHT WIDTH [INIT]"},
    {"--gauge", BoxKind::gauge, 3, "TEXT HEIGHT WIDTH [PERCENT]"},
    {"--menu", BoxKind::menu, 4, "TEXT HEIGHT WIDTH MENU-HEIGHT TAG ITEM..."},
    {"--checklist", BoxKind::checklist, 4, "TEXT HEIGHT WIDTH LIST-HEIGHT TAG ITEM STATUS..."},
    {"--radiolist", BoxKind::radiolist, 4, "TEXT HEIGHT WIDTH LIST-HEIGHT TAG ITEM STATUS..."},
};

class Parser {
public:
    explicit Parser(const std::vector<std::string>& a) : args(a) {}

    ParsedArguments run() {
        while (i < args.size() && result.error.empty()) {
            const std::string& a = args[i++];
            if (a == "--help" || a == "--version") {
                result.help = true;
                return result;
            }
            if (!common(a) && !box(a) && !inputBox(a) && result.error.empty())
                fail("unknown argument '" + a + "'");
        }
        if (result.error.empty()) finish();
        return result;
    }

private:
    const std::vector<std::string>& args;
    size_t i = 0;
    ParsedArguments result;
    BoxRequest& r = result.request;

    void fail(const std::string& message) {
        if (result.error.empty()) result.error = message;
    }

    bool value(const std::string& option, std::string& out) {
        if (i >= args.size()) {
            fail(option + " needs a value");
            return false;
        }
        out = args[i++];
        return true;
    }
    bool number(const std::string& option, int& out, int low, int high) {
        std::string s;
        if (!value(option, s)) return false;
        if (!toInt(s, out) || out < low || out > high) {
            fail(option + ": '" + s + "' is not a number from " + std::to_string(low) + " to " +
                 std::to_string(high));
            return false;
        }
        return true;
    }

    bool common(const std::string& a) {
        std::string s;
        if (a == "--title") return value(a, r.title), true;
        if (a == "--backtitle") return value(a, r.backtitle), true;
        if (a == "--ok-label") return value(a, s) && (r.okLabel = s, true), true;
        if (a == "--cancel-label") return value(a, s) && (r.cancelLabel = s, true), true;
        if (a == "--yes-label") return value(a, s) && (r.yesLabel = s, true), true;
        if (a == "--no-label") return value(a, s) && (r.noLabel = s, true), true;
        if (a == "--defaultno") return r.defaultNo = true;
        if (a == "--no-cancel" || a == "--nocancel") return r.noCancel = true;
        if (a == "--clear") return r.clear = true;
        if (a == "--beep") return r.beep = true;
        if (a == "--explode") return r.explode = true;
        if (a == "--stdout") return r.outputFd = 1, true;
        if (a == "--stderr") return r.outputFd = 2, true;
        if (a == "--output-fd") return number(a, r.outputFd, 0, 1023), true;
        if (a == "--timeout") return number(a, r.timeout, 0, 32767), true;
        if (a == "--sleep") return number(a, r.sleep, 0, 86400), true;
        if (a == "--color") return number(a, r.color, 0, 4), true;
        if (a == "--picture") return value(a, r.picture), true;
        if (a == "--history") return value(a, r.historyFile), true;
        if (a == "--key") return value(a, r.resourceKey), true;
        if (a == "--buttons") return value(a, s) && buttons(s), true;
        if (a == "--resource") {
            if (value(a, r.resourceFile)) setKind(BoxKind::resource, a);
            return true;
        }
        return false;
    }

    bool inputBox(const std::string& a) {
        if (parseInputOption(a, args, i, r, result.error)) return true;
        const BoxKind kind = inputBoxKind(a);
        if (kind == BoxKind::none) return false;
        setKind(kind, a);
        return parseInputBox(a, args, i, r, result.error);
    }

    void setKind(BoxKind kind, const std::string& option) {
        if (r.kind != BoxKind::none) fail(option + ": only one box can be shown");
        r.kind = kind;
    }

    // "LABEL:STATUS,LABEL:STATUS"; the status is after the last colon, so
    // a label may hold one.
    bool buttons(const std::string& spec) {
        size_t start = 0;
        while (start <= spec.size()) {
            size_t comma = spec.find(',', start);
            if (comma == std::string::npos) comma = spec.size();
            const std::string one = spec.substr(start, comma - start);
            const size_t colon = one.rfind(':');
            CallerButton b;
            if (colon == std::string::npos || colon == 0 ||
                !toInt(one.substr(colon + 1), b.status) || b.status < 0 || b.status > 255) {
                fail("--buttons: '" + one + "' is not LABEL:STATUS with a status from 0 to 255");
                return false;
            }
            b.label = one.substr(0, colon);
            r.buttons.push_back(b);
            start = comma + 1;
        }
        if (r.buttons.size() > size_t(maxCallerButtons)) {
            fail("--buttons: " + std::to_string(r.buttons.size()) + " buttons, at most " +
                 std::to_string(maxCallerButtons));
            return false;
        }
        return true;
    }

    bool box(const std::string& a) {
        const BoxSyntax* syntax = nullptr;
        for (const BoxSyntax& s : boxSyntax)
            if (a == s.option) syntax = &s;
        if (syntax == nullptr) return false;
        setKind(syntax->kind, a);
        if (i + size_t(syntax->fixed) > args.size()) {
            fail(a + " needs " + syntax->names);
            return true;
        }
        r.text = args[i++];
        size(a, "HEIGHT", r.height);
        size(a, "WIDTH", r.width);
        if (syntax->fixed == 4) {
            size(a, "LIST-HEIGHT", r.listHeight);
            if (r.listHeight < 0) fail(a + ": LIST-HEIGHT must not be negative");
        }
        const bool optionalArgument = syntax->fixed == 3 && i < args.size() && !isOption(args[i]);
        switch (syntax->kind) {
        case BoxKind::inputbox:
        case BoxKind::passwordbox:
            if (optionalArgument) r.init = args[i++];
            break;
        case BoxKind::gauge:
            if (optionalArgument) {
                const std::string p = args[i++];
                if (!toInt(p, r.percent) || r.percent < 0 || r.percent > 100)
                    fail(a + ": PERCENT '" + p + "' is not a number from 0 to 100");
            }
            break;
        case BoxKind::menu:
            entries(a, false);
            break;
        case BoxKind::checklist:
        case BoxKind::radiolist:
            entries(a, true);
            break;
        default:
            break;
        }
        return true;
    }

    void size(const std::string& option, const char* name, int& out) {
        if (!result.error.empty()) return;
        const std::string& s = args[i++];
        if (!toInt(s, out) || out < -1 || out > 1000)
            fail(option + ": " + name + " '" + s + "' is not a number from -1 to 1000");
    }

    static bool isOption(const std::string& s) {
        return s.size() > 2 && s.compare(0, 2, "--") == 0;
    }

    // TAG ITEM (and STATUS) groups up to the next option.
    void entries(const std::string& option, bool withStatus) {
        const size_t group = withStatus ? 3 : 2;
        size_t n = 0;
        while (i + n < args.size() && !isOption(args[i + n]))
            ++n;
        if (n == 0 || n % group != 0) {
            fail(option + ": the entries must be " +
                 (withStatus ? std::string("TAG ITEM STATUS") : std::string("TAG ITEM")) +
                 " groups, " + std::to_string(n) + " arguments given");
            return;
        }
        for (size_t k = 0; k < n; k += group) {
            ListEntry e{args[i + k], args[i + k + 1], false};
            if (withStatus) {
                std::string s = args[i + k + 2];
                for (char& c : s)
                    c = char(std::tolower(static_cast<unsigned char>(c)));
                if (s == "on" || s == "1" || s == "yes")
                    e.on = true;
                else if (!(s == "off" || s == "0" || s == "no"))
                    fail(option + ": STATUS '" + args[i + k + 2] + "' of '" + e.tag +
                         "' is not on or off");
            }
            r.entries.push_back(e);
        }
        i += n;
    }

    void finish() {
        if (r.kind == BoxKind::none) return fail("no box given (--msgbox, --yesno, ...)");
        if (r.kind == BoxKind::resource && r.resourceKey.empty())
            return fail("--resource needs --key KEY");
        if (!r.resourceKey.empty() && r.kind != BoxKind::resource)
            return fail("--key is for --resource");
        const bool input = r.kind == BoxKind::inputbox || r.kind == BoxKind::passwordbox;
        if (!r.picture.empty() && !input)
            return fail("--picture is for --inputbox and --passwordbox");
        if (!r.historyFile.empty() && r.kind != BoxKind::inputbox)
            return fail("--history is for --inputbox");
        if (r.kind == BoxKind::radiolist) {
            int on = 0;
            for (const ListEntry& e : r.entries)
                on += e.on;
            if (on > 1) return fail("--radiolist: more than one entry is on");
        }
    }
};

} // namespace

ParsedArguments parseArguments(const std::vector<std::string>& args) {
    return Parser(args).run();
}

ExitStatuses exitStatusesFrom(const std::function<const char*(const char*)>& getenv) {
    ExitStatuses s;
    const struct {
        const char* name;
        int* status;
    } table[] = {{"DIALOG_OK", &s.ok},
                 {"DIALOG_CANCEL", &s.cancel},
                 {"DIALOG_ESC", &s.esc},
                 {"DIALOG_TIMEOUT", &s.timeout},
                 {"DIALOG_ERROR", &s.error}};
    for (const auto& t : table) {
        const char* v = getenv(t.name);
        int n = 0;
        if (v && toInt(v, n)) *t.status = n & 0xFF;
    }
    return s;
}

std::string expandNewlines(const std::string& text) {
    std::string out;
    for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '\\' && k + 1 < text.size() && text[k + 1] == 'n') {
            out += '\n';
            ++k;
        } else {
            out += text[k];
        }
    }
    return out;
}

std::string checklistOutput(const std::vector<std::string>& tags) {
    std::string out;
    for (const std::string& tag : tags) {
        if (!out.empty()) out += ' ';
        if (tag.find_first_of(" \t\"'") == std::string::npos && !tag.empty()) {
            out += tag;
            continue;
        }
        out += '"';
        for (char c : tag) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    }
    return out;
}
