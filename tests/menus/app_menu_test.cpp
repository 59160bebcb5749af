// The menu bar and the status line inside a running application: input
// from the display, the program's event routing and idle passes.
#include <tv/menus.h>

#include "app_fixture.h"

namespace {

const ushort cmPing = 300, hcFileMenu = 1000;

class MenuApp : public TApplication {
public:
    MenuApp()
        : TProgInit(&MenuApp::initStatusLine, &MenuApp::initMenuBar, &TApplication::initDeskTop) {}

    static TStatusLine* initStatusLine(TRect r) {
        r.a.y = r.b.y - 1;
        return new TStatusLine(r, *new TStatusDef(0, hcFileMenu - 1) +
                                      *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
                                      *new TStatusItem("~F9~ Ping", kbF9, cmPing) +
                                      *new TStatusItem(nullptr, kbF10, cmMenu) +
                                      *new TStatusDef(hcFileMenu, hcFileMenu + 99) +
                                      *new TStatusItem("~Esc~ Close the menu", kbNoKey, 0) +
                                      *new TStatusItem(nullptr, kbF9, cmPing) +
                                      *new TStatusItem(nullptr, kbF10, cmMenu));
    }
    static TMenuBar* initMenuBar(TRect r) {
        r.b.y = r.a.y + 1;
        return new TMenuBar(r, *new TSubMenu("~F~ile", kbAltF) +
                                   *new TMenuItem("~O~pen", cmOpen, kbF3, hcFileMenu, "F3") +
                                   *new TMenuItem("~S~ave", cmSave, kbF2, hcFileMenu + 1, "F2"));
    }

    void handleEvent(TEvent& event) override {
        TApplication::handleEvent(event);
        if (event.what == evCommand &&
            (event.message.command == cmOpen || event.message.command == cmSave ||
             event.message.command == cmPing)) {
            received.push_back(event.message.command);
            clearEvent(event);
        }
    }

    std::vector<ushort> received;
};

class AppMenuTest : public AppFixtureT<MenuApp> {};

TEST_F(AppMenuTest, F10FromTheStatusLineOpensTheBar) {
    key(kbF10);
    key(kbEnter);
    key(kbDown);
    key(kbEnter);
    runUntilIdle();
    EXPECT_EQ(app->received, std::vector<ushort>{cmSave});
    EXPECT_EQ(ch(4, 2), 0xB0); // the desk top again where the box was
    EXPECT_FALSE(wasStuck());
}

TEST_F(AppMenuTest, ClicksOnTheBarAndTheBox) {
    click(TPoint{3, 0});
    click(TPoint{4, 2});
    runUntilIdle();
    EXPECT_EQ(app->received, std::vector<ushort>{cmOpen});
}

TEST_F(AppMenuTest, ShortcutsWhileClosedAndStatusKeysWhileOpen) {
    key(kbF3); // the menu's shortcut, the menu closed
    runUntilIdle();
    EXPECT_EQ(app->received, std::vector<ushort>{cmOpen});

    // A status line key inside the open menu closes it, and its command
    // reaches the program.
    key(kbAltF);
    key(kbF9);
    runUntilIdle();
    EXPECT_EQ(app->received, (std::vector<ushort>{cmOpen, cmPing}));
    EXPECT_EQ(app->menuBar->getState(sfSelected), False);
}

TEST_F(AppMenuTest, StatusLineFollowsTheHighlightedItem) {
    std::vector<std::string> seen;
    whenIdle([&] { seen.push_back(row(24)); });
    whenIdle([&] { key(kbEsc); });
    whenIdle([&] { key(kbEsc); });
    whenIdle([&] { seen.push_back(row(24)); });
    key(kbAltF);
    runUntilIdle();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].substr(0, 20), " Esc Close the menu ");
    EXPECT_EQ(seen[1].substr(0, 20), " Alt-X Exit  F9 Ping");
}

// A program that opens its menu bar by itself whenever the desk top is
// empty and the bar is not active.
class SelfOpeningApp : public MenuApp {
public:
    SelfOpeningApp()
        : TProgInit(&MenuApp::initStatusLine, &MenuApp::initMenuBar, &TApplication::initDeskTop) {}
    void idle() override {
        MenuApp::idle();
        ++idles;
        if (!deskTop->current && !menuBar->getState(sfSelected)) {
            TEvent posted = commandEvent(cmMenu);
            putEvent(posted);
            ++opened;
        }
    }
    int idles = 0, opened = 0;
};

class SelfOpeningMenuTest : public AppFixtureT<SelfOpeningApp> {};

TEST_F(SelfOpeningMenuTest, TheBarStaysActiveWhileItsBoxesRun) {
    // Idle passes while a box is open do not reopen the bar; Esc on the bar
    // closes it and the next idle pass opens it again.
    Boolean selectedInBox = False;
    int openedBefore = 0;
    whenIdle([&] { key(kbEnter); }); // the bar is open: open the File box
    whenIdle([&] {
        selectedInBox = app->menuBar->getState(sfSelected);
        openedBefore = app->opened;
    });
    whenIdle([] {});
    whenIdle([&] { key(kbDown); });
    whenIdle([&] { key(kbEnter); }); // Save
    runUntilIdle(2000);
    EXPECT_TRUE(selectedInBox);
    EXPECT_EQ(app->received, std::vector<ushort>{cmSave});
    EXPECT_EQ(openedBefore, 1);
    EXPECT_FALSE(wasStuck());
}

} // namespace
