// The outline: the tree's lines, opening and closing by keys and the
// mouse, the focused and the chosen node, and its stream.
#include <gtest/gtest.h>

#include <string>

#include <tv/outline.h>
#include <tv/windows.h>

#include "app_fixture.h"
#include "stream_roundtrip.h"

namespace {

// Root
//   Fruit (closed): Apple, Pear
//   Tools: Hammer (with Claw), Saw
//   日本
TNode* sampleTree() {
    // The arguments run text, children, next sibling, open state. False closes Fruit and hides
    // Apple and Pear, so 7 of the 9 nodes are visible at first.
    auto* fruit =
        new TNode("Fruit", new TNode("Apple", nullptr, new TNode("Pear")), nullptr, False);
    auto* hammer = new TNode("Hammer", new TNode("Claw"));
    auto* tools = new TNode("Tools", hammer);
    // A parent holds its first child and the siblings follow through next. The order of these
    // links is the order of the rows the tests count on.
    hammer->next = new TNode("Saw");
    fruit->next = tools;
    tools->next = new TNode("日本");
    return new TNode("Root", fruit);
}

class OutlineTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The interior, 20 x 6, is at screen (1, 2)-(20, 7).
        window = new TWindow(TRect(0, 0, 22, 8), "Tree", 1);
        // The watcher shares the window with the tree, so that it hears what is broadcast there.
        outlineWatcher = new Watcher;
        window->insert(outlineWatcher);
        v = window->standardScrollBar(sbVertical);
        TRect r = window->getExtent();
        r.grow(-1, -1);
        tree = new TOutline(r, nullptr, v, sampleTree());
        window->insert(tree);
        app->deskTop->insert(window);
        runUntilIdle();
    }
    // The last row is included but the end column is not: 1 to 21 gives the 20 columns of the
    // interior.
    std::string screen() { return rows(2, 7, 1, 21); }
    void press(ushort k) {
        key(k);
        runUntilIdle();
    }
    void typeKey(const char* s) {
        type(s);
        runUntilIdle();
    }
    // With no focused node this gives "-", which no sample node is called, so a comparison fails
    // instead of reading through a null pointer.
    std::string focusedText() { return tree->focusedNode() ? tree->focusedNode()->text : "-"; }

    class Watcher : public TView {
    public:
        // A view gets the kinds of events its eventMask names; without this bit chosen would stay
        // 0.
        Watcher() : TView(TRect(0, 0, 1, 1)) { eventMask |= evBroadcast; }
        void handleEvent(TEvent& e) override {
            if (e.what == evBroadcast && e.message.command == cmOutlineItemSelected) ++chosen;
            TView::handleEvent(e);
        }
        int chosen = 0;
    };

    TWindow* window = nullptr;
    Watcher* outlineWatcher = nullptr;
    TScrollBar* v = nullptr;
    TOutline* tree = nullptr;
};

TEST_F(OutlineTest, DrawsTheTreeWithItsLinesAndMarks) {
    EXPECT_EQ(screen(), "-Root               \n"
                        "├─+Fruit            \n"
                        "├─-Tools            \n"
                        "│ ├─-Hammer         \n"
                        "│ │ └──Claw         \n"
                        "│ └──Saw            ");
    press(kbCtrlPgDn);
    EXPECT_EQ(rows(7, 7, 1, 21), "└──日本             ");
    // The count takes in rows scrolled out of sight: 7 here, in a view 6 rows high.
    EXPECT_EQ(tree->visibleCount(), 7);
}

TEST_F(OutlineTest, KeysMoveTheFocusAndOpenAndCloseNodes) {
    // Rows: Root, Fruit (closed), Tools, Hammer, Claw, Saw, 日本.
    struct Step {
        ushort key;
        const char* typed;
        const char* focused;
        int visible;
    } steps[] = {
        {kbDown, nullptr, "Fruit", 7},
        {0, "+", "Fruit", 9},
        {kbDown, nullptr, "Apple", 9},
        {kbLeft, nullptr, "Fruit", 9},
        {kbLeft, nullptr, "Fruit", 7},
        {kbRight, nullptr, "Fruit", 9},
        {kbRight, nullptr, "Apple", 9},
        {kbEnd, nullptr, "日本", 9},
        {kbHome, nullptr, "Root", 9},
        {0, "-", "Root", 1},
        {0, "*", "Root", 9},
        {kbPgDn, nullptr, "Hammer", 9},
    };
    // The steps share one tree, so each starts from the state the last one left. Left on Apple
    // goes to its parent Fruit, and Left again closes Fruit (9 rows to 7). The last PgDn moves 5
    // rows, the height less one, from Root to Hammer.
    for (const Step& s : steps) {
        if (s.typed)
            typeKey(s.typed);
        else
            press(s.key);
        EXPECT_EQ(focusedText(), s.focused) << (s.typed ? s.typed : "key");
        EXPECT_EQ(tree->visibleCount(), s.visible) << (s.typed ? s.typed : "key");
    }
}

TEST_F(OutlineTest, TheFocusedNodeIsHighlightedAndEnterChoosesIt) {
    press(kbDown);
    // attr takes the column first: (4, 3) is the F of the focused Fruit, (4, 4) the T of Tools
    // below it.
    const uchar focusedAttr = attr(4, 3), normalAttr = attr(4, 4);
    EXPECT_NE(focusedAttr, normalAttr);
    // Focus alone chooses nothing: selectedNode stays null until Enter.
    EXPECT_EQ(tree->selectedNode(), nullptr);
    press(kbEnter);
    EXPECT_EQ(outlineWatcher->chosen, 1);
    ASSERT_NE(tree->selectedNode(), nullptr);
    EXPECT_STREQ(tree->selectedNode()->text, "Fruit");
    // Moving on, the chosen node keeps a colour of its own.
    press(kbDown);
    EXPECT_NE(attr(4, 3), normalAttr);
    EXPECT_NE(attr(4, 3), attr(4, 4));
}

TEST_F(OutlineTest, AClickOnAMarkTogglesAndADoubleClickChooses) {
    // Fruit's mark '+' is at screen column 3 of row 3.
    click({3, 3});
    runUntilIdle();
    EXPECT_EQ(tree->visibleCount(), 9);
    EXPECT_EQ(focusedText(), "Fruit");
    EXPECT_EQ(rows(4, 4, 1, 21), "│ ├──Apple          ");
    // With Fruit open, row 5 holds Pear, whose text starts at column 6 after its tree lines. The
    // second argument makes this press a double click.
    mouseDown({6, 5}, true);
    mouseUp({6, 5});
    runUntilIdle();
    EXPECT_EQ(focusedText(), "Pear");
    EXPECT_EQ(outlineWatcher->chosen, 1);
    // The wheel scrolls.
    TEvent e{};
    e.what = evMouseWheel;
    e.mouse.where = {5, 4};
    e.mouse.wheel = mwDown;
    display->pushEvent(e);
    runUntilIdle();
    // One wheel step is 3 rows, which is also the furthest this tree scrolls: 9 rows in a height
    // of 6.
    EXPECT_EQ(tree->delta.y, 3);
}

class OutlineStreamTest : public RoundTripFixture {};

TEST_F(OutlineStreamTest, TheTreeComesBackWithItsStateAndDamageIsRefused) {
    auto* tree = new TOutline(TRect(0, 0, 20, 6), nullptr, nullptr, sampleTree());
    auto* copy = roundTrip(tree);
    ASSERT_NE(copy, nullptr);
    // 7 rows show that Fruit came back closed; open, it would make 9.
    EXPECT_EQ(copy->visibleCount(), 7);
    expectSameDrawing(tree, copy);
    // The bytes are taken while the tree still exists; the damage check below needs no live view.
    const std::string bytes = writtenBytes(tree);
    destroy(copy);
    destroy(tree);
    expectDamagedCopiesFailCleanly<TOutline>(bytes, {0x00, 0x7F, 0xFF});
}

} // namespace
