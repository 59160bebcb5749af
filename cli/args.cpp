// korvane-box's command line, read the way dialog(1) reads its own: common
// options anywhere, one box option with its positional arguments.
#include "args.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

// Turns a command line into a ParsedArguments, and holds small helpers for exit statuses, newlines
// and list output. Parser walks the words with one cursor, i, which it also hands to the parse
// functions for common and input options; each handler is entered with i just past its option and
// moves it over the words it uses. A word is offered to the common options, then to the box table,
// then to the input boxes, and what is left goes to unknown(). The first error is kept in
// result.error and ends the walk. Boxes that follow one another are collected in done and split at
// the end into request and chain.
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

// The whole string must be a number that fits an int: "12x", "" and a lone blank are refused,
// while "-5", "+7" and leading blanks pass, as strtol takes them. On failure `out` keeps its old
// value. errno is cleared first because strtol sets it on overflow but does not reset it on
// success.
bool parseDecimal(const std::string& s, int& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || errno != 0 || v < INT_MIN || v > INT_MAX) return false;
    out = int(v);
    return true;
}

namespace {

// `fixed` does more than count: box() reads a LIST-HEIGHT for the rows with 4 (mixedgauge apart)
// and looks for an optional argument only in rows with 3. A new row must fit that scheme or get a
// case of its own in box().
struct BoxSyntax {
    const char* option;
    BoxKind kind;
    int fixed;         // positional arguments that must follow
    const char* names; // their names, for the messages
};

// An option without a row here is not yet an error: run() offers it to inputBox() next.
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
    {"--textbox", BoxKind::textbox, 3, "FILE HEIGHT WIDTH"},
    {"--tailbox", BoxKind::tailbox, 3, "FILE HEIGHT WIDTH"},
    {"--tailboxbg", BoxKind::tailboxbg, 3, "FILE HEIGHT WIDTH"},
    {"--programbox", BoxKind::programbox, 2, "[TEXT] HEIGHT WIDTH"},
    {"--progressbox", BoxKind::progressbox, 2, "[TEXT] HEIGHT WIDTH"},
    {"--prgbox", BoxKind::prgbox, 3, "[TEXT] COMMAND HEIGHT WIDTH"},
    {"--mixedgauge", BoxKind::mixedgauge, 4, "TEXT HEIGHT WIDTH PERCENT [TAG ITEM]..."},
};

// Good for one run(), which moves the result out. `r` refers to this object's own result and
// `args` may refer to its own words, so a copied Parser would still point into the one it was
// copied from.
class Parser {
public:
    explicit Parser(const std::vector<std::string>& a, bool whiptail) : args(a) {
        r.common.whiptail = whiptail;
    }
    // Owns the words, so that a list's entries take them without a copy.
    Parser(std::vector<std::string>&& a, bool whiptail) : owned(std::move(a)), args(owned) {
        r.common.whiptail = whiptail;
    }

    ParsedArguments run() {
        // i is advanced before the word is handled, so a handler finds the option's first value at
        // args[i], and the option itself at i - 1.
        while (i < args.size() && result.error.empty()) {
            const std::string& a = args[i++];
            if (a == "--help") {
                // Help and version return at once: the box read so far is not checked by finish(),
                // so an incomplete command line still gets its answer.
                result.help = true;
                return std::move(result);
            }
            if (a == "--version") {
                result.print.version = true;
                return std::move(result);
            }
            if (a == "--and-widget") {
                nextBox();
                continue;
            }
            if (a == "--ignore") {
                ignoreUnknown = true;
                continue;
            }
            // The order matters: a word goes to unknown() only after the others declined it.
            // inputBox() also gives false for an input box with bad arguments; the test of the
            // error keeps that from being treated as an unknown option.
            if (!common(a) && !parseCommonOption(a, args, i, r, result.print, result.error) &&
                !box(a) && !inputBox(a) && result.error.empty())
                unknown(a);
        }
        if (result.error.empty()) finishChain();
        return std::move(result);
    }

private:
    std::vector<std::string> owned;
    const std::vector<std::string>& args;
    size_t i = 0;
    ParsedArguments result;
    // Another name for result.request, so a single box is already in its place when the walk ends.
    BoxRequest& r = result.request;
    bool ignoreUnknown = false;
    std::vector<BoxRequest> done; // the chain's boxes read so far
    // Where the arguments of the box being read ended, and the request as
    // it was then: a second box option starts the next box from there.
    size_t boxEnd = 0;
    bool boxEndMarked = false;
    BoxRequest atBoxEnd;

    // An option dialog does not know: an error, unless --ignore or one that
    // dialog leaves out itself.
    void unknown(const std::string& a) {
        const int values = ignoredOptionValues(a);
        if (values >= 0) {
            // The option is passed over with its values; the minimum keeps i inside the list when
            // fewer words are left, so 2 values with 1 word left end at args.size().
            i = std::min(args.size(), i + size_t(values));
            return;
        }
        // Passes over the option word alone; a value after it is judged as a word of its own. The
        // flag works from where --ignore stands.
        if (ignoreUnknown && isOption(a)) return;
        // whiptail passes over words after a box's arguments (scripts give
        // a yes/no box a list height, "--yesno TEXT 20 60 2").
        if (r.common.whiptail && !isOption(a) && r.kind != BoxKind::none) return;
        fail("unknown argument '" + a + "'");
    }

    // The options that hold for the whole run rather than one box.
    static BoxRequest carried(const BoxRequest& from) {
        // Starts from a default request, so titles, labels, buttons and the like do not reach the
        // next box. A new option meant for the whole run has to be copied here, or it is lost from
        // the second box on.
        BoxRequest next;
        next.outputFd = from.outputFd;
        next.backtitle = from.backtitle;
        next.common.whiptail = from.common.whiptail;
        next.common.separateWidget = from.common.separateWidget;
        next.common.keepTite = from.common.keepTite;
        next.common.eraseOnExit = from.common.eraseOnExit;
        return next;
    }

    void nextBox() {
        if (r.kind == BoxKind::none) return fail("--and-widget: no box before it");
        // finish() comes before the push, since it fills in whiptail's button names in `r` as well
        // as checking it.
        finish();
        done.push_back(r);
        r = carried(r);
    }

    void finishChain() {
        // A run that only asks for something to be printed needs no box. After --and-widget,
        // however, a box must follow: `done` is not empty then, and finish() reports that none was
        // given.
        if (r.kind == BoxKind::none && result.print.any() && done.empty()) return;
        if (!result.error.empty()) return;
        finish();
        if (done.empty()) return;
        // The last box must be pushed before result.request is overwritten, because `r` is that
        // same object. Three boxes give the first as request and the other two as chain.
        done.push_back(r);
        result.request = done.front();
        result.chain.assign(done.begin() + 1, done.end());
    }

    void fail(const std::string& message) {
        // Keeps the first message: callers may go on for a few steps after a failure, and what
        // fails later is often just its consequence.
        if (result.error.empty()) result.error = message;
    }

    bool value(const std::string& option, std::string& out) {
        // Any next word is taken as the value, even one that looks like an option: "--title
        // --clear" sets the title to "--clear".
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
        // `out` may already hold an out-of-range number when this fails; the error, not `out`,
        // tells the caller.
        if (!parseDecimal(s, out) || out < low || out > high) {
            fail(option + ": '" + s + "' is not a number from " + std::to_string(low) + " to " +
                 std::to_string(high));
            return false;
        }
        return true;
    }

    // True means the option was recognised, not that its value was good: a missing value is in
    // result.error, and returning false would send the option on to the other handlers.
    bool common(const std::string& a) {
        std::string s;
        if (a == "--title") return value(a, r.title), true;
        if (a == "--backtitle") return value(a, r.backtitle), true;
        // Labels go through `s` so that one without a value stays unset, which finish() tells
        // apart from an empty label.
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
            // When setKind() refuses, the file name is left unread: either an error stands, or the
            // walk goes back and meets --resource again.
            if (setKind(BoxKind::resource, a) && value(a, r.resourceFile)) markBoxEnd();
            return true;
        }
        return false;
    }

    bool inputBox(const std::string& a) {
        if (parseInputOption(a, args, i, r, result.error)) return true;
        const BoxKind kind = inputBoxKind(a);
        if (kind == BoxKind::none) return false;
        // A refusal by setKind() still counts as handled: i was set back, and this option will be
        // read again for the new box.
        if (!setKind(kind, a)) return true;
        const bool ok = parseInputBox(a, args, i, r, result.error);
        markBoxEnd();
        return ok;
    }

    // A second box option ends the box before it: the options read since
    // that box's arguments belong to the new one and are read again.
    bool setKind(BoxKind kind, const std::string&) {
        // In "--title A --msgbox X 5 20 --title B --msgbox Y 5 20" the first box's arguments end
        // at word 6. The second --msgbox brings back the request as it was there, with title A,
        // stores it, and sets i to 6. "--title B" is then read again, now for the second box, and
        // --msgbox finds no kind set.
        if (r.kind != BoxKind::none) {
            // Without a mark (a box read elsewhere) the new box starts at
            // its own option.
            const size_t restart = boxEndMarked ? boxEnd : i - 1;
            if (boxEndMarked) {
                // The snapshot has no entries, so the list is put aside, the snapshot copied over
                // `r`, and the list swapped back in.
                std::vector<ListEntry> entries;
                entries.swap(r.entries);
                r = atBoxEnd;
                r.entries.swap(entries);
            }
            boxEndMarked = false;
            finish();
            if (!result.error.empty()) return false;
            done.push_back(r);
            r = carried(r);
            i = restart;
            // False tells the caller to read no arguments now, whether the box before it was bad
            // or the walk has been set back.
            return false;
        }
        r.kind = kind;
        return true;
    }
    // The snapshot leaves the entries out: they are read with the box and
    // do not change after it, and a list may be large.
    void markBoxEnd() {
        // To be called when i is past the box's last argument. Words before this point may have
        // been moved out by take(), so a later restart must not begin earlier.
        boxEnd = i;
        boxEndMarked = true;
        std::vector<ListEntry> entries;
        entries.swap(r.entries);
        atBoxEnd = r;
        r.entries.swap(entries);
    }

    // "LABEL:STATUS,LABEL:STATUS"; the status is after the last colon, so
    // a label may hold one.
    bool buttons(const std::string& spec) {
        size_t start = 0;
        // "a:1,b:2" gives the pieces "a:1" and "b:2", then start is 8, past the size of 7, and the
        // loop ends. With <= an empty piece is seen too, so "" and "a:1," are refused.
        while (start <= spec.size()) {
            size_t comma = spec.find(',', start);
            if (comma == std::string::npos) comma = spec.size();
            const std::string one = spec.substr(start, comma - start);
            const size_t colon = one.rfind(':');
            CallerButton b;
            // A colon at 0 would mean an empty label. "Yes: all:3" splits at its last colon into
            // "Yes: all" and 3.
            if (colon == std::string::npos || colon == 0 ||
                !parseDecimal(one.substr(colon + 1), b.status) || b.status < 0 || b.status > 255) {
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
        if (!setKind(syntax->kind, a)) return true;
        if (i + size_t(syntax->fixed) > args.size()) {
            fail(a + " needs " + syntax->names);
            return true;
        }
        // The boxes whose text may be left out: as many words as there are
        // before the next option tell.
        const size_t words = positionalWords();
        // "--programbox 20 60" has 2 words, no more than the fixed 2, so there is no text;
        // "--programbox Out 20 60" has 3, and the first is the text. For prgbox the limit is 3, as
        // the command is counted.
        const bool withText =
            !(syntax->kind == BoxKind::programbox || syntax->kind == BoxKind::progressbox ||
              syntax->kind == BoxKind::prgbox) ||
            words > size_t(syntax->fixed);
        if (withText) r.text = args[i++];
        if (syntax->kind == BoxKind::prgbox) r.command = args[i++];
        whiptailOptions();
        size(a, "HEIGHT", r.height);
        whiptailOptions();
        size(a, "WIDTH", r.width);
        whiptailOptions();
        // Must leave before the test for 4 fixed arguments: the fourth word of a mixed gauge is
        // its PERCENT, not a list height.
        if (syntax->kind == BoxKind::mixedgauge) {
            percent(a);
            return mixedEntries(a), markBoxEnd(), true;
        }
        if (syntax->fixed == 4) {
            size(a, "LIST-HEIGHT", r.listHeight);
            whiptailOptions();
            // size() lets -1 through for heights and widths, so the list height needs this further
            // test.
            if (r.listHeight < 0) fail(a + ": LIST-HEIGHT must not be negative");
        }
        // An option after the sizes is not the optional argument: in "--inputbox T 8 40 --title X"
        // the box has no INIT, and run() reads the title.
        const bool optionalArgument = syntax->fixed == 3 && i < args.size() && !isOption(args[i]);
        switch (syntax->kind) {
        case BoxKind::inputbox:
        case BoxKind::passwordbox:
            if (optionalArgument) r.init = args[i++];
            break;
        case BoxKind::gauge:
            if (optionalArgument) percent(a);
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
        markBoxEnd();
        return true;
    }

    // whiptail takes its options anywhere, also between a box's text and
    // its sizes (scripts pass "--yesno TEXT $DEFAULT 20 60" with DEFAULT
    // set to --defaultno or empty): they are read where they stand.
    void whiptailOptions() {
        // Does nothing for dialog, where an option between the sizes is taken for a size and
        // refused as not a number.
        while (r.common.whiptail && i < args.size() && isOption(args[i]) && result.error.empty()) {
            const std::string& a = args[i++];
            if (!common(a) && !parseCommonOption(a, args, i, r, result.print, result.error)) {
                // Not a common option: it goes back for the caller to deal with.
                --i;
                return;
            }
        }
    }

    // The word at `at`, moved out when the parser owns the words (it is not
    // read again).
    std::string take(size_t at) {
        // The two are the same object only when the parser was given the words to own; otherwise
        // they belong to the caller and are copied.
        if (&args == &owned) return std::move(owned[at]);
        return args[at];
    }

    // Counts without moving i. A tag or item that looks like an option ends the count.
    size_t positionalWords() const {
        size_t n = 0;
        while (i + n < args.size() && !isOption(args[i + n]))
            ++n;
        return n;
    }

    void percent(const std::string& option) {
        if (i >= args.size()) return fail(option + " needs PERCENT");
        const std::string p = args[i++];
        if (!parseDecimal(p, r.percent) || r.percent < 0 || r.percent > 100)
            fail(option + ": PERCENT '" + p + "' is not a number from 0 to 100");
    }

    // The tasks of a mixed gauge: a tag and its state (a number from the
    // state table, or a negated percentage, or a text of its own).
    void mixedEntries(const std::string& option) {
        const size_t n = positionalWords();
        if (n % 2 != 0)
            return fail(option + ": the entries must be TAG ITEM pairs, " + std::to_string(n) +
                        " arguments given");
        for (size_t k = 0; k < n; k += 2)
            r.entries.push_back(ListEntry{args[i + k], args[i + k + 1], false, ""});
        // Moved once, after the loop, because the entries are addressed from the old i.
        i += n;
    }

    void size(const std::string& option, const char* name, int& out) {
        // box() reads the sizes one after another without looking at the error, so after a failure
        // this consumes nothing more.
        if (!result.error.empty()) return;
        const std::string& s = args[i++];
        if (!parseDecimal(s, out) || out < -1 || out > 1000)
            fail(option + ": " + name + " '" + s + "' is not a number from -1 to 1000");
    }

    static bool isOption(const std::string& s) {
        // A bare "--", a single-dash word such as "-5" and an empty word are ordinary arguments.
        return s.size() > 2 && s.compare(0, 2, "--") == 0;
    }

    // TAG ITEM (and STATUS) groups up to the next option (without ITEM with
    // --no-items, and a help text after them with --item-help). Options
    // may stand between the sizes and the entries, as whiptail lets them.
    void entries(const std::string& option, bool withStatus) {
        while (i < args.size() && isOption(args[i]) && result.error.empty()) {
            const std::string& a = args[i];
            ++i;
            if (!common(a) && !parseCommonOption(a, args, i, r, result.print, result.error)) {
                --i;
                break;
            }
        }
        // Read only after the loop above, which may still change r.common and with it the shape of
        // a group.
        const bool items = !r.common.noItems, help = r.common.itemHelp;
        // Each flag adds 0 or 1: a checklist has groups of 1 + 1 + 1 = 3, so 7 words leave a
        // remainder of 1 and are refused. Without items but with help it is 3 again, as TAG STATUS
        // HELP.
        const size_t group = 1 + items + withStatus + help;
        const size_t n = positionalWords();
        if (n % group != 0) {
            fail(option + ": the entries must be " + std::string("TAG") + (items ? " ITEM" : "") +
                 (withStatus ? " STATUS" : "") + (help ? " HELP" : "") + " groups, " +
                 std::to_string(n) + " arguments given");
            return;
        }
        r.entries.reserve(r.entries.size() + n / group);
        for (size_t k = 0; k < n; k += group) {
            size_t at = i + k;
            // From here the tag and item may be gone from args; the message below therefore quotes
            // e.tag.
            ListEntry e{take(at), items ? take(at + 1) : "", false, ""};
            at += items ? 2 : 1;
            if (withStatus) {
                // Copied rather than taken, so that the message can show the status as the caller
                // spelled it, not in lower case.
                std::string s = args[at++];
                for (char& c : s)
                    c = char(std::tolower(static_cast<unsigned char>(c)));
                if (s == "on" || s == "1" || s == "yes")
                    e.on = true;
                else if (!(s == "off" || s == "0" || s == "no"))
                    fail(option + ": STATUS '" + args[at - 1] + "' of '" + e.tag +
                         "' is not on or off");
            }
            if (help) e.help = take(at);
            r.entries.push_back(std::move(e));
        }
        i += n;
    }

    // These checks wait until the box's options are known, since they may come in any order: --key
    // may stand before --resource.
    void finish() {
        if (r.kind == BoxKind::none) return fail("no box given (--msgbox, --yesno, ...)");
        if (r.common.whiptail) {
            // whiptail's button names, where the caller gave none.
            if (!r.okLabel) r.okLabel = "Ok";
            if (!r.yesLabel) r.yesLabel = "Yes";
            if (!r.noLabel) r.noLabel = "No";
            if (!r.cancelLabel) r.cancelLabel = "Cancel";
        }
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
            // No entry on is accepted; two are not.
            int on = 0;
            for (const ListEntry& e : r.entries)
                on += e.on;
            if (on > 1) return fail("--radiolist: more than one entry is on");
        }
    }
};

} // namespace

// Reads the words by dialog's rules and does not expand argument files.
ParsedArguments parseArguments(const std::vector<std::string>& args) {
    return Parser(args, false).run();
}

ParsedArguments parseCommandLine(const std::string& programName,
                                 const std::vector<std::string>& args) {
    const size_t slash = programName.rfind('/');
    // Only the last part of the path counts: "/usr/bin/whiptail" gives "whiptail". The comparison
    // is exact, so another name gets dialog's rules.
    const std::string base =
        slash == std::string::npos ? programName : programName.substr(slash + 1);
    ParsedArguments p;
    // Expansion comes first, so words from a file are parsed like typed ones. The new list is then
    // given to the parser, which can move long lists out of it.
    std::vector<std::string> expanded = expandArgumentFiles(args, p.error);
    if (!p.error.empty()) return p;
    return Parser(std::move(expanded), base == "whiptail").run();
}

ExitStatuses exitStatusesFrom(const std::function<const char*(const char*)>& getenv) {
    ExitStatuses s;
    const struct {
        const char* name;
        int* status;
    } table[] = {{"DIALOG_OK", &s.ok},       {"DIALOG_CANCEL", &s.cancel},
                 {"DIALOG_ESC", &s.esc},     {"DIALOG_TIMEOUT", &s.timeout},
                 {"DIALOG_ERROR", &s.error}, {"DIALOG_HELP", &s.help},
                 {"DIALOG_EXTRA", &s.extra}, {"DIALOG_ITEM_HELP", &s.itemHelp}};
    for (const auto& t : table) {
        const char* v = getenv(t.name);
        int n = 0;
        // A variable that is unset or not a number leaves the default. The mask keeps the low 8
        // bits: 256 becomes 0 and -1 becomes 255.
        if (v && parseDecimal(v, n)) *t.status = n & 0xFF;
    }
    // Unless DIALOG_ITEM_HELP is given, the help of an item ends as the
    // help button does.
    const char* itemHelp = getenv("DIALOG_ITEM_HELP");
    int n = 0;
    // Must follow the table, when s.help is final: with DIALOG_HELP=5 alone, itemHelp is 5 too. An
    // unreadable DIALOG_ITEM_HELP counts as not given.
    if (!(itemHelp && parseDecimal(itemHelp, n))) s.itemHelp = s.help;
    return s;
}

std::string expandNewlines(const std::string& text) {
    std::string out;
    for (size_t k = 0; k < text.size(); ++k) {
        // Only the pair backslash and n is replaced; another backslash, also one at the very end,
        // is kept. There is no escape for the pair: two backslashes and an n give one backslash
        // and a newline.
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
        // The tags a and b c come out as a "b c". An empty tag is written as "", so it still shows
        // as an entry. A backslash alone does not call for quotes, and such a tag goes out
        // unchanged.
        if (tag.find_first_of(" \t\"'") == std::string::npos && !tag.empty()) {
            out += tag;
            continue;
        }
        out += '"';
        for (char c : tag) {
            // Inside the quotes a double quote or backslash gets a backslash before it; a single
            // quote is copied as it is.
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    }
    return out;
}
