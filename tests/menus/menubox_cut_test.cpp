// A menu box narrower than its items (cut at the edge of a small screen)
// keeps its right frame edge: long item names and shortcuts stop inside it.
#include <gtest/gtest.h>

#include <tv/menus.h>

#include "screen_fixture.h"

namespace {

class MenuBoxCut : public ScreenFixture {};

TEST_F(MenuBoxCut, LongItemsStopInsideTheFrame) {
    TMenuItem* sub = new TMenuItem("~S~ubmenu with a long name", kbNoKey,
                                   new TMenu(*new TMenuItem("x", 302, kbNoKey)));
    TMenuItem* toggle =
        new TMenuItem("Toggle screen size", 301, kbAltF9, hcNoContext, "Alt-F9", sub);
    TMenu* menu = new TMenu(*new TMenuItem("Exploding window from resource", 300, kbNoKey,
                                           hcNoContext, nullptr, toggle));
    // Its natural width is 38 columns; the box is given 20.
    TMenuBox* box = new TMenuBox(TRect(0, 0, 20, 5), menu, nullptr);
    root->insert(box);
    for (int y = 1; y <= 3; ++y) {
        EXPECT_EQ(charAt(18, y), 0xB3) << "row " << y << ": " << row(y);
        EXPECT_EQ(charAt(19, y), ' ') << "row " << y << ": " << row(y);
        EXPECT_EQ(charAt(20, y), ' ') << "nothing drawn beside the box, row " << y;
    }
    root->remove(box);
    TObject::destroy(box);
    delete menu;
}

// Items are measured in columns: the box fits "日本語" (six columns) and
// its shortcut; a mark around Ö highlights it without making it a hot key.
TEST_F(MenuBoxCut, UnicodeItemsAreMeasuredInColumns) {
    TMenuItem* second = new TMenuItem("日本語", 301, kbAltF9, hcNoContext, "Alt-F9");
    TMenu* menu = new TMenu(*new TMenuItem("~Ö~ffnen", 300, kbNoKey, hcNoContext, nullptr, second));
    TMenuBox* box = new TMenuBox(TRect(0, 0, 80, 25), menu, nullptr);
    root->insert(box);
    EXPECT_EQ(box->size.x, 20);
    EXPECT_EQ(row(1).substr(0, 22), " \xB3 Öffnen         \xB3  ");
    EXPECT_EQ(row(2).substr(0, 27), " \xB3 日本語  Alt-F9 \xB3     ");
    EXPECT_NE(attrAt(3, 1), attrAt(4, 1));         // Ö in the hot key's colour
    EXPECT_EQ(box->findItem(char(0xC3)), nullptr); // no hot key for it
    root->remove(box);
    TObject::destroy(box);
    delete menu;
}

} // namespace
