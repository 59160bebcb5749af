// Menu bars and boxes driven by keys and the mouse, shortcuts while closed,
// disabled items, and the menu tree in streams.
#include <tv/app.h>
#include <tv/menus.h>

#include "menu_host.h"

namespace {

const ushort cmFind = 200, cmRed = 201, cmBlue = 202;

//   File             Edit                Window
//   Open      F3     Find                Tile  F4
//   Save      F2     Colours  >  Red
//   ----                          Blue
//   Exit   Alt-X
// Save is disabled by the tests.
TMenuBar* makeBar() {
    TMenuItem& colours =
        *new TMenuItem("~C~olours", kbNoKey,
                       new TMenu(*new TMenuItem("~R~ed", cmRed, kbNoKey, hcNoContext, nullptr,
                                                new TMenuItem("~B~lue", cmBlue, kbNoKey))),
                       30);
    return new TMenuBar(
        TRect(0, 0, 80, 1),
        *new TSubMenu("~F~ile", kbAltF) + *new TMenuItem("~O~pen", cmOpen, kbF3, 10, "F3") +
            *new TMenuItem("~S~ave", cmSave, kbF2, 11, "F2") + newLine() +
            *new TMenuItem("E~x~it", cmQuit, kbAltX, 12, "Alt-X") +
            *new TSubMenu("~E~dit", kbAltE) + *new TMenuItem("~F~ind", cmFind, kbNoKey, 20) +
            colours + *new TSubMenu("~W~indow", kbAltW) +
            *new TMenuItem("~T~ile", cmTile, kbF4, hcNoContext, "F4"));
}

ushort ch(char c) {
    return static_cast<uchar>(c);
}

class MenuTest : public MenuScreen {
protected:
    void SetUp() override {
        MenuScreen::SetUp();
        TView::disableCommand(cmSave);
        bar = makeBar();
        host->insert(bar);
        host->drawView();
    }

    // Opens the bar with `first` (a key, or cmMenu when 0), runs the keys
    // and gives the commands the bar put into the queue.
    std::vector<ushort> run(ushort first, std::initializer_list<ushort> keys) {
        host->keys(keys);
        TEvent e{};
        if (first == 0) {
            e.what = evCommand;
            e.message.command = cmMenu;
        } else {
            e.what = evKeyDown;
            e.keyDown.keyCode = first;
        }
        bar->handleEvent(e);
        EXPECT_EQ(e.what, evNothing);
        return host->commands;
    }

    TMenuBar* bar = nullptr;
};

TEST_F(MenuTest, DrawsTheBarWithHotLettersAndTheOpenBox) {
    EXPECT_EQ(row(0), "  File  Edit  Window");
    EXPECT_EQ(attrAt(2, 0), 0x74); // hot letter
    EXPECT_EQ(attrAt(3, 0), 0x70);

    std::vector<std::string> shown;
    host->onEvent = [&](const TEvent&) {
        if (shown.empty())
            for (int y = 0; y < 7; ++y)
                shown.push_back(row(y));
    };
    run(kbAltF, {kbEsc, kbEsc});
    const std::string line(13, '\xC4');
    std::vector<std::string> expected = {
        "  File  Edit  Window",   " \xDA" + line + "\xBF", " \xB3 Open     F3 \xB3",
        " \xB3 Save     F2 \xB3", " \xC3" + line + "\xB4", " \xB3 Exit  Alt-X \xB3",
        " \xC0" + line + "\xD9",
    };
    EXPECT_EQ(shown, expected);
    // Nothing is left of the box, and the bar has no highlight.
    EXPECT_EQ(row(2), "");
    EXPECT_EQ(attrAt(3, 0), 0x70);
}

TEST_F(MenuTest, DisabledItemsAreDrawnDisabledAndFollowTheCommandSet) {
    uchar open = 0, save = 0;
    host->onEvent = [&](const TEvent&) {
        if (!open) {
            open = attrAt(4, 2);
            save = attrAt(4, 3);
        }
    };
    run(kbAltF, {kbEsc, kbEsc});
    EXPECT_EQ(open, 0x20); // highlighted
    EXPECT_EQ(save, 0x78); // disabled

    // The announcement of a changed command set brings the tree up to date.
    TMenuItem* saveItem = bar->findItem('F')->subMenu->items->next;
    TView::enableCommand(cmSave);
    EXPECT_NE(bar->hotKey(kbF2), nullptr);
    message(bar, evBroadcast, cmCommandSetChanged, nullptr);
    EXPECT_FALSE(saveItem->disabled);
    TView::disableCommand(cmSave);
    message(bar, evBroadcast, cmCommandSetChanged, nullptr);
    EXPECT_TRUE(saveItem->disabled);
    EXPECT_EQ(bar->hotKey(kbF2), nullptr);
}

// Keys after the bar was opened, and the command that comes out.
TEST_F(MenuTest, KeyboardChoosesTheRightCommand) {
    struct Case {
        const char* what;
        ushort first; // 0: cmMenu (F10)
        std::initializer_list<ushort> keys;
        std::vector<ushort> commands;
    };
    const Case cases[] = {
        {"F10, Enter opens File, Enter picks Open", 0, {kbEnter, kbEnter}, {cmOpen}},
        {"Down skips the disabled item and the line", kbAltF, {kbDown, kbEnter}, {cmQuit}},
        {"Up wraps to the last item", kbAltF, {kbUp, kbEnter}, {cmQuit}},
        {"End then Home", kbAltF, {kbEnd, kbHome, kbEnter}, {cmOpen}},
        {"hot letter inside a box", kbAltF, {ch('x')}, {cmQuit}},
        {"hot letter, either case", kbAltF, {ch('O')}, {cmOpen}},
        {"hot letter of a disabled item does nothing", kbAltF, {ch('s'), kbEsc, kbEsc}, {}},
        {"Enter on nothing chosen: Esc twice closes", kbAltF, {kbEsc, kbEsc}, {}},
        {"Right goes to the next box", kbAltF, {kbRight, kbEnter}, {cmFind}},
        {"Left wraps round the bar", kbAltF, {kbLeft, kbEnter}, {cmTile}},
        {"Alt letter in a box moves the bar", kbAltF, {kbAltW, kbEnter}, {cmTile}},
        {"letters work on the open bar", 0, {ch('e'), kbEnter}, {cmFind}},
        {"Down opens the highlighted box", 0, {kbRight, kbDown, kbEnter}, {cmFind}},
        {"nested submenu by its letter", kbAltE, {ch('c'), kbDown, kbEnter}, {cmBlue}},
        {"Right opens a nested box, Left closes it",
         kbAltE,
         {kbDown, kbRight, kbLeft, kbUp, kbEnter},
         {cmFind}},
        {"Esc backs out of the nested box only", kbAltE, {ch('c'), kbEsc, kbUp, kbEnter}, {cmFind}},
        {"Esc in a box leaves the bar open", kbAltF, {kbEsc, kbRight, kbEnter, kbEnter}, {cmFind}},
        {"Right from a nested plain item goes on to the bar",
         kbAltE,
         {ch('c'), kbRight, kbEnter},
         {cmTile}},
        {"a shortcut works while the menu is open", kbAltF, {kbF4}, {cmTile}},
        {"a disabled shortcut does not", kbAltF, {kbF2, kbEsc, kbEsc}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host->commands.clear();
        host->queue.clear();
        host->starved = 0;
        EXPECT_EQ(run(c.first, c.keys), c.commands);
        // Every key was used and the menu did not wait for more.
        EXPECT_TRUE(host->queue.empty());
        EXPECT_EQ(host->starved, 0);
    }
}

TEST_F(MenuTest, MouseClicksAndDragsChoose) {
    // Bar items: File at 1-6, Edit at 7-12, Window at 13-20. The File box
    // starts at x 0, the Edit box at x 6 (16 wide), its nested box at x 21.
    struct Move {
        ushort what;
        int x, y;
    };
    struct Case {
        const char* what;
        std::vector<Move> moves; // the first is the press that opens the bar
        std::vector<ushort> commands;
    };
    const Case cases[] = {
        {"click File, click Open",
         {{evMouseDown, 3, 0}, {evMouseUp, 3, 0}, {evMouseDown, 4, 2}, {evMouseUp, 4, 2}},
         {cmOpen}},
        {"press on File, drag to Open, release",
         {{evMouseDown, 3, 0}, {evMouseMove, 4, 2}, {evMouseUp, 4, 2}},
         {cmOpen}},
        {"drag across the bar into the Edit box",
         {{evMouseDown, 3, 0}, {evMouseMove, 9, 0}, {evMouseMove, 9, 2}, {evMouseUp, 9, 2}},
         {cmFind}},
        {"drag through a nested box",
         {{evMouseDown, 9, 0},
          {evMouseMove, 9, 3},
          {evMouseMove, 25, 4},
          {evMouseMove, 25, 5},
          {evMouseUp, 25, 5}},
         {cmBlue}},
        {"back from the nested box to the box above",
         {{evMouseDown, 9, 0}, {evMouseMove, 9, 3}, {evMouseMove, 9, 2}, {evMouseUp, 9, 2}},
         {cmFind}},
        {"a click outside closes every level",
         {{evMouseDown, 9, 0},
          {evMouseUp, 9, 0},
          {evMouseDown, 9, 3},
          {evMouseUp, 9, 3},
          {evMouseDown, 60, 15}},
         {}},
        {"clicks on a disabled item and on the line do nothing",
         {{evMouseDown, 3, 0},
          {evMouseUp, 3, 0},
          {evMouseDown, 4, 3},
          {evMouseUp, 4, 3},
          {evMouseDown, 4, 4},
          {evMouseUp, 4, 4},
          {evMouseDown, 60, 15}},
         {}},
        {"a drag released outside closes",
         {{evMouseDown, 3, 0}, {evMouseMove, 4, 2}, {evMouseUp, 60, 15}},
         {}},
        {"a second click on the open bar item closes its box",
         {{evMouseDown, 3, 0}, {evMouseUp, 3, 0}, {evMouseDown, 3, 0}, {evMouseUp, 3, 0}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host->commands.clear();
        host->queue.clear();
        host->starved = 0;
        for (size_t i = 1; i < c.moves.size(); ++i)
            host->mouse(c.moves[i].what, c.moves[i].x, c.moves[i].y);
        Boolean toggled = toBoolean(std::string(c.what).find("second click") != std::string::npos);
        if (toggled) host->key(kbEsc); // the bar is still open after the toggle
        TEvent e{};
        e.what = evMouseDown;
        e.mouse.where = TPoint{c.moves[0].x, c.moves[0].y};
        e.mouse.buttons = mbLeftButton;
        bar->handleEvent(e);
        EXPECT_EQ(host->commands, c.commands);
        EXPECT_TRUE(host->queue.empty());
        EXPECT_EQ(host->starved, 0);
        EXPECT_EQ(row(2), ""); // every box is gone
    }
}

TEST_F(MenuTest, ShortcutsWorkWhileTheMenuIsClosed) {
    // Through the group: the bar sees keys in its pre-process phase.
    TEvent e{};
    e.what = evKeyDown;
    e.keyDown.keyCode = kbF3;
    host->handleEvent(e);
    EXPECT_EQ(e.what, evNothing);
    EXPECT_EQ(host->commands, std::vector<ushort>{cmOpen});

    // A disabled command's shortcut is left for others.
    e.what = evKeyDown;
    e.keyDown.keyCode = kbF2;
    host->handleEvent(e);
    EXPECT_EQ(e.what, evKeyDown);
    EXPECT_EQ(host->commands, std::vector<ushort>{cmOpen});
    EXPECT_EQ(host->starved, 0); // no menu was opened
}

TEST_F(MenuTest, HelpContextFollowsTheHighlightedItem) {
    std::vector<ushort> seen;
    host->onEvent = [&](const TEvent&) {
        TView* top = bar->TopView();
        seen.push_back(top ? top->getHelpCtx() : 0xFFFF);
    };
    run(kbAltE, {kbDown, kbRight, kbEsc, kbEsc, kbEsc});
    // Find (20), Colours (30), Red has none so Colours still counts (30),
    // back in the box on Colours (30), then on the bar.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], 20);
    EXPECT_EQ(seen[1], 30);
    EXPECT_EQ(seen[2], 30);
    EXPECT_EQ(seen[3], 30);
}

TEST_F(MenuTest, ABoxTallerThanTheScreenStaysOnIt) {
    TMenuItem* items = nullptr;
    for (int i = 39; i >= 0; --i) {
        std::string s = "Item " + std::to_string(i);
        items = new TMenuItem(s.c_str(), ushort(300 + i), kbNoKey, hcNoContext, nullptr, items);
    }
    TMenuBar* tall = new TMenuBar(TRect(0, 0, 80, 1),
                                  new TMenu(*new TMenuItem("~L~ong", kbNoKey, new TMenu(*items))));
    host->remove(bar);
    TObject::destroy(bar);
    bar = tall;
    host->insert(bar);
    std::vector<std::string> shown;
    int reads = 0;
    host->onEvent = [&](const TEvent&) {
        if (++reads == 2) // the box is open
            for (int y = 0; y < 25; ++y)
                shown.push_back(row(y));
    };
    // End reaches the last item, which is not shown; Enter still picks it.
    EXPECT_EQ(run(0, {kbDown, kbEnd, kbEnter}), std::vector<ushort>{339});
    ASSERT_EQ(shown.size(), 25u);
    // 42 rows do not fit: the box moves up over the bar and is cut at the
    // bottom row, which keeps its frame.
    EXPECT_EQ(shown[0].substr(0, 12), " \xDA" + std::string(9, '\xC4') + "\xBF");
    EXPECT_EQ(shown[1].substr(0, 9), " \xB3 Item 0");
    EXPECT_EQ(shown[23].substr(0, 10), " \xB3 Item 22");
    EXPECT_EQ(shown[24].substr(0, 12), " \xC0" + std::string(9, '\xC4') + "\xD9");
}

// ---------------------------------------------------------------- streams

std::string dump(TMenuItem* p, int depth = 0) {
    std::string s;
    for (; p; p = p->next) {
        s += std::string(depth * 2, ' ');
        if (!p->name) {
            s += "--\n";
            continue;
        }
        s += p->name;
        s += ' ';
        s += std::to_string(p->command) + " " + std::to_string(p->keyCode) + " " +
             std::to_string(p->helpCtx);
        if (p->command == 0) {
            s += p->subMenu && p->subMenu->deflt ? std::string(" [") + p->subMenu->deflt->name + "]"
                                                 : std::string();
            s += '\n';
            s += dump(p->subMenu ? p->subMenu->items : nullptr, depth + 1);
        } else {
            s += std::string(" '") + (p->param ? p->param : "") + "'" +
                 (p->disabled ? " off" : "") + "\n";
        }
    }
    return s;
}

TEST_F(MenuTest, BarAndBoxStreamTheirWholeTree) {
    // A default item that is not the first one goes along too.
    TMenuItem* file = bar->findItem('F');
    ASSERT_NE(file, nullptr);
    TMenuItem* exitItem = file->subMenu->items->next->next->next;
    file->subMenu->deflt = exitItem;

    TMenuBar* copy = roundTrip(bar);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(dump(copy->findItem('F')), dump(file));
    EXPECT_NE(dump(file).find("E~x~it 1 11520 12 'Alt-X'"), std::string::npos);

    // The copy works: Alt-F opens on the default item.
    replace(bar, copy);
    EXPECT_EQ(run(kbAltF, {kbEnter}), std::vector<ushort>{cmQuit});

    // Disabled items follow the reading program's command set, not the
    // writer's.
    std::string bytes;
    TMenuBar* again = roundTrip(bar, &bytes);
    TObject::destroy(again);
    TView::enableCommand(cmSave);
    again = readBack<TMenuBar>(bytes);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->findItem('F')->subMenu->items->next->disabled);
    TObject::destroy(again);
    TView::disableCommand(cmSave);

    TMenuBox* box = new TMenuBox(TRect(0, 0, 40, 20), bar->findItem('E')->subMenu, nullptr);
    TMenuBox* boxCopy = roundTrip(box);
    ASSERT_NE(boxCopy, nullptr);
    EXPECT_EQ(boxCopy->size, box->size);
    EXPECT_EQ(boxCopy->findItem('C')->subMenu->items->next->command, cmBlue);
    TObject::destroy(box);
    TObject::destroy(boxCopy); // owns the tree it read
}

TEST_F(MenuTest, DamagedStreamsYieldNoMenu) {
    std::string bytes;
    TMenuBar* copy = roundTrip(bar, &bytes);
    ASSERT_NE(copy, nullptr);
    TObject::destroy(copy);

    // Cut anywhere: refused, never a half menu; any byte changed: a menu or
    // a refusal.
    expectDamagedCopiesFailCleanly<TMenuBar>(bytes, {0x00, 0x07, 0xFF});
}

TEST_F(MenuTest, SubmenusNestedTooDeeplyAreRefused) {
    TMenu* inner = new TMenu(*new TMenuItem("~L~eaf", cmOpen, kbNoKey));
    for (int i = 0; i < 40; ++i)
        inner = new TMenu(*new TMenuItem("~S~ub", kbNoKey, inner));
    TMenuBar* deep = new TMenuBar(TRect(0, 0, 80, 1), inner);
    bool good = true;
    const std::string bytes = writtenBytes(deep);
    EXPECT_EQ(readBack<TMenuBar>(bytes, &good), nullptr);
    EXPECT_FALSE(good);
    TObject::destroy(deep);
}

} // namespace
