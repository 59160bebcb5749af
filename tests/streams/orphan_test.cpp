// Views read from a stream that no group would own: the read fails and
// nothing is leaked (the sanitizer build sees leaks).
#include <tv/core.h>

#include "fixture_views.h"
#include "stream_fixtures.h"
#include "stream_roundtrip.h"

namespace {

TEST(OrphanViews, AViewOnlyLinkedToFailsTheRead) {
    LinkingView top(TRect(0, 0, 10, 1));
    LinkingView linked(TRect(0, 1, 10, 2)); // belongs to no group
    top.link = &linked;
    expectRefused<TView>(writtenBytes(&top));
}

TEST(OrphanViews, ALinkBackToTheTopViewIsFine) {
    LinkingView top(TRect(0, 0, 10, 1));
    top.link = &top;
    auto sb = readerOf(writtenBytes(&top));
    ipstream is(&sb);
    LinkingView* v;
    is >> v;
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->link, v);
    TObject::destroy(v);
}

TEST(OrphanViews, OrphansOfAFailedReadAreReleased) {
    // The linked view is complete; the linking view's data then ends.
    LinkingView top(TRect(0, 0, 10, 1));
    LinkingView linked(TRect(0, 1, 10, 2)); // belongs to no group
    top.link = &linked;
    std::string bytes = writtenBytes(&top);
    expectRefused<TView>(bytes.substr(0, bytes.size() - 1));
}

TEST(OrphanViews, AFailedInnerGroupLeavesTheViewsItAdoptedToTheOuterRead) {
    // The linking view writes the linked one in full; the inner group, which
    // owns it, then only writes a link to it and adopts it when read. The
    // view after it is too wide, so the inner group fails, then the outer
    // one: each must release only what it built (the sanitizer build sees a
    // view released twice or leaked).
    TGroup outer(TRect(0, 0, 20, 5));
    auto* linking = new LinkingView(TRect(0, 0, 10, 1));
    auto* inner = new TGroup(TRect(0, 1, 20, 5));
    auto* linked = new TView(TRect(0, 0, 10, 1));
    auto* tooWide = new TView(TRect(0, 1, 10, 2));
    tooWide->size.x = 5000;
    linking->link = linked;
    // A group writes its front-most view first: the last one inserted.
    inner->insert(tooWide);
    inner->insert(linked);
    outer.insert(inner);
    outer.insert(linking);
    expectRefused<TView>(writtenBytes(&outer));
}

} // namespace
