// dialog's and whiptail's common options, chains of boxes, --file, and the
// conventions of what the lists write.
#include <cstdio>
#include <cstdlib>

#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "args.h"

namespace {

// Checks how argument lists become requests, how argument files are split, and how answers are
// quoted and texts shaped, all without drawing a box. Most tests go through parse(), whose program
// name decides the rules: korvane-box by default, or a path ending in whiptail. The result carries
// an error that is empty on success, the first box in `request`, later boxes in `chain` and print
// requests in `print`. The quoting and whitespace tests call listOutput and shapeText directly
// with options they fill in themselves.
ParsedArguments parse(const std::vector<std::string>& a, const char* name = "korvane-box") {
    return parseCommandLine(name, a);
}

TEST(CommonOptions, EveryOptionOfDialogAndWhiptailIsTaken) {
    // Each with the values it takes, before a box: none gives an error.
    const std::vector<std::vector<std::string>> options = {
        {"--extra-button"},
        {"--extra-label", "More"},
        {"--help-button"},
        {"--help-label", "?"},
        {"--help-status"},
        {"--help-tags"},
        {"--default-button", "cancel"},
        {"--default-item", "b"},
        {"--separate-output"},
        {"--output-separator", ","},
        {"--separator", ","},
        {"--single-quoted"},
        {"--quoted"},
        {"--colors"},
        {"--cr-wrap"},
        {"--no-collapse"},
        {"--trim"},
        {"--no-nl-expand"},
        {"--aspect", "12"},
        {"--begin", "2", "3"},
        {"--max-input", "10"},
        {"--insecure"},
        {"--keep-tite"},
        {"--erase-on-exit"},
        {"--keep-window"},
        {"--print-size"},
        {"--no-shadow"},
        {"--shadow"},
        {"--ascii-lines"},
        {"--no-lines"},
        {"--no-mouse"},
        {"--tab-correct"},
        {"--tab-len", "4"},
        {"--visit-items"},
        {"--scrollbar"},
        {"--no-kill"},
        {"--no-tags"},
        {"--no-items"},
        {"--no-ok"},
        {"--nook"},
        {"--exit-label", "Done"},
        {"--hfile", "f"},
        {"--hline", "x"},
        {"--trace", "/dev/null"},
        {"--input-fd", "0"},
        {"--cursor-off-label"},
        {"--no-hot-list"},
        {"--last-key"},
        {"--beep-after"},
        {"--size-err"},
        {"--separate-widget", ";"},
        {"--column-separator", "|"},
        {"--iso-week"},
        {"--week-start", "1"},
        {"--yes-button", "Y"},
        {"--no-button", "N"},
        {"--ok-button", "O"},
        {"--cancel-button", "C"},
        {"--fb"},
        {"--fullbuttons"},
        {"--scrolltext"},
        {"--notags"},
        {"--noitem"},
        {"--topleft"},
        {"--nocancel"},
        {"--whiptail"},
        {"--ignore"},
        {"--print-version"},
        {"--print-maxsize"},
    };
    // Each option gets a command line of its own. If the parser took one value too many it would
    // swallow --msgbox, and one too few would leave a stray word, so the number of values is
    // tested along with the name.
    for (const auto& o : options) {
        std::vector<std::string> args = o;
        for (const char* a : {"--msgbox", "Hi", "0", "0"})
            args.push_back(a);
        EXPECT_EQ(parse(args).error, "") << o[0];
    }
    // An option nobody knows is passed over after --ignore.
    EXPECT_EQ(parse({"--ignore", "--frobnicate", "--msgbox", "x", "0", "0"}).error, "");
    // --icon is accepted together with its value, with no --ignore before it.
    EXPECT_EQ(parse({"--icon", "x.png", "--msgbox", "x", "0", "0"}).error, "");
}

TEST(CommonOptions, ValuesReachTheRequest) {
    auto p = parse({"--extra-button",
                    "--extra-label",
                    "Edit",
                    "--help-button",
                    "--default-item",
                    "b",
                    "--max-input",
                    "40",
                    "--begin",
                    "2",
                    "5",
                    "--menu",
                    "m",
                    "0",
                    "0",
                    "0",
                    "a",
                    "A",
                    "b",
                    "B"});
    // The optional values below are dereferenced, which needs a parse that succeeded.
    ASSERT_EQ(p.error, "");
    const CommonOptions& o = p.request.common;
    EXPECT_TRUE(o.extraButton && o.helpButton);
    EXPECT_EQ(*o.extraLabel, "Edit");
    EXPECT_EQ(*o.defaultItem, "b");
    EXPECT_EQ(o.maxInput, 40);
    // --begin takes the row first, then the column: "2 5" is y 2 and x 5.
    EXPECT_EQ(o.beginY, 2);
    EXPECT_EQ(o.beginX, 5);
    // --item-help adds a help text to each entry; --no-items takes the item away.
    p = parse({"--item-help", "--checklist", "c", "0", "0", "0", "a", "A", "on", "help a"});
    ASSERT_EQ(p.error, "");
    // With --item-help a checklist entry is four words, not three, and the fourth lands in `help`.
    EXPECT_EQ(p.request.entries.at(0).help, "help a");
    p = parse({"--no-items", "--menu", "m", "0", "0", "0", "a", "b", "c"});
    ASSERT_EQ(p.error, "");
    // Each word is an entry of its own here. Read as pairs of tag and item, the three words would
    // not come out even.
    EXPECT_EQ(p.request.entries.size(), 3u);
    // whiptail lets options stand between the sizes and the entries.
    p = parse({"--menu", "m", "20", "60", "10", "--notags", "a", "A"}, "/usr/bin/whiptail");
    ASSERT_EQ(p.error, "");
    EXPECT_TRUE(p.request.common.noTags);
    // No --whiptail was given: the last part of the program's path switches the mode.
    EXPECT_TRUE(p.request.common.whiptail);
    // The label is filled in by whiptail mode; the arguments name none.
    EXPECT_EQ(*p.request.okLabel, "Ok");
    // ... and between the text and the sizes, and passes over a word after
    // the sizes, as scripts write "--yesno TEXT $DEFAULT 20 60 2"; dialog
    // refuses both.
    p = parse({"--yesno", "Enable?", "--defaultno", "20", "60", "2"}, "/usr/bin/whiptail");
    ASSERT_EQ(p.error, "");
    EXPECT_TRUE(p.request.defaultNo);
    // The sizes are found although --defaultno stands before them, and the trailing 2 changes
    // neither.
    EXPECT_EQ(p.request.height, 20);
    EXPECT_EQ(p.request.width, 60);
    // The same stray 2 is an error under the default name.
    EXPECT_NE(parse({"--yesno", "Enable?", "20", "60", "2"}).error, "");
}

TEST(CommonOptions, BoxesChain) {
    // --and-widget, or a second box option: each box keeps its own options,
    // the output descriptor and back title carry over.
    auto p = parse({"--stdout", "--backtitle", "B",       "--title", "One",
                    "--msgbox", "a",           "0",       "0",       "--and-widget",
                    "--title",  "Two",         "--yesno", "b",       "0",
                    "0",        "--inputbox",  "c",       "0",       "0",
                    "x"});
    ASSERT_EQ(p.error, "");
    // The chain holds the boxes after the first, so three boxes make two. The check must stop the
    // test, as the elements are indexed below.
    ASSERT_EQ(p.chain.size(), 2u);
    EXPECT_EQ(p.request.title, "One");
    EXPECT_EQ(p.chain[0].kind, BoxKind::yesno);
    EXPECT_EQ(p.chain[0].title, "Two");
    // --stdout was given before the first box only, and descriptor 1 still holds for the second.
    EXPECT_EQ(p.chain[0].outputFd, 1);
    EXPECT_EQ(p.chain[0].backtitle, "B");
    EXPECT_EQ(p.chain[1].kind, BoxKind::inputbox);
    // Unlike the back title, a title ends with its box: "Two" does not reach the input box, which
    // began without --and-widget.
    EXPECT_EQ(p.chain[1].title, "");
    EXPECT_EQ(p.chain[1].init, "x");
    // Options between two boxes belong to the second.
    p = parse({"--msgbox", "a", "0", "0", "--title", "T", "--msgbox", "b", "0", "0"});
    ASSERT_EQ(p.chain.size(), 1u);
    // The title came after the first box was complete and does not reach back to it.
    EXPECT_EQ(p.request.title, "");
    EXPECT_EQ(p.chain[0].title, "T");
}

TEST(CommonOptions, TheNewBoxesTakeDialogsArguments) {
    auto p = parse({"--textbox", "/etc/passwd", "20", "70"});
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.request.kind, BoxKind::textbox);
    EXPECT_EQ(p.request.text, "/etc/passwd");
    p = parse({"--programbox", "20", "70"});
    ASSERT_EQ(p.error, "");
    // Both words are sizes, so there is no text.
    EXPECT_EQ(p.request.text, "");
    EXPECT_EQ(p.request.height, 20);
    p = parse({"--progressbox", "Copying", "20", "70"});
    EXPECT_EQ(p.request.text, "Copying");
    p = parse({"--prgbox", "Listing", "ls -l", "20", "70"});
    EXPECT_EQ(p.request.command, "ls -l");
    // A single word before the sizes is the command, not the text; with two, as above, the text
    // comes first.
    p = parse({"--prgbox", "ls", "20", "70"});
    EXPECT_EQ(p.request.command, "ls");
    EXPECT_EQ(p.request.text, "");
    // After the sizes come the overall percentage, 40, and then pairs of tag and item.
    p = parse({"--mixedgauge", "Work", "0", "0", "40", "one", "0", "two", "-30"});
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.request.percent, 40);
    ASSERT_EQ(p.request.entries.size(), 2u);
    // A value that starts with a dash is kept as the item, not taken for an option.
    EXPECT_EQ(p.request.entries[1].item, "-30");
}

TEST(CommonOptions, PrintRequestsNeedNoBox) {
    auto p = parse({"--print-version"});
    // A command line with no box is normally incomplete; a print request makes it valid.
    EXPECT_EQ(p.error, "");
    EXPECT_TRUE(p.print.printVersion);
    p = parse({"--version"});
    EXPECT_TRUE(p.print.version);
    EXPECT_EQ(versionLine(false), "Version: 1.3-20230209\n");
    p = parse({"--print-maxsize", "--stdout"});
    EXPECT_EQ(p.error, "");
    EXPECT_TRUE(p.print.printMaxsize);
}

TEST(CommonOptions, ArgumentFilesAreReadAsDialogReadsThem) {
    // Quotes hold "a b" together, while blank, tab and newline all end a word.
    EXPECT_EQ(splitArgumentText("\"--msgbox\" \"a b\" 0\t0\n"),
              (std::vector<std::string>{"--msgbox", "a b", "0", "0"}));
    // Outside quotes a backslash takes the next character literally, so the escaped blank joins
    // both halves into one word. An empty pair of quotes still counts as an argument.
    EXPECT_EQ(splitArgumentText("say\\ \\\"hi\\\" \"\""),
              (std::vector<std::string>{"say \"hi\"", ""}));
    // mkstemp writes the final name over the Xs, so this must be a writable array and not a
    // pointer to a literal.
    char path[] = "/tmp/korvane-args-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    const std::string text = "\"--title\" \"File\" \"--yesno\" \"Go on?\" \"0\" \"0\"";
    ASSERT_EQ(write(fd, text.data(), text.size()), ssize_t(text.size()));
    close(fd);
    auto p = parse({"--stdout", "--file", path});
    // The file is removed before the checks, so a failed ASSERT leaves nothing behind.
    unlink(path);
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.request.kind, BoxKind::yesno);
    EXPECT_EQ(p.request.title, "File");
    // Options given before --file stay in force beside those read from it.
    EXPECT_EQ(p.request.outputFd, 1);
}

TEST(CommonOptions, ListOutputIsQuotedAsEachToolQuotesIt) {
    // One tag needs no quoting, one has a blank and one a quote. By default only the last two are
    // quoted.
    const std::vector<std::string> tags = {"a", "b c", "it's"};
    const struct {
        CommonOptions options;
        const char* output;
    } cases[] = {
        {{}, "a \"b c\" \"it's\""},
        {[] {
             CommonOptions o;
             // The quote inside a tag is escaped with a backslash.
             o.singleQuoted = true;
             return o;
         }(),
         "a 'b c' 'it\\'s'"},
        {[] {
             CommonOptions o;
             // Each tag ends with a newline, the last one too, and none is quoted.
             o.separateOutput = true;
             return o;
         }(),
         "a\nb c\nit's\n"},
        {[] {
             CommonOptions o;
             // The separator goes before each tag, so the output starts with a comma.
             o.outputSeparator = ",";
             return o;
         }(),
         ",a,\"b c\",\"it's\""},
        {[] {
             CommonOptions o;
             // Here even the plain tag is quoted.
             o.whiptail = true;
             return o;
         }(),
         "\"a\" \"b c\" \"it's\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(listOutput(tags, c.options), c.output);
}

TEST(CommonOptions, WhitespaceRules) {
    // The table below holds references to these four, so they must outlive it.
    CommonOptions plain, crWrap, noCollapse, trim;
    crWrap.crWrap = true;
    noCollapse.noCollapse = true;
    trim.trim = true;
    const struct {
        // In these literals "\\n" is a backslash and an n, as typed on a command line, and "\n" a
        // real newline. With trim, "  lead\n  more" loses its leading blanks, and the newline and
        // the two blanks after it become one.
        const char* text;
        const CommonOptions& options;
        const char* shown;
    } cases[] = {
        // Without "\n": newlines stay, blanks and tabs collapse.
        {"a  b\tc\nd", plain, "a b c\nd"},
        {"a  b\tc\nd", noCollapse, "a  b\tc\nd"},
        // With "\n": it is the line break, newlines become blanks.
        {"one\\ntwo\nthree", plain, "one\ntwo three"},
        {"one\\ntwo\nthree", crWrap, "one\ntwo\nthree"},
        {"  lead\n  more", trim, "lead more"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shapeText(c.text, c.options), c.shown) << c.text;
}

} // namespace
