// List viewer and list box: navigation, columns, drawing, mouse, scroll
// bars, data transfer.
#include "list_fixture.h"

namespace {

using ListBox = ListFixture;

TEST_F(ListBox, KeysMoveTheFocusAndScroll) {
    struct Case {
        ushort columns;
        short startFocus;
        ushort key;
        short focused;
        short topItem;
    } cases[] = {
        // One column, five rows, fifty items.
        {1, 0, kbDown, 1, 0},
        {1, 0, kbUp, 0, 0},
        {1, 4, kbDown, 5, 1},
        {1, 0, kbEnd, 4, 0},
        {1, 0, kbPgDn, 5, 1},
        {1, 20, kbPgUp, 15, 15},
        {1, 0, kbCtrlPgDn, 49, 45},
        {1, 30, kbCtrlPgUp, 0, 0},
        {1, 49, kbDown, 49, 45},
        {1, 0, kbRight, 0, 0},
        {1, 0, kbCtrlX, 1, 0}, // WordStar down
        // Two columns of five: Left/Right move a column, a page is ten items.
        {2, 0, kbRight, 5, 0},
        {2, 5, kbLeft, 0, 0},
        {2, 7, kbRight, 12, 5},
        {2, 0, kbPgDn, 10, 5},
        {2, 0, kbEnd, 9, 0},
        {2, 0, kbLeft, 0, 0},
        {2, 0, kbCtrlPgDn, 49, 40},
    };
    for (const Case& c : cases) {
        TListBox* box = makeList(20, 5, c.columns, numberedItems(50));
        box->focusItem(0);
        box->focusItemNum(c.startFocus);
        key(box, c.key);
        EXPECT_EQ(box->focused, c.focused)
            << "columns " << c.columns << " from " << c.startFocus << " key " << std::hex << c.key;
        EXPECT_EQ(box->topItem, c.topItem)
            << "columns " << c.columns << " from " << c.startFocus << " key " << std::hex << c.key;
        EXPECT_EQ(bar->value, box->focused);
        group->remove(box);
        group->remove(bar);
        TObject::destroy(box);
        TObject::destroy(bar);
    }
}

TEST_F(ListBox, TheWheelMovesTheFocus) {
    TListBox* box = makeList(20, 5, 1, numberedItems(50));
    auto turn = [&](uchar direction) {
        TEvent e{};
        e.what = evMouseWheel;
        e.mouse.where = {2, 2};
        e.mouse.wheel = direction;
        group->handleEvent(e);
        EXPECT_EQ(e.what, evNothing);
    };
    turn(mwDown);
    turn(mwDown);
    turn(mwUp);
    EXPECT_EQ(box->focused, 3);
    EXPECT_EQ(bar->value, 3);
    turn(mwUp);
    turn(mwUp);
    EXPECT_EQ(box->focused, 0);
}

TEST_F(ListBox, HomeGoesToTheTopOfThePage) {
    TListBox* box = makeList(20, 5, 1, numberedItems(50));
    box->focusItemNum(12);
    EXPECT_EQ(box->topItem, 8);
    key(box, kbHome);
    EXPECT_EQ(box->focused, 8);
}

TEST_F(ListBox, DrawsColumnsWithDividersAndClipsLongItems) {
    TStringCollection* items = itemsOf({"a-very-long-item-name", "b", "c", "d", "e"});
    makeList(20, 2, 2, items);
    // Columns are 11 wide: a blank, the text, the divider; the second one
    // is cut by the view's edge (the scroll bar stands at x = 20).
    EXPECT_EQ(row(0, 20), " a-very-lo\xB3 c       ");
    EXPECT_EQ(row(1, 20), " b        \xB3 d       ");
}

// UTF-8 names take their columns: wide ones two, an accent none of its own;
// a name is cut between characters, a wide one that does not fit whole
// leaves a blank; scrolled right, the text starts at a column.
TEST_F(ListBox, UnicodeItemsAreMeasuredAndCutInColumns) {
    TStringCollection* items = itemsOf({"Größe.txt", "日本語テキスト.txt", "cafe\xCC\x81-bar"});
    TListBox* box = makeList(20, 3, 2, items);
    EXPECT_EQ(row(0, 20), " Größe.txt\xB3         ");
    EXPECT_EQ(row(1, 20), " cafe\xCC\x81-bar \xB3         ");
    EXPECT_EQ(row(2, 20), " 日本語テ \xB3         "); // 8 columns: キ would take a 9th and 10th
    group->remove(box);
    TObject::destroy(box);

    TListBox* wide = makeList(12, 1, 1, itemsOf({"日本語テキスト"}));
    EXPECT_EQ(row(0, 12), " 日本語テキ ");
    TScrollBar h(TRect(0, 0, 10, 1));
    h.setParams(3, 0, 10, 1, 1);
    wide->hScrollBar = &h;
    EXPECT_EQ(row(0, 12), "  語テキスト"); // 日 and half of 本 scrolled off: a blank
    wide->hScrollBar = nullptr;
}

TEST_F(ListBox, AnEmptyListSaysSo) {
    TListBox* box = makeList(12, 3, 1, nullptr);
    EXPECT_EQ(box->range, 0);
    EXPECT_EQ(row(0, 12), " <empty>    ");
    key(box, kbDown); // nothing to move to
    EXPECT_EQ(box->focused, 0);
}

TEST_F(ListBox, TheFocusedItemIsHighlightedWhileActive) {
    TListBox* box = makeList(10, 3, 1, numberedItems(3));
    box->focusItemNum(1);
    row(0, 10);
    const uchar focused = attrAt(2, 1);
    const uchar normal = attrAt(2, 0);
    EXPECT_NE(focused, normal);
    // Inactive, the focused item shows as selected rather than focused.
    box->setState(sfActive, False);
    row(0, 10);
    EXPECT_NE(attrAt(2, 1), focused);
    EXPECT_NE(attrAt(2, 1), attrAt(2, 2));
    EXPECT_EQ(attrAt(2, 1), box->getColor(4) & 0xFF);
}

TEST_F(ListBox, SpaceAndDoubleClickSelectEnterSelectsAndGoesOn) {
    TListBox* box = makeList(20, 5, 1, numberedItems(10));
    key(box, ' ');
    EXPECT_EQ(probe->selections, 1);
    EXPECT_EQ(probe->from, box);

    TEvent enter{};
    enter.what = evKeyDown;
    enter.keyDown.keyCode = kbEnter;
    box->handleEvent(enter);
    EXPECT_EQ(probe->selections, 2);
    EXPECT_EQ(enter.what, evKeyDown); // still there for the default button

    press(box, TPoint{3, 2});
    EXPECT_EQ(box->focused, 2);
    EXPECT_EQ(probe->selections, 2);
    press(box, TPoint{3, 3}, true);
    EXPECT_EQ(box->focused, 3);
    EXPECT_EQ(probe->selections, 3);
}

TEST_F(ListBox, ClicksInColumnsAndBelowTheLastItem) {
    TListBox* box = makeList(20, 5, 2, numberedItems(7));
    press(box, TPoint{12, 1}); // second column, second row
    EXPECT_EQ(box->focused, 6);
    press(box, TPoint{12, 4}); // past the last item: the last one
    EXPECT_EQ(box->focused, 6);
    press(box, TPoint{1, 0});
    EXPECT_EQ(box->focused, 0);
}

TEST_F(ListBox, DraggingBelowTheListScrolls) {
    TListBox* box = makeList(20, 5, 1, numberedItems(50));
    // Press on the last row, then hold the button below the list.
    display.pushMouse(evMouseMove, TPoint{3, 7});
    for (int i = 0; i < 12; ++i)
        display.pushMouse(evMouseAuto, TPoint{3, 7});
    display.pushMouse(evMouseUp, TPoint{3, 7}, 0);
    TEvent e{};
    e.what = evMouseDown;
    e.mouse.where = TPoint{3, 4};
    e.mouse.buttons = mbLeftButton;
    box->handleEvent(e);
    EXPECT_EQ(box->focused, 7); // one step for every four auto-repeats
    EXPECT_EQ(box->topItem, 3);
}

TEST_F(ListBox, TheScrollBarFollowsAndLeads) {
    TListBox* box = makeList(20, 5, 1, numberedItems(30));
    EXPECT_EQ(bar->maxVal, 29);
    box->focusItemNum(17);
    EXPECT_EQ(bar->value, 17);
    bar->setValue(3); // as a click on the bar would
    EXPECT_EQ(box->focused, 3);
    EXPECT_EQ(box->topItem, 3);
}

TEST_F(ListBox, SetRangeKeepsTheFocusInside) {
    TListBox* box = makeList(20, 5, 1, numberedItems(30));
    box->focusItemNum(25);
    box->setRange(10);
    EXPECT_EQ(box->focused, 9);
    EXPECT_LE(box->topItem, 9);
    EXPECT_GE(box->topItem + 5, 10);
    box->setRange(0);
    EXPECT_EQ(box->focused, 0);
}

TEST_F(ListBox, DataIsTheListAndTheSelection) {
    TListBox* box = makeList(20, 5, 1, numberedItems(3));
    EXPECT_EQ(box->dataSize(), sizeof(TListBoxRec));
    TListBoxRec rec{numberedItems(12), 7};
    box->setData(&rec); // the box owns the new list, the old one is gone
    EXPECT_EQ(box->range, 12);
    EXPECT_EQ(box->focused, 7);
    TListBoxRec out{nullptr, 0};
    box->getData(&out);
    EXPECT_EQ(out.items, rec.items);
    EXPECT_EQ(out.selection, 7);
    EXPECT_EQ(box->list(), rec.items);

    TListBoxRec beyond{box->list(), 99}; // the same list again, a selection past its end
    box->setData(&beyond);
    EXPECT_EQ(box->focused, 11);
}

TEST_F(ListBox, TheRecordMayStartAtAnyAddress) {
    // A dialog packs its controls' records one after another, so the list
    // box's record may follow one of odd size (the sanitizer build sees a
    // misaligned access).
    TListBox* box = makeList(20, 5, 1, numberedItems(3));
    alignas(8) char packed[1 + sizeof(TListBoxRec)];
    TListBoxRec rec{numberedItems(5), 4};
    std::memcpy(packed + 1, &rec, sizeof rec);
    box->setData(packed + 1);
    EXPECT_EQ(box->list(), rec.items);
    EXPECT_EQ(box->focused, 4);
    std::memset(packed, 0, sizeof packed);
    box->getData(packed + 1);
    TListBoxRec out;
    std::memcpy(&out, packed + 1, sizeof out);
    EXPECT_EQ(out.items, rec.items);
    EXPECT_EQ(out.selection, 4);
}

TEST_F(ListBox, GetTextCutsAtMaxLen) {
    TListBox* box = makeList(20, 5, 1, itemsOf({"abcdef"}));
    char text[4];
    box->getText(text, 0, 3);
    EXPECT_STREQ(text, "abc");
    box->getText(text, 5, 3); // no such item
    EXPECT_STREQ(text, "");
}

TEST_F(ListBox, ManyItemsInATinyViewStayInside) {
    TListBox* box = makeList(3, 1, 3, numberedItems(100));
    key(box, kbCtrlPgDn);
    EXPECT_EQ(box->focused, 99);
    std::string shown = row(0, 8);
    EXPECT_EQ(shown.substr(4), std::string(4, ' ')); // nothing right of the view and its bar
}

TEST_F(ListBox, AHorizontalBarShiftsTheTextsAndAClickOnABarFocusesTheList) {
    TScrollBar* across = new TScrollBar(TRect(0, 3, 12, 4));
    TListViewer* viewer = new TListBox(TRect(0, 0, 12, 3), 1, nullptr);
    viewer->hScrollBar = across;
    TListBox* other = makeList(10, 3, 1, numberedItems(2));
    other->moveTo(20, 0);
    bar->moveTo(30, 0);
    group->insert(across);
    group->insert(viewer);
    static_cast<TListBox*>(viewer)->newList(itemsOf({"abcdefgh"}));
    other->select();
    across->setParams(0, 0, 10, 5, 1);
    EXPECT_EQ(row(0, 12), " abcdefgh   ");
    across->setValue(3); // scrolls the texts, not the focus
    EXPECT_EQ(row(0, 12), " defgh      ");
    EXPECT_EQ(viewer->focused, 0);

    EXPECT_FALSE(viewer->getState(sfSelected));
    message(group, evBroadcast, cmScrollBarClicked, across);
    EXPECT_TRUE(viewer->getState(sfSelected));
}

} // namespace
