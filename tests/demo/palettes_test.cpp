// The demonstration's four application palettes.
#include <gtest/gtest.h>

#include <vector>

#include <tv/app.h>

#include "palettes.h"

namespace {

// Checks the four palette tables byte by byte, each test covering a different part. Two tests tie
// three tables to the framework's palettes and fix the library's colours; the third pins the
// colour scheme by listing where it departs from the standard one. Entries are numbered from 1, so
// entry n is at index n - 1. The order of this array matters, as the expected library colours are
// matched to it by row.
const uchar* const tables[] = {cpDemoColor, cpDemoBlackWhite, cpDemoMonochrome, cpDemoStdColor};

TEST(DemoPalettes, ColourSchemeDiffersFromTheStandardInExactlyTheListedEntries) {
    // Kept in ascending order, because the vectors are compared element by element with one filled
    // by a rising loop.
    std::vector<int> expected = {1, 3};
    for (int i = 5; i <= 14; ++i)
        expected.push_back(i);
    for (int i : {21, 22, 39})
        expected.push_back(i);
    for (int i = 41; i <= 45; ++i)
        expected.push_back(i);
    for (int i : {50, 51, 54, 55, 56, 58, 71})
        expected.push_back(i);
    for (int i = 73; i <= 77; ++i)
        expected.push_back(i);
    expected.push_back(103);
    for (int i = 105; i <= 109; ++i)
        expected.push_back(i);
    for (int i = 128; i <= 134; ++i)
        expected.push_back(i);
    for (int i = 136; i <= 144; ++i)
        expected.push_back(i);
    expected.push_back(157);
    // Guards the list itself against a slip in one of its ranges.
    ASSERT_EQ(expected.size(), 55u);

    std::vector<int> differing;
    for (unsigned i = 1; i <= libraryPaletteSize; ++i)
        if (cpDemoColor[i - 1] != cpDemoStdColor[i - 1]) differing.push_back(int(i));
    EXPECT_EQ(differing, expected);
}

TEST(DemoPalettes, LibraryColours) {
    // Entries 145-148 of each table, in table order.
    const uchar expected[4][4] = {{0x1B, 0x1F, 0x4F, 0x4E},
                                  {0x70, 0x7F, 0x07, 0x0F},
                                  {0x70, 0x01, 0x0F, 0x0F},
                                  {0x1B, 0x1F, 0x4F, 0x4E}};
    // Index 144 + c is entry 145 + c, so c = 3 reads entry 148.
    for (int t = 0; t < 4; ++t)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(tables[t][144 + c], expected[t][c]) << "table " << t << " colour " << c + 1;
    // Spot checks at the ends of the tables and on the all-zero entries.
    EXPECT_EQ(cpDemoColor[0], 0x07);
    EXPECT_EQ(cpDemoStdColor[0], 0x71);
    EXPECT_EQ(cpDemoBlackWhite[157], 0x70);
    EXPECT_EQ(cpDemoMonochrome[157], 0x70);
    EXPECT_EQ(cpDemoColor[157], 0x7F);
    for (const uchar* t : tables)
        for (int entry : {63, 95, 127})
            EXPECT_EQ(t[entry - 1], 0x00);
}

TEST(DemoPalettes, FrameworkEntriesAreTheFrameworksOwn) {
    // Entries 1-144 of the three tables that extend a framework palette.
    const struct {
        const uchar* table;
        const char* framework;
        const char* what;
    } pairs[] = {{cpDemoStdColor, cpAppColor, "colour"},
                 {cpDemoBlackWhite, cpAppBlackWhite, "black and white"},
                 {cpDemoMonochrome, cpAppMonochrome, "monochrome"}};
    for (const auto& p : pairs)
        for (int i = 0; i < 144; ++i)
            EXPECT_EQ(p.table[i], uchar(p.framework[i])) << p.what << " entry " << i + 1;
}

} // namespace
