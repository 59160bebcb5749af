// The exploding window and dialog: the animation steps, when it runs, its
// edges, its size limits, and streaming.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "korvane/explodedialog.h"
#include "korvane/explodewindow.h"
#include "lib_fixture.h"
#include "stream_roundtrip.h"

namespace {

// Runs the animation of exploding windows and dialogs on a test clock and compares the bounds
// noted at each wait with calculated boxes. Insertion draws the view and so plays the whole
// opening before it returns; state, delay and the watched view must therefore be set first. In
// explodeState, 0 means no animation, 1 that the next showing animates and 2 that the view is
// open. The last tests cover drawn edges, streaming and a dialog in a real modal loop.
const TRect big(10, 2, 70, 22); // 60 x 20

// The opening of `target` step by step, as the text of the animation gives
// it: each side one cell per step towards the target.
std::vector<TRect> openingSteps(const TRect& target) {
    // The first box is 4 x 2 with its corner at the target's middle: for 60 x 20 at (10,2) that is
    // (40,12,44,14). The target must be at least 7 x 3. In a smaller one the right or bottom side
    // starts beyond its goal, and since sides only move outwards the loop would never end.
    std::vector<TRect> steps;
    const int w = target.b.x - target.a.x, h = target.b.y - target.a.y;
    TRect r(target.a.x + w / 2, target.a.y + h / 2, target.a.x + w / 2 + 4, target.a.y + h / 2 + 2);
    while (r != target) {
        // The box is stored before it grows, so the list ends one step short of the target, just
        // as the last wait comes before the full size is reached.
        steps.push_back(r);
        if (r.a.x > target.a.x) --r.a.x;
        if (r.b.x < target.b.x) ++r.b.x;
        if (r.a.y > target.a.y) --r.a.y;
        if (r.b.y < target.b.y) ++r.b.y;
    }
    return steps;
}

class RefusingWindow : public TExplodeWindow {
public:
    // TWindowInit is a virtual base, so the most derived class has to initialise it itself.
    RefusingWindow(const TRect& r, const char* title, short number)
        : TWindowInit(&TWindow::initFrame), TExplodeWindow(r, title, number) {}
    Boolean valid(ushort command) override { return toBoolean(command != cmClose); }
};

class ExplodeTest : public LibScreen {
protected:
    // The animation runs whatever the environment of the test says.
    void SetUp() override {
        // The switch is set explicitly because an explicit value overrides KORVANE_REDUCED_MOTION.
        // TearDown gives the decision back to the environment, so that no later test inherits it.
        LibScreen::SetUp();
        setReducedMotion(false);
    }
    void TearDown() override {
        resetReducedMotion();
        LibScreen::TearDown();
    }
    std::vector<std::string> screen() {
        std::vector<std::string> rows;
        for (int y = 0; y < 25; ++y)
            rows.push_back(row(y));
        return rows;
    }
    // Inserts w and records its opening.
    template <class W> W* open(W* w) {
        // The view is watched before it is inserted; set afterwards, the opening would already be
        // over and its steps lost.
        clock.watched = w;
        top->insert(w);
        return w;
    }
};

TEST_F(ExplodeTest, OpeningGrowsOneCellPerSideAndStep) {
    auto* w = open(new TExplodeWindow(big, "Big", wnNoNumber));
    // The left side has the longest way, from 40 to 10, and sets the count of 30. The right side
    // needs 26 steps, the top 10 and the bottom 8, and each then stands still.
    EXPECT_EQ(clock.steps.size(), 30u);
    EXPECT_EQ(clock.sleeps, 30u);
    EXPECT_EQ(clock.total(), 30u * 20);
    EXPECT_EQ(clock.steps, openingSteps(big));
    EXPECT_EQ(clock.steps.front(), TRect(40, 12, 44, 14));
    EXPECT_EQ(clock.steps[29], TRect(11, 2, 70, 22));
    EXPECT_EQ(w->getBounds(), big);
    EXPECT_EQ(w->explodeState, 2);
    EXPECT_EQ(w->explodePhase, 0);
    // Drawn at full size: the frame's corners where the bounds say.
    EXPECT_EQ(charAt(10, 2), 0xC9);
    // The bottom bound is exclusive, so a window ending at 22 has its last row at 21.
    EXPECT_EQ(charAt(10, 21), 0xC8);

    // Drawing again does not animate again.
    clock.reset();
    w->drawView();
    EXPECT_EQ(clock.sleeps, 0u);
}

// With reduced motion there are no steps and no waits, and the pictures
// are those the animation ends with.
TEST_F(ExplodeTest, ReducedMotionOpensAndClosesAtOnce) {
    // Both reference pictures are taken with the animation on, so the later comparisons show that
    // reduced motion ends in the same screens.
    const auto empty = screen();
    auto* w = open(new TExplodeWindow(big, "Big", wnNoNumber));
    const auto opened = screen();
    w->close();
    ASSERT_EQ(screen(), empty);

    setReducedMotion(true);
    // The reference window has already used the clock. From here on the counts must stay at zero
    // to the end of the test.
    clock.reset();
    w = open(new TExplodeWindow(big, "Big", wnNoNumber));
    EXPECT_EQ(clock.sleeps, 0u);
    EXPECT_EQ(w->explodeState, 2);
    EXPECT_EQ(screen(), opened);
    w->hide();
    EXPECT_EQ(w->explodeState, 1);
    // Without steps, hiding leaves the bounds at full size; an animated hide leaves them at the
    // small centre box.
    EXPECT_EQ(w->getBounds(), big);
    w->show();
    EXPECT_EQ(w->explodeState, 2);
    EXPECT_EQ(w->getBounds(), big);
    w->close();
    EXPECT_EQ(screen(), empty);
    EXPECT_EQ(top->first(), background);

    auto* d = open(new TExplodeDialog(big, "Dialog"));
    EXPECT_EQ(d->explodeState, 2);
    d->close();
    EXPECT_EQ(top->first(), background);
    EXPECT_EQ(clock.sleeps, 0u);
    EXPECT_TRUE(clock.steps.empty());
}

// The environment decides until the program sets the switch.
TEST_F(ExplodeTest, ReducedMotionFollowsTheEnvironmentUntilSet) {
    const char* before = std::getenv("KORVANE_REDUCED_MOTION");
    // The value is copied because the setenv and unsetenv calls below may invalidate the pointer
    // from getenv. The pointer itself is later used just to tell set from unset.
    const std::string saved = before ? before : "";
    // SetUp made an explicit choice, which has to be withdrawn before the variable counts.
    resetReducedMotion();
    struct {
        const char* value; // null: not set
        bool reduced;
    } cases[] = {{nullptr, false}, {"1", true}, {"0", false}, {"", false}};
    for (const auto& c : cases) {
        if (c.value)
            setenv("KORVANE_REDUCED_MOTION", c.value, 1);
        else
            unsetenv("KORVANE_REDUCED_MOTION");
        EXPECT_EQ(reducedMotion(), c.reduced) << (c.value ? c.value : "unset");
    }
    // The two sources now disagree: the explicit false wins over the variable's 1 until the reset
    // lets the variable through again.
    setenv("KORVANE_REDUCED_MOTION", "1", 1);
    setReducedMotion(false);
    EXPECT_FALSE(reducedMotion());
    resetReducedMotion();
    EXPECT_TRUE(reducedMotion());
    // The environment belongs to the whole process, so the former value, or its absence, is put
    // back for the tests that follow.
    if (before)
        setenv("KORVANE_REDUCED_MOTION", saved.c_str(), 1);
    else
        unsetenv("KORVANE_REDUCED_MOTION");
}

// At 7 x 3 the start box is (3,1,7,3): 3 + 4 is already the right side and 1 + 2 the bottom. Three
// steps bring the left side to 0, and the top arrives after the first.
TEST_F(ExplodeTest, SmallestViewMovesOnlyItsLeftAndTopSides) {
    auto* d = open(new TExplodeDialog(TRect(0, 0, 7, 3), "D"));
    const std::vector<TRect> expected = {TRect(3, 1, 7, 3), TRect(2, 0, 7, 3), TRect(1, 0, 7, 3)};
    EXPECT_EQ(clock.steps, expected);
    EXPECT_EQ(d->getBounds(), TRect(0, 0, 7, 3));
}

// The 4 x 2 start box does not fit from the middle: a width of 6 gives 3 + 4 = 7, and a height of
// 2 gives 1 + 2 = 3. Such views skip the steps both ways.
TEST_F(ExplodeTest, ViewsTooSmallToStepShowAtOnce) {
    for (TRect r : {TRect(0, 0, 6, 10), TRect(0, 0, 30, 2), TRect(1, 1, 4, 3)}) {
        clock.reset();
        auto* w = open(new TExplodeWindow(r, "", wnNoNumber));
        EXPECT_EQ(clock.sleeps, 0u);
        EXPECT_EQ(w->explodeState, 2);
        EXPECT_EQ(w->getBounds(), r);
        w->close();
        EXPECT_EQ(clock.sleeps, 0u);
        EXPECT_EQ(top->first(), background);
    }
}

TEST_F(ExplodeTest, ClosingShrinksToTheCentreBoxThenDestroys) {
    auto* w = open(new TExplodeWindow(big, "Big", wnNoNumber));
    clock.reset();
    w->close();
    // This must stop the test on failure, since the lines below index up to step 29.
    ASSERT_EQ(clock.steps.size(), 30u);
    // The first pass waits at the unchanged bounds.
    EXPECT_EQ(clock.steps.front(), big);
    EXPECT_EQ(clock.steps[1], TRect(11, 3, 69, 21));
    // After 29 steps the left side is at 10 + 29 = 39, while the other three sides reached the
    // centre box earlier and wait there. The last move, to 40, comes after the last wait. The
    // window is gone by then, so w must not be used below.
    EXPECT_EQ(clock.steps[29], TRect(39, 12, 44, 14));
    EXPECT_EQ(clock.total(), 30u * 20);
    EXPECT_EQ(top->first(), background) << "destroyed after its animation";
    // The background under it is drawn again.
    EXPECT_EQ(charAt(40, 12), '.');
}

TEST_F(ExplodeTest, HidingAnimatesOnlyASelectedVisibleView) {
    auto* a = open(new TExplodeWindow(TRect(0, 0, 20, 8), "A", wnNoNumber));
    auto* b = open(new TExplodeWindow(TRect(30, 0, 50, 8), "B", wnNoNumber));
    // Inserting b took the selection from a; the rest of the test depends on that.
    ASSERT_TRUE(b->getState(sfSelected));
    ASSERT_FALSE(a->getState(sfSelected));

    clock.reset();
    a->hide(); // not selected
    EXPECT_EQ(clock.sleeps, 0u);
    EXPECT_EQ(a->explodeState, 2);
    a->hide(); // not visible
    EXPECT_EQ(clock.sleeps, 0u);

    clock.watched = b;
    b->hide(); // selected and visible
    // For 20 x 8 the centre box is (40,4,44,6). The left side is 10 cells away, the farthest of
    // the four, hence 10 waits.
    EXPECT_EQ(clock.sleeps, 10u);
    EXPECT_EQ(b->explodeState, 1);
    // The hidden window keeps the small box as its bounds, so its full size has to be remembered
    // elsewhere for show to restore it.
    EXPECT_EQ(b->getBounds(), TRect(40, 4, 44, 6));

    // Shown again: reopens to its former size.
    clock.reset();
    b->show();
    EXPECT_EQ(clock.sleeps, 10u);
    EXPECT_EQ(b->getBounds(), TRect(30, 0, 50, 8));
    EXPECT_EQ(b->explodeState, 2);
}

// The question to valid comes before the first step, so a refusal leaves no half-shrunk window
// behind.
TEST_F(ExplodeTest, CloseRefusedByValidDoesNothing) {
    auto* w = open(new RefusingWindow(big, "Stays", wnNoNumber));
    clock.reset();
    w->close();
    EXPECT_EQ(clock.sleeps, 0u);
    EXPECT_EQ(top->first(), w);
    EXPECT_EQ(w->getBounds(), big);
    EXPECT_EQ(w->explodeState, 2);
}

TEST_F(ExplodeTest, AnimationsOffOrAlreadyOpen) {
    auto* off = new TExplodeWindow(TRect(0, 0, 30, 10), "Off", wnNoNumber);
    // Set before open, because the insertion would otherwise play the default animation.
    off->explodeState = 0;
    open(off);
    EXPECT_EQ(clock.sleeps, 0u);
    EXPECT_EQ(off->getBounds(), TRect(0, 0, 30, 10));
    off->close();
    EXPECT_EQ(clock.sleeps, 0u);

    // explodeState 2 (as read from a stream): shown at once, animates on close.
    auto* opened = new TExplodeWindow(TRect(0, 0, 30, 10), "Open", wnNoNumber);
    opened->explodeState = 2;
    open(opened);
    EXPECT_EQ(clock.sleeps, 0u);
    opened->close();
    // The count was still zero, so these 15 waits all come from closing: a 30-wide window has its
    // left side 15 cells from the middle.
    EXPECT_EQ(clock.sleeps, 15u);

    // Any other value acts as 0.
    clock.reset();
    auto* odd = new TExplodeDialog(TRect(0, 0, 30, 10), "Odd");
    odd->explodeState = 7;
    open(odd);
    odd->close();
    EXPECT_EQ(clock.sleeps, 0u);
}

// A zero delay shortens the waits but drops no step, unlike reduced motion, which has no steps at
// all.
TEST_F(ExplodeTest, ZeroDelayStillShowsEveryStep) {
    auto* w = new TExplodeWindow(big, "Fast", wnNoNumber);
    w->explodeDelay = 0;
    const int flushesBefore = display.flushes;
    open(w);
    EXPECT_EQ(clock.steps, openingSteps(big));
    EXPECT_EQ(clock.total(), 0u);
    // A lower bound, since drawing outside the 30 steps may flush the display too.
    EXPECT_GE(display.flushes - flushesBefore, 30);
}

TEST_F(ExplodeTest, SizeLimitsOpenUpOnlyWhileAnimating) {
    // 10 x 4 is below the window minimum (16 x 6): accepted while animating.
    auto* w = open(new TExplodeWindow(TRect(0, 0, 10, 4), "Tiny", wnNoNumber));
    EXPECT_EQ(clock.steps.front(), TRect(5, 2, 9, 4));
    EXPECT_EQ(w->getBounds(), TRect(0, 0, 10, 4));

    TPoint min, max;
    w->sizeLimits(min, max);
    EXPECT_EQ(min, TWindow::minWinSize);
    // The phase is set by hand to stand for a running animation. While it is nonzero the limits
    // are wide open; otherwise the small boxes would be forced up to the window minimum.
    w->explodePhase = 1;
    w->sizeLimits(min, max);
    EXPECT_EQ(min, (TPoint{0, 0}));
    EXPECT_EQ(max, (TPoint{SHRT_MAX, SHRT_MAX}));
    w->explodePhase = 0;

    TRect r(0, 0, 10, 4);
    w->locate(r);
    // The same 10 x 4 that the opening accepted is now raised to 16 x 6.
    EXPECT_EQ(w->size, TWindow::minWinSize) << "outside an animation the minimum holds";
}

TEST_F(ExplodeTest, MovingKeepsTheLayout) {
    auto* w = new TExplodeWindow(TRect(0, 0, 30, 10), "Move", wnNoNumber);
    auto* inner = new TView(TRect(2, 2, 10, 4));
    inner->growMode = gfGrowHiX;
    w->insert(inner);
    open(w);
    // The size stays 30 x 10, so only the origin changes. Subview bounds are relative to the
    // window and must not move.
    TRect moved(5, 3, 35, 13);
    w->locate(moved);
    EXPECT_EQ(w->getBounds(), moved);
    EXPECT_EQ(inner->getBounds(), TRect(2, 2, 10, 4));
    EXPECT_EQ(charAt(5, 3), 0xC9);

    // A real resize lays the subviews out again by their grow modes.
    TRect wider(5, 3, 45, 13);
    w->locate(wider);
    // The window grew from 30 to 40 columns, and gfGrowHiX moves just the right side by those 10,
    // from 10 to 20.
    EXPECT_EQ(inner->getBounds(), TRect(2, 2, 20, 4));
    EXPECT_EQ(w->frame->size, w->size);
}

// Counts its own draws; its inner view notes whether the window was locked
// while it drew.
class CountingWindow : public TExplodeWindow {
public:
    CountingWindow(const TRect& r)
        : TWindowInit(&TWindow::initFrame), TExplodeWindow(r, "Count", wnNoNumber) {}
    void draw() override {
        ++draws;
        TExplodeWindow::draw();
    }
    int draws = 0;
};

class LockProbe : public TView {
public:
    using TView::TView;
    void draw() override {
        // Each draw overwrites the note, so the latest one counts. A probe that was never drawn
        // keeps its initial true and fails the test.
        lockedWhileDrawn = owner->lockFlag != 0;
        TView::draw();
    }
    bool lockedWhileDrawn = true;
};

TEST_F(ExplodeTest, ResizeLetsTheSubviewsRedrawThemselves) {
    auto* w = new CountingWindow(TRect(0, 0, 30, 10));
    auto* inner = new LockProbe(TRect(2, 2, 10, 4));
    inner->growMode = gfGrowHiX;
    w->insert(inner);
    open(w);
    // Opening has drawn the window already; from zero, the counter shows what the resize alone
    // causes.
    w->draws = 0;
    TRect wider(0, 0, 40, 12);
    w->locate(wider);
    EXPECT_EQ(w->draws, 0) << "the window is not drawn again";
    EXPECT_FALSE(inner->lockedWhileDrawn) << "nor locked round its subviews";
    EXPECT_EQ(inner->getBounds(), TRect(2, 2, 20, 4));
    // The frame drew itself at the new size.
    EXPECT_EQ(charAt(39, 0), 0xBB);
    EXPECT_EQ(charAt(0, 11), 0xC8);
}

struct EdgeCase {
    const char* what;
    bool modal;
    bool closing;
    uchar vertical, horizontal, corner;
    int windowColor; // index into the window palette
};

// The line style tells the cases apart: single lines in window colour 1 for a non-modal opening,
// double lines in colour 2 when the window is modal or closing.
TEST_F(ExplodeTest, EdgesDrawnDuringTheWindowAnimation) {
    const EdgeCase cases[] = {
        {"non-modal opening", false, false, 0xB3, 0xC4, 0xD9, 1},
        {"modal opening", true, false, 0xBA, 0xCD, 0xBC, 2},
        {"non-modal closing", false, true, 0xBA, 0xCD, 0xBC, 2},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto* w = new TExplodeWindow(big, "Edges", wnNoNumber);
        // An inner view reaching past the right and bottom edges of the
        // small animation boxes: the edges are drawn over it.
        w->insert(new TView(TRect(1, 1, 59, 19)));
        // The flag alone is enough to get the modal edges, so no modal loop is needed here.
        if (c.modal) w->state |= sfModal;
        if (c.closing) {
            // State 2 makes the window appear without steps, ready for its closing to be observed.
            w->explodeState = 2;
            open(w);
        }
        TRect seen;
        std::vector<std::string> rows;
        std::vector<uchar> attrs;
        clock.watched = w;
        clock.onSleep = [&] {
            // The sixth wait shows a box with room on each side: (35,7,49,19) when opening and
            // (15,7,65,17) when closing. The cells are read during the wait because later steps
            // draw over them.
            if (clock.steps.size() != 6) return;
            seen = clock.steps.back();
            const int right = seen.b.x - 1, bottom = seen.b.y - 1;
            // Both ends of the right and bottom edges are sampled, which would reveal an edge
            // drawn just partly or covered by the inner view.
            rows = {std::string(1, char(display.charAt(right, seen.a.y + 1))),
                    std::string(1, char(display.charAt(right, bottom - 1))),
                    std::string(1, char(display.charAt(seen.a.x + 1, bottom))),
                    std::string(1, char(display.charAt(right - 1, bottom))),
                    std::string(1, char(display.charAt(right, bottom)))};
            attrs = {display.attrAt(right, seen.a.y + 1), display.attrAt(seen.a.x + 1, bottom),
                     display.attrAt(right, bottom)};
        };
        clock.reset();
        if (c.closing)
            w->close();
        else
            open(w);
        // The callback refers to variables of this loop pass, so it is removed before they go, and
        // before the assertion below can leave the test.
        clock.onSleep = nullptr;
        ASSERT_EQ(rows.size(), 5u);
        EXPECT_EQ(uchar(rows[0][0]), c.vertical);
        EXPECT_EQ(uchar(rows[1][0]), c.vertical);
        EXPECT_EQ(uchar(rows[2][0]), c.horizontal);
        EXPECT_EQ(uchar(rows[3][0]), c.horizontal);
        EXPECT_EQ(uchar(rows[4][0]), c.corner);
        // Blue window: 1 -> application entry 8, 2 -> entry 9.
        const uchar attr = appColor(c.windowColor == 1 ? 8 : 9);
        for (uchar a : attrs)
            EXPECT_EQ(a, attr);
        // A closing case has already destroyed its window. The others drop the modal flag set by
        // hand and close with state 0, without another animation.
        if (!c.closing) {
            w->state &= ~sfModal;
            w->explodeState = 0;
            w->close();
        }
    }
}

// This dialog is not modal, yet it opens with the double lines that a window shows just when modal
// or closing.
TEST_F(ExplodeTest, DialogEdgesAreAlwaysDoubleInTheActiveColour) {
    auto* d = new TExplodeDialog(big, "Dialog");
    uchar vertical = 0, corner = 0, attr = 0;
    clock.watched = d;
    clock.onSleep = [&] {
        if (clock.steps.size() != 6) return;
        const TRect r = clock.steps.back();
        vertical = display.charAt(r.b.x - 1, r.a.y + 1);
        corner = display.charAt(r.b.x - 1, r.b.y - 1);
        attr = display.attrAt(r.b.x - 1, r.b.y - 1);
    };
    open(d);
    clock.onSleep = nullptr;
    EXPECT_EQ(vertical, 0xBA);
    EXPECT_EQ(corner, 0xBC);
    EXPECT_EQ(attr, appColor(33)); // gray dialog entry 2
}

// The phase describes an animation in progress, so a copy must start at 0 even if the original was
// saved with 1.
TEST_F(ExplodeTest, StreamKeepsStateAndDelayAndResetsThePhase) {
    auto* w = new TExplodeWindow(TRect(1, 2, 41, 12), "Streamed", 3);
    w->explodeState = 2;
    w->explodeDelay = 7;
    w->explodePhase = 1;
    TExplodeWindow* wc = roundTrip(w);
    ASSERT_NE(wc, nullptr);
    EXPECT_STREQ(wc->streamableName(), "TExplodeWindow");
    EXPECT_EQ(wc->explodeState, 2);
    EXPECT_EQ(wc->explodeDelay, 7);
    EXPECT_EQ(wc->explodePhase, 0);
    EXPECT_EQ(wc->getBounds(), w->getBounds());
    EXPECT_STREQ(wc->title, "Streamed");
    EXPECT_EQ(wc->number, 3);

    auto* d = new TExplodeDialog(TRect(0, 0, 30, 8), "Dlg");
    d->explodeDelay = 0;
    TExplodeDialog* dc = roundTrip(d);
    ASSERT_NE(dc, nullptr);
    EXPECT_STREQ(dc->streamableName(), "TExplodeDialog");
    EXPECT_EQ(dc->explodeState, 1);
    EXPECT_EQ(dc->explodeDelay, 0);

    // A copy read back with state 1 animates at its first draw.
    open(dc);
    // The delay of 0 came through the stream, and the waits are still counted: 15 for a width of
    // 30.
    EXPECT_EQ(clock.sleeps, 15u);
    // The dialog copy was inserted and now belongs to the top group, so it is left out here. The
    // other three were never inserted.
    for (TObject* o :
         {static_cast<TObject*>(w), static_cast<TObject*>(wc), static_cast<TObject*>(d)})
        TObject::destroy(o);
}

} // namespace

namespace {

// A dialog run modally in a real program: it explodes when the modal loop
// inserts it and implodes when the loop removes it, while still modal.
class ExplodeModalTest : public AppFixture {};

TEST_F(ExplodeModalTest, ModalDialogOpensAndClosesAnimated) {
    auto* d = new TExplodeDialog(TRect(20, 5, 50, 15), "Modal"); // 30 x 10
    // A delay unlike the default 20 lets the animation's waits be picked out from those of the
    // modal loop.
    d->explodeDelay = 5;
    bool wasModalAndOpen = false;
    // This runs once the loop has nothing to do, which is after the opening. Escape then ends the
    // loop with cmCancel.
    whenIdle([&] {
        wasModalAndOpen =
            d->getState(sfModal) && d->explodeState == 2 && d->getBounds() == TRect(20, 5, 50, 15);
        key(kbEsc);
    });
    const unsigned before = clock.sleeps;
    EXPECT_EQ(app->deskTop->execView(d), cmCancel);
    EXPECT_TRUE(wasModalAndOpen);
    // 15 steps out and 15 back, 5 ms each (the loop's own waits aside).
    unsigned animationWaits = 0;
    for (size_t i = 0; i < clock.slept.size(); ++i)
        if (clock.slept[i] == 5) ++animationWaits;
    EXPECT_GE(clock.sleeps - before, 30u);
    // The width of 30 gives 15 steps each way. The total above is just a lower bound, as the
    // loop's own waits are in it.
    EXPECT_EQ(animationWaits, 30u);
    EXPECT_EQ(d->explodeState, 1);
    // The implosion ends at the box at the dialog's middle: 20 + 15 = 35 and 5 + 5 = 10, with 4 x
    // 2 cells.
    EXPECT_EQ(d->getBounds(), TRect(35, 10, 39, 12));
    // execView takes the dialog out of the desktop but does not destroy it, which is why its
    // fields can still be read above.
    TObject::destroy(d);
}

} // namespace
