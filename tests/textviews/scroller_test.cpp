// The scroller: keys, the wheel and the scroll bars move delta inside the
// limits, the bars follow, a resize keeps delta inside, and it streams.
#include <gtest/gtest.h>

#include <string>

#include <tv/scroller.h>
#include <tv/windows.h>

#include "app_fixture.h"
#include "stream_roundtrip.h"

namespace {

// Row y of the area reads "y=<row> x=<column>...": the snapshot shows delta.
class Grid : public TScroller {
public:
    using TScroller::TScroller;
    // The text carries both parts of delta: at delta (3, 8) the top row reads "row8-col3". The row
    // is filled with blanks first, so that nothing of a longer earlier text is left behind it.
    void draw() override {
        for (int y = 0; y < size.y; ++y) {
            TDrawBuffer b;
            std::string text =
                "row" + std::to_string(delta.y + y) + "-col" + std::to_string(delta.x);
            b.moveChar(0, ' ', getColor(1), ushort(size.x));
            b.moveStr(0, text.c_str(), getColor(1));
            writeLine(0, short(y), short(size.x), 1, b);
        }
        // Counts whole drawings, not rows, so that a test can tell one redraw per move from
        // several.
        ++draws;
    }
    int draws = 0;
};

class ScrollerTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The window's interior is 20 x 8 at screen (1, 2).
        window = new TWindow(TRect(0, 0, 22, 10), "Grid", 1);
        // The bars are made before the grid because its constructor takes them; both are the
        // window's own views.
        h = window->standardScrollBar(sbHorizontal);
        v = window->standardScrollBar(sbVertical);
        TRect r = window->getExtent();
        r.grow(-1, -1);
        grid = new Grid(r, h, v);
        grid->setLimit(100, 50);
        window->insert(grid);
        app->deskTop->insert(window);
        runUntilIdle();
    }
    // Gives delta after the idle passes, when the key has been handled and the bars have followed.
    TPoint press(ushort keyCode) {
        key(keyCode);
        runUntilIdle();
        return grid->delta;
    }
    // The position (5, 4) lies inside the grid. The shift argument goes in as the event's key
    // state, which is how a wheel turn with Shift held is told from a plain one.
    void wheel(uchar direction, ushort shift = 0) {
        TEvent e{};
        e.what = evMouseWheel;
        e.mouse.where = {5, 4};
        e.mouse.wheel = direction;
        e.mouse.controlKeyState = shift;
        display->pushEvent(e);
        runUntilIdle();
    }

    TWindow* window = nullptr;
    TScrollBar *h = nullptr, *v = nullptr;
    Grid* grid = nullptr;
};

TEST_F(ScrollerTest, KeysMoveDeltaWithinTheLimits) {
    // 100 x 50 in a 20 x 8 view: delta goes from (0,0) to (80,42).
    struct Case {
        ushort key;
        TPoint delta;
    } cases[] = {
        {kbDown, {0, 1}},   {kbPgDn, {0, 8}},      {kbRight, {1, 8}},       {kbEnd, {80, 8}},
        {kbRight, {80, 8}}, {kbHome, {0, 8}},      {kbLeft, {0, 8}},        {kbCtrlEnd, {0, 42}},
        {kbDown, {0, 42}},  {kbPgUp, {0, 35}},     {kbCtrlRight, {19, 35}}, {kbCtrlHome, {0, 0}},
        {kbUp, {0, 0}},     {kbCtrlPgDn, {0, 42}}, {kbCtrlPgUp, {0, 0}},
    };
    // Each case starts from the delta the last one left. A page is the view's size less one: PgUp
    // goes from 42 to 35, and Ctrl-Right from 0 to 19. The ends are limit minus size, 100 - 20 =
    // 80 and 50 - 8 = 42, and a key pressed there changes nothing.
    for (const Case& c : cases) {
        EXPECT_EQ(press(c.key), c.delta) << std::hex << c.key;
        EXPECT_EQ(h->value, c.delta.x);
        EXPECT_EQ(v->value, c.delta.y);
    }
}

TEST_F(ScrollerTest, ShowsTheAreaFromDeltaAndRedrawsOncePerMove) {
    EXPECT_EQ(rows(2, 3, 1, 21), "row0-col0           \nrow1-col0           ");
    grid->draws = 0;
    press(kbPgDn);
    // A move changes delta and the bar's value, yet it must cost a single drawing.
    EXPECT_EQ(grid->draws, 1);
    EXPECT_EQ(rows(2, 2, 1, 21), "row7-col0           ");
    grid->draws = 0;
    press(kbUp);
    press(kbDown);
    // Two moves, 7 to 6 and back to 7, each finished by its own idle passes, so they are not
    // merged into one drawing.
    EXPECT_EQ(grid->draws, 2);
    press(kbCtrlHome);
    grid->draws = 0;
    press(kbUp); // already at the top: nothing to redraw
    EXPECT_EQ(grid->draws, 0);
}

TEST_F(ScrollerTest, TheWheelScrollsRowsAndWithShiftColumns) {
    wheel(mwDown);
    EXPECT_EQ(grid->delta, (TPoint{0, 3}));
    wheel(mwUp);
    // The second step up starts at 0 and is held there; without the limit delta.y would be -3.
    wheel(mwUp);
    EXPECT_EQ(grid->delta, (TPoint{0, 0}));
    wheel(mwDown, kbLeftShift);
    EXPECT_EQ(grid->delta, (TPoint{3, 0}));
    wheel(mwRight);
    EXPECT_EQ(grid->delta, (TPoint{6, 0}));
    wheel(mwLeft);
    EXPECT_EQ(grid->delta, (TPoint{3, 0}));
}

TEST_F(ScrollerTest, TheWheelOverAScrollBarMovesItsScroller) {
    TEvent e{};
    e.what = evMouseWheel;
    e.mouse.where = {21, 5}; // on the vertical bar
    e.mouse.wheel = mwDown;
    display->pushEvent(e);
    runUntilIdle();
    EXPECT_EQ(grid->delta, (TPoint{0, 3}));
    e.mouse.where = {10, 10}; // on the horizontal bar
    // The same event, still mwDown, now moves columns because the bar under the mouse is the
    // horizontal one; the 3 rows scrolled before stay.
    display->pushEvent(e);
    runUntilIdle();
    EXPECT_EQ(grid->delta, (TPoint{3, 3}));
}

TEST_F(ScrollerTest, TheScrollBarsMoveTheScroller) {
    // The vertical bar runs down screen column 21 from row 2 to row 9 (its
    // arrows); the page area below the indicator pages down.
    click({21, 9});
    runUntilIdle();
    // The arrow moves by one row, and the page area below by 7, the height less one: 1 + 7 = 8.
    EXPECT_EQ(grid->delta, (TPoint{0, 1}));
    click({21, 7});
    runUntilIdle();
    EXPECT_EQ(grid->delta, (TPoint{0, 8}));
    // Dragging the indicator to the bottom reaches the end.
    const int indicator = 2 + v->getPos();
    mouseDown({21, indicator});
    // Row 8 is the last cell above the arrow at row 9, so a drag to it stands for the largest
    // value, 50 - 8 = 42.
    mouseMove({21, 8});
    mouseUp({21, 8});
    runUntilIdle();
    EXPECT_EQ(grid->delta.y, 42);
    EXPECT_EQ(rows(2, 2, 1, 21), "row42-col0          ");
    // The horizontal bar: its right arrow is at screen (19, 10).
    click({19, 10});
    runUntilIdle();
    // Moving sideways leaves the row at 42.
    EXPECT_EQ(grid->delta, (TPoint{1, 42}));
}

TEST_F(ScrollerTest, SmallerLimitsAndLargerSizesKeepDeltaInside) {
    press(kbCtrlEnd);
    press(kbEnd);
    grid->setLimit(30, 10);
    // Delta was (80, 42). The new ends are 30 - 20 = 10 and 10 - 8 = 2, and setLimit pulls delta
    // back to them at once, with no idle pass needed.
    EXPECT_EQ(grid->delta, (TPoint{10, 2}));
    EXPECT_EQ(v->maxVal, 2);
    // The window grows: everything fits, delta goes back to the start.
    TRect r(0, 0, 60, 20);
    window->locate(r);
    runUntilIdle();
    EXPECT_EQ(grid->delta, (TPoint{0, 0}));
    // With nothing left to scroll the bar's range shrinks to 0 as well.
    EXPECT_EQ(v->maxVal, 0);
    grid->setLimit(-5, -5);
    // Negative limits are taken as 0.
    EXPECT_EQ(grid->limit, (TPoint{0, 0}));
}

TEST_F(ScrollerTest, WithoutScrollBarsKeysStillScroll) {
    auto* bare = new Grid(TRect(0, 0, 10, 4), nullptr, nullptr);
    bare->setLimit(20, 20);
    TEvent e{};
    e.what = evKeyDown;
    e.keyDown.keyCode = kbCtrlEnd;
    // The grid is in no window, so the event is handed to it directly. Ctrl-End goes to row 20 - 4
    // = 16.
    bare->handleEvent(e);
    EXPECT_EQ(bare->delta, (TPoint{0, 16}));
    EXPECT_EQ(e.what, evNothing);
    // Handling the first key cleared the event to evNothing, so what has to be set again. A key
    // the scroller has no use for must stay evKeyDown, so that other views can still act on it.
    e.what = evKeyDown;
    e.keyDown.keyCode = kbF9;
    bare->handleEvent(e);
    EXPECT_EQ(e.what, evKeyDown);
    // It was never inserted anywhere, so no window destroys it.
    destroy(bare);
}

class ScrollerStreamTest : public RoundTripFixture {};

TEST_F(ScrollerStreamTest, WindowWithScrollerComesBackWhole) {
    auto* w = new TWindow(TRect(0, 0, 30, 10), "S", 1);
    TScrollBar* vb = w->standardScrollBar(sbVertical);
    auto* s = new TScroller(TRect(1, 1, 29, 9), nullptr, vb);
    // The limit comes before scrollTo, which keeps delta inside it: 40 rows in a height of 8 leave
    // room for row 7.
    s->setLimit(10, 40);
    s->scrollTo(0, 7);
    w->insert(s);
    auto* copy = roundTrip(w);
    ASSERT_NE(copy, nullptr);
    TScroller* read = nullptr;
    // The copy's scroller has to be looked for among the window's views, since its frame and bar
    // are views there too.
    for (TView* p = copy->first(); p; p = p->nextView())
        if (auto* sc = dynamic_cast<TScroller*>(p)) read = sc;
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->delta, (TPoint{0, 7}));
    EXPECT_EQ(read->limit, (TPoint{10, 40}));
    ASSERT_NE(read->vScrollBar, nullptr);
    // The pointer must lead to the bar inside the copied window, not to the original's; a missing
    // bar must come back as null.
    EXPECT_EQ(read->vScrollBar->owner, copy);
    EXPECT_EQ(read->hScrollBar, nullptr);
    // Taken before destroy(w), which destroys the inserted scroller along with the window.
    std::string bytes = writtenBytes(s);
    destroy(copy);
    destroy(w);
    expectDamagedCopiesFailCleanly<TScroller>(bytes, {0x00, 0x80, 0xFF});
}

} // namespace
