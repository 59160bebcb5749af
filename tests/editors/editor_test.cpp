// The editor: keys and what they do to the text, the cursor and the
// selection; drawing by columns; undo; the clipboard; the size limit.
#include "editors_fixture.h"

namespace {

class Editor : public EditorFixture {};

TEST_F(Editor, KeysEditTheTextAndMoveTheCursor) {
    static const struct {
        const char* text;
        const char* keys;
        const char* expected;
    } cases[] = {
        {"", "abc", "abc|"},
        {"abc", "{E}{B}{B}", "a|"},
        {"abc", "{R}{DEL}", "a|c"},
        {"abc", "{CE}{L}{L}X", "aX|bc"},
        // Characters, not bytes: é is two bytes, 日 three, and one key each.
        {"é日x", "{R}{R}{B}", "é|x"},
        {"aé", "{E}{L}{SL}", "[a]é"},
        // Up and down keep to the column they started from.
        {"abcdef\nx\nabcdef", "{E}{D}{D}", "abcdef\nx\nabcdef|"},
        {"abcdef\nx\nabcdef", "{R}{R}{R}{D}{D}", "abcdef\nx\nabc|def"},
        // A wide character takes two columns: down from column 2 lands after it.
        {"ab\n日x", "{R}{R}{D}", "ab\n日|x"},
        // Home goes to the text of the line, then to its start.
        {"   abc", "{E}{H}", "   |abc"},
        {"   abc", "{E}{H}{H}", "|   abc"},
        {"one two", "{CR}{SCR}", "one [two]"},
        {"one two", "{CE}{CL}{B}", "one|two"},
        {"ab\ncd", "{E}{DEL}", "ab|cd"},
        {"ab\ncd", "{D}{B}", "ab|cd"},
        {"ab\ncd\nef", "{D}{^Y}", "ab\n|ef"},
        {"one two", "{^T}", "|two"},
        // Enter keeps the indent of the line.
        {"  ab", "{E}{N}c", "  ab\n  c|"},
        {"  ab", "{^O}{E}{N}c", "  ab\nc|"},
        // Overwrite replaces characters, never a line end.
        {"abc\nd", "{I}XYZW", "XYZW|\nd"},
        {"abc", "{^A}x", "x|"},
        {"a\tb", "{E}{B}{B}", "a|"},
        // Typing replaces the selection.
        {"hello", "{SE}J", "J|"},
    };
    for (const auto& c : cases) {
        TEditor* e = makeEditor(c.text);
        press(e, c.keys);
        EXPECT_EQ(shown(e), c.expected) << c.text << " with " << c.keys;
        TObject::destroy(e);
    }
}

TEST_F(Editor, DrawsByColumnsWithTabsWideCharactersAndTheSelection) {
    TEditor* e = makeEditor("a\tb\n日本語x\nr\xE9sum\xE9\n", 12, 4);
    e->setSelect(2, 3, False); // the 'b'
    EXPECT_EQ(topLeft(12, 4), "a       b   \n"
                              "日本語x     \n"
                              "r\xE9sum\xE9      \n"
                              "            ");
    const uchar normal = attrAt(0, 0), selected = attrAt(8, 0);
    EXPECT_NE(normal, selected);
    EXPECT_EQ(attrAt(9, 0), normal);
    // Scrolled right by one column, the cut wide character is a blank.
    e->scrollTo(1, 0);
    EXPECT_EQ(cells(0, 1, 8), " 本語x  ");
}

TEST_F(Editor, UndoTakesTheEditsBackOneAtATime) {
    TEditor* e = makeEditor("one");
    press(e, "{E} two{N}three");
    EXPECT_TRUE(e->isModified());
    EXPECT_EQ(shown(e), "one two\nthree|");
    press(e, "{^Z}");
    EXPECT_EQ(shown(e), "one two\n|");
    press(e, "{^Z}");
    EXPECT_EQ(shown(e), "one two|");
    press(e, "{^Z}");
    EXPECT_EQ(shown(e), "one|");
    EXPECT_FALSE(e->isModified());
    // Deleting in a row is one edit too, and its undo selects nothing new.
    press(e, "{B}{B}{^Z}");
    EXPECT_EQ(shown(e), "one|");
    // The selection comes back with what it held.
    press(e, "{SH}{DEL}{^Z}");
    EXPECT_EQ(e->text(), "one");
    EXPECT_EQ(e->selectedText(), "one");
}

TEST_F(Editor, CutCopyAndPasteGoThroughTheClipboard) {
    TEditor* a = makeEditor("hello world");
    press(a, "{SCR}{^C}{CE}{^V}");
    EXPECT_EQ(shown(a), "hello worldhello |");
    press(a, "{CH}{SCR}{^X}");
    EXPECT_EQ(shown(a), "|worldhello ");
    // Another editor pastes it; with a clipboard editor it is kept there.
    TEditor* clip = new TEditor(TRect(0, 10, 20, 12), nullptr, nullptr, nullptr, 1000);
    root->insert(clip);
    TEditor::clipboard = clip;
    a->select();
    press(a, "{SE}{^C}");
    EXPECT_EQ(clip->text(), "worldhello ");
    EXPECT_EQ(clip->selectedText(), "worldhello ");
    press(a, "{CE}{^V}");
    EXPECT_EQ(a->text(), "worldhello worldhello ");
    TEditor::clipboard = nullptr;
}

TEST_F(Editor, NeverGrowsPastItsLimit) {
    std::vector<int> asked;
    TEditor::editorDialog = [](int dialog, void*) -> ushort {
        return dialog == edOutOfMemory ? cmOK : cmCancel;
    };
    TEditor* e = makeEditor("1234", 20, 5, 6);
    press(e, "{CE}56789");
    EXPECT_EQ(e->text(), "123456");
    EXPECT_FALSE(e->setText("1234567", 7));
    EXPECT_EQ(e->text(), "123456");
    EXPECT_FALSE(e->insertText("xx", 2, False));
    TEditor::editorDialog = stdEditorDialog;
}

TEST_F(Editor, KeepsEveryByteOfTextThatIsNotUtf8) {
    const std::string binary("a\0b\xFF\xC3(\n\x1B[2J\r\n", 12);
    TEditor* e = makeEditor(binary, 20, 3);
    EXPECT_EQ(e->text(), binary);
    // Each stray byte is a character of its own: the cursor steps over it.
    press(e, "{R}{R}{R}{R}");
    EXPECT_EQ(e->cursorOffset(), 4u);
    // Control characters are drawn as glyphs, never sent as they are.
    EXPECT_EQ((TScreen::flushScreen(), display.glyphs(0, 1, 4)), "←[2J");
    press(e, "{CE}");
    EXPECT_EQ(e->text(), binary);
}

TEST_F(Editor, TheMouseSelects) {
    TEditor* e = makeEditor("one two\nthree", 20, 5);
    display.pushMouse(evMouseMove, TPoint{3, 1});
    display.pushMouse(evMouseUp, TPoint{3, 1}, 0);
    TEvent down{};
    down.what = evMouseDown;
    down.mouse.where = TPoint{4, 0};
    down.mouse.buttons = mbLeftButton;
    e->handleEvent(down);
    EXPECT_EQ(shown(e), "one [two\nthr]ee");
    down.what = evMouseDown;
    down.mouse.doubleClick = True;
    down.mouse.where = TPoint{1, 1};
    e->handleEvent(down);
    EXPECT_EQ(e->selectedText(), "three");
}

TEST_F(Editor, FollowsTheCursorWithItsScrollBars) {
    auto* v = new TScrollBar(TRect(20, 0, 21, 5));
    auto* h = new TScrollBar(TRect(0, 5, 20, 6));
    root->insert(v);
    root->insert(h);
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "line " + std::to_string(i) + "\n";
    auto* e = new TEditor(TRect(0, 0, 20, 5), h, v, nullptr, 1 << 20);
    root->insert(e);
    e->select();
    e->setText(text.data(), text.size());
    press(e, "{PD}{PD}");
    EXPECT_EQ(e->cursorPos().y, 8);
    EXPECT_EQ(v->value, 8);
    EXPECT_EQ(cells(0, 0, 7), "line 8 ");
    // Moving the bar scrolls the text; the cursor stays where it is.
    v->setValue(50);
    EXPECT_EQ(cells(0, 0, 7), "line 50");
    EXPECT_EQ(e->cursorPos().y, 8);
    press(e, "{CE}");
    EXPECT_EQ(e->cursorPos().y, 100);
    EXPECT_EQ(v->value, 96);
    // The wheel scrolls by three lines, not past the end; the cursor stays.
    auto turn = [&](uchar direction) {
        TEvent wheel{};
        wheel.what = evMouseWheel;
        wheel.mouse.wheel = direction;
        e->handleEvent(wheel);
    };
    turn(mwUp);
    EXPECT_EQ(v->value, 93);
    EXPECT_EQ(cells(0, 0, 7), "line 93");
    turn(mwDown);
    turn(mwDown);
    EXPECT_EQ(v->value, 96);
    EXPECT_EQ(e->cursorPos().y, 100);
}

} // namespace

namespace {

TEST_F(Editor, ALineOfTenMegabytesEditsAtBothEnds) {
    std::string line(10u << 20, 'a');
    line += "\nshort";
    TEditor* e = makeEditor(line, 20, 3, 32u << 20);
    press(e, "{E}x{H}y{D}z");
    EXPECT_EQ(e->textLength(), line.size() + 3);
    EXPECT_EQ(e->cursorPos(), (TPoint{2, 1}));
    EXPECT_EQ(cells(0, 0, 6), "yaaaaa");
    press(e, "{U}{E}");
    EXPECT_EQ(e->cursorPos().x, int(10u << 20) + 2);
    EXPECT_EQ(cells(17, 0, 3), "ax ");
}

} // namespace
