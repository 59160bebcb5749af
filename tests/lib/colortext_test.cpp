// TColorText: its layout of the text, its colours wherever it is inserted,
// and streaming.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvane/colortext.h"
#include "lib_fixture.h"
#include "stream_roundtrip.h"

namespace {

// Puts TColorText views into the fixture's top group, or into a dialog or window inside it, and
// compares the screen cells with expected rows and attributes. Insertion is what draws a view, so
// the checks read the display straight after it. Each drawn view is destroyed before the next is
// made, because they share one screen. The streaming test needs no screen: it compares a view with
// the copy read back.
class ColorTextTest : public LibScreen {};

struct LayoutCase {
    const char* what;
    const char* text;
    int width, height;
    std::vector<std::string> rows;
};

// A leading \003 centres the text: "Seventh" has 7 characters in 20 columns, so 6 blanks go before
// it and 7 after. Blank cells count as well, so the view must paint its whole area.
TEST_F(ColorTextTest, Layout) {
    const LayoutCase cases[] = {
        {"empty text", "", 6, 2, {"      ", "      "}},
        {"centred word", "\003Seventh", 20, 1, {"      Seventh       "}},
        {"word longer than the width", "abcdefghijkl", 5, 3, {"abcde", "fghij", "kl   "}},
        {"last word moves down", "aaa bbbbbb", 6, 2, {"aaa   ", "bbbbbb"}},
        {"two newlines", "one\n\ntwo", 5, 3, {"one  ", "     ", "two  "}},
        {"longer than the view", "aaa bbb ccc ddd eee", 7, 2, {"aaa bbb", "ccc ddd"}},
        {"ends early", "hi", 5, 3, {"hi   ", "     ", "     "}},
        {"centring to the end of the paragraph",
         "\003aa bb cc\ndd",
         5,
         3,
         {"aa bb", " cc  ", "dd   "}},
        {"spaces at a break are dropped", "ab     cd", 4, 2, {"ab  ", "cd  "}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto* t = new TColorText(TRect(0, 0, c.width, c.height), c.text, 2);
        top->insert(t);
        for (int y = 0; y < c.height; ++y) {
            EXPECT_EQ(row(y).substr(0, c.width), c.rows[y]) << "row " << y;
            // Colour 2 must give 0x1F in unused cells and empty rows too, not just under the
            // letters.
            for (int x = 0; x < c.width; ++x)
                EXPECT_EQ(attrAt(x, y), 0x1F) << x << "," << y;
        }
        TObject::destroy(t);
    }
}

// Colour 0 in a gray dialog takes the dialog's entry 6, which leads to application entry 0x25.
// Directly in the application no palette lies between, so the entry stays 6.
TEST_F(ColorTextTest, ColoursInEveryOwner) {
    // Colour 0 follows the owner like a plain static text (the owner's 6);
    // 1-4 are application entries 145-148 wherever the view is; 5 is beyond
    // the palette.
    struct Owner {
        const char* what;
        TGroup* (*make)();
        int colour0Entry; // the application entry that colour 0 reaches
    };
    const Owner owners[] = {
        {"gray dialog", [] { return static_cast<TGroup*>(new TDialog(TRect(0, 0, 40, 10), "G")); },
         0x25},
        {"blue dialog",
         [] {
             auto* d = new TDialog(TRect(0, 0, 40, 10), "B");
             d->palette = dpBlueDialog;
             return static_cast<TGroup*>(d);
         },
         0x45},
        {"blue window",
         [] { return static_cast<TGroup*>(new TWindow(TRect(0, 0, 40, 10), "W", wnNoNumber)); },
         0x0D},
        {"application", nullptr, 6},
    };
    const uchar library[] = {0x1B, 0x1F, 0x4F, 0x4E};
    for (const Owner& o : owners) {
        SCOPED_TRACE(o.what);
        // A null make stands for the fixture's own top group, which is neither inserted nor
        // destroyed here.
        TGroup* owner = o.make ? o.make() : top;
        if (owner != top) top->insert(owner);
        // The display is read in screen coordinates, while the view is placed in its owner's.
        const TPoint at = owner->makeGlobal(TPoint{2, 2});
        for (ushort colour = 0; colour <= 5; ++colour) {
            auto* t = new TColorText(TRect(2, 2, 8, 3), "text", colour);
            owner->insert(t);
            const uchar expected = colour == 0   ? appColor(o.colour0Entry)
                                   : colour <= 4 ? library[colour - 1]
                                                 : TView::errorAttr;
            EXPECT_EQ(attrAt(at.x, at.y), expected) << "colour " << colour;
            // The view is 6 cells wide and "text" fills 4, so offset 5 is its last, blank cell.
            EXPECT_EQ(attrAt(at.x + 5, at.y), expected) << "colour " << colour << ", blank cell";
            TObject::destroy(t);
        }
        if (owner != top) TObject::destroy(owner);
    }
}

// The control character that centres the text must survive the stream as part of the text.
TEST_F(ColorTextTest, StreamRoundTrip) {
    auto* t = new TColorText(TRect(1, 1, 21, 3), "\003Kept text", 4);
    TColorText* copy = roundTrip(t);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->streamableName(), "TColorText");
    EXPECT_EQ(copy->color, 4);
    char s[256];
    copy->getText(s);
    EXPECT_STREQ(s, "\003Kept text");
    EXPECT_EQ(copy->getBounds(), t->getBounds());
    TObject::destroy(t);
    TObject::destroy(copy);
}

} // namespace
