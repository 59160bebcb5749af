// Geometry, key helpers, draw buffers, the command set and colour mapping.
#include <gtest/gtest.h>

#include <tv/core.h>

namespace {

TEST(Rect, MoveGrowIntersectUnionContains) {
    TRect r(0, 0, 40, 10);
    r.grow(-1, -1);
    EXPECT_EQ(r, TRect(1, 1, 39, 9));
    r.move(2, 3);
    EXPECT_EQ(r, TRect(3, 4, 41, 12));
    TRect i = r;
    i.intersect(TRect(30, 0, 50, 5));
    EXPECT_EQ(i, TRect(30, 4, 41, 5));
    TRect disjoint = r;
    disjoint.intersect(TRect(100, 100, 110, 110));
    EXPECT_TRUE(disjoint.isEmpty());
    TRect u = r;
    u.Union(TRect(0, 0, 1, 1));
    EXPECT_EQ(u, TRect(0, 0, 41, 12));
    EXPECT_TRUE(r.contains(TPoint{3, 4}));
    EXPECT_FALSE(r.contains(TPoint{41, 4})); // b is exclusive
    EXPECT_FALSE(r.contains(TPoint{2, 4}));
}

TEST(Keys, AltCtrlAndWordStarCodes) {
    struct Case {
        char c;
        ushort alt;
    } alts[] = {{'x', kbAltX}, {'X', kbAltX}, {'q', kbAltQ}, {'m', kbAltM},
                {'1', kbAlt1}, {'9', kbAlt9}, {'0', kbAlt0}, {'-', kbAltMinus}};
    for (const Case& c : alts) {
        EXPECT_EQ(getAltCode(c.c), c.alt) << c.c;
        EXPECT_EQ(getAltChar(c.alt), char(std::toupper(uchar(c.c)))) << c.c;
    }
    EXPECT_EQ(getAltCode(0), 0);
    EXPECT_EQ(getAltChar(kbEnter), 0); // has a character: not an Alt key
    EXPECT_EQ(getAltChar(kbF1), 0);    // no letter
    EXPECT_EQ(getCtrlChar(kbCtrlA), 'A');
    EXPECT_EQ(getCtrlChar(kbCtrlZ), 'Z');
    EXPECT_EQ(getCtrlChar(kbEsc), 0);

    struct Arrow {
        ushort in, out;
    } arrows[] = {{kbCtrlS, kbLeft},  {kbCtrlD, kbRight}, {kbCtrlE, kbUp},   {kbCtrlX, kbDown},
                  {kbCtrlG, kbDel},   {kbCtrlV, kbIns},   {kbCtrlR, kbPgUp}, {kbCtrlC, kbPgDn},
                  {kbEnter, kbEnter}, {kbF1, kbF1}};
    for (const Arrow& a : arrows)
        EXPECT_EQ(ctrlToArrow(a.in), a.out) << std::hex << a.in;
}

TEST(Keys, HotKeyAndMarkedLength) {
    EXPECT_EQ(hotKey("~O~pen"), 'O');
    EXPECT_EQ(hotKey("Save ~a~s"), 'A');
    EXPECT_EQ(hotKey("Plain"), 0);
    EXPECT_EQ(hotKey("Trailing~"), 0);
    EXPECT_EQ(hotKey(nullptr), 0);
    EXPECT_EQ(cstrlen("~O~pen"), 4);
    EXPECT_EQ(cstrlen(""), 0);
}

TEST(DrawBuffer, MoveCStrTogglesAttributesAndZeroKeepsCells) {
    TDrawBuffer b;
    b.moveChar(0, '.', 0x07, 10);
    EXPECT_EQ(b.moveCStr(1, "~O~pen", 0x1E1F), 4);
    EXPECT_EQ(b.at(0), TScreenCell::make('.', 0x07));
    EXPECT_EQ(b.at(1), TScreenCell::make('O', 0x1E));
    EXPECT_EQ(b.at(2), TScreenCell::make('p', 0x1F));
    EXPECT_EQ(b.at(4), TScreenCell::make('n', 0x1F));
    EXPECT_EQ(b.at(5), TScreenCell::make('.', 0x07));

    b.moveChar(0, 0, 0x4F, 2); // attribute only
    EXPECT_EQ(b.at(1), TScreenCell::make('O', 0x4F));
    b.moveChar(0, 'x', 0, 1); // character only
    EXPECT_EQ(b.at(0), TScreenCell::make('x', 0x4F));
    b.moveStr(6, "ab", 0x30);
    EXPECT_EQ(b.at(7), TScreenCell::make('b', 0x30));
    b.moveBuf(8, "cd", 0, 2);
    EXPECT_EQ(b.at(9), TScreenCell::make('d', 0x07));
    b.putAttribute(9, 0x70);
    b.putChar(9, 'Z');
    EXPECT_EQ(b.at(9), TScreenCell::make('Z', 0x70));
    // Nothing is written past the end.
    b.moveChar(maxViewWidth - 1, '#', 0x07, 100);
    EXPECT_EQ(b.at(maxViewWidth - 1), TScreenCell::make('#', 0x07));
}

TEST(CommandSet, StartsWithTheWindowCommandsDisabled) {
    for (ushort c : {cmZoom, cmClose, cmResize, cmNext, cmPrev})
        EXPECT_FALSE(TView::commandEnabled(c)) << c;
    for (ushort c : {cmQuit, cmOK, cmCancel, cmHelp, cmTile})
        EXPECT_TRUE(TView::commandEnabled(c)) << c;
    EXPECT_TRUE(TView::commandEnabled(1000)); // beyond the set: always enabled

    TCommandSet saved;
    TView::getCommands(saved);
    TView::commandSetChanged = False;
    TView::enableCommand(cmOK); // already enabled: no change
    EXPECT_FALSE(TView::commandSetChanged);
    TView::disableCommand(cmOK);
    EXPECT_TRUE(TView::commandSetChanged);
    EXPECT_FALSE(TView::commandEnabled(cmOK));

    TCommandSet window;
    window += cmClose;
    window += cmZoom;
    TView::commandSetChanged = False;
    TView::enableCommands(window);
    EXPECT_TRUE(TView::commandSetChanged);
    EXPECT_TRUE(TView::commandEnabled(cmClose));
    TView::setCommands(saved);
    EXPECT_TRUE(TView::commandEnabled(cmOK));
    EXPECT_FALSE(TView::commandEnabled(cmClose));
    TView::commandSetChanged = False;
}

// A view with a palette, for mapping chains.
class PaletteView : public TGroup {
public:
    PaletteView(const char* entries, ushort len) : TGroup(TRect(0, 0, 1, 1)), pal(entries, len) {}
    TPalette& getPalette() const override { return pal; }
    mutable TPalette pal;
};

TEST(Colors, PaletteChainAndErrorAttribute) {
    // app: 1->0x1F 2->0x2E 3->0x30 4->0x00 ; window: 1->2 2->3 3->9 4->4 ; view: 1->1 2->2 3->3
    // 4->4 5->7
    PaletteView app("\x1F\x2E\x30\x00", 4);
    PaletteView window("\x02\x03\x09\x04", 4);
    PaletteView view("\x01\x02\x03\x04\x07", 5);
    TGroup* plain = new TGroup(TRect(0, 0, 1, 1)); // no palette of its own
    app.insert(&window);
    window.insert(plain);
    plain->insert(&view);

    struct Case {
        uchar index, attr;
    } cases[] = {
        {1, 0x2E},             // view 1 -> window 2 -> app 0x2E; the plain group maps nothing
        {2, 0x30},             //
        {3, TView::errorAttr}, // window maps to 9, beyond the app's 4 entries
        {4, TView::errorAttr}, // the app's entry is 0
        {5, TView::errorAttr}, // view maps to 7, beyond the window's entries
        {6, TView::errorAttr}, // beyond the view's own palette
        {0, TView::errorAttr}, // index 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.mapColor(c.index), c.attr) << int(c.index);

    // getColor maps the high byte only for pairs >= 256.
    EXPECT_EQ(view.getColor(0x0201), 0x302E);
    EXPECT_EQ(view.getColor(0x0001), 0x002E);

    // The rule is replaceable for every view.
    TView::colorMapper = [](const TView*, uchar c) -> uchar { return uchar(c + 1); };
    EXPECT_EQ(view.getColor(0x0304), 0x0405);
    TView::colorMapper = &TView::standardMapColor;

    plain->remove(&view);
    window.remove(plain);
    app.remove(&window);
    TObject::destroy(plain);
}

} // namespace
