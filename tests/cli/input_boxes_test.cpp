// korvane-box's input and selection boxes on the memory display: their
// arguments in dialog's order, and what each writes after the keys a user
// gives it (the same keys give the same answers as dialog's boxes).
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <tv/platform.h>

#include "args.h"
#include "box_runner.h"
#include "boxes.h"
#include "files.h"
#include "program_state.h"

namespace {

// A key, or text typed (a string).
struct Key {
    // Just one of the two is used: a non-empty text is typed, otherwise the code is pressed.
    ushort code = 0;
    std::string text;
    // Neither constructor is explicit, so a braced list can mix key codes and strings.
    Key(ushort c) : code(c) {}
    Key(const char* t) : text(t) {}
};

class InputBoxTest : public BoxRunner {
protected:
    // All keys are queued before the box opens, so a list has to carry the box through to its end.
    // The lists here finish with Enter, or are empty where the box ends by itself or never opens.
    BoxOutcome run(const std::vector<std::string>& args, const std::vector<Key>& keys) {
        start(80, 25);
        for (const Key& k : keys)
            k.text.empty() ? display->pushKey(k.code) : display->pushText(k.text);
        return runArgs(args);
    }
};

TEST(InputBoxArguments, EachBoxTakesDialogsArgumentsInItsOrder) {
    // A field takes nine values: label, its row and column, the item, its row and column, FLEN,
    // ILEN and a type. For "Pass:" these end in -8, 0 and 1.
    auto p = parseArguments({"--mixedform", "Log in", "0",  "0",  "3",  "User:", "1",     "1",
                             "ada",         "1",      "10", "20", "0",  "0",     "Pass:", "2",
                             "1",           "",       "2",  "10", "-8", "0",     "1"});
    ASSERT_EQ(p.error, "");
    ASSERT_EQ(p.request.details.fields.size(), 2u);
    const FormField& pass = p.request.details.fields[1];
    EXPECT_EQ(pass.label, "Pass:");
    EXPECT_EQ(pass.itemColumn, 10);
    EXPECT_EQ(pass.inputLength, 8); // ILEN 0: as long as the field shows
    // The type, 1, makes the field hidden.
    EXPECT_TRUE(pass.hidden());
    EXPECT_TRUE(pass.readOnly()); // a negative FLEN

    // --item-help: each entry carries its help text after the others.
    p = parseArguments({"--item-help", "--form", "F", "0", "0", "0", "Name:", "1", "1", "Ada", "1",
                        "10", "20", "0", "Your name"});
    ASSERT_EQ(p.error, "");
    // The ninth word is taken as the help text and does not start a second field.
    EXPECT_EQ(p.request.details.fields.size(), 1u);

    // The width and the time are left out, so the hour is marked as not given.
    p = parseArguments({"--timebox", "When", "0"});
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.request.details.values[0], -1); // now's hour

    p = parseArguments(
        {"--treeview", "T", "0", "0", "0", "a", "A", "ON", "0", "b", "B", "off", "1"});
    ASSERT_EQ(p.error, "");
    // ON counts in capitals as well.
    EXPECT_TRUE(p.request.details.tree[0].on);
    // The last value of each entry is its depth, which makes b a child of a.
    EXPECT_EQ(p.request.details.tree[1].depth, 1);

    const struct {
        std::vector<std::string> args;
        const char* error;
    } faults[] = {
        {{"--form", "F", "0", "0", "0", "Name:", "1", "1"},
         "--form: the entries come in groups of 8"},
        {{"--rangebox", "R", "0", "0", "9", "1", "5"}, "--rangebox: MIN is above MAX"},
        {{"--pause", "P", "0", "0"}, "--pause: needs TEXT HEIGHT WIDTH SECONDS"},
        {{"--treeview", "T", "0", "0", "0", "a", "A", "on", "x"}, "--treeview: DEPTH 'x'"},
    };
    // A search for the last match at or before position 0 finds only a prefix, so the message must
    // begin with the expected text and may go on after it.
    for (const auto& f : faults)
        EXPECT_EQ(parseArguments(f.args).error.rfind(f.error, 0), 0u)
            << parseArguments(f.args).error;
}

TEST_F(InputBoxTest, AFormWritesItsEditableFieldsOneALine) {
    // Each field takes eight values. "Id:" has FLEN 0, which makes it read-only, and the list
    // height of 2 leaves the third field out of view at first.
    const std::vector<std::string> form = {"--form", "Fill in:", "0",  "0",  "2", "Name:", "1", "1",
                                           "Ada",    "1",        "10", "20", "0", "Id:",   "2", "1",
                                           "x7",     "2",        "10", "0",  "0", "City:", "3", "1",
                                           "",       "3",        "10", "20", "0"};
    // Typing goes in at a field's start; the area of two rows scrolls to
    // the third; the read-only field is skipped and not written.
    BoxOutcome out = run(form, {"X", kbDown, "Paris", kbEnter});
    EXPECT_EQ(out.status, 0);
    // X goes in before "Ada", and "Id:" gives no line.
    EXPECT_EQ(out.output, "XAda\nParis\n");
    // Two tabs lead from the fields past OK to Cancel: status 1, and the X typed before is not
    // written.
    out = run(form, {"X", kbTab, kbTab, kbEnter});
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(out.output, "");
}

// Two tabs reach the month, three the year and four the days. Month and year move by a number of
// days: 5 March 2024 plus 31 is 5 April, but less 365 it is 6 March 2023, because 29 February 2024
// lies between. The key l goes one day on.
TEST_F(InputBoxTest, TheCalendarStepsAsDialogsDoes) {
    const struct {
        std::vector<Key> keys;
        const char* date;
    } cases[] = {
        {{kbTab, kbTab, kbTab, kbTab, kbDown, kbEnter}, "12/03/2024"}, // a week on
        {{kbTab, kbTab, kbDown, kbEnter}, "05/04/2024"},               // a month: March's days
        {{kbTab, kbTab, kbTab, kbUp, kbEnter}, "06/03/2023"},          // a year back: 2023's days
        {{kbTab, kbTab, kbTab, kbTab, "l", kbEnter}, "06/03/2024"},
    };
    for (const auto& c : cases) {
        const BoxOutcome out = run({"--calendar", "Day", "0", "0", "5", "3", "2024"}, c.keys);
        EXPECT_EQ(out.output, c.date);
    }
    const BoxOutcome out =
        run({"--date-format", "%Y-%m-%d %a", "--calendar", "Day", "0", "0", "29", "2", "2024"},
            {kbEnter});
    // The format is filled in as strftime does it, and a leap day is accepted as the starting
    // date.
    EXPECT_EQ(out.output, "2024-02-29 Thu");
}

TEST_F(InputBoxTest, TimeRangeAndPauseAnswer) {
    BoxOutcome out = run({"--timebox", "When", "0", "0", "23", "59", "7"},
                         {kbTab, kbTab, kbDown, kbTab, kbDown, kbEnter});
    // Hour 23 and minute 59 each wrap to 00 when stepped, and the seconds are untouched.
    EXPECT_EQ(out.output, "00:00:07"); // no carry, as in dialog
    // Down adds one wherever the focus is; Left goes from OK to the bar.
    out = run({"--rangebox", "N", "0", "0", "1", "50", "20"}, {kbDown, kbLeft, "+", kbEnter});
    // Down makes 20 into 21 with the focus still on OK; after Left, the plus makes 22.
    EXPECT_EQ(out.output, "22");
    out = run({"--rangebox", "N", "0", "0", "1", "50", "20"}, {kbLeft, "4", kbEnter});
    // A digit typed on the bar replaces the last digit of 20.
    EXPECT_EQ(out.output, "24");
    // The pause ends by itself when its seconds are gone.
    out = run({"--pause", "Wait", "0", "0", "3"}, {});
    EXPECT_EQ(out.status, 0);
    // This is the virtual clock's time, so three seconds must pass on it and not in the test run.
    EXPECT_GE(clock.milliseconds(), 3000u);
}

TEST_F(InputBoxTest, ListsRenameMoveAndChoose) {
    BoxOutcome out = run({"--inputmenu", "R", "0", "0", "0", "a", "Apple", "b", "Banana"},
                         {kbDown, kbTab, kbEnter, "Big ", kbEnter});
    // Status 3 tells a rename from a plain choice. Tab and Enter open the name of b for editing,
    // and "Big " goes in before "Banana".
    EXPECT_EQ(out.status, 3);
    EXPECT_EQ(out.output, "RENAMED b Big Banana");
    const std::vector<std::string> build = {"--buildlist", "B",     "0",      "0",  "0",
                                            "a",           "Apple", "off",    "b",  "Banana",
                                            "on",          "c",     "Cherry", "off"};
    out = run(build, {kbDown, " ", kbUp, " ", kbEnter});
    // The keys choose c and then a, with b chosen from the start, yet the output keeps the order
    // of the list.
    EXPECT_EQ(out.output, "a b c");
    std::vector<std::string> reordered = build;
    reordered.insert(reordered.begin(), "--reorder");
    out = run(reordered, {kbDown, " ", kbUp, " ", kbEnter});
    // With --reorder the same keys give the order of choosing: b was there, then came c and a.
    EXPECT_EQ(out.output, "b c a");
    out = run({"--treeview", "T", "0", "0", "0", "r", "Root", "on", "0", "a", "Apple", "off", "1",
               "b", "Banana", "off", "2"},
              {kbDown, kbDown, " ", kbEnter});
    // Root was on at first and is missing here: choosing b takes its place.
    EXPECT_EQ(out.output, "b");
}

TEST_F(InputBoxTest, TheFileChooserFollowsThePath) {
    TempDir dir;
    // The trailing slash marks a directory, and a name typed after it completes the path.
    const std::string root = dir.dir + "/";
    writeFile(root + "one.txt", "x");
    writeFile(root + "two.txt", "x");
    // The directory has to exist before inner.txt is written into it.
    std::filesystem::create_directory(root + "alpha");
    writeFile(root + "alpha/inner.txt", "x");
    const struct {
        std::vector<Key> keys;
        std::string path;
    } cases[] = {
        {{"one.txt", kbEnter}, root + "one.txt"},
        {{kbShiftTab, kbDown, " ", kbEnter}, root + "two.txt"},                   // by the list
        {{"al", " ", kbEnter}, root + "alpha/"},                                  // completed
        {{kbShiftTab, kbShiftTab, kbDown, kbDown, " ", " ", kbTab, " ", kbEnter}, // into alpha
         root + "alpha/inner.txt"},
    };
    // Each case runs in a new box that starts again from root, so none depends on the one before.
    for (const auto& c : cases)
        EXPECT_EQ(run({"--fselect", root, "0", "0"}, c.keys).output, c.path);
}

TEST_F(InputBoxTest, TheEditBoxWritesTheEditedText) {
    TempDir dir;
    const std::string file = dir.path("text");
    // The text mixes two-byte letters with wide characters, and its last line has no newline; the
    // output ends with one all the same.
    writeFile(file, "Größe\n日本");
    // X goes in at the start of the text, Down and End lead behind the wide characters, and Tab
    // leaves the text before Enter is pressed.
    BoxOutcome out = run({"--editbox", file, "0", "0"}, {"X", kbDown, kbEnd, "語", kbTab, kbEnter});
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.output, "XGröße\n日本語\n");
    out = run({"--editbox", dir.path("missing"), "0", "0"}, {});
    // A file that is not there ends the box with an error status and a message, so no keys are
    // needed.
    EXPECT_EQ(out.status, 255);
    EXPECT_NE(out.message.find("no such file"), std::string::npos);
}

} // namespace
