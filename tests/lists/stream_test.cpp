// Lists written to an object stream and read back with their scroll bars.
#include <sstream>

#include "list_fixture.h"
#include "stream_roundtrip.h"

namespace {

using ListStream = ListFixture;

TEST_F(ListStream, AGroupWithAListBoxAndItsBarRoundTrips) {
    TGroup* g = new TGroup(TRect(0, 0, 30, 6));
    TScrollBar* sb = new TScrollBar(TRect(20, 0, 21, 6));
    TSortedListBox* box = new TSortedListBox(TRect(0, 0, 20, 6), 2, sb);
    g->insert(sb);
    g->insert(box);
    box->newList(numberedItems(20));
    box->focusItemNum(13);
    const std::string bytes = writtenBytes(g);
    TObject::destroy(g);

    bool good = false;
    TGroup* back = readBack<TGroup>(bytes, &good);
    ASSERT_TRUE(good);
    ASSERT_NE(back, nullptr);
    TSortedListBox* box2 = nullptr;
    TScrollBar* bar2 = nullptr;
    for (TView* v = back->first(); v; v = v->nextView()) {
        if (!box2) box2 = dynamic_cast<TSortedListBox*>(v);
        if (!bar2) bar2 = dynamic_cast<TScrollBar*>(v);
    }
    ASSERT_NE(box2, nullptr);
    ASSERT_NE(bar2, nullptr);
    EXPECT_EQ(box2->vScrollBar, bar2); // the link is the group's own bar
    EXPECT_EQ(box2->hScrollBar, nullptr);
    EXPECT_EQ(box2->numCols, 2);
    EXPECT_EQ(box2->range, 20);
    EXPECT_EQ(box2->focused, 13);
    ASSERT_NE(box2->list(), nullptr);
    char text[16];
    box2->getText(text, 13, 15);
    EXPECT_STREQ(text, "item13");
    type(box2, "item0"); // the search works on what was read
    EXPECT_EQ(box2->focused, 0);
    TObject::destroy(back);
}

TEST_F(ListStream, DamagedStreamsGiveNoListAndNoCrash) {
    TListBox box(TRect(0, 0, 20, 5), 1, nullptr);
    box.newList(numberedItems(3));
    const std::string bytes = writtenBytes(&box);
    for (size_t n = 0; n < bytes.size(); ++n) {
        bool good = true;
        TListBox* back = readBack<TListBox>(bytes.substr(0, n), &good);
        EXPECT_FALSE(good) << "cut at " << n;
        EXPECT_EQ(back, nullptr) << "cut at " << n;
        if (back) TObject::destroy(back);
    }
}

// Writes a sorted list box, items and all, where a list box keeps its scroll
// bar link: what a damaged or hostile stream may hold.
class ForgedListBox : public TListBox {
public:
    using TListBox::TListBox;
    const char* streamableName() const override { return "TListBox"; }
    void write(opstream& os) override {
        TView::write(os);
        os << static_cast<TStreamable*>(impostor) << static_cast<TStreamable*>(nullptr);
        os << short(1) << short(0) << short(0) << short(0);
        os << static_cast<TStreamable*>(nullptr);
    }
    TSortedListBox* impostor = nullptr;
};

TEST_F(ListStream, ALinkOfTheWrongClassFailsCleanly) {
    TSortedListBox* impostor = new TSortedListBox(TRect(0, 0, 10, 3), 1, nullptr);
    impostor->newList(numberedItems(3));
    ForgedListBox forged(TRect(0, 0, 10, 3), 1, nullptr);
    forged.impostor = impostor;
    const std::string bytes = writtenBytes(&forged);
    TObject::destroy(impostor);
    bool good = true;
    TListBox* back = readBack<TListBox>(bytes, &good); // the impostor and its list are freed
    EXPECT_FALSE(good);
    EXPECT_EQ(back, nullptr);
}

} // namespace
