// The status line: its keys, clicks, disabled items, its change with the
// help context, the hint, and its definitions in streams.
#include <tv/menus.h>

#include "menu_host.h"

namespace {

// The tests send keys and mouse presses straight to a status line's handleEvent inside a MenuHost,
// then check the event left behind, the host's recorded commands and screen row 24. A key is
// turned into its command within the same event, while a mouse release puts the command into the
// host's queue, so the two are checked in different places. Changing a view's help context shows
// nothing by itself: update() has to run before the row is read or a key is sent.
const ushort hcDialogs = 100;

class HintedStatusLine : public TStatusLine {
public:
    using TStatusLine::TStatusLine;
    // Context 150 lies inside the second definition's range, so a test can gain or lose the hint
    // without changing the items. An empty hint also drops the separator bar.
    const char* hint(ushort ctx) override { return ctx == 150 ? "Choose a file" : ""; }
};

TStatusLine* makeStatusLine() {
    // Each item joins the definition added last before it, so the order of this chain decides
    // which keys belong to which contexts. Both range ends count: 0-99, then 100-199.
    return new HintedStatusLine(
        TRect(0, 24, 80, 25),
        *new TStatusDef(0, hcDialogs - 1) + *new TStatusItem("~F1~ Help", kbF1, cmHelp) +
            *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
            *new TStatusItem(nullptr, kbF10, cmMenu) + *new TStatusDef(hcDialogs, 199) +
            *new TStatusItem("~Esc~ Cancel", kbEsc, cmCancel));
}

// A selectable view whose help context the status line follows.
class Focusable : public TView {
public:
    Focusable(const TRect& r, ushort ctx) : TView(r) {
        // Without this flag select() would not make the view current, and the line would not see
        // its context.
        options |= ofSelectable;
        helpCtx = ctx;
    }
};

class StatusLineTest : public MenuScreen {
protected:
    void SetUp() override {
        MenuScreen::SetUp();
        line = makeStatusLine();
        host->insert(line);
        host->drawView();
    }
    TEvent keyEvent(ushort code) {
        TEvent e{};
        e.what = evKeyDown;
        e.keyDown.keyCode = code;
        return e;
    }

    TStatusLine* line = nullptr;
};

TEST_F(StatusLineTest, DrawsItemsAndDisabledCommands) {
    EXPECT_EQ(row(24), " F1 Help  Alt-X Exit");
    EXPECT_EQ(attrAt(1, 24), 0x74); // hot text
    EXPECT_EQ(attrAt(4, 24), 0x70);
    TView::disableCommand(cmQuit);
    // The command set changes outside the line; this broadcast is what makes it redraw the item.
    message(line, evBroadcast, cmCommandSetChanged, nullptr);
    // The row starts with a blank, so "F1" is at columns 1-2, "Help" at 4-7, "Alt-X" at 10-14 and
    // "Exit" at 16-19.
    EXPECT_EQ(attrAt(16, 24), 0x78); // "Exit" drawn disabled
}

TEST_F(StatusLineTest, KeysBecomeTheirCommands) {
    TView::disableCommand(cmQuit);
    struct Case {
        ushort key;
        ushort what;
        ushort command; // when what is evCommand
    } cases[] = {
        {kbF1, evCommand, cmHelp},
        {kbF10, evCommand, cmMenu}, // an item without text still has its key
        {kbAltX, evKeyDown, 0},     // its command is disabled
        {kbEsc, evKeyDown, 0},      // belongs to another help context
        {kbF2, evKeyDown, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        TEvent e = keyEvent(c.key);
        // A key that is not taken must come out with its type and code intact, so that other views
        // can still use it.
        line->handleEvent(e);
        EXPECT_EQ(e.what, c.what);
        if (c.what == evCommand)
            EXPECT_EQ(e.message.command, c.command);
        else
            EXPECT_EQ(e.keyDown.keyCode, c.key);
    }
}

TEST_F(StatusLineTest, FollowsTheHelpContextOfTheFocusedView) {
    Focusable* v = new Focusable(TRect(10, 5, 20, 6), 150);
    // The host owns the view from here on and destroys it in TearDown.
    host->insert(v);
    v->select();
    line->update();
    EXPECT_EQ(row(24), " Esc Cancel \xB3 Choose a file");
    TEvent e = keyEvent(kbEsc);
    line->handleEvent(e);
    EXPECT_EQ(e.what, evCommand);
    EXPECT_EQ(e.message.command, cmCancel);

    v->helpCtx = 160; // same definition, no hint
    line->update();
    EXPECT_EQ(row(24), " Esc Cancel");
    // 7 falls in the range 0-99, so the first definition comes back.
    v->helpCtx = 7;
    line->update();
    EXPECT_EQ(row(24), " F1 Help  Alt-X Exit");

    // No definition for the context: an empty line.
    v->helpCtx = 500;
    line->update();
    EXPECT_EQ(row(24), "");
}

TEST_F(StatusLineTest, ReleasingOnAnItemIssuesItsCommand) {
    struct Case {
        const char* what;
        int pressX, releaseX;
        std::vector<ushort> commands;
    } cases[] = {
        {"press and release on Help", 3, 3, {cmHelp}},
        {"press on Help, release on Exit", 3, 17, {cmQuit}},
        {"press on Exit, release past the items", 17, 40, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host->commands.clear();
        uchar pressedAttr = 0;
        // This runs when the line reads the queued release, while the pressed item is still
        // highlighted. Only the first reading is kept.
        host->onEvent = [&](const TEvent&) {
            if (!pressedAttr) pressedAttr = attrAt(c.pressX, 24);
        };
        // The release is queued first because handleEvent does not return from a press until it
        // has read one. The press itself is passed in directly.
        host->mouse(evMouseUp, c.releaseX, 24);
        TEvent e{};
        e.what = evMouseDown;
        e.mouse.where = TPoint{c.pressX, 24};
        e.mouse.buttons = mbLeftButton;
        line->handleEvent(e);
        // The press is used up even when the release hits no item and no command follows.
        EXPECT_EQ(e.what, evNothing);
        EXPECT_EQ(pressedAttr, 0x20); // highlighted while held
        EXPECT_EQ(host->commands, c.commands);
        EXPECT_EQ(attrAt(c.pressX, 24), 0x70); // and plain again after
    }
}

TEST_F(StatusLineTest, StreamsItsDefinitions) {
    std::string bytes;
    TStatusLine* copy = roundTrip(line, &bytes);
    ASSERT_NE(copy, nullptr);
    // The original line is destroyed here and the fixture's pointer moves to the copy, so the
    // checks below run on what was read from the stream.
    replace(line, copy);
    line->drawView();
    EXPECT_EQ(row(24), " F1 Help  Alt-X Exit");
    TEvent e = keyEvent(kbF10);
    line->handleEvent(e);
    EXPECT_EQ(e.message.command, cmMenu);

    // 100 is the lowest context of the second definition, so this also checks that the range's
    // lower end survived.
    Focusable* v = new Focusable(TRect(10, 5, 20, 6), hcDialogs);
    host->insert(v);
    v->select();
    line->update();
    EXPECT_EQ(row(24), " Esc Cancel");

    expectDamagedCopiesFailCleanly<TStatusLine>(bytes);
}

} // namespace
