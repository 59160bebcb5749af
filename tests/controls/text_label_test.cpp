// Static text layout and labels.
#include "controls_fixture.h"

namespace {

// Draws one static text in a throwaway dialog per call and returns what reached the screen, so a
// case can state its expected layout as plain rows.
class TextTest : public ControlsTest {
protected:
    // The rows of a width x height static text drawn in a dialog.
    std::vector<std::string> layout(const char* text, int width, int height) {
        // The four extra columns and rows leave two cells on every side of the text, which starts
        // at (2, 2), so the dialog's frame stays out of the rows read back.
        TDialog* d = makeDialog(width + 4, height + 4);
        auto* t = new TStaticText(TRect(2, 2, 2 + width, 2 + height), text);
        d->insert(t);
        TProgram::deskTop->insert(d);
        std::vector<std::string> rows;
        for (int y = 0; y < height; ++y)
            rows.push_back(viewRow(t, y));
        // The rows are already copied into strings here; t goes with its dialog and must not be
        // used afterwards.
        TObject::destroy(d);
        return rows;
    }
};

// An odd spare column goes to the right: "one two" takes 7 of 10 columns, leaving 1 blank before
// and 2 after. A word longer than the row is split at the edge, so 25 letters give 20 and 5.
TEST_F(TextTest, WrapsAtWordsAndCentresParagraphsMarkedWithThree) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> rows;
    } cases[] = {
        {"\003Centred\nLeft aligned text that wraps",
         20,
         {"      Centred       ", "Left aligned text   ", "that wraps          ",
          "                    "}},
        // Centring lasts over every row its paragraph wraps to.
        {"\003one two three four five",
         10,
         {" one two  ", "three four", "   five   ", "          "}},
        {"abcdefghijklmnopqrstuvwxy",
         20,
         {"abcdefghijklmnopqrst", "uvwxy               ", "                    ",
          "                    "}},
        {"first\n\nthird", 10, {"first     ", "          ", "third     ", "          "}},
        {"too many\nrows\nfor\nthe\nview",
         10,
         {"too many  ", "rows      ", "for       ", "the       "}},
        {"", 6, {"      ", "      ", "      ", "      "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The height is always 4, so each case lists four rows: short text is padded with blank
        // rows, and "view", which would be a fifth row, is dropped.
        EXPECT_EQ(layout(c.text, c.width, 4), c.rows);
    }
}

TEST_F(TextTest, ParamTextFormatsItsText) {
    TDialog* d = makeDialog();
    auto* t = new TParamText(TRect(2, 2, 22, 3));
    d->insert(t);
    TProgram::deskTop->insert(d);
    // The text is set after the view is on the desktop, with no explicit redraw here. The length
    // of 8 counts "3 of ten" without the 12 blanks that fill the row.
    t->setText("%d of %s", 3, "ten");
    EXPECT_EQ(viewRow(t, 0), "3 of ten            ");
    EXPECT_EQ(t->getTextLen(), 8);
    TObject::destroy(d);
}

class LabelTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        d = makeDialog();
        first = new TInputLine(TRect(12, 2, 30, 3), 21);
        d->insert(first);
        second = new TInputLine(TRect(12, 4, 30, 5), 21);
        d->insert(second);
        label = new TLabel(TRect(2, 4, 11, 5), "~S~econd", second);
        d->insert(label);
        TProgram::deskTop->insert(d);
        // Selecting the first line last fixes the starting focus whatever the insertions did;
        // otherwise the tests could find the second line already current and prove nothing.
        first->select();
    }
    TInputLine *first = nullptr, *second = nullptr;
    TLabel* label = nullptr;
};

TEST_F(LabelTest, AltHotKeyFocusesTheLink) {
    EXPECT_EQ(viewRow(label, 0), " Second  ");
    // Column 0 is the margin and column 1 the highlighted S, so column 2 samples the ordinary text
    // colour.
    const uchar dark = viewAttr(label, 2, 0);
    TEvent e = keyEvent(kbAltS);
    d->handleEvent(e);
    EXPECT_EQ(d->current, second);
    EXPECT_TRUE(second->state & sfFocused);
    // Lit while its link has the focus, dark again after.
    EXPECT_NE(viewAttr(label, 2, 0), dark);
    first->select();
    EXPECT_EQ(viewAttr(label, 2, 0), dark);
}

TEST_F(LabelTest, PlainLetterIsTypedIntoTheFocusedLine) {
    // The letter matches the label's hot key on purpose: without Alt it must go to the focused
    // line and leave the focus alone.
    display->pushText("s");
    TEvent e;
    app->getEvent(e);
    d->handleEvent(e);
    EXPECT_EQ(d->current, first);
    EXPECT_STREQ(first->data, "s");
}

TEST_F(LabelTest, ClickFocusesTheLink) {
    TEvent down = pressAt(label, TPoint{3, 0});
    // The release is queued before the press is handled, so code that tracks the button inside
    // handleEvent finds its end.
    pushMouse(label, evMouseUp, TPoint{3, 0});
    d->handleEvent(down);
    EXPECT_EQ(d->current, second);
}

} // namespace
