// Round trips of windows and dialogs, with frames, scroll bars, histories
// and list boxes linked inside them.
#include <tv/collections.h>
#include <tv/controls.h>
#include <tv/lists.h>
#include <tv/windows.h>

#include "stream_fixtures.h"
#include "stream_roundtrip.h"

namespace {

using RoundTrip = RoundTripFixture;

// Returns the first subview whose dynamic type is T or derives from it, or null when there is
// none. The cast inside the predicate only tests; the second one recovers the typed pointer from
// the plain TView*.
template <class T> T* findSubview(TGroup* g) {
    TView* v = g->firstThat(
        [](TView* p, void*) { return toBoolean(dynamic_cast<T*>(p) != nullptr); }, nullptr);
    return dynamic_cast<T*>(v);
}

TEST_F(RoundTrip, WindowWithFrameScrollBarAndList) {
    auto* w = new TWindow(TRect(5, 2, 45, 16), "Fruit", 3);
    // These three fields differ from what the constructor sets, so a reader that skipped one would
    // leave a default that the checks below can tell apart.
    w->flags = wfMove | wfClose;
    w->palette = wpCyanWindow;
    w->zoomRect = TRect(0, 0, 80, 23);
    TScrollBar* bar = w->standardScrollBar(sbVertical | sbHandleKeyboard);
    auto* list = new TListBox(TRect(1, 1, 39, 13), 1, bar);
    auto* items = new TStringCollection(20, 10);
    for (int i = 0; i < 20; ++i) {
        char* s = new char[12];
        std::snprintf(s, 12, "item %02d", i);
        items->insert(s);
    }
    // newList hands the collection to the list box and sets its range, so it has to come before
    // focusItem(15), which needs the 20 items in range.
    list->newList(items);
    w->insert(list);
    list->focusItem(15);

    TWindow* c = roundTrip(w);
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->title, "Fruit");
    EXPECT_EQ(c->number, 3);
    EXPECT_EQ(c->flags, wfMove | wfClose);
    EXPECT_EQ(c->palette, wpCyanWindow);
    EXPECT_EQ(c->zoomRect, TRect(0, 0, 80, 23));
    ASSERT_NE(c->frame, nullptr);
    EXPECT_EQ(c->frame->owner, c);

    auto* clist = findSubview<TListBox>(c);
    auto* cbar = findSubview<TScrollBar>(c);
    ASSERT_NE(clist, nullptr);
    ASSERT_NE(cbar, nullptr);
    EXPECT_EQ(clist->vScrollBar, cbar); // the link, not a second bar
    EXPECT_EQ(clist->focused, 15);
    EXPECT_EQ(cbar->value, bar->value);
    EXPECT_EQ(cbar->maxVal, bar->maxVal);
    // Moving the copy's focus to 3 must move cbar to 3 through the restored link. It then goes
    // back to 15, because the drawing comparison needs both windows in the same state.
    clist->focusItem(3); // the list still drives its bar
    EXPECT_EQ(cbar->value, 3);
    clist->focusItem(15);

    expectSameDrawing(w, c);
    TObject::destroy(w);
    TObject::destroy(c);
}

TEST_F(RoundTrip, DialogWithHistoryAndBackground) {
    auto* d = new TDialog(TRect(10, 3, 60, 15), "Search");
    auto* line = new TInputLine(TRect(3, 3, 37, 4), 40);
    d->insert(line);
    d->insert(new TLabel(TRect(2, 2, 20, 3), "~T~ext to find", line));
    d->insert(new THistory(TRect(37, 3, 40, 4), line, 7));
    d->insert(new TBackground(TRect(3, 6, 20, 8), '\xB1'));
    d->insert(new TButton(TRect(3, 9, 15, 11), "O~K~", cmOK, bfDefault));
    d->selectNext(False);

    TDialog* c = roundTrip(d);
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->title, "Search");
    auto* back = findSubview<TBackground>(c);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->pattern, '\xB1');
    expectSameDrawing(d, c);

    // A dialog read back still ends its modal loop on OK.
    root->insert(c);
    TEvent e = commandEvent(cmOK);
    // The dialog ends its loop and clears the cmOK event only while it is modal, so sfModal is set
    // first.
    c->setState(sfModal, True);
    c->handleEvent(e);
    EXPECT_EQ(e.what, 0); // handled
    TObject::destroy(d);
    TObject::destroy(c);
}

} // namespace
