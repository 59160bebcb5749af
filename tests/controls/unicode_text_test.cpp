// UTF-8 text in views: one table of strings drawn by a static text, a button
// and a frame title, read back from the memory display as UTF-8; wide
// characters cut by a view's edge or by a view in front.
#include "controls_fixture.h"

namespace {

// The strings every view draws: ASCII, Latin accents, Greek, wide CJK, an
// emoji, a letter with a combining accent, a byte that is not UTF-8 (code
// page 437's shade), and a wide character that reaches past the right edge.
struct Sample {
    const char* name;
    const char* text;
    int columns;
    const char* staticRow; // the first row of a 6-column static text
    const char* buttonRow; // the title row of a 10-column button
    const char* frameTop;  // the top row of a 16-column window
};

const Sample samples[] = {
    {"ASCII", "Hello", 5, "Hello ", "  Hello  \xDC", "\xC9\xCD\xCD\xCD Hello \xCD\xCD\xCD\xCD\xBB"},
    {"Latin", "Größe", 5, "Größe ", "  Größe  \xDC", "\xC9\xCD\xCD\xCD Größe \xCD\xCD\xCD\xCD\xBB"},
    {"Greek", "Ωμέγα", 5, "Ωμέγα ", "  Ωμέγα  \xDC", "\xC9\xCD\xCD\xCD Ωμέγα \xCD\xCD\xCD\xCD\xBB"},
    {"CJK", "日本語", 6, "日本語", "  日本語 \xDC", "\xC9\xCD\xCD\xCD 日本語 \xCD\xCD\xCD\xBB"},
    {"emoji", "ok 🙂", 5, "ok 🙂 ", "  ok 🙂  \xDC",
     "\xC9\xCD\xCD\xCD ok 🙂 \xCD\xCD\xCD\xCD\xBB"},
    {"combining", "cafe\xCC\x81", 4, "cafe\xCC\x81  ", "   cafe\xCC\x81  \xDC",
     "\xC9\xCD\xCD\xCD\xCD cafe\xCC\x81 \xCD\xCD\xCD\xCD\xBB"},
    {"not UTF-8",
     "A\xB1"
     "B",
     3,
     "A\xB1"
     "B   ",
     "   A\xB1"
     "B   \xDC",
     "\xC9\xCD\xCD\xCD\xCD A\xB1"
     "B \xCD\xCD\xCD\xCD\xCD\xBB"},
    // 日 straddles the button's right edge: its left half is a blank.
    {"wide at the edge", "abcdefg日", 9, "abcdef", "  abcdefg ",
     "\xC9\xCD\xCD\xCD abcdef \xCD\xCD\xCD\xBB"},
};

class UnicodeTextTest : public ControlsTest {};

TEST_F(UnicodeTextTest, StaticTextButtonAndFrameTitleDrawTheTable) {
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(textWidth(s.text), s.columns);
        EXPECT_EQ(cstrlen(s.text), s.columns);

        TDialog* d = makeDialog(30, 10);
        auto* text = new TStaticText(TRect(2, 2, 8, 4), s.text);
        auto* button = new TButton(TRect(2, 4, 12, 6), s.text, cmOK, bfNormal);
        d->insert(text);
        d->insert(button);
        TProgram::deskTop->insert(d);
        EXPECT_EQ(viewRow(text, 0), s.staticRow);
        EXPECT_EQ(viewRow(button, 0), s.buttonRow);
        TObject::destroy(d);

        auto* w = new TWindow(TRect(0, 0, 16, 5), s.text, wnNoNumber);
        w->flags = 0; // no icons: the title has the whole top row
        TProgram::deskTop->insert(w);
        EXPECT_EQ(viewRow(w, 0), s.frameTop);
        TObject::destroy(w);
    }
}

// A view that draws one text from its left edge.
class Line : public TView {
public:
    Line(const TRect& r, const char* s) : TView(r), text(s) {}
    void draw() override {
        TDrawBuffer b;
        b.moveChar(0, '.', 0x1F, ushort(size.x));
        b.moveStr(0, text, 0x1F);
        writeLine(0, 0, size.x, size.y, b);
    }
    const char* text;
};

TEST_F(UnicodeTextTest, WideCharactersCutByAnEdgeOrAViewInFrontAreBlanks) {
    auto* cut = new Line(TRect(0, 1, 5, 2), "ab日本");
    auto* under = new Line(TRect(0, 3, 10, 4), "日本語です");
    TProgram::deskTop->insert(cut);
    TProgram::deskTop->insert(under);
    // The right edge cuts 本 in half: its left half shows as a blank.
    EXPECT_EQ(viewRow(cut, 0), "ab日 ");
    EXPECT_EQ(display->row(2).substr(0, 7), "ab日 \xB0");

    // A view in front covering columns 3-6 cuts 本 and で: the halves left
    // showing are blanks, in the text's colour.
    auto* front = new Line(TRect(3, 3, 7, 4), "xyzw");
    TProgram::deskTop->insert(front);
    EXPECT_EQ(viewRow(under, 0), "日 xyzw す");
    EXPECT_EQ(viewAttr(under, 2, 0), 0x1F);
    // Moved away, the hidden characters come back whole.
    front->moveTo(20, 3);
    EXPECT_EQ(viewRow(under, 0), "日本語です");
}

TEST_F(UnicodeTextTest, DrawBufferCountsColumnsAndMarksNonAsciiHotKeys) {
    TDrawBuffer b;
    b.moveChar(0, '.', 0x07, 8);
    // "~é~" highlights the é; it is no hot key (those stay ASCII).
    EXPECT_EQ(b.moveCStr(0, "~é~t日", 0x1E1F), 4);
    EXPECT_EQ(b.at(0).attr(), 0x1E);
    EXPECT_EQ(b.at(1), TScreenCell::make('t', 0x1F));
    EXPECT_TRUE(b.at(2).isWide());
    EXPECT_TRUE(b.at(3).isWideTail());
    EXPECT_EQ(b.at(4), TScreenCell::make('.', 0x07));
    EXPECT_EQ(hotKey("~é~t"), '\0');
    EXPECT_EQ(hotKey("Gr~ö~ße ~S~ave"), '\0'); // the first mark decides
    EXPECT_EQ(hotKey("~S~peichern"), 'S');

    // A wide character that does not fit before the buffer's end: a blank.
    EXPECT_EQ(b.moveStr(maxViewWidth - 1, "日", 0x07), 1);
    EXPECT_EQ(b.at(maxViewWidth - 1), TScreenCell::make(' ', 0x07));
}

TEST(TextMeasure, ColumnsFitsAndCharacterStarts) {
    struct Case {
        const char* text;
        int columns;
        int fitIn3;   // bytes of the longest start that fits 3 columns
        int lastChar; // start of the last character
    } cases[] = {
        {"abcd", 4, 3, 3},
        {"Größe", 5, 4, 6},              // ö and ß are two bytes each
        {"日本", 4, 3, 3},               // 本 does not fit after 日
        {"e\xCC\x81\xCC\x82x", 2, 6, 5}, // two marks join the e
        {"\xC4\xB3\xFF", 2, 3, 2},       // ĳ, then a byte that is not UTF-8
        {"\xE6\x97", 2, 2, 1},           // a cut sequence: two code page bytes
        {"a\xE2\x80\xAE"
         "b",
         2, 5, 4}, // a bidirectional control takes no column
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        const size_t len = std::strlen(c.text);
        EXPECT_EQ(textWidth(c.text), c.columns);
        EXPECT_EQ(int(textFit(c.text, len, 3)), c.fitIn3);
        EXPECT_EQ(int(textPrev(c.text, len)), c.lastChar);
    }
}

} // namespace
