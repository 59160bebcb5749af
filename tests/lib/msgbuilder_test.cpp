// The message dialog builder: its geometry and its limits on an 80 x 25
// screen, a few whole boxes as the user sees them, and the two halves.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <tv/controls.h>
#include <tv/validate.h>

#include "app_fixture.h"
#include "korvane/colortext.h"
#include "korvane/msgdialog.h"
#include "korvane/msginputline.h"

namespace {

// Prints a rectangle as (left,top,right,bottom), where right and bottom lie one past the last
// cell. Four 32-bit numbers of up to 11 characters plus five punctuation marks make 49, so the
// buffer is large enough.
std::string boundsText(const TRect& r) {
    char s[64];
    snprintf(s, sizeof s, "(%d,%d,%d,%d)", r.a.x, r.a.y, r.b.x, r.b.y);
    return s;
}

// The group's views in insertion order (the frame first).
std::vector<TView*> viewsOf(TGroup* g) {
    std::vector<TView*> views;
    // forEach takes a plain function pointer, so the lambda may capture nothing and the vector
    // travels through the untyped argument.
    g->forEach([](TView* v, void* out) { static_cast<std::vector<TView*>*>(out)->push_back(v); },
               &views);
    // forEach walks from the front view to the back one, and a newly inserted view goes to the
    // front. Reading the list backwards therefore gives insertion order.
    return {views.rbegin(), views.rend()};
}

// The dialog's views in insertion order, the frame left out, as
// "C(1,1,15,3) C(5,2,10,3) B(3,4,13,6)": C coloured text, I input line,
// H history, B button.
std::string layoutOf(TMsgDialog* d) {
    std::string s;
    for (TView* v : viewsOf(d)) {
        // A view of an unexpected class shows up as '?', so it makes the comparison fail instead
        // of going unnoticed. The frame gets '?' too, but is skipped on the next line.
        char kind = dynamic_cast<TColorText*>(v)      ? 'C'
                    : dynamic_cast<TMsgInputLine*>(v) ? 'I'
                    : dynamic_cast<THistory*>(v)      ? 'H'
                    : dynamic_cast<TButton*>(v)       ? 'B'
                                                      : '?';
        if (dynamic_cast<TFrame*>(v)) continue;
        if (!s.empty()) s += ' ';
        s += kind;
        s += boundsText(v->getBounds());
    }
    return s;
}

// The tildes mark the hot key and take no column, so this 41-character string measures 39. It and
// l71 live at namespace scope, where lambdas without captures can use them.
const std::string l39 = std::string(1, '~').append(39, 'W').append(1, '~'); // 39 visible
const std::string l71(71, 'L');

// One row of the geometry table. A successful build is described by its argument count, size and
// layout; a refusal by a negative status, with the size left at {0, 0} and not looked at.
struct GeometryCase {
    const char* name;
    // std::function and not a function pointer, because many rows capture local strings by
    // reference. Those strings must outlive the loop that calls build.
    std::function<TMsgDialog*(short&)> build;
    short status;       // expected status (the argument count after a success)
    TPoint size;        // of the dialog
    const char* layout; // null: not checked
};

class BuilderTest : public AppFixture {};

TEST_F(BuilderTest, GeometryAndLimitsOnAnEightyColumnScreen) {
    // The strings come in pairs on either side of a limit: 72 columns fill a row and 73 wrap, 254
    // bytes are accepted and 255 refused.
    const std::string t72(72, 'x'), t73(73, 'x'), t254(254, 'y'), t255(255, 'y');
    // A title needs 12 columns beyond its own width: 66 + 12 = 78 is the widest box accepted on 80
    // columns, and 67 would need 79.
    const std::string title66(66, 'T'), title67(67, 'T');
    // Wide characters: two columns and three bytes each.
    auto wide = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += "日";
        return s;
    };
    // In columns, 36 wide characters make 72 and 33 make 66, the same edges as for plain letters;
    // 37 and 34 step over them.
    const std::string w36 = wide(36), w37 = wide(37), w33 = wide(33), w34 = wide(34);
    // In bytes, 84 x 3 = 252 stays within the limit of 254 and 85 x 3 = 255 does not, although 85
    // characters are only 170 columns.
    const std::string w84 = wide(84), w85 = wide(85);
    // How the expected sizes come about: a box is as wide as its widest part, which is text + 6,
    // title + 12 or 10 per short button + 6. "Hello" needs 11 but the OK button 16, so the box is
    // 16 wide and the text starts at column (16 - 5) / 2 = 5. With one row of buttons and no input
    // line, the height is the number of text rows plus 6: 254 characters wrap to four rows of 72,
    // giving 10.
    const GeometryCase cases[] = {
        {"one text with OK",
         [](short& s) { return buildMsgDialog(nullptr, 1, btOK, s, 0, "Hello"); },
         1,
         {16, 7},
         "C(1,1,15,3) C(5,2,10,3) B(3,4,13,6)"},
        {"72 characters stay on one row",
         [&](short& s) { return buildMsgDialog(nullptr, 1, btOK, s, 0, "%s", t72.c_str()); },
         2,
         {78, 7},
         "C(1,1,77,3) C(3,2,75,3) B(34,4,44,6)"},
        {"a 73rd character wraps",
         [&](short& s) { return buildMsgDialog(nullptr, 1, btOK, s, 0, "%s", t73.c_str()); },
         2,
         {78, 8},
         "C(1,1,77,4) C(3,2,75,4) B(34,5,44,7)"},
        {"a trailing newline adds no row",
         [](short& s) { return buildMsgDialog(nullptr, 1, btOK, s, 0, "Hello\n"); },
         1,
         {16, 7},
         nullptr},
        {"an inner newline adds a row",
         [](short& s) { return buildMsgDialog(nullptr, 1, btOK, s, 0, "Hi\nThere"); },
         1,
         {16, 8},
         "C(1,1,15,4) C(5,2,10,4) B(3,5,13,7)"},
        {"the centring mark takes no column",
         [](short& s) { return buildMsgDialog(nullptr, 1, btOK, s, 0, "\003Hello"); },
         1,
         {16, 7},
         "C(1,1,15,3) C(5,2,10,3) B(3,4,13,6)"},
        {"two texts, a title, OK and Cancel",
         [](short& s) {
             // Both texts get the width of the longer one: "First line" has 10 columns, (26 - 10)
             // / 2 = 8, so each spans columns 8 to 18.
             return buildMsgDialog("Question", 2, btOKCancel, s, 0, "First line", "Second");
         },
         2,
         {26, 8},
         "C(1,1,25,4) C(8,2,18,3) C(8,3,18,4) B(3,5,13,7) B(13,5,23,7)"},
        {"yes, no and cancel",
         [](short& s) { return buildMsgDialog("", 1, btYesNoCancel, s, 0, "?"); },
         1,
         {36, 7},
         "C(1,1,35,3) C(17,2,18,3) B(3,4,13,6) B(13,4,23,6) B(23,4,33,6)"},
        {"ten 39-character buttons, one per row",
         [](short& s) {
             // A 39-column label makes a button 43 wide, so two do not fit side by side. Each
             // takes two rows, and ten of them with the three remaining rows give 10 x 2 + 3 = 23.
             // The status is 30 because a button uses three arguments.
             const char* l = l39.c_str();
             return buildMsgDialog(nullptr, 0, 10, s, 0, l, 1, 0, l, 2, 0, l, 3, 0, l, 4, 0, l, 5,
                                   0, l, 6, 0, l, 7, 0, l, 8, 0, l, 9, 0, l, 10, 0);
         },
         30,
         {49, 23},
         nullptr},
        {"an eleventh is too tall",
         [](short& s) {
             // One button more would need 11 x 2 + 3 = 25 rows, which is refused on a 25-row
             // screen.
             const char* l = l39.c_str();
             return buildMsgDialog(nullptr, 0, 11, s, 0, l, 1, 0, l, 2, 0, l, 3, 0, l, 4, 0, l, 5,
                                   0, l, 6, 0, l, 7, 0, l, 8, 0, l, 9, 0, l, 10, 0, l, 11, 0);
         },
         meTooTall,
         {0, 0},
         nullptr},
        {"a 71-character label fits no row",
         [](short& s) { return buildMsgDialog(nullptr, 0, 1, s, 0, l71.c_str(), 501, 0); },
         meButtonsTooWide,
         {0, 0},
         nullptr},
        {"a 66-character title builds",
         [&](short& s) { return buildMsgDialog(title66.c_str(), 1, btOK, s, 0, "x"); },
         1,
         {78, 7},
         nullptr},
        {"a 67-character title is too wide",
         [&](short& s) { return buildMsgDialog(title67.c_str(), 1, btOK, s, 0, "x"); },
         meTooWide,
         {0, 0},
         nullptr},
        {"16 texts build",
         [](short& s) {
             return buildMsgDialog(nullptr, 16, btOK, s, 0, "1", "2", "3", "4", "5", "6", "7", "8",
                                   "9", "10", "11", "12", "13", "14", "15", "16");
         },
         16,
         {16, 22},
         nullptr},
        {"17 texts are too many",
         [](short& s) { return buildMsgDialog(nullptr, 17, btOK, s, 0); },
         meTooManyTexts,
         {0, 0},
         nullptr},
        {"21 buttons are too many",
         [](short& s) { return buildMsgDialog(nullptr, 0, 21, s, 0); },
         meTooManyButtons,
         {0, 0},
         nullptr},
        {"254 characters build",
         [&](short& s) { return buildMsgDialog(nullptr, 1, btOK, s, 0, "%s", t254.c_str()); },
         2,
         {78, 10},
         nullptr},
        {"255 characters are too long",
         [&](short& s) { return buildMsgDialog(nullptr, 1, btOK, s, 0, "%s", t255.c_str()); },
         meTextTooLong,
         {0, 0},
         nullptr},
        // Columns measure, bytes limit.
        {"36 wide characters (72 columns) stay on one row",
         [&](short& s) { return buildMsgDialog(nullptr, 1, btOK, s, 0, "%s", w36.c_str()); },
         2,
         {78, 7},
         "C(1,1,77,3) C(3,2,75,3) B(34,4,44,6)"},
        {"a 37th wide character wraps",
         [&](short& s) { return buildMsgDialog(nullptr, 1, btOK, s, 0, "%s", w37.c_str()); },
         2,
         {78, 8},
         "C(1,1,77,4) C(3,2,75,4) B(34,5,44,7)"},
        {"a title of 33 wide characters (66 columns) builds",
         [&](short& s) { return buildMsgDialog(w33.c_str(), 1, btOK, s, 0, "x"); },
         1,
         {78, 7},
         nullptr},
        {"a title of 34 wide characters is too wide",
         [&](short& s) { return buildMsgDialog(w34.c_str(), 1, btOK, s, 0, "x"); },
         meTooWide,
         {0, 0},
         nullptr},
        {"Größe measures five columns",
         [](short& s) { return buildMsgDialog(nullptr, 1, btOK, s, 0, "Größe"); },
         1,
         {16, 7},
         "C(1,1,15,3) C(5,2,10,3) B(3,4,13,6)"},
        {"84 wide characters (252 bytes) build, on three rows of 36",
         [&](short& s) { return buildMsgDialog(nullptr, 1, btOK, s, 0, "%s", w84.c_str()); },
         2,
         {78, 9},
         nullptr},
        {"85 wide characters (255 bytes) are too long",
         [&](short& s) { return buildMsgDialog(nullptr, 1, btOK, s, 0, "%s", w85.c_str()); },
         meTextTooLong,
         {0, 0},
         nullptr},
        {"code 0 with a time-out has no buttons",
         [](short& s) { return buildMsgDialog(nullptr, 1, btNone, s, moTimeOut, 4, "Hello"); },
         2,
         {12, 5},
         "C(1,1,11,4) C(3,2,8,3)"},
        {"code 0 with an input line gets OK even with a time-out",
         [](short& s) {
             // The extra arguments precede the texts, the time-out before the input length: 4 and
             // 10 here. Together with the one text they make the count of 3. The field is 10 + 3 =
             // 13 wide, hence a box of 19.
             return buildMsgDialog(nullptr, 1, btNone, s, moTimeOut | moInput, 4, 10, "Name:");
         },
         3,
         {19, 9},
         "C(1,1,18,3) C(7,2,12,3) I(3,4,16,5) B(4,6,14,8)"},
        {"the input box of the demonstration",
         [](short& s) {
             // The field is 46 + 3 = 49 wide and the history button 3, so the box has 52 + 6 = 58
             // columns. The two buttons start at (58 - 20) / 2 = 19. Length, history id, two texts
             // and the %s argument make the count of 5.
             return buildMsgDialog("Test Input Box", 2, btOKCancel, s, moHistory, 46, 12,
                                   "Enter some data in the test string.", "Last time it was: %s",
                                   "Initial Data");
         },
         5,
         {58, 10},
         "C(1,1,57,4) C(11,2,46,3) C(11,3,46,4) I(3,5,52,6) H(52,5,55,6) B(19,7,29,9) "
         "B(29,7,39,9)"},
        {"an odd length with history moves the line right",
         [](short& s) { return buildMsgDialog(nullptr, 0, btOK, s, moHistory, 11, 3); },
         2,
         {23, 7},
         "I(4,2,18,3) H(18,2,21,3) B(6,4,16,6)"},
        {"a password takes the history id but shows no history",
         [](short& s) {
             // The id 3 must still be passed and is counted, or the arguments after it would be
             // read out of step. The width shows that no history button was made: 10 + 3 + 6 = 19.
             return buildMsgDialog(nullptr, 0, btOK, s, moHistory | moPassword, 10, 3);
         },
         2,
         {19, 7},
         "I(3,2,16,3) B(4,4,14,6)"},
        {"the help context comes after the buttons and is not counted",
         [](short& s) { return buildMsgDialog(nullptr, 0, 1, s, moHelpCtx, "~G~o", 501, 0, 4321); },
         3,
         {16, 5},
         "B(3,2,13,4)"},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A value no row expects, so a build that forgets to write the status is caught.
        short status = 12345;
        TMsgDialog* d = c.build(status);
        EXPECT_EQ(status, c.status);
        // Negative values are the refusals, and they come with a null dialog: there is nothing to
        // measure or release.
        if (c.status < 0) {
            EXPECT_EQ(d, nullptr);
            continue;
        }
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->size, c.size);
        if (c.layout) {
            EXPECT_EQ(layoutOf(d), c.layout);
        }
        // The dialog was built but never run, so the test still owns it and has to destroy it.
        TObject::destroy(d);
    }
}

TEST_F(BuilderTest, ExtrasOfTheOptionWord) {
    short status = 0;
    // In order, the arguments are the time-out 7, the beep's duration 2 and frequency 440, the
    // text, and the help context 99. The help context is left out of the count, hence the status
    // 4.
    TMsgDialog* d = buildMsgDialog("Opts", 1, btNone, status,
                                   moTimeOut | moBeep | moHelpCtx | 0x0300, 7, 2, 440, "Text", 99);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(status, 4);
    EXPECT_EQ(d->timeOut, 7);
    EXPECT_EQ(d->beepDuration, 2);
    EXPECT_EQ(d->beepFrequency, 440);
    EXPECT_EQ(d->helpCtx, 99);
    EXPECT_EQ(d->explodeState, 0);
    EXPECT_EQ(d->flags & (wfMove | wfClose), 0);
    EXPECT_EQ(d->options & ofCentered, ofCentered);
    // With a time-out, button code 0 really means no button, so the first command slot stays 0.
    EXPECT_EQ(d->commands[0], 0);
    // Index 0 is the frame and index 1 the area behind the texts. at() throws if the builder made
    // fewer views, where plain indexing would read past the end.
    TColorText* panel = dynamic_cast<TColorText*>(viewsOf(d).at(1)); // the coloured area
    ASSERT_NE(panel, nullptr);
    // The 3 is the high byte of the 0x0300 in the option word.
    EXPECT_EQ(panel->color, 3);
    TObject::destroy(d);

    d = buildMsgDialog(nullptr, 1, btOK, status, moExplode, "Boom");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->explodeState, 1);
    EXPECT_NE(d->flags & wfClose, 0);
    TObject::destroy(d);
}

const unsigned threeWayOptions = moTimeOut | moHistory | moHelpCtx;

// Forwards its variable arguments as a va_list. The status is a pointer because it is the last
// named parameter, and va_start on a parameter of reference type is undefined.
TMsgDialog* viaList(short* status, ...) {
    va_list ap;
    va_start(ap, status);
    TMsgDialog* d = vbuildMsgDialog("Three", 2, 2, *status, threeWayOptions, ap);
    va_end(ap);
    return d;
}

// Builds one dialog from inline arguments, from a va_list, from a filled description and with an
// int status, then compares the others with the first. A change to one route that misses another
// shows up here.
TEST_F(BuilderTest, InlineListAndDescriptionGiveTheSameDialog) {
    short inlineStatus = 0, listStatus = 0, describedStatus = 0;
    TMsgDialog* inlined =
        buildMsgDialog("Three", 2, 2, inlineStatus, threeWayOptions, 9, 20, 4, "Line %d", 1,
                       "x = %s", "5", "~Y~ours", 501, bfDefault, "~M~ine", 502, bfNormal, 77);
    TMsgDialog* listed = viaList(&listStatus, 9, 20, 4, "Line %d", 1, "x = %s", "5", "~Y~ours", 501,
                                 bfDefault, "~M~ine", 502, bfNormal, 77);
    MsgDescription d;
    d.title = "Three";
    // A description holds finished texts, with "Line %d" and "x = %s" already filled in, while the
    // other routes format them from their arguments.
    d.texts = {"Line 1", "x = 5"};
    d.buttons = 2;
    d.userButtons = {{"~Y~ours", 501, bfDefault}, {"~M~ine", 502, bfNormal}};
    d.options = ushort(threeWayOptions);
    d.timeOut = 9;
    d.inputLength = 20;
    d.historyId = 4;
    d.helpCtx = 77;
    // A description has no argument list to count, so the number reported as status is supplied
    // here. It matches the inline call: 3 extras, 2 texts with one argument each (4) and 2 buttons
    // of 3 make 13, with the help context left out.
    d.argumentCount = 13;
    TMsgDialog* described = buildMsgDialog(d, describedStatus);
    int intStatus = 0; // the inline form with the status in an int
    TMsgDialog* intoInt =
        buildMsgDialog("Three", 2, 2, intStatus, threeWayOptions, 9, 20, 4, "Line %d", 1, "x = %s",
                       "5", "~Y~ours", 501, bfDefault, "~M~ine", 502, bfNormal, 77);
    ASSERT_NE(inlined, nullptr);
    ASSERT_NE(listed, nullptr);
    ASSERT_NE(described, nullptr);
    ASSERT_NE(intoInt, nullptr);
    EXPECT_EQ(inlineStatus, 13);
    EXPECT_EQ(listStatus, 13);
    EXPECT_EQ(describedStatus, 13);
    EXPECT_EQ(intStatus, 13);
    int failed = 0;
    // Refusals must reach an int status as well. No text is passed although 17 are announced, so
    // this relies on the count being checked before any argument is read.
    EXPECT_EQ(buildMsgDialog(nullptr, 17, btOK, failed, 0), nullptr);
    EXPECT_EQ(failed, meTooManyTexts);
    for (TMsgDialog* other : {listed, described, intoInt}) {
        EXPECT_EQ(layoutOf(other), layoutOf(inlined));
        EXPECT_EQ(other->size, inlined->size);
        EXPECT_EQ(other->timeOut, 9);
        EXPECT_EQ(other->helpCtx, 77);
        EXPECT_EQ(other->commands[1], 502);
        TObject::destroy(other);
    }
    // Released last, because each round of the loop above compares against it.
    TObject::destroy(inlined);
}

} // namespace
