// Sorted list box: incremental search by typing.
#include "list_fixture.h"

namespace {

using SortedListBox = ListFixture;

// The names are listed in the collection's own order, capitals before small letters, so the focus
// numbers below are positions here: Apple 0 to cranberry 5.
TStringCollection* fruit() {
    return itemsOf({"Apple", "Apricot", "Banana", "Blueberry", "Cherry", "cranberry"});
}

TEST_F(SortedListBox, TypingFindsTheFirstItemWithThePrefix) {
    TSortedListBox* box = makeList<TSortedListBox>(20, 4, 1, fruit());
    ASSERT_NE(box->list(), nullptr);
    type(box, "b");
    EXPECT_EQ(box->focused, 2); // Banana
    // The text starts at column 1 after a blank, so the cursor stands at 1 plus the prefix's
    // columns.
    EXPECT_EQ(box->cursor.x, 2);
    type(box, "L");             // case does not matter
    EXPECT_EQ(box->focused, 3); // Blueberry
    EXPECT_EQ(box->cursor.x, 3);
    type(box, "x"); // no "blx": nothing moves
    EXPECT_EQ(box->focused, 3);
    EXPECT_EQ(box->cursor.x, 3);

    // Backspace shortens the prefix to "b" without searching again: Banana matches too, yet the
    // focus stays on Blueberry until the next letter.
    key(box, kbBack);
    EXPECT_EQ(box->focused, 3);
    EXPECT_EQ(box->cursor.x, 2);
    type(box, "a"); // "ba"
    EXPECT_EQ(box->focused, 2);
    EXPECT_EQ(box->cursor.x, 3);
}

// A typed UTF-8 character extends the prefix whole; Backspace takes it
// back whole; the cursor stands after the prefix's columns.
TEST_F(SortedListBox, TypedUnicodeCharactersSearchWhole) {
    TSortedListBox* box =
        makeList<TSortedListBox>(20, 4, 1, itemsOf({"Apfel", "Äpfel", "日本", "日記", "Öl"}));
    type(box, "日");
    // The item's text is compared, not its index, so the test does not depend on where the
    // collection sorts these names.
    EXPECT_EQ(std::string(static_cast<const char*>(box->list()->at(box->focused))), "日本");
    EXPECT_EQ(box->cursor.x, 3);
    type(box, "記");
    EXPECT_EQ(std::string(static_cast<const char*>(box->list()->at(box->focused))), "日記");
    EXPECT_EQ(box->cursor.x, 5);
    key(box, kbBack);
    EXPECT_EQ(box->cursor.x, 3);
    // This empties the prefix, so the next character starts a search of its own. Ä is two bytes
    // but one column, hence cursor 2.
    key(box, kbBack);
    type(box, "Ä");
    EXPECT_EQ(std::string(static_cast<const char*>(box->list()->at(box->focused))), "Äpfel");
    EXPECT_EQ(box->cursor.x, 2);
}

TEST_F(SortedListBox, SearchIgnoresCaseAcrossTheSortOrder) {
    TSortedListBox* box = makeList<TSortedListBox>(20, 4, 1, fruit());
    type(box, "cr"); // "cranberry" sorts after every capital
    EXPECT_EQ(box->focused, 5);
    // Six items in four rows: item 5 shows on the last row, 3, once the top is item 2.
    EXPECT_EQ(box->topItem, 2);
    EXPECT_EQ(box->cursor.y, 3);
}

TEST_F(SortedListBox, MovingTheFocusStartsANewSearch) {
    TSortedListBox* box = makeList<TSortedListBox>(20, 4, 1, fruit());
    type(box, "ap");
    EXPECT_EQ(box->focused, 0);
    EXPECT_EQ(box->cursor.x, 3);
    key(box, kbDown);
    EXPECT_EQ(box->cursor.x, 1);
    type(box, "c");
    EXPECT_EQ(box->focused, 4); // Cherry, not "apc"
}

TEST_F(SortedListBox, FocusMovedFromOutsideStartsANewSearchToo) {
    TSortedListBox* box = makeList<TSortedListBox>(20, 4, 1, fruit());
    type(box, "bl");
    EXPECT_EQ(box->focused, 3);
    box->focusItemNum(4); // Cherry, by a program rather than a key
    type(box, "a");
    EXPECT_EQ(box->focused, 0); // "a", not "Cha"
    EXPECT_EQ(box->cursor.x, 2);
}

TEST_F(SortedListBox, ADotSkipsToTheExtension) {
    TSortedListBox* box =
        makeList<TSortedListBox>(20, 4, 1, itemsOf({"readme.md", "readme.txt", "run.sh"}));
    // "r" matches readme.md, then the dot extends the prefix to "readme.", seven columns, so "t"
    // looks for "readme.t".
    type(box, "r.");
    EXPECT_EQ(box->focused, 0);
    EXPECT_EQ(box->cursor.x, 8); // after "readme."
    type(box, "t");
    EXPECT_EQ(box->focused, 1);
}

TEST_F(SortedListBox, BackspaceWithNothingTypedIsLeftAlone) {
    TSortedListBox* box = makeList<TSortedListBox>(20, 4, 1, fruit());
    // The event is built here because key() keeps its own, and the test must see whether the list
    // consumed it.
    TEvent e{};
    e.what = evKeyDown;
    e.keyDown.keyCode = kbBack;
    box->handleEvent(e);
    EXPECT_EQ(e.what, evKeyDown);
    EXPECT_EQ(box->focused, 0);
}

TEST_F(SortedListBox, SpaceSelectsUnlessASearchIsUnderWay) {
    TSortedListBox* box =
        makeList<TSortedListBox>(20, 4, 1, itemsOf({"New York", "Newark", "Nice"}));
    // The space is the prefix's fourth character, which puts the cursor at 5.
    type(box, "new ");
    EXPECT_EQ(box->focused, 0); // "New York"
    EXPECT_EQ(box->cursor.x, 5);
    EXPECT_EQ(probe->selections, 0);
    // Moving the focus ends the search, so the space that follows selects.
    key(box, kbDown);
    key(box, ' ');
    EXPECT_EQ(probe->selections, 1);
}

} // namespace
