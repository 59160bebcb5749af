// Views and groups written to an object stream and read back.
#include <gtest/gtest.h>
#include <sstream>

#include "fixture_views.h"
#include "screen_fixture.h"
#include "stream_roundtrip.h"

namespace {

TEST(ViewStream, AGroupKeepsItsSubviewsInOrderAndWhichOneIsCurrent) {
    TGroup g(TRect(1, 2, 41, 12));
    g.helpCtx = 7;
    g.growMode = gfGrowHiX;
    TView* a = new TView(TRect(0, 0, 5, 1));
    TView* b = new TView(TRect(0, 1, 6, 2));
    TView* c = new TView(TRect(0, 2, 7, 3));
    for (TView* v : {a, b, c}) {
        v->options |= ofSelectable;
        g.insert(v);
    }
    b->options |= ofFirstClick;
    b->setCursor(3, 0);
    b->select();
    ASSERT_EQ(g.current, b);

    TGroup* r = readBack<TGroup>(writtenBytes(&g));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getBounds(), g.getBounds());
    EXPECT_EQ(r->helpCtx, 7);
    EXPECT_EQ(r->growMode, gfGrowHiX);
    ASSERT_EQ(r->indexOf(r->current), 2);
    int i = 0;
    for (TView* orig : {c, b, a}) { // front-most first, as in the original
        TView* v = r->at(short(++i));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->owner, r); // the owner link is the reading group's
        EXPECT_EQ(v->getBounds(), orig->getBounds());
        EXPECT_EQ(v->options, orig->options);
    }
    EXPECT_EQ(r->current->cursor, (TPoint{3, 0}));
    EXPECT_TRUE(r->current->getState(sfSelected));
    EXPECT_FALSE(r->current->getState(sfFocused)); // a running program's state is not kept
    TObject::destroy(r);
}

// Writes itself as a TGroup whose subview list names one view twice.
class DuplicatingGroup : public TGroup {
public:
    using TGroup::TGroup;
    const char* streamableName() const override { return TGroup::name; }
    TView* twice = nullptr;

protected:
    void write(opstream& os) override {
        TView::write(os);
        os << ushort(2) << twice << twice << ushort(1);
    }
};

// Writes itself as a TGroup that names itself as its own subview.
class SelfGroup : public DuplicatingGroup {
public:
    using DuplicatingGroup::DuplicatingGroup;

protected:
    void write(opstream& os) override {
        TView::write(os);
        os << ushort(1) << static_cast<TStreamable*>(this) << ushort(1);
    }
};

TEST(ViewStream, CorruptStreamsYieldNoObject) {
    TGroup g(TRect(0, 0, 10, 5));
    g.insert(new TView(TRect(0, 0, 2, 2)));
    const std::string good = writtenBytes(&g);

    bool ok = true;
    // Every truncation fails cleanly.
    for (size_t n = 0; n < good.size(); ++n) {
        TGroup* r = readBack<TGroup>(good.substr(0, n), &ok);
        EXPECT_EQ(r, nullptr) << n;
        EXPECT_FALSE(ok) << n;
    }

    DuplicatingGroup dup(TRect(0, 0, 10, 5));
    TView child(TRect(0, 0, 1, 1));
    dup.twice = &child;
    EXPECT_EQ(readBack<TGroup>(writtenBytes(&dup), &ok), nullptr);
    EXPECT_FALSE(ok);

    SelfGroup self(TRect(0, 0, 10, 5));
    EXPECT_EQ(readBack<TGroup>(writtenBytes(&self), &ok), nullptr);
    EXPECT_FALSE(ok);

    // A current index beyond the subviews.
    std::string badIndex = good;
    badIndex[badIndex.size() - 2] = 9; // the index word, before the end mark
    EXPECT_EQ(readBack<TGroup>(badIndex, &ok), nullptr);
    EXPECT_FALSE(ok);

    // A negative size.
    TView v(TRect(0, 0, 3, 3));
    v.size = {-4, 2};
    EXPECT_EQ(readBack<TView>(writtenBytes(&v), &ok), nullptr);
    EXPECT_FALSE(ok);
}

// Writes itself as a TGroup with one subview given from outside.
class AdoptingGroup : public DuplicatingGroup {
public:
    using DuplicatingGroup::DuplicatingGroup;

protected:
    void write(opstream& os) override {
        TView::write(os);
        os << ushort(1) << twice << ushort(1);
    }
};

TEST(ViewStream, AGroupDoesNotAdoptAnObjectReadBefore) {
    // Two objects in one stream; the second names the first as its subview.
    TGroup first(TRect(0, 0, 4, 4));
    AdoptingGroup second(TRect(0, 0, 8, 8));
    second.twice = &first;
    std::stringbuf buf;
    opstream os(&buf);
    os << static_cast<TStreamable*>(&first) << static_cast<TStreamable*>(&second);

    std::stringbuf in(buf.str());
    ipstream is(&in);
    TGroup* r1 = nullptr;
    TGroup* r2 = nullptr;
    is >> r1;
    ASSERT_NE(r1, nullptr);
    is >> r2;
    EXPECT_EQ(r2, nullptr);
    EXPECT_FALSE(is.good());
    EXPECT_EQ(r1->owner, nullptr); // still the caller's
    TObject::destroy(r1);
}

TEST(ViewStream, LinksBetweenSubviewsSurviveInEitherOrder) {
    for (bool linkInFront : {true, false}) {
        TGroup g(TRect(0, 0, 20, 5));
        TView* target = new TView(TRect(0, 0, 3, 1));
        LinkingView* label = new LinkingView(TRect(0, 1, 3, 2));
        label->link = target;
        if (linkInFront) {
            g.insert(target);
            g.insert(label);
        } else {
            g.insert(label);
            g.insert(target);
        }
        bool ok = false;
        TGroup* r = readBack<TGroup>(writtenBytes(&g), &ok);
        ASSERT_NE(r, nullptr) << linkInFront;
        EXPECT_TRUE(ok);
        LinkingView* l = dynamic_cast<LinkingView*>(r->at(linkInFront ? 1 : 2));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->link, r->at(linkInFront ? 2 : 1));
        EXPECT_EQ(l->link->owner, r);
        TObject::destroy(r);
    }
}

class StreamScreenTest : public ScreenFixture {};

TEST_F(StreamScreenTest, AGroupReadBackDrawsWhenInserted) {
    TGroup g(TRect(0, 0, 4, 1));
    g.insert(new TView(TRect(0, 0, 4, 1)));
    TGroup* r = readBack<TGroup>(writtenBytes(&g));
    ASSERT_NE(r, nullptr);
    // TView's own draw uses colour index 1; no view here has a palette, so
    // the index passes through unchanged.
    root->insert(r);
    EXPECT_EQ(attrAt(0, 0), 0x01);
    EXPECT_EQ(row(0).substr(0, 5), "     ");
    EXPECT_TRUE(r->first()->getState(sfExposed));
}

} // namespace
