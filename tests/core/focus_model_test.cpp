// Random selection, focus and visibility changes in a two-level tree, with
// the rules of selection checked after every step: a group's current view is
// its only selected subview, and a view is focused exactly when it is the
// current view of a focused group.
#include <gtest/gtest.h>
#include <random>
#include <sstream>

#include "screen_fixture.h"

namespace {

// A modal group that ends its loop on the first idle event.
class QuickModal : public TGroup {
public:
    // The selectable view inside gives the group something of its own to make current while it
    // runs.
    QuickModal() : TGroup(TRect(2, 2, 8, 6)) {
        TView* inside = new TView(TRect(0, 0, 2, 1));
        inside->options |= ofSelectable;
        insert(inside);
    }
    void handleEvent(TEvent& event) override {
        TGroup::handleEvent(event);
        // The check follows the base handler, so the group sees each event first. The command
        // given here is what execView returns to the test.
        if (event.what == evNothing) endModal(cmOK);
    }
};

// Walks the tree from a given group and describes the first violation as text, so an assertion
// against "" prints the reason when it fails.
class FocusModelTest : public ScreenFixture {
protected:
    // "" when every rule holds, else the first one broken.
    std::string brokenRule(TGroup* g) {
        std::ostringstream why;
        const bool groupFocused = g->getState(sfFocused);
        // Checked on its own because the loop visits only real subviews: with a stale pointer none
        // of them would count as current, and if none were selected either, the walk would pass.
        if (g->current && g->current->owner != g) return "current view not a subview";
        for (TView* p = g->first(); p; p = p->nextView()) {
            const bool isCurrent = p == g->current;
            if (p->getState(sfSelected) != isCurrent) {
                why << "view " << g->indexOf(p)
                    << (isCurrent ? " current but not selected" : " selected but not current");
                return why.str();
            }
            // In an unfocused group even the current view must be unfocused. With no current view,
            // every subview must be both unselected and unfocused.
            if (p->getState(sfFocused) != (isCurrent && groupFocused)) {
                why << "view " << g->indexOf(p) << " focus is " << p->getState(sfFocused);
                return why.str();
            }
            // The subgroup's own focus has just been checked against its owner, so the recursive
            // call can take it as given. An index in the message it returns counts within that
            // subgroup, not within g.
            if (TGroup* sub = dynamic_cast<TGroup*>(p)) {
                std::string inner = brokenRule(sub);
                if (!inner.empty()) return inner;
            }
        }
        return "";
    }
};

TEST_F(FocusModelTest, SelectionRulesHoldAfterEveryStep) {
    // A failure can be replayed from its seed with the same standard library; each seed builds a
    // fresh tree and takes 300 steps.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        // Destroying a view also takes it out of root, so last moves on until it is null and the
        // previous seed's tree is gone.
        while (root->last)
            TObject::destroy(root->last);
        std::mt19937 rng(seed);
        // Both bounds are inclusive, hence the size minus one where it picks an index.
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        std::vector<TView*> views;
        std::vector<TGroup*> groups;
        for (int i = 0; i < 3; ++i) {
            TGroup* g = new TGroup(TRect(i * 20, 0, i * 20 + 18, 10));
            // About half the groups come to the front when selected, so selection is tried both
            // with and without a change of Z-order.
            g->options |= pick(0, 1) ? ofTopSelect : 0;
            for (int j = 0; j < 4; ++j) {
                TView* v = new TView(TRect(1, j + 1, 10, j + 2));
                v->options |= ofSelectable;
                g->insert(v);
                views.push_back(v);
            }
            root->insert(g);
            groups.push_back(g);
            // Groups join their subviews in the list, making 15 targets, so the view actions
            // strike both levels of the tree.
            views.push_back(g);
        }
        // Checked before any step, so that a fault from building the tree is not blamed on step 0.
        ASSERT_EQ(brokenRule(root), "") << "seed " << seed;
        for (int step = 0; step < 300; ++step) {
            TView* v = views[size_t(pick(0, int(views.size()) - 1))];
            TGroup* g = groups[size_t(pick(0, int(groups.size()) - 1))];
            std::string what;
            // Eleven equally likely values: 9 has no case of its own and reaches the default,
            // resetCurrent.
            switch (pick(0, 10)) {
            case 0:
                what = "select";
                v->select();
                break;
            case 1:
                what = "focus";
                v->focus();
                break;
            case 2:
                what = "hide";
                v->hide();
                break;
            case 3:
                what = "show";
                v->show();
                break;
            case 4:
                what = "disable";
                v->setState(sfDisabled, toBoolean(pick(0, 1)));
                break;
            case 5:
                what = "selectNext";
                g->selectNext(toBoolean(pick(0, 1)));
                break;
            case 6:
                what = "focusNext";
                g->focusNext(toBoolean(pick(0, 1)));
                break;
            case 7: {
                what = "remove and insert again";
                // Saved first, because removal clears the view's owner. The view goes back at the
                // front or the very back in the same step, so every listed view has an owner when
                // the next step begins.
                TGroup* owner = v->owner;
                owner->remove(v);
                if (pick(0, 1))
                    owner->insert(v);
                else
                    owner->insertBefore(v, nullptr);
                break;
            }
            case 10: {
                what = "execView";
                // A modal run must leave no trace: the earlier current view, possibly null, is
                // restored and the modal group is detached. That is why the test still has to
                // destroy it.
                TView* saved = g->current;
                QuickModal* m = new QuickModal;
                EXPECT_EQ(g->execView(m), cmOK);
                EXPECT_EQ(g->current, saved);
                EXPECT_EQ(m->owner, nullptr);
                TObject::destroy(m);
                break;
            }
            case 8:
                what = "makeFirst";
                v->makeFirst();
                break;
            default:
                what = "resetCurrent";
                g->resetCurrent();
                break;
            }
            // Stops at the first broken rule, since later steps would only act on a damaged tree;
            // the message names the action that broke it.
            ASSERT_EQ(brokenRule(root), "") << "seed " << seed << ", step " << step << ": " << what;
        }
    }
}

} // namespace
