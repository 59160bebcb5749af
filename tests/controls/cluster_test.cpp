// Check boxes and radio buttons: layout in columns, data changed by keys and
// the mouse, disabled items, clipping, and streams.
#include <tv/controls.h>

#include "menu_host.h"

namespace {

ushort ch(char c) {
    return static_cast<uchar>(c);
}

class ClusterTest : public MenuScreen {
protected:
    void SetUp() override {
        MenuScreen::SetUp();
        // Two rows each: Alpha/Beta then Gamma; One/Two then Three.
        checks = new TCheckBoxes(
            TRect(2, 2, 32, 4),
            new TSItem("~A~lpha", new TSItem("~B~eta", new TSItem("~G~amma", nullptr))));
        radios = new TRadioButtons(
            TRect(2, 6, 32, 8),
            new TSItem("~O~ne", new TSItem("~T~wo", new TSItem("T~h~ree", nullptr))));
        host->insert(checks);
        host->insert(radios);
        checks->select();
        host->drawView();
    }

    // The group's data record: the check boxes' word, then the radio
    // buttons' (records are packed).
    std::pair<ushort, ushort> data() {
        ushort rec[2] = {0xEEEE, 0xEEEE};
        host->getData(rec);
        return {rec[0], rec[1]};
    }
    void send(TEvent e) { host->handleEvent(e); }
    void key(ushort code) {
        TEvent e{};
        e.what = evKeyDown;
        e.keyDown.keyCode = code;
        send(e);
    }
    void drag(TPoint press, TPoint release) {
        host->mouse(evMouseUp, release.x, release.y);
        TEvent e{};
        e.what = evMouseDown;
        e.mouse.where = press;
        e.mouse.buttons = mbLeftButton;
        send(e);
    }

    TCheckBoxes* checks = nullptr;
    TRadioButtons* radios = nullptr;
};

TEST_F(ClusterTest, LaysItemsOutInColumnsWithTheirMarks) {
    ushort rec[2] = {5, 1};
    host->setData(rec);
    EXPECT_EQ(checks->dataSize(), 2);
    EXPECT_EQ(radios->dataSize(), 2);
    EXPECT_EQ(row(2), "   [X] Alpha  [X] Gamma");
    EXPECT_EQ(row(3), "   [ ] Beta");
    EXPECT_EQ(row(6), "   ( ) One  ( ) Three");
    EXPECT_EQ(row(7), "   (\x07) Two");
}

// Key presses and clicks, from a fresh dialog with the check boxes focused,
// and the two data words they leave.
TEST_F(ClusterTest, KeysAndMouseChangeTheData) {
    // Screen points: Beta (8,3), Gamma (16,2), Two (8,7), Three (16,6).
    const TPoint beta{8, 3}, gamma{16, 2}, two{8, 7}, three{16, 6};
    struct Step {
        ushort key; // 0: a press at `at`, released at `to`
        TPoint at, to;
    };
    auto K = [](ushort k) { return Step{k, {}, {}}; };
    auto C = [](TPoint p) { return Step{0, p, p}; };
    auto D = [](TPoint p, TPoint q) { return Step{0, p, q}; };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        ushort checks, radios;
        Boolean betaDisabled;
    } cases[] = {
        {"Space checks the first", {K(ch(' '))}, 1, 0, False},
        {"Down then Space", {K(kbDown), K(ch(' '))}, 2, 0, False},
        {"Space, Down, Space", {K(ch(' ')), K(kbDown), K(ch(' '))}, 3, 0, False},
        {"Right goes to the next column", {K(kbRight), K(ch(' '))}, 4, 0, False},
        {"Up wraps to the last", {K(kbUp), K(ch(' '))}, 4, 0, False},
        {"Space twice unchecks", {K(ch(' ')), K(ch(' '))}, 0, 0, False},
        {"Alt hot key", {K(kbAltG)}, 4, 0, False},
        {"hot letter while focused", {K(ch('b'))}, 2, 0, False},
        {"click", {C(beta)}, 2, 0, False},
        {"release off the pressed item does nothing", {D(beta, gamma)}, 0, 0, False},
        {"arrows skip a disabled item", {K(kbDown), K(ch(' '))}, 4, 0, True},
        {"a disabled item ignores clicks and hot keys", {C(beta), K(kbAltB)}, 0, 0, True},
        {"Alt hot key of the radio buttons moves there", {K(kbAltT)}, 0, 1, False},
        {"arrows choose radio buttons", {K(kbAltO), K(kbDown), K(kbDown)}, 0, 2, False},
        {"Up wraps round the radio buttons", {K(kbAltO), K(kbUp)}, 0, 2, False},
        {"Right moves a column", {K(kbAltO), K(kbRight)}, 0, 2, False},
        {"plain letter reaches an unfocused cluster after the focused one",
         {K(ch('h'))},
         0,
         2,
         False},
        {"click a radio button", {C(three), C(two)}, 0, 1, False},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!first) {
            // A fresh screen and clusters for every case.
            TearDown();
            SetUp();
        }
        first = false;
        if (c.betaDisabled) checks->setButtonState(0x0002, False);
        for (const Step& s : c.steps) {
            if (s.key)
                key(s.key);
            else
                drag(s.at, s.to);
        }
        EXPECT_EQ(data(), std::make_pair(c.checks, c.radios));
        EXPECT_TRUE(host->queue.empty());
    }
}

TEST_F(ClusterTest, NoEnabledItemMeansNotSelectable) {
    checks->setButtonState(0x0007, False);
    EXPECT_EQ(checks->options & ofSelectable, 0);
    checks->setButtonState(0x0004, True);
    EXPECT_NE(checks->options & ofSelectable, 0);
}

TEST_F(ClusterTest, MoreItemsThanFitAreClipped) {
    TSItem* list = nullptr;
    for (int i = 7; i >= 0; --i) {
        std::string s = "Item" + std::to_string(i);
        list = new TSItem(s.c_str(), list);
    }
    // 12 wide, 2 high: columns at 0, 11, 22, 33; only the first shows whole.
    TCheckBoxes* many = new TCheckBoxes(TRect(5, 10, 17, 12), list);
    host->insert(many);
    many->select();
    for (int i = 0; i < 7; ++i)
        key(kbDown);
    key(ch(' ')); // the last item, in a column that is not shown
    ushort rec[3] = {};
    host->getData(rec);
    EXPECT_EQ(rec[2], 0x80);
    EXPECT_EQ(row(9), "");
    EXPECT_EQ(row(10), "      [ ] Item0");
    EXPECT_EQ(row(11), "      [ ] Item1");
    EXPECT_EQ(row(12), "");
    for (int y = 10; y < 12; ++y)
        for (int x = 17; x < 80; ++x)
            EXPECT_EQ(TScreen::screenBuffer[y * 80 + x].code(), uint32_t(' '));
}

TEST_F(ClusterTest, StreamsItsStringsAndState) {
    ushort rec[2] = {5, 0};
    host->setData(rec);
    checks->setButtonState(0x0002, False);
    std::string bytes;
    TCheckBoxes* copy = roundTrip(checks, &bytes);
    ASSERT_NE(copy, nullptr);
    replace(checks, copy);
    checks->select();
    host->drawView();
    auto value = [&] {
        ushort v = 0xEEEE;
        checks->getData(&v);
        return v;
    };
    EXPECT_EQ(row(2), "   [X] Alpha  [X] Gamma");
    EXPECT_EQ(value(), 5);
    key(kbDown); // Beta is still disabled: lands on Gamma
    key(ch(' '));
    EXPECT_EQ(value(), 1);

    TRadioButtons* r = roundTrip(radios);
    ASSERT_NE(r, nullptr);
    TObject::destroy(r);

    expectDamagedCopiesFailCleanly<TCheckBoxes>(bytes);
}

} // namespace

namespace {

class MultiCheckTest : public MenuScreen {};

TEST_F(MultiCheckTest, ItemsCycleThroughTheirStates) {
    // Two bits per item, three states shown as ' ', '+' and '-'.
    auto* multi = new TMultiCheckBoxes(
        TRect(2, 2, 30, 4),
        new TSItem("~R~ead", new TSItem("~W~rite", new TSItem("~E~xec", nullptr))), 3, cfTwoBits,
        " +-");
    host->insert(multi);
    multi->select();
    auto value = [&] {
        uint32_t v = 0;
        multi->getData(&v);
        return v;
    };
    auto key = [&](ushort code) {
        TEvent e{};
        e.what = evKeyDown;
        e.keyDown.keyCode = code;
        host->handleEvent(e);
    };
    EXPECT_EQ(multi->dataSize(), 4);
    key(' ');
    EXPECT_EQ(value(), 0x01u);
    key(' ');
    EXPECT_EQ(value(), 0x02u);
    key(' '); // after the last state, the first again
    EXPECT_EQ(value(), 0x00u);
    key(kbAltE);
    key(kbAltE);
    EXPECT_EQ(value(), 0x20u);
    EXPECT_EQ(row(2), "   [ ] Read   [-] Exec");

    // A state word with an impossible state (3) shows and counts as the first.
    uint32_t odd = 0x03;
    multi->setData(&odd);
    EXPECT_EQ(row(2), "   [ ] Read   [ ] Exec");
    key(kbAltR);
    EXPECT_EQ(value(), 0x01u);

    TMultiCheckBoxes* copy = roundTrip(multi);
    ASSERT_NE(copy, nullptr);
    uint32_t v = 0;
    copy->getData(&v);
    EXPECT_EQ(v, 0x01u);
    TObject::destroy(copy);
}

} // namespace
