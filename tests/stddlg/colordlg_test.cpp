// The colour dialog: choosing a group and an item shows its colour, and the
// selectors edit that one entry of the dialog's copy of the palette.
#include <gtest/gtest.h>

#include <tv/app.h>
#include <tv/colorsel.h>
#include <tv/streams.h>

#include "screen_fixture.h"
#include "stream_roundtrip.h"

namespace {

TColorGroup* makeGroups() {
    return &(*new TColorGroup("Desktop") + *new TColorItem("Color", 1) + *new TColorGroup("Menus") +
             *new TColorItem("Normal", 2) + *new TColorItem("Disabled", 3) +
             *new TColorItem("Shortcut", 4));
}

class ColorDialogTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        for (int i = 0; i < 8; ++i)
            entries[i] = char(0x10 + i);
        palette = new TPalette(entries, sizeof entries);
        dialog = new TColorDialog(nullptr, makeGroups());
        root->insert(dialog);
        dialog->setData(palette);
    }
    void TearDown() override {
        delete palette;
        ScreenFixture::TearDown();
    }

    // A click at a point of the dialog (press, then release at once).
    void click(int x, int y) {
        TPoint where = dialog->makeGlobal(TPoint{x, y});
        display.pushMouse(evMouseUp, where, 0);
        TEvent down{};
        down.what = evMouseDown;
        down.mouse.where = where;
        down.mouse.buttons = mbLeftButton;
        root->handleEvent(down);
    }
    void key(ushort code) {
        TEvent e;
        e.what = evKeyDown;
        e.keyDown.keyCode = code;
        e.keyDown.controlKeyState = 0;
        dialog->handleEvent(e);
    }

    char entries[8];
    TPalette* palette = nullptr;
    TColorDialog* dialog = nullptr;
};

TEST_F(ColorDialogTest, ChangesOnlyTheChosenEntry) {
    click(4, 4);   // "Menus" in the group list (row 1)
    click(22, 4);  // "Disabled" in the item list (row 1): entry 3
    click(45, 4);  // foreground row 1, column 0: colour 4
    click(48, 10); // background row 1, column 1: colour 5

    TPalette out("", 0);
    dialog->getData(&out);
    ASSERT_EQ(out.length(), 8);
    for (int i = 1; i <= 8; ++i) {
        const uchar expected = i == 3 ? 0x54 : uchar(0x10 + i - 1);
        EXPECT_EQ(out[i], expected) << "entry " << i;
    }
    EXPECT_EQ(dialog->dataSize(), 9);
}

TEST_F(ColorDialogTest, SelectorsFollowTheFocusedItem) {
    // Every palette entry differs, so the selectors show each item's colour.
    (*dialog->pal)[2] = 0x4E;
    click(4, 4); // "Menus": its first item, entry 2, is focused
    TEvent e;
    e.what = evBroadcast;
    e.message.command = cmNewColorIndex;
    e.message.infoPtr = reinterpret_cast<void*>(uintptr_t(2));
    dialog->handleEvent(e);
    // The foreground grid marks yellow (0x0E: row 3, column 2).
    const TPoint mark = dialog->makeGlobal(TPoint{45 + 2 * 3 + 1, 3 + 3});
    EXPECT_EQ(charAt(mark.x, mark.y), 0x08);
    // The background grid marks red (4: row 1, column 0).
    const TPoint back = dialog->makeGlobal(TPoint{45 + 1, 9 + 1});
    EXPECT_EQ(charAt(back.x, back.y), 0x08);
}

TEST_F(ColorDialogTest, KeyboardMovesTheForegroundColour) {
    click(4, 3);  // "Desktop": entry 1 (0x10: foreground 0)
    click(45, 3); // focus the foreground grid on colour 0
    key(kbRight);
    key(kbDown); // 1 -> 5
    TPalette out("", 0);
    dialog->getData(&out);
    EXPECT_EQ(out[1], 0x15);
}

TEST(ColorDialogStream, GroupsSurviveARoundTrip) {
    TColorGroupList original(TRect(0, 0, 10, 5), nullptr, makeGroups());
    TColorGroupList* list = roundTrip(&original);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getNumGroups(), 2);
    char text[32];
    list->getText(text, 1, sizeof text - 1);
    EXPECT_STREQ(text, "Menus");
    TColorGroup* menus = list->getGroup(1);
    ASSERT_NE(menus, nullptr);
    ASSERT_NE(menus->items, nullptr);
    EXPECT_STREQ(menus->items->next->name, "Disabled");
    EXPECT_EQ(menus->items->next->index, 3);
    TObject::destroy(list);
}

TEST(ColorDialogStream, ImpossibleGroupCountFails) {
    std::string bytes;
    {
        TColorGroupList original(TRect(0, 0, 10, 5), nullptr, makeGroups());
        bytes = writtenBytes(&original);
    }
    // The group count follows the list viewer's fields; find it as the
    // little-endian 2 just before the first group name "Desktop".
    const size_t at = bytes.find("\x07"
                                 "Desktop");
    ASSERT_NE(at, std::string::npos);
    bytes[at - 2] = '\xFF';
    bytes[at - 1] = '\x7F';
    bool good = true;
    EXPECT_EQ(readBack<TColorGroupList>(bytes, &good), nullptr);
    EXPECT_FALSE(good);
}

} // namespace
