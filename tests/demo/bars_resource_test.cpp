// The menu bar and status line stored in the demonstration's resource file:
// the menus offer every command the program dispatches, every item can be
// reached by its hot letter, and the status line binds the keys that work
// everywhere.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <set>
#include <string>

#include <tv/menus.h>
#include <tv/streams.h>

#include "commands.h"

namespace {

// The protected members that say what a loaded bar holds, reached through
// pointers to members (a derived class may name them).
struct MenuAccess : TMenuBar {
    static TMenu* TMenuView::*menuMember() { return &MenuAccess::menu; }
};
struct StatusAccess : TStatusLine {
    static TStatusDef* TStatusLine::*defsMember() { return &StatusAccess::defs; }
};

// Owns an object read from the resource file.
struct Destroyer {
    void operator()(TObject* o) const { TObject::destroy(o); }
};

class BarsResource : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string file = std::string(KORVANE_BUILD_DIR) + "/demo/demo.RSC";
        rf = std::make_unique<TResourceFile>(
            new fpstream(file.c_str(), pstream::in | pstream::binary | pstream::nocreate));
    }
    std::unique_ptr<TResourceFile> rf;
};

// Walks a menu tree: every command into `commands`, and a failure for two
// items of one box that share a hot letter (the letter reaches only the
// first of them) or a command item with a shortcut key but no shortcut text.
void collect(const TMenu* menu, std::set<ushort>& commands, const std::string& where) {
    std::set<int> letters;
    for (const TMenuItem* p = menu->items; p != nullptr; p = p->next) {
        if (p->name == nullptr) continue; // a separator
        const char hot = hotKey(p->name);
        EXPECT_NE(hot, 0) << where << ": no hot letter in " << p->name;
        if (hot != 0) {
            EXPECT_TRUE(letters.insert(std::toupper(uchar(hot))).second)
                << where << ": hot letter '" << hot << "' used twice, again by " << p->name;
        }
        if (p->command == 0) {
            collect(p->subMenu, commands, where + " > " + p->name);
        } else {
            commands.insert(p->command);
            if (p->keyCode != kbNoKey) {
                EXPECT_TRUE(p->param != nullptr && *p->param != '\0')
                    << where << ": the shortcut of " << p->name << " is not shown";
            }
        }
    }
}

TEST_F(BarsResource, MenuBarOffersEveryDispatchedCommandByHotLetter) {
    std::unique_ptr<TObject, Destroyer> bar(loadObject<TMenuBar>(*rf, "MenuBar"));
    ASSERT_NE(bar, nullptr);
    const TMenu* menu = static_cast<TMenuBar*>(bar.get())->*MenuAccess::menuMember();
    ASSERT_NE(menu, nullptr);
    std::set<ushort> offered;
    collect(menu, offered, "menu bar");

    // The dispatcher's commands (cmCloseButtonMenu is only a button's
    // result) and cmQuit.
    std::set<ushort> wanted = {cmQuit, cmTile, cmCascade, cmDosShell, cmCloseAll};
    for (ushort c = cmAbout; c <= cmUserScreen; ++c)
        wanted.insert(c);
    for (ushort c = cmParamDemo; c <= cmBarDemo; ++c)
        if (c != cmCloseButtonMenu) wanted.insert(c);
    for (ushort c : wanted)
        EXPECT_TRUE(offered.count(c)) << "command " << c << " is not in the menus";
}

TEST_F(BarsResource, StatusLineBindsTheKeysThatWorkEverywhere) {
    std::unique_ptr<TObject, Destroyer> line(loadObject<TStatusLine>(*rf, "StatusLine"));
    ASSERT_NE(line, nullptr);
    const TStatusDef* def = static_cast<TStatusLine*>(line.get())->*StatusAccess::defsMember();
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->min, 0);
    EXPECT_EQ(def->max, 0xFFFF);

    const struct {
        ushort key, command;
    } keys[] = {{kbAltX, cmQuit}, {kbF10, cmMenu}, {kbF1, cmHelp},
                {kbF5, cmZoom},   {kbF6, cmNext},  {kbAltF3, cmClose}};
    for (const auto& k : keys) {
        const TStatusItem* found = nullptr;
        for (const TStatusItem* p = def->items; p != nullptr; p = p->next)
            if (p->keyCode == k.key) found = p;
        ASSERT_NE(found, nullptr) << "key " << k.key << " is not on the status line";
        EXPECT_EQ(found->command, k.command) << found->text;
        EXPECT_TRUE(found->text != nullptr && *found->text != '\0')
            << "key " << k.key << " is not shown";
    }
}

} // namespace
