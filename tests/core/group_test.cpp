// Event routing, selection, modal loops and data records of groups.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "screen_fixture.h"

namespace {

// Records what reaches it; optionally handles (clears) events.
class Probe : public TView {
public:
    Probe(std::vector<std::string>& log, std::string tag, TRect r = TRect(0, 0, 1, 1))
        : TView(r), log(log), tag(std::move(tag)) {
        options |= ofSelectable;
        eventMask = 0xFFFF;
    }
    void handleEvent(TEvent& event) override {
        TView::handleEvent(event);
        if (event.what == evNothing) return;
        std::string p = owner ? (owner->phase == phPreProcess    ? "pre:"
                                 : owner->phase == phPostProcess ? "post:"
                                                                 : "")
                              : "";
        log.push_back(p + tag);
        if (consume) clearEvent(event);
    }
    std::vector<std::string>& log;
    std::string tag;
    bool consume = false;
};

class GroupTest : public ScreenFixture {
protected:
    std::vector<std::string> log;
    TGroup* group = nullptr;

    void SetUp() override {
        ScreenFixture::SetUp();
        group = new TGroup(TRect(0, 0, 40, 10));
        root->insert(group);
    }
    Probe* add(const std::string& tag, TRect r = TRect(0, 0, 1, 1)) {
        Probe* p = new Probe(log, tag, r);
        group->insert(p);
        return p;
    }
    static TEvent key(ushort code) {
        TEvent e{};
        e.what = evKeyDown;
        e.keyDown.keyCode = code;
        return e;
    }
};

TEST_F(GroupTest, FocusedEventsGoPreProcessCurrentPostProcess) {
    Probe* a = add("a");
    Probe* pre = add("pre");
    pre->options |= ofPreProcess;
    Probe* post = add("post");
    post->options |= ofPostProcess;
    a->select();
    ASSERT_EQ(group->current, a);
    log.clear();

    TEvent e = key('x');
    group->handleEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"pre:pre", "a", "post:post"}));
    EXPECT_EQ(group->phase, phFocused);

    // A view handling the event stops it from going on.
    log.clear();
    pre->consume = true;
    e = key('y');
    group->handleEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"pre:pre"}));
    EXPECT_EQ(e.what, evNothing);

    // Commands are focused events too; disabled views get none.
    log.clear();
    pre->consume = false;
    pre->setState(sfDisabled, True);
    e.what = evCommand;
    e.message.command = cmOK;
    group->handleEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "post:post"}));
}

TEST_F(GroupTest, PositionalEventsGoToTheFrontMostVisibleViewUnderTheMouse) {
    Probe* back = add("back", TRect(0, 0, 10, 5));
    Probe* front = add("front", TRect(5, 0, 15, 5));
    front->options |= ofFirstClick;
    back->options |= ofFirstClick;
    struct Case {
        TPoint where;
        std::string hit;
    } cases[] = {{{2, 2}, "back"}, {{7, 2}, "front"}, {{12, 4}, "front"}, {{20, 2}, ""}};
    for (const Case& c : cases) {
        log.clear();
        TEvent e{};
        e.what = evMouseDown;
        e.mouse.where = c.where;
        group->handleEvent(e);
        EXPECT_EQ(log.empty() ? "" : log.back(), c.hit) << c.where.x;
    }
    // Hidden views are looked through; a disabled one swallows the click.
    front->hide();
    log.clear();
    TEvent e{};
    e.what = evMouseDown;
    e.mouse.where = {7, 2};
    group->handleEvent(e);
    EXPECT_EQ(log, std::vector<std::string>{"back"});
    back->setState(sfDisabled, True);
    log.clear();
    group->handleEvent(e);
    EXPECT_TRUE(log.empty());
}

TEST_F(GroupTest, ABroadcastReachesEveryViewAndMessageReturnsTheHandler) {
    add("a");
    Probe* b = add("b");
    add("c");
    log.clear();
    EXPECT_EQ(message(group, evBroadcast, cmCommandSetChanged, nullptr), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"c", "b", "a"})); // front to back
    log.clear();
    b->consume = true;
    EXPECT_EQ(message(group, evBroadcast, cmCommandSetChanged, nullptr), b);
    EXPECT_EQ(log, (std::vector<std::string>{"c", "b"}));
    EXPECT_EQ(message(nullptr, evBroadcast, cmOK, nullptr), nullptr);
}

TEST_F(GroupTest, FocusBroadcastsAndSelectNextSkipsUnselectableAndDisabledViews) {
    Probe* a = add("a");
    Probe* b = add("b");
    Probe* c = add("c");
    Probe* d = add("d");
    b->options &= ~ofSelectable;
    c->setState(sfDisabled, True);
    // The last selectable view inserted is current until told otherwise.
    EXPECT_EQ(group->current, d);
    group->selectNext(False); // the next in insertion order, wrapping round
    EXPECT_EQ(group->current, a);
    EXPECT_TRUE(a->getState(sfSelected | sfFocused));
    EXPECT_FALSE(d->getState(sfSelected));
    group->selectNext(False);
    EXPECT_EQ(group->current, d); // b and c skipped
    group->selectNext(True);
    EXPECT_EQ(group->current, a);

    // Focus changes announce themselves to the owner.
    class Listener : public TGroup {
    public:
        using TGroup::TGroup;
        void handleEvent(TEvent& e) override {
            if (e.what == evBroadcast && e.message.command == cmReceivedFocus)
                received.push_back(e.message.infoPtr);
            if (e.what == evBroadcast && e.message.command == cmReleasedFocus)
                released.push_back(e.message.infoPtr);
            TGroup::handleEvent(e);
        }
        std::vector<void*> received, released;
    };
    Listener* l = new Listener(TRect(0, 10, 40, 20));
    root->insert(l);
    Probe* x = new Probe(log, "x");
    Probe* y = new Probe(log, "y");
    l->insert(x);
    l->insert(y);
    l->received.clear();
    l->released.clear();
    x->select();
    EXPECT_EQ(l->released, std::vector<void*>{y});
    EXPECT_EQ(l->received, std::vector<void*>{x});
}

TEST_F(GroupTest, FocusIsRefusedWhileTheCurrentViewIsInvalid) {
    class Stubborn : public Probe {
    public:
        using Probe::Probe;
        Boolean valid(ushort command) override {
            return toBoolean(command != cmReleasedFocus || ok);
        }
        bool ok = false;
    };
    Probe* a = add("a");
    Stubborn* s = new Stubborn(log, "s");
    s->options |= ofValidate;
    group->insert(s);
    ASSERT_EQ(group->current, s);
    EXPECT_FALSE(a->focus());
    EXPECT_FALSE(group->focusNext(False));
    EXPECT_EQ(group->current, s);
    s->ok = true;
    EXPECT_TRUE(a->focus());
    EXPECT_EQ(group->current, a);
}

TEST_F(GroupTest, ValidAsksEverySubviewAndHelpComesFromTheCurrentOne) {
    class Refuser : public Probe {
    public:
        using Probe::Probe;
        Boolean valid(ushort command) override { return toBoolean(command != cmClose); }
    };
    Probe* a = add("a");
    group->insert(new Refuser(log, "r"));
    EXPECT_TRUE(group->valid(cmOK));
    EXPECT_FALSE(group->valid(cmClose));
    EXPECT_TRUE(group->valid(cmReleasedFocus)); // only an ofValidate current view is asked

    group->helpCtx = 5;
    a->helpCtx = 42;
    EXPECT_EQ(group->getHelpCtx(), 5); // the current view has no context of its own
    a->select();
    EXPECT_EQ(group->getHelpCtx(), 42);
}

TEST_F(GroupTest, TopSelectBringsTheViewToTheFront) {
    Probe* a = add("a");
    a->options |= ofTopSelect;
    add("b");
    ASSERT_NE(group->first(), a);
    a->select();
    EXPECT_EQ(group->first(), a);
    EXPECT_EQ(group->current, a);
}

TEST_F(GroupTest, InsertCentresAndRemoveUnlinks) {
    TView* v = new TView(TRect(0, 0, 10, 4));
    v->options |= ofCentered;
    group->insert(v);
    EXPECT_EQ(v->origin, (TPoint{15, 3}));
    EXPECT_EQ(v->owner, group);
    EXPECT_EQ(group->indexOf(v), 1);
    EXPECT_EQ(group->at(1), v);
    group->remove(v);
    EXPECT_EQ(v->owner, nullptr);
    EXPECT_EQ(group->first(), nullptr);
    EXPECT_TRUE(v->getState(sfVisible)); // keeps its visibility for the next owner
    TObject::destroy(v);

    // Larger than the group: from its top left edge, not half off it.
    TView* big = new TView(TRect(0, 0, 60, 16));
    big->options |= ofCentered;
    group->insert(big);
    EXPECT_EQ(big->origin, (TPoint{0, 0}));
    group->remove(big);
    TObject::destroy(big);
}

// A view holding a record of n bytes.
class Field : public TView {
public:
    Field(int n, uchar seed) : TView(TRect(0, 0, 1, 1)), value(n, seed) {}
    ushort dataSize() override { return ushort(value.size()); }
    void getData(void* rec) override { std::memcpy(rec, value.data(), value.size()); }
    void setData(void* rec) override { std::memcpy(value.data(), rec, value.size()); }
    std::vector<uchar> value;
};

TEST_F(GroupTest, DataRecordsArePackedInInsertionOrder) {
    Field* a = new Field(1, 0xA1);
    Field* b = new Field(3, 0xB3);
    Field* c = new Field(2, 0xC2);
    group->insert(a);
    group->insert(b);
    group->insertBefore(c, nullptr); // at the back: inserted last, but first in Z-order terms
    EXPECT_EQ(group->dataSize(), 6);
    uchar rec[6] = {};
    group->getData(rec);
    const uchar expected[6] = {0xC2, 0xC2, 0xA1, 0xB3, 0xB3, 0xB3};
    EXPECT_EQ(std::vector<uchar>(rec, rec + 6), std::vector<uchar>(expected, expected + 6));

    const uchar fresh[6] = {1, 2, 3, 4, 5, 6};
    group->setData(const_cast<uchar*>(fresh));
    EXPECT_EQ(c->value, (std::vector<uchar>{1, 2}));
    EXPECT_EQ(a->value, (std::vector<uchar>{3}));
    EXPECT_EQ(b->value, (std::vector<uchar>{4, 5, 6}));
}

TEST_F(GroupTest, ARecordNeverGrowsBeyondWhatDataSizeCanSay) {
    // 40000 + 40000 bytes: dataSize stops at 65535, and so does getData.
    Field* first = new Field(40000, 0x11);
    Field* second = new Field(40000, 0x22);
    group->insert(first);
    group->insert(second);
    const ushort n = group->dataSize();
    EXPECT_EQ(n, 0xFFFF);
    std::vector<uchar> rec(n, 0);
    group->getData(rec.data()); // ASan would catch a write past the record
    EXPECT_EQ(rec[0], 0x11);
    EXPECT_EQ(rec[40000], 0); // the part that does not fit is left out
    group->setData(rec.data());
    EXPECT_EQ(second->value[0], 0x22);
}

// A modal group that ends on a key and counts its idle events.
class Modal : public TGroup {
public:
    Modal() : TGroup(TRect(10, 5, 30, 10)) {}
    void handleEvent(TEvent& event) override {
        if (event.what == evNothing && ++idles == idleLimit) endModal(idleCommand);
        TGroup::handleEvent(event);
        if (event.what == evKeyDown && event.keyDown.charScan.charCode == 'q') {
            endModal(cmYes);
            clearEvent(event);
        }
        if (event.what == evKeyDown && event.keyDown.charScan.charCode == 'n') {
            Modal* inner = new Modal;
            inner->idleLimit = 2;
            inner->idleCommand = cmNo;
            nested = owner->execView(inner);
            TObject::destroy(inner);
            clearEvent(event);
        }
    }
    Boolean valid(ushort command) override {
        ++validCalls;
        return toBoolean(command != cmYes || validCalls > refusals);
    }
    int idles = 0;
    int idleLimit = -1; // end the loop at this many idle events
    ushort idleCommand = cmYes;
    int validCalls = 0;
    int refusals = 0;
    ushort nested = 0;
};

TEST_F(GroupTest, ExecViewRunsAModalLoopAndRestoresTheCurrentView) {
    Probe* before = add("before");
    group->select();
    ASSERT_EQ(group->current, before);
    Modal* m = new Modal;
    m->refusals = 1;  // the first cmYes is refused by valid: the loop goes on
    m->idleLimit = 3; // idle events reach the modal view: it ends on the third
    display.pushKey('q');
    display.pushKey('n'); // a nested loop, ended by its own idle events
    const ushort result = group->execView(m);
    EXPECT_EQ(result, cmYes);
    EXPECT_EQ(m->nested, cmNo);
    EXPECT_EQ(m->idles, 3);
    EXPECT_EQ(m->validCalls, 2);
    EXPECT_EQ(m->owner, nullptr); // inserted for the loop, removed after, not destroyed
    EXPECT_EQ(group->current, before);
    EXPECT_TRUE(before->getState(sfSelected | sfFocused));
    EXPECT_FALSE(m->getState(sfModal));
    EXPECT_FALSE(m->getState(sfSelected));
    TObject::destroy(m);
}

TEST_F(GroupTest, EndModalEndsTheInnermostLoopAndExecuteOfAPlainViewCancels) {
    TView plain(TRect(0, 0, 1, 1));
    EXPECT_EQ(plain.execute(), cmCancel);
    Modal* m = new Modal;
    group->insert(m); // already owned: stays after the loop
    Probe* inside = new Probe(log, "inside");
    m->insert(inside);
    // endModal from a subview reaches the modal group.
    display.pushKey('z');
    inside->consume = false;
    struct Hook : public Probe {
        using Probe::Probe;
        void handleEvent(TEvent& e) override {
            if (e.what == evKeyDown) {
                endModal(cmNo);
                clearEvent(e);
            }
        }
    };
    Hook* hook = new Hook(log, "hook");
    m->insert(hook);
    EXPECT_EQ(group->execView(m), cmNo);
    EXPECT_EQ(m->owner, group);
}

TEST_F(GroupTest, InputKeepsTheDisplaysOrderAndReachesViewsThroughTheirOwners) {
    display.pushKey('a');
    display.pushMouse(evMouseDown, TPoint{3, 4});
    display.pushKey('b');
    TEvent e{};
    e.getMouseEvent();
    EXPECT_EQ(e.what, evNothing); // a key came first
    e.getKeyEvent();
    EXPECT_EQ(e.keyDown.charScan.charCode, 'a');
    e.getMouseEvent();
    EXPECT_EQ(e.what, evMouseDown);
    EXPECT_EQ(e.mouse.where, (TPoint{3, 4}));
    e.getKeyEvent();
    EXPECT_EQ(e.keyDown.charScan.charCode, 'b');

    // A reader of keys only passes a mouse event by without losing it.
    display.pushMouse(evMouseDown, TPoint{1, 1});
    display.pushKey('c');
    e.getKeyEvent();
    EXPECT_EQ(e.keyDown.charScan.charCode, 'c');
    e.getMouseEvent();
    EXPECT_EQ(e.what, evMouseDown);
    e.getKeyEvent();
    EXPECT_EQ(e.what, evNothing);

    // A view deep inside asks the top of its owner chain.
    Probe* v = add("v");
    EXPECT_FALSE(v->eventAvail());
    display.pushKey('d');
    EXPECT_TRUE(v->eventAvail());
    EXPECT_TRUE(v->eventAvail()); // asking takes nothing away
    v->getEvent(e);
    EXPECT_EQ(e.keyDown.charScan.charCode, 'd');
    v->putEvent(e);
    TEvent again{};
    group->getEvent(again);
    EXPECT_EQ(again.keyDown.charScan.charCode, 'd');
}

} // namespace
