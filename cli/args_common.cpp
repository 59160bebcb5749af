// dialog(1)'s and whiptail's common options, --file, and the text and
// output conventions the two tools share.
#include "args_common.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "args.h"

namespace {

// A boolean option: its name, and the flag it sets (or clears, spelt with
// "no-" as dialog lets every boolean be cancelled).
struct FlagOption {
    const char* name;
    bool CommonOptions::*flag;
};

const FlagOption flagOptions[] = {
    {"--extra-button", &CommonOptions::extraButton},
    {"--help-button", &CommonOptions::helpButton},
    {"--help-status", &CommonOptions::helpStatus},
    {"--help-tags", &CommonOptions::helpTags},
    {"--item-help", &CommonOptions::itemHelp},
    {"--no-ok", &CommonOptions::noOk},
    {"--nook", &CommonOptions::noOk},
    {"--separate-output", &CommonOptions::separateOutput},
    {"--single-quoted", &CommonOptions::singleQuoted},
    {"--quoted", &CommonOptions::quoted},
    {"--no-tags", &CommonOptions::noTags},
    {"--notags", &CommonOptions::noTags},
    {"--no-items", &CommonOptions::noItems},
    {"--noitem", &CommonOptions::noItems},
    {"--colors", &CommonOptions::colors},
    {"--cr-wrap", &CommonOptions::crWrap},
    {"--no-collapse", &CommonOptions::noCollapse},
    {"--trim", &CommonOptions::trim},
    {"--no-nl-expand", &CommonOptions::noNlExpand},
    {"--insecure", &CommonOptions::insecure},
    {"--keep-tite", &CommonOptions::keepTite},
    {"--erase-on-exit", &CommonOptions::eraseOnExit},
    {"--keep-window", &CommonOptions::keepWindow},
    {"--print-size", &CommonOptions::printSize},
    {"--scrolltext", &CommonOptions::scrollText},
    {"--fb", &CommonOptions::fullButtons},
    {"--fullbuttons", &CommonOptions::fullButtons},
    {"--no-shadow", &CommonOptions::noShadow},
    {"--ascii-lines", &CommonOptions::asciiLines},
    {"--no-lines", &CommonOptions::noLines},
    {"--no-mouse", &CommonOptions::noMouse},
    {"--tab-correct", &CommonOptions::tabCorrect},
    {"--visit-items", &CommonOptions::visitItems},
    {"--scrollbar", &CommonOptions::scrollbar},
    {"--no-kill", &CommonOptions::noKill},
};

// Options that take values and change nothing here, with how many.
struct IgnoredOption {
    const char* name;
    int values;
};

const IgnoredOption ignoredOptions[] = {
    {"--shadow", 0},        {"--cursor-off-label", 0},
    {"--no-hot-list", 0},   {"--last-key", 0},
    {"--beep-after", 0},    {"--size-err", 0},
    {"--iso-week", 0},      {"--hfile", 1},
    {"--hline", 1},         {"--trace", 1},
    {"--input-fd", 1},      {"--column-separator", 1},
    {"--week-start", 1},    {"--icon", 1},
    {"--default-date", 1},  {"--no-nl-expand", 0},
    {"--no-cr-wrap", 0},    {"--no-trim", 0},
    {"--no-colors", 0},     {"--no-single-quoted", 0},
    {"--no-quoted", 0},     {"--lines", 0},
    {"--mouse", 0},         {"--kill", 0},
    {"--no-keep-tite", 0},  {"--no-keep-window", 0},
    {"--no-print-size", 0},
};

struct LabelOption {
    const char* name;
    std::optional<std::string> CommonOptions::*label;
};

const LabelOption labelOptions[] = {
    {"--extra-label", &CommonOptions::extraLabel},
    {"--help-label", &CommonOptions::helpLabel},
    {"--exit-label", &CommonOptions::exitLabel},
    {"--default-item", &CommonOptions::defaultItem},
    {"--output-separator", &CommonOptions::outputSeparator},
    {"--separator", &CommonOptions::outputSeparator},
};

class CommonParser {
public:
    CommonParser(const std::vector<std::string>& a, size_t& at, BoxRequest& request,
                 PrintRequests& p, std::string& e)
        : args(a), i(at), r(request), o(request.common), print(p), error(e) {}

    bool parse(const std::string& a) {
        for (const FlagOption& f : flagOptions)
            if (a == f.name) return o.*f.flag = true, true;
        for (const LabelOption& l : labelOptions)
            if (a == l.name) {
                std::string s;
                if (value(a, s)) o.*l.label = s;
                return true;
            }
        return labels(a) || numbers(a) || prints(a);
    }

private:
    const std::vector<std::string>& args;
    size_t& i;
    BoxRequest& r;
    CommonOptions& o;
    PrintRequests& print;
    std::string& error;

    bool value(const std::string& option, std::string& out) {
        if (i >= args.size()) {
            if (error.empty()) error = option + " needs a value";
            return false;
        }
        out = args[i++];
        return true;
    }

    bool number(const std::string& option, int& out, int low, int high) {
        std::string s;
        if (!value(option, s)) return true;
        if (!parseDecimal(s, out) || out < low || out > high)
            if (error.empty())
                error = option + ": '" + s + "' is not a number from " + std::to_string(low) +
                        " to " + std::to_string(high);
        return true;
    }

    // whiptail's names of the button labels, and the default button.
    bool labels(const std::string& a) {
        std::string s;
        std::optional<std::string>* label = a == "--yes-button"      ? &r.yesLabel
                                            : a == "--no-button"     ? &r.noLabel
                                            : a == "--ok-button"     ? &r.okLabel
                                            : a == "--cancel-button" ? &r.cancelLabel
                                                                     : nullptr;
        if (label) {
            if (value(a, s)) *label = s;
            return true;
        }
        if (a == "--default-button") {
            if (value(a, s)) o.defaultButton = s;
            return true;
        }
        if (a == "--separate-widget") return value(a, o.separateWidget), true;
        if (a == "--topleft") return o.beginY = o.beginX = 0, true;
        if (a == "--whiptail") return o.whiptail = true;
        return false;
    }

    bool numbers(const std::string& a) {
        if (a == "--aspect") return number(a, o.aspect, 1, 1000);
        if (a == "--max-input") return number(a, o.maxInput, 1, 1 << 24);
        if (a == "--tab-len") return number(a, o.tabLen, 1, 255);
        if (a == "--begin") return number(a, o.beginY, 0, 1000) && number(a, o.beginX, 0, 1000);
        return false;
    }

    bool prints(const std::string& a) {
        if (a == "--print-version") return print.printVersion = true;
        if (a == "--print-maxsize") return print.printMaxsize = true;
        if (a == "--create-rc") return value(a, print.createRc), true;
        return false;
    }
};

std::string readWholeFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = bool(in);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

bool parseCommonOption(const std::string& option, const std::vector<std::string>& args, size_t& i,
                       BoxRequest& r, PrintRequests& print, std::string& error) {
    return CommonParser(args, i, r, print, error).parse(option);
}

int ignoredOptionValues(const std::string& option) {
    for (const IgnoredOption& o : ignoredOptions)
        if (option == o.name) return o.values;
    return -1;
}

std::vector<std::string> splitArgumentText(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '\\' && k + 1 < text.size()) {
            word += text[++k];
            inWord = true;
        } else if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

std::vector<std::string> expandArgumentFiles(const std::vector<std::string>& args,
                                             std::string& error) {
    std::vector<std::string> out;
    // A file may name another; the depth bound stops a file naming itself.
    for (size_t k = 0; k < args.size(); ++k) {
        if (args[k] == "--") {
            out.insert(out.end(), args.begin() + long(k),
                       args.begin() + long(std::min(k + 2, args.size())));
            ++k;
            continue;
        }
        if (args[k] != "--file") {
            out.push_back(args[k]);
            continue;
        }
        if (k + 1 >= args.size()) {
            error = "--file needs a value";
            return out;
        }
        bool ok = false;
        const std::string text = readWholeFile(args[++k], ok);
        if (!ok) {
            error = "--file: cannot read '" + args[k] + "'";
            return out;
        }
        std::vector<std::string> words = splitArgumentText(text);
        static int depth = 0;
        if (++depth > 20) {
            error = "--file: files that name each other";
            --depth;
            return out;
        }
        words = expandArgumentFiles(words, error);
        --depth;
        out.insert(out.end(), std::make_move_iterator(words.begin()),
                   std::make_move_iterator(words.end()));
    }
    return out;
}

std::string quotedWord(const std::string& word, const CommonOptions& o) {
    const bool needed = word.empty() || word.find_first_of(" \t\n\"'\\") != std::string::npos;
    if (o.whiptail && !o.singleQuoted) {
        return "\"" + word + "\"";
    }
    if (!needed) return word;
    const char q = o.singleQuoted ? '\'' : '"';
    std::string out(1, q);
    for (char c : word) {
        if (c == q || c == '\\') out += '\\';
        out += c;
    }
    return out + q;
}

std::string listOutput(const std::vector<std::string>& tags, const CommonOptions& o) {
    std::string out;
    if (o.separateOutput) {
        for (const std::string& t : tags)
            out += t + (o.outputSeparator ? *o.outputSeparator : "\n");
        return out;
    }
    // A separator of the caller's own comes before every tag, as dialog
    // writes it; the blank only between them.
    for (size_t k = 0; k < tags.size(); ++k) {
        if (o.outputSeparator)
            out += *o.outputSeparator;
        else if (k > 0)
            out += ' ';
        out += quotedWord(tags[k], o);
    }
    return out;
}

std::string shapeText(const std::string& text, const CommonOptions& o) {
    const bool expands = !o.noNlExpand && text.find("\\n") != std::string::npos;
    std::string out;
    bool lastBlank = false;
    for (size_t k = 0; k < text.size(); ++k) {
        char c = text[k];
        if (expands && c == '\\' && k + 1 < text.size() && text[k + 1] == 'n') {
            out += '\n';
            ++k;
            lastBlank = false;
            continue;
        }
        if (c == '\t' && !o.noCollapse) c = ' ';
        if (c == '\n' && (expands || o.trim) && !o.crWrap) c = ' ';
        const bool blank = c == ' ';
        // Runs of blanks become one: without "\n" unless --no-collapse,
        // and always with --trim.
        const bool collapse = expands ? o.trim : (o.trim || !o.noCollapse);
        if (blank && lastBlank && collapse) continue;
        if (blank && o.trim && (out.empty() || out.back() == '\n')) continue;
        out += c;
        lastBlank = blank;
    }
    return out;
}

std::string withoutColourCodes(const std::string& text) {
    std::string out;
    for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '\\' && k + 2 < text.size() && text[k + 1] == 'Z') {
            k += 2;
            continue;
        }
        out += text[k];
    }
    return out;
}

std::string versionLine(bool whiptail) {
    return whiptail ? "whiptail (korvane-box): 0.52.23\n" : "Version: 1.3-20230209\n";
}
