// The library's colour-mapping rule, on hand-made owner chains.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvane/korvane.h"

namespace {

// A group with a palette given as a list of entries.
class PaletteGroup : public TGroup {
public:
    explicit PaletteGroup(const std::vector<uchar>& entries)
        : TGroup(TRect(0, 0, 10, 10)),
          pal(reinterpret_cast<const char*>(entries.data()), ushort(entries.size())) {}
    TPalette& getPalette() const override { return const_cast<TPalette&>(pal); }

private:
    TPalette pal;
};

class PaletteView : public TView {
public:
    explicit PaletteView(const std::vector<uchar>& entries)
        : TView(TRect(0, 0, 1, 1)),
          pal(reinterpret_cast<const char*>(entries.data()), ushort(entries.size())) {}
    TPalette& getPalette() const override { return const_cast<TPalette&>(pal); }

private:
    TPalette pal;
};

// An application-sized palette: entry i holds 0x100 - i, so every result
// tells which entry it came from.
std::vector<uchar> topEntries(int length = libraryPaletteSize) {
    std::vector<uchar> e(length);
    for (int i = 1; i <= length; ++i)
        e[i - 1] = uchar(0x100 - i);
    return e;
}
uchar top(int entry) {
    return uchar(0x100 - entry);
}

// Destroys a heap group (and so its subviews) at the end of a scope.
struct Owned {
    explicit Owned(TGroup* group) : g(group) {}
    ~Owned() { TObject::destroy(g); }
    TGroup* operator->() const { return g; }
    TGroup* g;
};

// A dialog-like middle palette of 35 entries pointing at 32..66.
std::vector<uchar> middleEntries() {
    std::vector<uchar> e(35);
    for (int i = 0; i < 35; ++i)
        e[i] = uchar(32 + i);
    return e;
}

// top <- middle <- leaf, owned by the top group.
struct Chain {
    Chain(const std::vector<uchar>& leafEntries, const std::vector<uchar>& midEntries)
        : app(new PaletteGroup(topEntries())), mid(new PaletteGroup(midEntries)),
          leaf(new PaletteView(leafEntries)) {
        app->insert(mid);
        mid->insert(leaf);
    }
    ~Chain() { TObject::destroy(app); }
    PaletteGroup* app;
    PaletteGroup* mid;
    PaletteView* leaf;
};

TEST(ExtendedMapping, IsTheRuleInUse) {
    EXPECT_TRUE(extendedMappingInstalled());
    EXPECT_EQ(TView::colorMapper, &extendedMapColor);
}

TEST(ExtendedMapping, LibraryEntryJumpsToTheApplicationFromAnyDepth) {
    // The leaf's entry 2 is 146: skip the middle palette, whose length (35)
    // would otherwise refuse it, and take application entry 146.
    Chain c({0x06, 0x92}, middleEntries());
    EXPECT_EQ(extendedMapColor(c.leaf, 2), top(146));

    // Directly in the application: the same attribute.
    Owned app(new PaletteGroup(topEntries()));
    PaletteView* direct = new PaletteView({0x06, 0x92});
    app->insert(direct);
    EXPECT_EQ(extendedMapColor(direct, 2), top(146));

    // Produced by the middle level: the jump is taken there.
    Chain fromMiddle({0x01}, {0x93});
    EXPECT_EQ(extendedMapColor(fromMiddle.leaf, 1), top(147));
}

TEST(ExtendedMapping, OrdinaryIndicesFollowEveryOwner) {
    // Leaf entry 1 is 6 -> middle entry 6 is 37 -> application entry 37.
    Chain c({0x06, 0x92}, middleEntries());
    EXPECT_EQ(extendedMapColor(c.leaf, 1), top(37));
    // Exactly 144 is not a library colour: it goes on through the middle.
    std::vector<uchar> mid(144, 0x05);
    mid[143] = 0x09;
    Chain at144({144}, mid);
    EXPECT_EQ(extendedMapColor(at144.leaf, 1), top(9));
}

TEST(ExtendedMapping, FailuresAndPassThrough) {
    Chain c({0x06, 0x92}, middleEntries());
    EXPECT_EQ(extendedMapColor(c.leaf, 3), TView::errorAttr) << "beyond the leaf palette";
    EXPECT_EQ(extendedMapColor(c.leaf, 0), TView::errorAttr) << "index 0";
    // Beyond the middle palette: the application is not consulted.
    Chain beyond({40}, middleEntries());
    EXPECT_EQ(extendedMapColor(beyond.leaf, 1), TView::errorAttr);
    // A jump beyond the application palette's length.
    Owned shortApp(new PaletteGroup(topEntries(144)));
    PaletteView* v = new PaletteView({0x95});
    shortApp->insert(v);
    EXPECT_EQ(extendedMapColor(v, 1), TView::errorAttr);

    // Empty palettes (the framework's default) pass the index on unchanged.
    Owned app(new PaletteGroup(topEntries()));
    TGroup* plainGroup = new TGroup(TRect(0, 0, 5, 5));
    TView* plainView = new TView(TRect(0, 0, 1, 1));
    app->insert(plainGroup);
    plainGroup->insert(plainView);
    EXPECT_EQ(extendedMapColor(plainView, 12), top(12));
    EXPECT_EQ(extendedMapColor(plainView, 150), top(150));

    // A value above 144 at the top of the chain is an attribute.
    PaletteView alone({0x92});
    EXPECT_EQ(extendedMapColor(&alone, 1), 0x92);
    TView bare(TRect(0, 0, 1, 1));
    EXPECT_EQ(extendedMapColor(&bare, 0x9A), 0x9A);
}

TEST(ExtendedMapping, AgreesWithTheFrameworkRuleForFrameworkPalettes) {
    // Palettes whose entries stay at or below 144 map exactly as before.
    std::vector<uchar> mid(40), leaf(12);
    for (int i = 0; i < 40; ++i)
        mid[i] = uchar((i * 37) % 145); // 0 included
    for (int i = 0; i < 12; ++i)
        leaf[i] = uchar((i * 7) % 45 + 1); // some beyond 40
    Chain c(leaf, mid);
    for (int index = 1; index <= 13; ++index)
        EXPECT_EQ(extendedMapColor(c.leaf, uchar(index)),
                  TView::standardMapColor(c.leaf, uchar(index)))
            << "index " << index;
}

} // namespace
