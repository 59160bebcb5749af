// Colours as dialog's and whiptail's users set them: the two forms read
// defensively, and a box drawn in them on the memory display.
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <tv/platform.h>

#include "args.h"
#include "boxes.h"
#include "colours.h"
#include "files.h"
#include "program_state.h"

namespace {

// Tests the colours at two levels. The parser tests turn text into UserColours and check the roles
// through expectRoles. The box tests put a file or variable in place, let show() install the
// colours and run a box on a memory display, then read attributes back from its cells.
// Environment, display and clock are shared by the whole process, so SetUp saves and clears the
// variables first and TearDown detaches what the fixture owns.
struct Expected {
    ColourRole role;
    int fg, bg;
};

// Walks every role below count, not just the listed ones, so a role set by mistake fails too. A
// role missing from `want` is compared with a default ColourPair; `in` only labels the failure.
void expectRoles(const UserColours& c, const std::vector<Expected>& want, const std::string& in) {
    for (int r = 0; r < int(ColourRole::count); ++r) {
        ColourPair expected;
        for (const Expected& e : want)
            if (int(e.role) == r) expected = {e.fg, e.bg};
        EXPECT_EQ(c.roles[r].fg, expected.fg) << in << " role " << r;
        EXPECT_EQ(c.roles[r].bg, expected.bg) << in << " role " << r;
    }
}

// ON as the third value adds 8 to the foreground: RED is 4, so (RED,WHITE,ON) gives 12 on 7, and
// YELLOW, 6, gives 14. The background gets no such addition.
TEST(UserColours, DialogFilesAreReadLineByLineAndBadLinesPassedOver) {
    struct Case {
        std::string text;
        std::vector<Expected> roles;
    } cases[] = {
        // White is 7 and bright white 15; red is the screen's 4, yellow its 6.
        {"screen_color = (WHITE,RED,ON)\n", {{ColourRole::screen, 15, 4}}},
        {"  dialog_color=(black , cyan,off)  # a comment\r\n", {{ColourRole::text, 0, 3}}},
        {"border_color = (YELLOW,BLUE,ON)\nbutton_active_color = (WHITE,GREEN,OFF)\n"
         "button_inactive_color = (BLACK,WHITE,OFF)\nbutton_key_inactive_color = (RED,WHITE,ON)\n"
         "inputbox_color = (MAGENTA,BLACK,OFF)\nitem_selected_color = (WHITE,BLUE,ON)",
         {{ColourRole::frame, 14, 1},
          {ColourRole::buttonActive, 7, 2},
          {ColourRole::buttonInactive, 0, 7},
          {ColourRole::buttonKey, 12, 7},
          {ColourRole::input, 5, 0},
          {ColourRole::itemSelected, 15, 1}}},
        // The tag and the item share a row: the later line wins.
        {"tag_color = (RED,BLACK,OFF)\nitem_color = (GREEN,BLACK,OFF)\n",
         {{ColourRole::item, 2, 0}}},
        // Not colours this tool reads, or not readable at all.
        {"screen_color = (PURPLE,RED,ON)\nscreen_color = (WHITE,RED\nscreen_color\n"
         "= (WHITE,RED,ON)\nscreen_color = (WHITE,RED,ON,OFF)\nno_such_color = (WHITE,RED,ON)\n"
         "# screen_color = (WHITE,RED,ON)\nuse_shadow = ON\n",
         {}},
        // Colours turned off: none is taken.
        {"use_colors = OFF\nscreen_color = (WHITE,RED,ON)\n", {}},
    };
    // The cases have no names, so the input itself is the failure label.
    for (const Case& c : cases)
        expectRoles(parseDialogColours(c.text), c.roles, c.text);
}

// Here yellow is 14 and white 15 without any flag, while brown is 6. A half left empty or not
// known stays -1 and the other half still counts: `root=pink,blue` sets background 1, where
// dialog's reader drops a whole line for one bad colour.
TEST(UserColours, NewtColoursTakeEitherSeparatorAndHalfEntries) {
    struct Case {
        std::string spec;
        std::vector<Expected> roles;
    } cases[] = {
        {"root=,blue window=,lightgray", {{ColourRole::screen, -1, 1}, {ColourRole::text, -1, 7}}},
        {"root=white,red;border=yellow,;actbutton=brightred,green:entry=black,brightcyan",
         {{ColourRole::screen, 15, 4},
          {ColourRole::frame, 14, -1},
          {ColourRole::buttonActive, 12, 2},
          // A bright background shows as its dim colour.
          {ColourRole::input, 0, 3}}},
        {"\nbutton=black,cyan\n\tlistbox=brown,gray actlistbox=white,blue\n",
         {{ColourRole::buttonInactive, 0, 3},
          {ColourRole::item, 6, 0},
          {ColourRole::itemSelected, 15, 1}}},
        {"root=pink,blue;window;=,red;root==;nosuch=white,red;;;", {{ColourRole::screen, -1, 1}}},
    };
    for (const Case& c : cases)
        expectRoles(parseNewtColours(c.spec), c.roles, c.spec);
}

TEST(UserColours, TheFileCreateRcWritesIsReadBack) {
    TempDir tmp;
    // The tool's own writer makes the file, so a change of format on one side alone fails here.
    ASSERT_TRUE(writeColourFile(tmp.path("rc")));
    const UserColours c = parseDialogColours(readFile(tmp.path("rc")));
    // (WHITE,BLACK,OFF), (BLACK,WHITE,OFF), (WHITE,GREEN,ON) as written.
    EXPECT_EQ(c[ColourRole::screen].fg, 7);
    EXPECT_EQ(c[ColourRole::screen].bg, 0);
    EXPECT_EQ(c[ColourRole::text].fg, 0);
    EXPECT_EQ(c[ColourRole::text].bg, 7);
    EXPECT_EQ(c[ColourRole::buttonActive].fg, 15);
    EXPECT_EQ(c[ColourRole::buttonActive].bg, 2);
}

TEST(UserColours, AnyBytesAreReadWithoutHarm) {
    // The fixed seed gives the same 2000 inputs on each run, so a failure can be repeated.
    std::mt19937 random(23);
    for (int i = 0; i < 2000; ++i) {
        std::string s(size_t(random() % 200), '\0');
        for (char& ch : s)
            ch = "(),=; :\n#WHITEblueON_color"[random() % 26];
        // The check for empty matters: the length can be 0, and a remainder by zero is undefined.
        if (!s.empty()) s[random() % s.size()] = char(random()); // any byte at all
        // The results are dropped; the test asks only that both parsers return.
        parseDialogColours(s);
        parseNewtColours(s);
    }
}

// A box drawn on the memory display in the colours installed from the
// environment, as the tool starts.
class ColouredBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"DIALOGRC", "NEWT_COLORS", "HOME"}) {
            const char* v = std::getenv(name);
            // A std::string must not be built from null, so an unset variable is stored as "" and
            // the flag tells it from one set to nothing.
            saved.push_back({name, v ? v : "", v != nullptr});
        }
        // With HOME in a scratch directory, the .dialogrc of whoever runs the tests cannot colour
        // the boxes.
        setenv("HOME", home.dir.c_str(), 1);
        unsetenv("DIALOGRC");
        unsetenv("NEWT_COLORS");
    }

    void TearDown() override {
        // The screen lets go of the display before the display is destroyed, or it would keep a
        // dangling pointer.
        TScreen::setDisplay(nullptr);
        display.reset();
        // The clock is a member of the fixture and dies with it.
        setClock(nullptr);
        apptest::resetGlobals();
        for (const Saved& s : saved)
            if (s.set)
                setenv(s.name, s.value.c_str(), 1);
            else
                unsetenv(s.name);
        // Nothing given: later boxes have the tool's own colours.
        unsetenv("DIALOGRC");
        unsetenv("NEWT_COLORS");
        installUserColours(false);
        // A colour file turns this flag off, and it would stay off for later tests.
        TScreen::respectNoColor = True;
    }

    void show(bool whiptail, std::vector<std::string> args) {
        installUserColours(whiptail);
        // A test may call show() twice, so the earlier display is detached before it is freed.
        TScreen::setDisplay(nullptr);
        display.reset();
        display = std::make_unique<TMemoryDisplay>(60, 16);
        setClock(&clock);
        TScreen::setDisplay(display.get());
        apptest::resetGlobals();
        // The key is queued before the box runs, since runBox returns only once the box is
        // answered.
        display->pushKey(kbEnter);
        if (whiptail) args.insert(args.begin(), "--whiptail");
        const ParsedArguments parsed = parseArguments(args);
        // A failed ASSERT leaves show() but not the test that called it.
        ASSERT_EQ(parsed.error, "");
        runBox(parsed.request, ExitStatuses{});
    }

    // The attribute of the first cell showing `text`.
    uchar attrOf(const std::string& text) const {
        for (int y = 0; y < display->height(); ++y) {
            const std::string row = display->glyphs(0, y, display->width());
            const size_t at = row.find(text);
            if (at == std::string::npos) continue;
            // Columns: the row's glyphs before it, counted as characters.
            int x = 0;
            // `at` is a byte offset, and UTF-8 continuation bytes (10xxxxxx) start no character.
            // After one "╔", of three bytes, offset 3 becomes column 1. This holds while each
            // glyph fills one cell.
            for (size_t i = 0; i < at; ++i)
                if ((static_cast<unsigned char>(row[i]) & 0xC0) != 0x80) ++x;
            return display->attrAt(x, y);
        }
        ADD_FAILURE() << "no " << text << " on the screen";
        return 0;
    }

    struct Saved {
        const char* name;
        std::string value;
        bool set;
    };
    std::vector<Saved> saved;
    TempDir home;
    TVirtualClock clock;
    std::unique_ptr<TMemoryDisplay> display;
};

TEST_F(ColouredBoxTest, ADialogFileColoursTheBoxAndWinsOverNoColor) {
    writeFile(home.path("rc"), "screen_color = (WHITE,RED,ON)\ndialog_color = (BLACK,CYAN,OFF)\n"
                               "border_color = (YELLOW,CYAN,ON)\n"
                               "button_active_color = (WHITE,BLUE,ON)\n");
    setenv("DIALOGRC", home.path("rc").c_str(), 1);
    show(false, {"--msgbox", "Hello", "8", "30"});
    // The high digit is the background and the low one the foreground: 0x4F is red 4 behind bright
    // white 15. The box does not reach this corner.
    EXPECT_EQ(display->attrAt(0, 0), 0x4F);
    EXPECT_EQ(attrOf("╔"), 0x3E);
    EXPECT_EQ(attrOf("Hello"), 0x30);
    EXPECT_EQ(attrOf("OK"), 0x1F);
    EXPECT_FALSE(TScreen::respectNoColor);
}

TEST_F(ColouredBoxTest, NewtColoursColourTheBoxOfWhiptail) {
    setenv("NEWT_COLORS", "root=,blue;window=,cyan border=red, actbutton=white,red", 1);
    show(true, {"--msgbox", "Hello", "8", "30"});
    // Only the background was given, so 7 is a foreground the variable did not set.
    EXPECT_EQ(display->attrAt(0, 0), 0x17);
    // The entry `border=red,` gives foreground 4 alone; the background 3 matches the window's
    // cyan.
    EXPECT_EQ(attrOf("╔"), 0x34);
    EXPECT_EQ(attrOf("Hello"), 0x30);
    EXPECT_EQ(attrOf("Ok"), 0x4F);
}

TEST_F(ColouredBoxTest, AHomeFileServesWithoutDialogrcAndNothingGivenKeepsNoColor) {
    show(false, {"--msgbox", "Hello", "8", "30"});
    // Kept from a run with no file, to compare with the coloured one below.
    const uchar plain = display->attrAt(0, 0);
    EXPECT_TRUE(TScreen::respectNoColor);
    writeFile(home.path(".dialogrc"), "screen_color = (BLACK,GREEN,OFF)\n");
    show(false, {"--msgbox", "Hello", "8", "30"});
    EXPECT_EQ(display->attrAt(0, 0), 0x20);
    // If the tool's own colour were 0x20 as well, the check above would pass without the file
    // being read.
    EXPECT_NE(plain, 0x20);
}

} // namespace
