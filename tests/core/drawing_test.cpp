// Drawing: clipping by owners and by the views in front, shadows, buffered
// groups and locking, hiding, moving, the cursor, and dragging.
#include <gtest/gtest.h>

#include "fixture_views.h"
#include "screen_fixture.h"

namespace {

class DrawingTest : public ScreenFixture {
protected:
    // Row y, columns [x, x + n).
    std::string cut(int y, int x, int n) { return row(y).substr(size_t(x), size_t(n)); }
    // A 10 x 3 view of `c` at (10, 5) in front of a screen of dots.
    Fill* draggable(char c) {
        root->insert(new Fill(TRect(0, 0, 80, 25), '.'));
        Fill* v = new Fill(TRect(10, 5, 20, 8), c);
        root->insert(v);
        return v;
    }
};

TEST_F(DrawingTest, OverlappingViewsAreClippedByTheOnesInFront) {
    root->insert(new Fill(TRect(0, 0, 80, 25), '.'));
    root->insert(new Fill(TRect(2, 1, 8, 4), 'a'));
    root->insert(new Fill(TRect(5, 2, 11, 5), 'b'));
    // Drawing the back view again must not paint over the front one.
    root->at(2)->drawView();
    EXPECT_EQ(cut(0, 0, 12), "............");
    EXPECT_EQ(cut(1, 0, 12), "..aaaaaa....");
    EXPECT_EQ(cut(2, 0, 12), "..aaabbbbbb.");
    EXPECT_EQ(cut(3, 0, 12), "..aaabbbbbb.");
    EXPECT_EQ(cut(4, 0, 12), ".....bbbbbb.");
    EXPECT_EQ(cut(5, 0, 12), "............");
}

TEST_F(DrawingTest, SubviewsAreClippedToTheirOwners) {
    root->insert(new Fill(TRect(0, 0, 80, 25), '.'));
    TGroup* g = new TGroup(TRect(2, 1, 7, 3));
    g->options &= ~ofBuffered;
    root->insert(g);
    g->insert(new Fill(TRect(-1, -1, 10, 10), 'x'));
    EXPECT_EQ(cut(0, 0, 9), ".........");
    EXPECT_EQ(cut(1, 0, 9), "..xxxxx..");
    EXPECT_EQ(cut(2, 0, 9), "..xxxxx..");
    EXPECT_EQ(cut(3, 0, 9), ".........");
}

TEST_F(DrawingTest, ShadowsDarkenTheViewsBehind) {
    root->insert(new Fill(TRect(0, 0, 80, 25), '.', 0x1E));
    Fill* w = new Fill(TRect(2, 1, 6, 3), 'w', 0x70);
    w->state |= sfShadow;
    root->insert(w);
    EXPECT_EQ(cut(0, 0, 10), "..........");
    EXPECT_EQ(cut(1, 0, 10), "..wwww....");
    EXPECT_EQ(cut(2, 0, 10), "..wwww....");
    EXPECT_EQ(cut(3, 0, 10), "..........");
    // The shadow: two columns right of the view from its second row, and the
    // row below it shifted two columns.
    struct Cell {
        int x, y;
        uchar attr;
    } cells[] = {{5, 1, 0x70}, {6, 1, 0x1E}, {6, 2, 0x08}, {7, 2, 0x08}, {8, 2, 0x1E},
                 {3, 3, 0x1E}, {4, 3, 0x08}, {7, 3, 0x08}, {8, 3, 0x1E}, {4, 4, 0x1E}};
    for (const Cell& c : cells)
        EXPECT_EQ(attrAt(c.x, c.y), c.attr) << c.x << "," << c.y;
    EXPECT_EQ(charAt(7, 3), '.'); // the characters stay

    // Hiding the view redraws what it and its shadow covered.
    w->hide();
    EXPECT_EQ(cut(1, 0, 10), "..........");
    for (const Cell& c : cells)
        EXPECT_EQ(attrAt(c.x, c.y), 0x1E) << c.x << "," << c.y;
}

TEST_F(DrawingTest, ABufferedGroupKeepsItsDrawingAndALockDefersIt) {
    root->insert(new Fill(TRect(0, 0, 80, 25), '.'));
    TGroup* g = new TGroup(TRect(1, 1, 5, 2)); // buffered by default
    Fill* inner = new Fill(TRect(0, 0, 4, 1), 'a');
    g->insert(inner);
    root->insert(g);
    EXPECT_EQ(cut(1, 0, 6), ".aaaa.");
    ASSERT_NE(g->buffer, nullptr);

    // Redrawing the group copies its buffer: the subview is not asked again.
    const int draws = inner->draws;
    g->drawView();
    EXPECT_EQ(inner->draws, draws);

    // An explicit redraw draws the subviews again (a palette may have changed).
    root->redraw();
    EXPECT_EQ(inner->draws, draws + 1);

    g->lock();
    inner->c = 'b';
    inner->drawView();
    EXPECT_EQ(cut(1, 0, 6), ".aaaa."); // nothing shows while locked
    g->lock();
    g->unlock();
    EXPECT_EQ(cut(1, 0, 6), ".aaaa."); // still locked once
    g->unlock();
    EXPECT_EQ(cut(1, 0, 6), ".bbbb.");
}

TEST_F(DrawingTest, AGroupLargerThanAnyScreenDrawsUnbuffered) {
    TGroup* huge = new TGroup(TRect(-10000, -10000, 20000, 20000));
    huge->insert(new Fill(TRect(10000, 10000, 10003, 10001), 'h'));
    root->insert(huge);
    EXPECT_EQ(huge->buffer, nullptr);
    EXPECT_EQ(cut(0, 0, 4), "hhh ");
}

TEST_F(DrawingTest, ATopGroupWithoutABufferDrawsNothing) {
    TGroup top(TRect(0, 0, 80, 25));
    top.state |= sfExposed;
    top.insert(new Fill(TRect(0, 0, 5, 1), 'z'));
    EXPECT_EQ(cut(0, 0, 5), "     ");
}

TEST_F(DrawingTest, LocateChecksSizeLimitsAndRedrawsWhatItUncovered) {
    root->insert(new Fill(TRect(0, 0, 80, 25), '.'));
    class Limited : public Fill {
    public:
        using Fill::Fill;
        void sizeLimits(TPoint& min, TPoint& max) override {
            min = {3, 1};
            max = {6, 2};
        }
    };
    Limited* v = new Limited(TRect(1, 1, 4, 2), 'v');
    root->insert(v);
    TRect r(5, 1, 20, 10);
    v->locate(r);
    EXPECT_EQ(v->getBounds(), TRect(5, 1, 11, 3));
    EXPECT_EQ(cut(1, 0, 12), ".....vvvvvv.");
    EXPECT_EQ(cut(2, 0, 12), ".....vvvvvv.");
    v->moveTo(0, 0);
    EXPECT_EQ(cut(0, 0, 12), "vvvvvv......");
    EXPECT_EQ(cut(1, 0, 12), "vvvvvv......");
    EXPECT_EQ(cut(2, 0, 12), "............"); // uncovered: redrawn
    v->growTo(1, 1);                          // below the minimum
    EXPECT_EQ(v->size, (TPoint{3, 1}));
    EXPECT_EQ(cut(0, 0, 8), "vvv.....");
}

TEST_F(DrawingTest, TheCursorShowsOnlyForAVisibleFocusedView) {
    root->insert(new Fill(TRect(0, 0, 80, 25), '.'));
    Fill* v = new Fill(TRect(10, 5, 20, 6), 'i');
    v->options |= ofSelectable;
    root->insert(v);
    ASSERT_TRUE(v->getState(sfFocused));
    v->setCursor(3, 0);
    EXPECT_FALSE(display.cursorVisible || (TScreen::flushScreen(), display.cursorVisible));
    v->showCursor();
    TScreen::flushScreen();
    EXPECT_TRUE(display.cursorVisible);
    EXPECT_EQ(display.cursorPos, (TPoint{13, 5}));
    EXPECT_FALSE(display.cursorBlock);
    v->blockCursor();
    TScreen::flushScreen();
    EXPECT_TRUE(display.cursorBlock);

    // Moving the focus to a view without a cursor hides it, and back shows it.
    Fill* other = new Fill(TRect(0, 20, 5, 21), 'o');
    other->options |= ofSelectable;
    root->insert(other);
    TScreen::flushScreen();
    EXPECT_FALSE(display.cursorVisible);
    v->select();
    TScreen::flushScreen();
    EXPECT_TRUE(display.cursorVisible);
    EXPECT_EQ(display.cursorPos, (TPoint{13, 5}));

    // A view in front of the cursor cell hides it.
    root->insert(new Fill(TRect(12, 4, 15, 7), 'c'));
    v->resetCursor();
    TScreen::flushScreen();
    EXPECT_FALSE(display.cursorVisible);
}

TEST_F(DrawingTest, DragWithTheKeyboardMovesResizesAndEscRestores) {
    Fill* v = draggable('d');
    TRect limits(0, 0, 80, 25);
    TEvent e{};
    e.what = evKeyDown;

    display.pushKey(kbRight);
    display.pushKey(kbRight);
    display.pushKey(kbDown);
    display.pushKey(kbRight, kbLeftShift); // Shift: resize
    display.pushKey(kbEnter);
    v->dragView(e, dmDragMove | dmDragGrow | dmLimitAll, limits, TPoint{2, 2}, TPoint{40, 20});
    EXPECT_EQ(v->getBounds(), TRect(12, 6, 23, 9));
    EXPECT_FALSE(v->getState(sfDragging));

    display.pushKey(kbHome);
    display.pushKey(kbEsc);
    v->dragView(e, dmDragMove | dmLimitAll, limits, TPoint{2, 2}, TPoint{40, 20});
    EXPECT_EQ(v->getBounds(), TRect(12, 6, 23, 9));

    // The limits hold: End moves to the right edge, no further.
    display.pushKey(kbEnd);
    display.pushKey(kbRight);
    display.pushKey(kbEnter);
    v->dragView(e, dmDragMove | dmLimitAll, limits, TPoint{2, 2}, TPoint{40, 20});
    EXPECT_EQ(v->getBounds(), TRect(69, 6, 80, 9));
    EXPECT_EQ(cut(6, 66, 14), "...ddddddddddd");
}

TEST_F(DrawingTest, DragLimitsKeepWhatTheModeAsksFor) {
    // A 10x3 view dragged by the mouse to far-off places within (0,0)-(80,25).
    struct Case {
        uchar mode;
        TPoint to;     // where the grip (the view's corner) is pulled
        TPoint origin; // where the view ends up
    } cases[] = {
        {dmDragMove | dmLimitLoY, {100, 10}, {79, 10}}, // one column stays inside
        {dmDragMove | dmLimitLoY, {-50, 10}, {-9, 10}}, // one column stays inside
        {dmDragMove | dmLimitLoY, {10, -5}, {10, 0}},   // never above the top
        {dmDragMove | dmLimitLoY, {10, 40}, {10, 24}},  // one row stays inside
        {dmDragMove | dmLimitAll, {100, 40}, {70, 22}}, // wholly inside
        {dmDragMove | dmLimitLoX, {-50, -50}, {0, -2}}, // left kept, one row stays
    };
    for (const Case& c : cases) {
        Fill* v = new Fill(TRect(10, 5, 20, 8), 'm');
        root->insert(v);
        TRect limits(0, 0, 80, 25);
        TEvent e{};
        e.what = evMouseDown;
        e.mouse.where = {10, 5};
        display.pushMouse(evMouseMove, c.to);
        display.pushMouse(evMouseUp, c.to, 0);
        v->dragView(e, c.mode, limits, TPoint{1, 1}, TPoint{80, 25});
        EXPECT_EQ(v->origin, c.origin) << int(c.mode) << " to " << c.to.x << "," << c.to.y;
        TObject::destroy(v);
    }
}

TEST_F(DrawingTest, DragWithTheMouseFollowsItUntilRelease) {
    Fill* v = draggable('m');
    TRect limits(0, 0, 80, 25);
    TEvent e{};
    e.what = evMouseDown;
    e.mouse.where = {12, 5}; // grabbed two cells right of the corner
    display.pushMouse(evMouseMove, TPoint{30, 10});
    display.pushMouse(evMouseMove, TPoint{1, 0}); // pulled beyond the left limit
    display.pushMouse(evMouseUp, TPoint{1, 0}, 0);
    v->dragView(e, dmDragMove | dmLimitAll, limits, TPoint{1, 1}, TPoint{80, 25});
    EXPECT_EQ(v->getBounds(), TRect(0, 0, 10, 3));

    // Resizing keeps the grip's offset from the lower right corner.
    e.what = evMouseDown;
    e.mouse.where = {9, 2};
    display.pushMouse(evMouseMove, TPoint{14, 4});
    display.pushMouse(evMouseUp, TPoint{14, 4}, 0);
    v->dragView(e, dmDragGrow | dmLimitAll, limits, TPoint{1, 1}, TPoint{80, 25});
    EXPECT_EQ(v->getBounds(), TRect(0, 0, 15, 5));
    EXPECT_EQ(cut(4, 0, 16), "mmmmmmmmmmmmmmm.");
}

} // namespace

namespace {

// Fill with the drawing tests' fixture, for the Z-order and resizing cases.
class ZOrderTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        root->insert(new Fill(TRect(0, 0, 80, 25), '.'));
        a = new Fill(TRect(0, 0, 4, 2), 'a');
        b = new Fill(TRect(2, 1, 6, 3), 'b');
        b->state |= sfShadow;
        c = new Fill(TRect(4, 0, 8, 2), 'c');
        for (Fill* f : {a, b, c}) {
            f->options |= ofSelectable;
            root->insert(f);
        }
    }
    // 'S' where a cell has the shadow attribute.
    std::vector<std::string> shadows(int n) {
        std::vector<std::string> out;
        for (int y = 0; y < n; ++y) {
            std::string r;
            for (int x = 0; x < 10; ++x)
                r += attrAt(x, y) == 0x08 ? 'S' : ' ';
            out.push_back(r);
        }
        return out;
    }
    std::vector<std::string> top(int n) {
        std::vector<std::string> out;
        for (int y = 0; y < n; ++y)
            out.push_back(cut(y, 0, 10));
        return out;
    }
    Fill *a, *b, *c;
};

TEST_F(ZOrderTest, MovingAViewInTheZOrderRedrawsWhatChanged) {
    const std::vector<std::string> shadowOfB = {"          ", "          ", "      SS  ",
                                                "    SSSS  "};
    EXPECT_EQ(top(4),
              (std::vector<std::string>{"aaaacccc..", "aabbcccc..", "..bbbb....", ".........."}));
    EXPECT_EQ(shadows(4), shadowOfB);

    a->makeFirst();
    EXPECT_EQ(top(3), (std::vector<std::string>{"aaaacccc..", "aaaacccc..", "..bbbb...."}));
    EXPECT_EQ(shadows(4), shadowOfB);

    b->makeFirst();
    EXPECT_EQ(top(3), (std::vector<std::string>{"aaaacccc..", "aabbbbcc..", "..bbbb...."}));
    EXPECT_EQ(shadows(4), shadowOfB);

    b->putInFrontOf(nullptr); // to the very back, behind the background
    EXPECT_EQ(top(3), (std::vector<std::string>{"aaaacccc..", "aaaacccc..", ".........."}));
    EXPECT_EQ(shadows(4), std::vector<std::string>(4, "          "));

    b->putInFrontOf(c); // forwards again, but behind a
    EXPECT_EQ(top(3), (std::vector<std::string>{"aaaacccc..", "aaaabbcc..", "..bbbb...."}));
    EXPECT_EQ(shadows(4), shadowOfB);
    EXPECT_EQ(root->indexOf(b), 2);
}

TEST_F(ZOrderTest, AShownViewIsDrawnAndSelectedAndAHiddenOneGivesUpTheFocus) {
    ASSERT_EQ(root->current, c);
    c->hide();
    EXPECT_EQ(top(2), (std::vector<std::string>{"aaaa......", "aabbbb...."}));
    EXPECT_EQ(root->current, b); // the front-most selectable view left
    EXPECT_TRUE(b->getState(sfFocused));
    EXPECT_FALSE(c->getState(sfFocused | sfSelected));
    c->show();
    EXPECT_EQ(top(2), (std::vector<std::string>{"aaaacccc..", "aabbcccc.."}));
    EXPECT_EQ(root->current, c);
}

TEST_F(ZOrderTest, ResizingAGroupResizesItsSubviewsByTheirGrowModes) {
    TGroup* g = new TGroup(TRect(10, 5, 30, 15));
    Fill* fixed = new Fill(TRect(0, 0, 5, 2), 'f');
    Fill* stretch = new Fill(TRect(0, 2, 20, 3), 's');
    stretch->growMode = gfGrowHiX;
    Fill* corner = new Fill(TRect(18, 8, 20, 10), 'k');
    corner->growMode = gfGrowAll;
    Fill* rel = new Fill(TRect(5, 5, 10, 6), 'r');
    rel->growMode = gfGrowLoX | gfGrowHiX | gfGrowRel;
    for (Fill* f : {fixed, stretch, corner, rel})
        g->insert(f);
    root->insert(g);
    TRect r(10, 5, 50, 20);
    g->locate(r);
    EXPECT_EQ(fixed->getBounds(), TRect(0, 0, 5, 2));
    EXPECT_EQ(stretch->getBounds(), TRect(0, 2, 40, 3));
    EXPECT_EQ(corner->getBounds(), TRect(38, 13, 40, 15));
    EXPECT_EQ(rel->getBounds(), TRect(10, 5, 20, 6)); // in proportion to the new width
    EXPECT_EQ(cut(7, 10, 41), std::string(40, 's') + ".");
    EXPECT_EQ(cut(19, 46, 5), "  kk."); // a group draws no background of its own
}

TEST_F(ZOrderTest, DestroyingAGroupRedrawsNoneOfItsOwnViews) {
    class Counted : public Fill {
    public:
        Counted(TRect r, int& draws) : Fill(r, 'n'), counter(draws) {}
        void draw() override {
            ++counter;
            Fill::draw();
        }
        int& counter;
    };
    int draws = 0;
    TGroup* g = new TGroup(TRect(20, 5, 40, 15));
    g->options &= ~ofBuffered;
    g->insert(new Counted(TRect(0, 0, 20, 10), draws));
    g->insert(new Counted(TRect(2, 2, 10, 6), draws));
    g->insert(new Counted(TRect(4, 4, 12, 8), draws));
    root->insert(g);
    draws = 0;
    TObject::destroy(g);
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(cut(5, 18, 24), std::string(24, '.')); // what was under it is back
}

TEST_F(ZOrderTest, ActiveAndDraggingReachEverySubview) {
    TGroup* g = new TGroup(TRect(10, 5, 30, 15));
    Fill* inner = new Fill(TRect(0, 0, 1, 1), 'i');
    g->insert(inner);
    root->insert(g); // the root is active: so is everything inserted into it
    EXPECT_TRUE(inner->getState(sfActive));
    EXPECT_TRUE(inner->getState(sfExposed));
    g->setState(sfActive, False);
    EXPECT_FALSE(inner->getState(sfActive));
    g->setState(sfDragging, True);
    EXPECT_TRUE(inner->getState(sfDragging));
    EXPECT_EQ(inner->getHelpCtx(), hcDragging);
    g->hide();
    EXPECT_FALSE(inner->getState(sfExposed));
    EXPECT_EQ(g->buffer, nullptr); // an unexposed group keeps no buffer
}

} // namespace
