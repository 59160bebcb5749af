// The exploding window demonstration: a window of random size, position and
// speed drawn from a generator seeded with the platform clock.
#include <gtest/gtest.h>

#include <cstdlib>

#include <tv/controls.h>

#include "demo_fixture.h"
#include "korvane/explodewindow.h"

namespace {

struct Drawn {
    int h, w, dy, dx, delay;
};

// What the demonstration draws for a clock reading of `seconds`.
Drawn drawFor(time_t seconds) {
    std::srand(unsigned(seconds));
    Drawn d{};
    d.h = std::rand() % 16 + 6;
    d.w = std::rand() % 53 + 20;
    d.dy = std::rand() % 10;
    d.dx = std::rand() % 30;
    d.delay = std::rand() % 50;
    return d;
}

class ExplodeDemo : public DemoFixture {
protected:
    TExplodeWindow* front() { return dynamic_cast<TExplodeWindow*>(TProgram::deskTop->current); }
};

TEST_F(ExplodeDemo, OpensTheWindowTheClockSeedsAndClipsOneThatReachesPastTheEdge) {
    // The clock's own second, and one whose window starts at column 29 with
    // width 72, reaching past the right edge.
    time_t wide = clock.seconds();
    while (drawFor(wide).dx != 29 || drawFor(wide).w != 72)
        ++wide;
    for (time_t at : {clock.seconds(), wide}) {
        SCOPED_TRACE(at);
        clock.advance(uint64_t(at - clock.seconds()) * 1000);
        const Drawn want = drawFor(at);
        dispatch(cmExplodeDemo);
        TExplodeWindow* w = front();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->getBounds(), TRect(want.dx, want.dy, want.dx + want.w, want.dy + want.h));
        EXPECT_EQ(w->explodeDelay, want.delay);
        EXPECT_STREQ(w->title, "Demo Exploding Window");
        EXPECT_TRUE(w->options & ofTileable);
        EXPECT_EQ(w->growMode, gfGrowAll | gfGrowRel);
        auto* text = dynamic_cast<TStaticText*>(w->first());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getBounds(), TRect(1, 1, want.w - 1, want.h - 1));
        // Its text is on the screen, at its place below the menu bar.
        EXPECT_EQ(rows(want.dy + 2, want.dy + 2, want.dx + 1, want.dx + 16), "This is a test.");
    }
    const TRect clipped = front()->getBounds();
    EXPECT_EQ(clipped.b.x, 101);
}

TEST_F(ExplodeDemo, WindowCommandsTreatTheWindowsAsOrdinaryTileableOnes) {
    for (int i = 0; i < 3; ++i) {
        clock.advance(1000);
        dispatch(cmExplodeDemo);
    }
    dispatch(cmTile);
    int tiled = 0;
    for (TView* v = TProgram::deskTop->first(); v; v = v->nextView())
        if (dynamic_cast<TExplodeWindow*>(v)) {
            ++tiled;
            EXPECT_TRUE(TProgram::deskTop->getExtent().contains(v->origin));
        }
    EXPECT_EQ(tiled, 3);
    dispatch(cmCloseAll);
    EXPECT_EQ(TProgram::deskTop->firstThat(isTileable, nullptr), nullptr);
    EXPECT_EQ(parked->owner, TProgram::deskTop);
}

} // namespace
