// Scroll bars: what they show, how their parameters are kept in range, and
// how keys and the mouse move them, with the broadcasts their owner gets.
#include <gtest/gtest.h>

#include <climits>

#include <tv/windows.h>

#include "app_fixture.h"

namespace {

// Counts the scroll bar broadcasts that reach the window.
class Counter : public TView {
public:
    Counter() : TView(TRect(1, 1, 2, 2)) { eventMask |= evBroadcast; }
    void handleEvent(TEvent& event) override {
        if (event.what == evBroadcast && event.message.command == cmScrollBarChanged) ++changed;
        if (event.what == evBroadcast && event.message.command == cmScrollBarClicked) ++clicked;
        TView::handleEvent(event);
    }
    int changed = 0, clicked = 0;
};

class ScrollBarTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The window's right edge is screen column 19; the bar covers screen
        // rows 2-11: the up arrow, eight cells, the down arrow.
        window = new TWindow(TRect(0, 0, 20, 12), "Bars", 1);
        counter = new Counter;
        window->insert(counter);
        vertical = window->standardScrollBar(sbVertical | sbHandleKeyboard);
        app->deskTop->insert(window);
        vertical->setParams(0, 0, 100, 10, 1);
        counter->changed = 0;
        runUntilIdle();
    }

    std::string column(int x, int y0, int y1) {
        std::string s;
        for (int y = y0; y <= y1; ++y)
            s += char(ch(x, y));
        return apptest::toUtf8(s);
    }

    TWindow* window = nullptr;
    Counter* counter = nullptr;
    TScrollBar* vertical = nullptr;
};

TEST_F(ScrollBarTest, ShowsTheValueAsThePositionOfTheIndicator) {
    auto* h = new TScrollBar(TRect(2, 11, 12, 12));
    window->insert(h);
    struct Case {
        int value, min, max;
        const char* shown;
    } cases[] = {
        {0, 0, 100, "◄■▒▒▒▒▒▒▒►"},
        {50, 0, 100, "◄▒▒▒▒■▒▒▒►"},
        {100, 0, 100, "◄▒▒▒▒▒▒▒■►"},
        {5, 5, 5, "◄▓▓▓▓▓▓▓▓►"}, // nothing to scroll
    };
    for (const Case& c : cases) {
        h->setParams(c.value, c.min, c.max, 1, 1);
        EXPECT_EQ(rows(12, 12, 2, 12), c.shown) << c.value;
    }
    EXPECT_EQ(column(19, 2, 11), "▲■▒▒▒▒▒▒▒▼");
}

TEST_F(ScrollBarTest, ParametersAreKeptInRangeAndChangesAreBroadcast) {
    vertical->setParams(150, 0, 100, 10, 1);
    EXPECT_EQ(vertical->value, 100);
    EXPECT_EQ(counter->changed, 1);
    vertical->setValue(100); // no change, no broadcast
    EXPECT_EQ(counter->changed, 1);
    vertical->setRange(0, 40); // the value follows the range
    EXPECT_EQ(vertical->value, 40);
    EXPECT_EQ(counter->changed, 2);
    vertical->setRange(10, 5); // an empty range holds its minimum
    EXPECT_EQ(vertical->minVal, 10);
    EXPECT_EQ(vertical->maxVal, 10);
    EXPECT_EQ(vertical->value, 10);
    vertical->setValue(-3);
    EXPECT_EQ(vertical->value, 10);

    // The whole range of an int: steps stop at the ends, the indicator stays
    // on the bar.
    vertical->setParams(INT_MAX - 1, INT_MIN, INT_MAX, INT_MAX, 1);
    key(kbDown);
    key(kbDown);
    runUntilIdle();
    EXPECT_EQ(vertical->value, INT_MAX);
    EXPECT_EQ(vertical->getPos(), vertical->getSize() - 2);
    key(kbCtrlPgUp);
    key(kbPgUp);
    runUntilIdle();
    EXPECT_EQ(vertical->value, INT_MIN);
    EXPECT_EQ(vertical->getPos(), 1);
}

TEST_F(ScrollBarTest, KeysMoveByStepsAndToTheEnds) {
    struct Case {
        ushort key;
        int value;
    } steps[] = {
        {kbDown, 1},   {kbPgDn, 11}, {kbUp, 10},      {kbCtrlPgDn, 100},
        {kbDown, 100}, {kbPgUp, 90}, {kbCtrlPgUp, 0}, {kbUp, 0},
    };
    for (const Case& s : steps) {
        key(s.key);
        runUntilIdle();
        EXPECT_EQ(vertical->value, s.value) << s.key;
    }
    EXPECT_EQ(counter->clicked, int(std::size(steps)));
}

TEST_F(ScrollBarTest, MouseOnArrowsPagesAndIndicator) {
    click(TPoint{19, 11}); // down arrow
    runUntilIdle();
    EXPECT_EQ(vertical->value, 1);
    click(TPoint{19, 8}); // the page below the indicator
    runUntilIdle();
    EXPECT_EQ(vertical->value, 11);
    click(TPoint{19, 2}); // up arrow
    runUntilIdle();
    EXPECT_EQ(vertical->value, 10);

    // Dragging the indicator to the last cell gives the maximum.
    const int at = 2 + vertical->getPos();
    mouseDown(TPoint{19, at});
    mouseMove(TPoint{19, 10});
    mouseUp(TPoint{19, 10});
    runUntilIdle();
    EXPECT_EQ(vertical->value, 100);
    EXPECT_EQ(column(19, 2, 11), "▲▒▒▒▒▒▒▒■▼");
    EXPECT_EQ(counter->clicked, 4);
}

} // namespace
