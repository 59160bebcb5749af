// Random sequences of moves, resizes, Z-order changes, hiding and showing,
// checked after every step against a plain painter that draws every view
// back to front, shadows included. Whatever the incremental redraws skip or
// overdraw shows up as a difference.
#include <gtest/gtest.h>
#include <random>
#include <sstream>

#include "fixture_views.h"
#include "screen_fixture.h"

namespace {

// The expected picture comes from painted(), which walks the view tree below root and paints it
// into an array of cells; differenceFrom() then flushes the screen and compares that array with
// what the display holds. Both tests build a random scene from a seeded generator, apply one
// random operation per step and compare again, so a failure names the seed and step where the two
// first part. The painter reads each view's current bounds, state and Z-order, so it judges the
// drawing, not whether an operation put the view in the right place.
class RedrawModelTest : public ScreenFixture {
protected:
    // What the screen must show: every visible view painted back to front,
    // each first darkening what lies under its shadow; a group paints its
    // subviews the same way inside its own bounds.
    void paintGroup(TGroup* g, TPoint offset, TRect clip, std::vector<TScreenCell>& cells) {
        const int w = TScreen::screenWidth;
        std::vector<TView*> order;
        // The walk starts at the front-most view, so putting each one at the beginning leaves the
        // back-most first.
        for (TView* p = g->first(); p; p = p->nextView())
            order.insert(order.begin(), p);
        for (TView* v : order) {
            // Skipping here drops the shadow too and, for a group, everything inside it.
            if (!(v->state & sfVisible)) continue;
            TRect r = v->getBounds();
            r.move(offset.x, offset.y);
            if (v->state & sfShadow) {
                const TPoint s = TView::shadowSize;
                // The shadow is the view's rectangle shifted by s, less the part the view itself
                // covers. Only the attribute changes, so the characters beneath stay readable, and
                // the clip test also keeps the index inside the array.
                for (int y = r.a.y + s.y; y < r.b.y + s.y; ++y)
                    for (int x = r.a.x + s.x; x < r.b.x + s.x; ++x)
                        if (!r.contains(TPoint{x, y}) && clip.contains(TPoint{x, y})) {
                            cells[size_t(y) * w + x].setAttr(0x08);
                        }
            }
            // For a view wholly outside the clip nothing is left, and the loops below do not run.
            TRect inner = r;
            inner.intersect(clip);
            if (TGroup* sub = dynamic_cast<TGroup*>(v)) {
                // Subview bounds count from the group's corner, so the offset is r.a and not the
                // clipped corner: in a group at x = -3, a subview at 5 belongs in column 2.
                paintGroup(sub, r.a, inner, cells);
                continue;
            }
            // The cast is unchecked: whatever is put into a scene must be a group or a Fill.
            const Fill* f = static_cast<const Fill*>(v);
            for (int y = inner.a.y; y < inner.b.y; ++y)
                for (int x = inner.a.x; x < inner.b.x; ++x)
                    cells[size_t(y) * w + x] =
                        TScreenCell::make(cellCodeOfByte(uchar(f->c)), uchar(f->attr));
        }
    }

    // The first cell that differs, described, or "" when the screen matches.
    std::string differenceFrom(const std::vector<TScreenCell>& want) {
        // Without the flush, changes still waiting to be written would count as differences.
        TScreen::flushScreen();
        const std::vector<TScreenCell>& got = display.cells();
        for (size_t i = 0; i < want.size(); ++i) {
            if (got[i] != want[i]) {
                std::ostringstream s;
                // With 80 columns, index 165 is reported as cell (5,2). std::hex comes after the
                // coordinates so that they stay decimal.
                s << "cell (" << i % TScreen::screenWidth << "," << i / TScreen::screenWidth
                  << ") shows " << std::hex << got[i].bits << ", should be " << want[i].bits;
                return s.str();
            }
        }
        return "";
    }

    std::vector<TScreenCell> painted() {
        std::vector<TScreenCell> cells(size_t(TScreen::screenWidth) * TScreen::screenHeight,
                                       TScreenCell::make(' ', 0x07));
        paintGroup(root, TPoint{0, 0}, root->getExtent(), cells);
        return cells;
    }

    // One of the changes a program makes to a view: 0 hide, 1 show, 2 make
    // first, 3 select, 4 move (to at most `far`), 5 resize, 6 shadow on or
    // off. Returns what it did.
    template <class Pick> std::string change(TView* v, int what, Pick& pick, TPoint far) {
        switch (what) {
        case 0:
            v->hide();
            return "hide";
        case 1:
            v->show();
            return "show";
        case 2:
            v->makeFirst();
            return "makeFirst";
        case 3:
            v->select();
            return "select";
        case 4:
            v->moveTo(short(pick(-10, far.x)), short(pick(-5, far.y)));
            return "moveTo";
        case 5:
            // Zero is a possible width or height, so empty views are tried as well.
            v->growTo(short(pick(0, 40)), short(pick(0, 15)));
            return "growTo";
        default:
            // Goes through setState because the view is already on the screen and must be redrawn.
            v->setState(sfShadow, toBoolean(!(v->state & sfShadow)));
            return "shadow";
        }
    }
};

// SEEDS=1000 runs a longer search locally.
const unsigned kSeeds = getenv("SEEDS") ? unsigned(atoi(getenv("SEEDS"))) : 10;

TEST_F(RedrawModelTest, IncrementalRedrawsMatchAPainterAfterEveryStep) {
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        // A fresh scene for every seed.
        while (root->last)
            TObject::destroy(root->last);
        // Inserted first and left out of `views`, so it stays behind everything and no step
        // touches it.
        root->insert(new Fill(TRect(0, 0, 80, 25), '.', 0x17));
        std::mt19937 rng(seed);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        std::vector<Fill*> views;
        for (int i = 0; i < 7; ++i) {
            const int x = pick(-5, 70), y = pick(-3, 22);
            // Views may stick out on any side: x = 70 with width 30 ends at column 100 of 80.
            Fill* f = new Fill(TRect(x, y, x + pick(1, 30), y + pick(1, 12)), char('a' + i),
                               uchar(0x20 + i));
            // Set directly, as the view has no owner yet and there is nothing to redraw.
            if (pick(0, 1)) f->state |= sfShadow;
            f->options |= ofSelectable | (pick(0, 1) ? ofTopSelect : 0);
            root->insert(f);
            views.push_back(f);
        }
        ASSERT_EQ(differenceFrom(painted()), "") << "seed " << seed << " after inserting";

        for (int step = 0; step < 300; ++step) {
            Fill* v = views[size_t(pick(0, int(views.size()) - 1))];
            std::string what;
            // Values 0 to 6 go on to change(); only 7 and 8 are handled here.
            switch (int op = pick(0, 8)) {
            case 7: {
                // May pick v itself, so putting a view in front of itself is covered too.
                Fill* t = views[size_t(pick(0, int(views.size()) - 1))];
                what = std::string("putInFrontOf ") + t->c;
                v->putInFrontOf(t);
                break;
            }
            case 8: {
                what = "locate";
                TRect r(pick(-10, 70), pick(-5, 20), 0, 0);
                r.b = r.a + TPoint{pick(1, 35), pick(1, 14)};
                v->locate(r);
                break;
            }
            default:
                what = change(v, op, pick, TPoint{75, 24});
            }
            ASSERT_EQ(differenceFrom(painted()), "")
                << "seed " << seed << ", step " << step << ": " << what << " of '" << v->c << "'";
        }
    }
}

TEST_F(RedrawModelTest, NestedAndBufferedGroupsMatchAPainterAfterEveryStep) {
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        while (root->last)
            TObject::destroy(root->last);
        root->insert(new Fill(TRect(0, 0, 80, 25), '.', 0x17));
        // The factor gives this test other sequences than the first one draws from the same seeds.
        std::mt19937 rng(seed * 7919u);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        std::vector<TView*> views; // everything that may be moved about
        std::vector<TGroup*> groups;
        char name = 'A';
        for (int i = 0; i < 4; ++i) {
            const int x = pick(-5, 60), y = pick(-3, 18);
            TGroup* g = new TGroup(TRect(x, y, x + pick(8, 40), y + pick(4, 14)));
            // Groups 1 and 3 lose the option, 0 and 2 keep what the constructor set, so both kinds
            // overlap in one scene.
            if (i % 2) g->options &= ~ofBuffered;
            if (pick(0, 1)) g->state |= sfShadow;
            g->options |= ofTopSelect;
            // A background that follows the group's size covers every cell.
            Fill* bg = new Fill(g->getExtent(), char('0' + i), uchar(0x30 + i));
            // The painter draws nothing for a group itself, so a cell left uncovered after a
            // resize would have no defined content to compare.
            bg->growMode = gfGrowHiX | gfGrowHiY;
            g->insert(bg);
            for (int j = 0; j < 3; ++j) {
                const int cx = pick(-2, 20), cy = pick(-2, 8);
                Fill* f = new Fill(TRect(cx, cy, cx + pick(1, 12), cy + pick(1, 5)), name++,
                                   uchar(0x40 + j));
                if (pick(0, 1)) f->state |= sfShadow;
                f->options |= ofSelectable | ofTopSelect;
                g->insert(f);
                views.push_back(f);
            }
            root->insert(g);
            groups.push_back(g);
            // Groups and their subviews share this list, so a step may change either level.
            views.push_back(g);
        }
        ASSERT_EQ(differenceFrom(painted()), "") << "seed " << seed << " after inserting";

        for (int step = 0; step < 200; ++step) {
            TView* v = views[size_t(pick(0, int(views.size()) - 1))];
            std::string what;
            switch (int op = pick(0, 8)) {
            case 7:
                what = "putInFrontOf";
                // A group holds three fills and its background, root four groups and its own, so 1
                // to 4 is valid for both owners. Nothing is ever placed behind a background.
                v->putInFrontOf(v->owner->at(short(pick(1, 4))));
                break;
            case 8: {
                // Changes inside a locked group show when it is unlocked.
                TGroup* g = groups[size_t(pick(0, int(groups.size()) - 1))];
                // Positions 1 to 3 are the fills; the background stays at 4.
                TView* child = g->at(short(pick(1, 3)));
                what = "locked moves";
                g->lock();
                child->moveTo(short(pick(-3, 20)), short(pick(-2, 8)));
                child->makeFirst();
                // Must come before the comparison, since the painter knows nothing of locks.
                g->unlock();
                break;
            }
            default:
                what = change(v, op, pick, TPoint{70, 22});
            }
            ASSERT_EQ(differenceFrom(painted()), "")
                << "seed " << seed << ", step " << step << ": " << what;
        }
    }
}

} // namespace
