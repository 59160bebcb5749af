// Round trips of views, groups and the controls.
#include <tv/collections.h>
#include <tv/controls.h>
#include <tv/lists.h>
#include <tv/menus.h>
#include <tv/validate.h>

#include "stream_fixtures.h"
#include "stream_roundtrip.h"

namespace {

using RoundTrip = RoundTripFixture;

// The byte check in roundTrip cannot notice a field that is never written, so each one is also
// compared with the original here. The copy is read on its own, outside a group, hence the null
// owner.
TEST_F(RoundTrip, ViewKeepsGeometryAndModes) {
    TView v(TRect(3, 4, 20, 9));
    v.options = ofSelectable | ofCentered;
    v.growMode = gfGrowHiX | gfGrowHiY;
    v.dragMode = dmLimitAll;
    v.helpCtx = 1234;
    v.state |= sfCursorVis | sfShadow;
    v.eventMask |= evBroadcast;
    v.cursor = {2, 1};
    TView* c = roundTrip(&v);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getBounds(), TRect(3, 4, 20, 9));
    EXPECT_EQ(c->options, v.options);
    EXPECT_EQ(c->growMode, v.growMode);
    EXPECT_EQ(c->dragMode, v.dragMode);
    EXPECT_EQ(c->helpCtx, 1234);
    EXPECT_EQ(c->state, v.state);
    EXPECT_EQ(c->eventMask, v.eventMask);
    EXPECT_EQ(c->cursor, v.cursor);
    EXPECT_EQ(c->owner, nullptr);
    TObject::destroy(c);

    // A size no screen has is damage: drawing (or buffering) it would cost
    // what it says.
    for (TRect r : {TRect(0, 0, maxViewWidth + 1, 1), TRect(0, 0, 10, maxViewWidth + 1)}) {
        // One cell past maxViewWidth is already too much, for the height as for the width. Writing
        // such a view still succeeds; it is the read that refuses it.
        TView huge(r);
        expectRefused<TView>(writtenBytes(&huge));
    }
}

// The subview inserted n-th (0 the first) of a group of `count`: at() counts
// from the front, and the view inserted last is in front.
TView* inserted(TGroup* g, short n, short count) {
    // With a count of 8, n = 0 gives at(8), the rearmost view, and n = 7 gives at(1), the front
    // one. A count other than the group's real number of subviews picks the wrong view.
    return g->at(short(count - n));
}

// A group of controls with the links between them.
TGroup* controlGroup(TInputLine*& line, TButton*& ok) {
    // The group owns what is inserted; line and ok only point into it, so the caller destroys just
    // the group. Subviews are addressed by insertion order, 0 to 7: adding or moving a control
    // shifts those indices, the count of 8 and the table of class names in the test.
    auto* g = new TGroup(TRect(0, 0, 60, 14));
    g->insert(new TStaticText(TRect(1, 0, 40, 1), "\003Centred static text"));
    line = new TInputLine(TRect(10, 2, 30, 3), 21, new TRangeValidator(1, 500));
    g->insert(line);
    g->insert(new TLabel(TRect(1, 2, 9, 3), "~N~umber", line));
    g->insert(
        new TCheckBoxes(TRect(1, 4, 20, 6), new TSItem("~O~ne", new TSItem("~T~wo", nullptr))));
    g->insert(new TRadioButtons(
        TRect(22, 4, 40, 7),
        new TSItem("~L~eft", new TSItem("~R~ight", new TSItem("~B~oth", nullptr)))));
    auto* list = new TListBox(TRect(42, 2, 58, 8), 1, nullptr);
    auto* items = new TStringCollection(4, 4);
    // The collection sorts as it inserts: "alpha", given second, becomes item 0, which the test
    // reads back.
    for (const char* s : {"gamma", "alpha", "beta"}) {
        // The collection keeps the pointer itself, so each string needs its own heap array; 8
        // bytes hold the longest, "gamma", with its terminator.
        char* d = new char[8];
        std::strcpy(d, s);
        items->insert(d);
    }
    list->newList(items);
    g->insert(list);
    ok = new TButton(TRect(10, 10, 20, 12), "O~K~", cmOK, bfDefault);
    g->insert(ok);
    g->insert(new TButton(TRect(22, 10, 34, 12), "Cancel", cmCancel, bfNormal));
    line->setData(const_cast<char*>("42"));
    // Check boxes take a bit mask, so 2 is bit 1 and marks "Two"; radio buttons take an index, so
    // 1 selects "Right".
    ushort checks = 2, radio = 1;
    static_cast<TCluster*>(inserted(g, 3, 8))->setData(&checks);
    static_cast<TCluster*>(inserted(g, 4, 8))->setData(&radio);
    return g;
}

TEST_F(RoundTrip, GroupOfControlsComesBackComplete) {
    TInputLine* line;
    TButton* ok;
    TGroup* g = controlGroup(line, ok);
    // With the button current, and restored as such in the copy, the label's hot key further down
    // has to move the focus to reach the input line.
    g->setCurrent(ok, normalSelect);
    TGroup* c = roundTrip(g);
    ASSERT_NE(c, nullptr);

    // Subviews in order, each owned by the copy, the current one restored.
    const char* classes[] = {"TStaticText",   "TInputLine", "TLabel",  "TCheckBoxes",
                             "TRadioButtons", "TListBox",   "TButton", "TButton"};
    for (short i = 0; i < 8; ++i) {
        TView* v = inserted(c, i, 8);
        ASSERT_NE(v, nullptr);
        EXPECT_STREQ(v->streamableName(), classes[i]) << i;
        EXPECT_EQ(v->owner, c);
        EXPECT_EQ(v->getBounds(), inserted(g, i, 8)->getBounds());
    }
    EXPECT_EQ(c->indexOf(c->current), g->indexOf(g->current));

    char text[256];
    static_cast<TStaticText*>(inserted(c, 0, 8))->getText(text);
    EXPECT_STREQ(text, "\003Centred static text");
    auto* cline = static_cast<TInputLine*>(inserted(c, 1, 8));
    EXPECT_STREQ(cline->data, "42");
    EXPECT_EQ(cline->maxLen, line->maxLen);
    EXPECT_EQ(cline->dataSize(), 21);
    EXPECT_TRUE(cline->valid(cmOK)); // the validator came back: 42 is in range
    cline->setData(const_cast<char*>("999"));
    EXPECT_FALSE(cline->valid(cmOK));
    // The valid text is put back because the drawings are compared at the end, and the original
    // still shows 42.
    cline->setData(const_cast<char*>("42"));
    ushort v = 0;
    inserted(c, 3, 8)->getData(&v);
    EXPECT_EQ(v, 2);
    inserted(c, 4, 8)->getData(&v);
    EXPECT_EQ(v, 1);
    auto* clist = static_cast<TListBox*>(inserted(c, 5, 8));
    ASSERT_NE(clist->list(), nullptr);
    ASSERT_EQ(clist->list()->getCount(), 3);
    clist->getText(text, 0, sizeof text - 1);
    EXPECT_STREQ(text, "alpha");
    EXPECT_STREQ(static_cast<TButton*>(inserted(c, 6, 8))->title, "O~K~");

    // The label's link: its hot key focuses the copy's input line.
    root->insert(c);
    c->select();
    key(c, kbAltN);
    EXPECT_EQ(c->current, cline);
    // drawn inserts the view into root itself, so the copy has to leave it first.
    root->remove(c);

    expectSameDrawing(g, c);
    TObject::destroy(g);
    TObject::destroy(c);
}

TEST_F(RoundTrip, MenuBarAndStatusLine) {
    // An added item goes into the submenu started last: Open, the separator and Exit fall under
    // File, Next under Window.
    auto* bar = new TMenuBar(TRect(0, 0, 80, 1),
                             *new TSubMenu("~F~ile", kbAltF) +
                                 *new TMenuItem("~O~pen", 1000, kbF3, 77, "F3") + newLine() +
                                 *new TMenuItem("E~x~it", cmQuit, kbAltX, hcNoContext, "Alt-X") +
                                 *new TSubMenu("~W~indow", kbAltW) +
                                 *new TMenuItem("~N~ext", cmNext, kbF6, hcNoContext, "F6"));
    TMenuBar* cbar = roundTrip(bar);
    ASSERT_NE(cbar, nullptr);
    TMenuItem* open = cbar->hotKey(kbF3);
    ASSERT_NE(open, nullptr);
    EXPECT_STREQ(open->name, "~O~pen");
    EXPECT_EQ(open->command, 1000);
    EXPECT_EQ(open->helpCtx, 77);
    EXPECT_STREQ(open->param, "F3");
    ASSERT_NE(open->next, nullptr);
    EXPECT_EQ(open->next->name, nullptr); // the separator
    // findItem searches the top level for the letter marked by tildes, ignoring case, so next is
    // the neighbouring submenu.
    TMenuItem* file = cbar->findItem('f');
    ASSERT_NE(file, nullptr);
    ASSERT_NE(file->next, nullptr);
    EXPECT_STREQ(file->next->name, "~W~indow");
    expectSameDrawing(bar, cbar);

    auto* status = new TStatusLine(
        TRect(0, 24, 80, 25),
        *new TStatusDef(0, 0xFFFF) + *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
            *new TStatusItem("~F10~ Menu", kbF10, cmMenu) + *new TStatusItem(nullptr, kbF6, 1001));
    TStatusLine* cstatus = roundTrip(status);
    expectSameDrawing(status, cstatus);
    // The key without a text still issues its command.
    TEvent e{};
    e.what = evKeyDown;
    e.keyDown.keyCode = kbF6;
    // The event is rewritten in place: the key press goes in and command 1001 comes out in the
    // same e.
    cstatus->handleEvent(e);
    EXPECT_EQ(e.what, evCommand);
    EXPECT_EQ(e.message.command, 1001);

    TObject::destroy(bar);
    TObject::destroy(cbar);
    TObject::destroy(status);
    TObject::destroy(cstatus);
}

} // namespace
