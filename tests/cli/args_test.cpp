// korvane-box's command line: boxes with their arguments, common options,
// the messages that name a bad argument, and the statuses from the
// environment.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "args.h"

namespace {

// Taking a vector lets a test pass a brace list. The list starts at the first option, without a
// program name.
ParsedArguments parse(std::vector<std::string> a) {
    return parseArguments(a);
}

TEST(BoxArguments, BoxesTakeTheirPositionalArguments) {
    // Options may stand on either side of the box, and --stdout comes out as descriptor 1.
    auto p = parse({"--title", "T", "--inputbox", "Name:", "8", "40", "Ada", "--stdout"});
    // An assertion, because the fields of the request mean little once parsing has failed.
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.request.kind, BoxKind::inputbox);
    EXPECT_EQ(p.request.text, "Name:");
    EXPECT_EQ(p.request.height, 8);
    EXPECT_EQ(p.request.width, 40);
    EXPECT_EQ(p.request.init, "Ada");
    EXPECT_EQ(p.request.title, "T");
    EXPECT_EQ(p.request.outputFd, 1);

    // The two zeros are height and width, so 30 is the percentage.
    p = parse({"--gauge", "Copying", "0", "0", "30"});
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.request.percent, 30);

    // After the list height 3 the entries come in threes: a, Apple, on and b, Banana, OFF. The
    // status is accepted in capitals too, and --output-fd ends the entries instead of starting a
    // third one.
    p = parse({"--checklist", "Pick", "0", "0", "3", "a", "Apple", "on", "b", "Banana", "OFF",
               "--output-fd", "5"});
    ASSERT_EQ(p.error, "");
    // Checked with an assertion since the lines below index entries 0 and 1.
    ASSERT_EQ(p.request.entries.size(), 2u);
    EXPECT_EQ(p.request.listHeight, 3);
    EXPECT_TRUE(p.request.entries[0].on);
    EXPECT_FALSE(p.request.entries[1].on);
    EXPECT_EQ(p.request.entries[1].item, "Banana");
    EXPECT_EQ(p.request.outputFd, 5);

    // A size of -1 is read as a number although it begins with a dash. Menu entries have no
    // status, so four arguments make two entries.
    p = parse({"--menu", "Pick", "-1", "-1", "0", "x", "X ray", "y", "Yak"});
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.request.height, -1);
    EXPECT_EQ(p.request.entries.size(), 2u);
}

TEST(BoxArguments, ToolOptions) {
    // Commas separate the buttons. Blanks and tildes stay in the label as given, so a label such
    // as "Save ~a~s" needs no quoting of its own.
    auto p = parse({"--buttons", "~S~ave:0,Save ~a~s:7,Quit:1:9", "--msgbox", "x", "0", "0",
                    "--beep", "--explode", "--color", "3", "--timeout", "4"});
    ASSERT_EQ(p.error, "");
    ASSERT_EQ(p.request.buttons.size(), 3u);
    EXPECT_EQ(p.request.buttons[1].label, "Save ~a~s");
    EXPECT_EQ(p.request.buttons[1].status, 7);
    EXPECT_EQ(p.request.buttons[2].label, "Quit:1"); // the status follows the last colon
    EXPECT_EQ(p.request.buttons[2].status, 9);
    EXPECT_TRUE(p.request.beep && p.request.explode);
    EXPECT_EQ(p.request.color, 3);
    EXPECT_EQ(p.request.timeout, 4);

    // No box option is given here: --resource with its --key makes the request by itself.
    p = parse({"--resource", "a.rsc", "--key", "Box"});
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.request.kind, BoxKind::resource);
    EXPECT_EQ(p.request.resourceKey, "Box");
}

TEST(BoxArguments, BadArgumentsAreNamed) {
    // The messages are compared whole, so a change of wording in the parser must be made here as
    // well. In the --menu case the text and three numbers are used up first, which leaves "a"
    // alone: one argument where groups of two are needed.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{}, "no box given (--msgbox, --yesno, ...)"},
        {{"--msgbox", "x", "0"}, "--msgbox needs TEXT HEIGHT WIDTH"},
        {{"--msgbox", "x", "ten", "0"}, "--msgbox: HEIGHT 'ten' is not a number from -1 to 1000"},
        {{"--yesno", "x", "0", "0", "--frobnicate"}, "unknown argument '--frobnicate'"},
        {{"--timeout"}, "--timeout needs a value"},
        {{"--timeout", "-3", "--msgbox", "x", "0", "0"},
         "--timeout: '-3' is not a number from 0 to 32767"},
        {{"--gauge", "x", "0", "0", "120"}, "--gauge: PERCENT '120' is not a number from 0 to 100"},
        {{"--menu", "x", "0", "0", "0", "a"},
         "--menu: the entries must be TAG ITEM groups, 1 arguments given"},
        {{"--checklist", "x", "0", "0", "0", "a", "A", "maybe"},
         "--checklist: STATUS 'maybe' of 'a' is not on or off"},
        {{"--radiolist", "x", "0", "0", "0", "a", "A", "on", "b", "B", "on"},
         "--radiolist: more than one entry is on"},
        {{"--buttons", "Go", "--msgbox", "x", "0", "0"},
         "--buttons: 'Go' is not LABEL:STATUS with a status from 0 to 255"},
        {{"--and-widget", "--msgbox", "x", "0", "0"}, "--and-widget: no box before it"},
        {{"--max-input", "0", "--inputbox", "x", "0", "0"},
         "--max-input: '0' is not a number from 1 to 16777216"},
        {{"--file", "/nonexistent/args"}, "--file: cannot read '/nonexistent/args'"},
        {{"--picture", "###", "--msgbox", "x", "0", "0"},
         "--picture is for --inputbox and --passwordbox"},
        {{"--resource", "f.rsc"}, "--resource needs --key KEY"},
    };
    for (const auto& c : cases) {
        // This goes through parseCommandLine, which takes the program's name apart from the
        // arguments, and not through the parse helper above.
        const auto p = parseCommandLine("korvane-box", c.args);
        EXPECT_EQ(p.error, c.message) << testing::PrintToString(c.args);
    }
    // Builds "B:0,B:1" and so on up to "B:20". Each button is valid alone, with a status below
    // 256, so only their number can be refused, and 21 is the first count over the limit.
    std::vector<std::string> many = {"--buttons", "", "--msgbox", "x", "0", "0"};
    for (int i = 0; i < 21; ++i)
        many[1] += (i ? ",B:" : "B:") + std::to_string(i);
    EXPECT_EQ(parse(many).error, "--buttons: 21 buttons, at most 20");
}

TEST(BoxArguments, StatusesFromTheEnvironment) {
    std::map<std::string, std::string> env = {
        {"DIALOG_OK", "10"}, {"DIALOG_ESC", "-1"}, {"DIALOG_TIMEOUT", "x"}};
    // The lookup stands in for getenv: null means the variable is not set. The pointer it returns
    // belongs to the string in env, so env may only be changed after exitStatusesFrom has
    // returned.
    const ExitStatuses s = exitStatusesFrom([&](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(s.ok, 10);
    // DIALOG_CANCEL is not in the map, so this is the default, as are the help and extra statuses
    // below.
    EXPECT_EQ(s.cancel, 1);
    EXPECT_EQ(s.esc, 255);     // -1 as the shell sees it
    EXPECT_EQ(s.timeout, 255); // a time-out is dialog's Esc unless DIALOG_TIMEOUT says
    EXPECT_EQ(s.help, 2);
    EXPECT_EQ(s.extra, 3);
    EXPECT_EQ(s.itemHelp, 2);
    // Assigning replaces the whole map, so the DIALOG_OK and DIALOG_ESC set above are gone for the
    // second reading.
    env = {{"DIALOG_HELP", "7"}, {"DIALOG_ITEM_HELP", "4"}, {"DIALOG_TIMEOUT", "5"}};
    const ExitStatuses t = exitStatusesFrom([&](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    });
    // With both variables set to different values, help and item help are told apart; above, both
    // were 2 by default.
    EXPECT_EQ(t.help, 7);
    EXPECT_EQ(t.itemHelp, 4);
    EXPECT_EQ(t.timeout, 5);
}

TEST(BoxArguments, TextConventions) {
    // Without the C++ escaping the input is one\ntwo\\x: the backslash and n become a line break,
    // while the doubled backslash stays as two characters.
    EXPECT_EQ(expandNewlines("one\\ntwo\\\\x"), "one\ntwo\\\\x");
    // Items are joined by blanks. One is quoted only when it needs it: "a" stays bare, "two words"
    // is quoted for its blank, and the quotes inside the third get a backslash each.
    EXPECT_EQ(checklistOutput({"a", "two words", "say \"hi\""}),
              "a \"two words\" \"say \\\"hi\\\"\"");
}

} // namespace
