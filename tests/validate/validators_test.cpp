// The base, filter, range and lookup validators.
#include <gtest/gtest.h>

#include <cstring>

#include <tv/validate.h>

namespace {

// Counts error() calls instead of showing a box.
template <class V> struct Quiet : V {
    using V::V;
    void error() override { ++errors; }
    int errors = 0;
};

TEST(Validator, BaseAcceptsEverything) {
    TValidator v;
    char s[8] = "x";
    EXPECT_TRUE(v.isValidInput(s, False));
    EXPECT_TRUE(v.isValid("anything"));
    EXPECT_TRUE(v.valid("anything"));
    // Zero means that the validator moved no data and the caller handles the text itself, so no
    // record is needed.
    EXPECT_EQ(v.transfer(s, nullptr, vtDataSize), 0);
    EXPECT_EQ(v.status, vsOk);
}

TEST(Validator, ValidShowsTheErrorOnlyWhenRefusing) {
    Quiet<TRangeValidator> v(1, 12);
    EXPECT_TRUE(v.valid("12"));
    EXPECT_EQ(v.errors, 0);
    EXPECT_FALSE(v.valid("13"));
    EXPECT_EQ(v.errors, 1);
    // A range wants a number, so the empty text is refused, and validate() reports through error()
    // just as valid() does.
    EXPECT_FALSE(v.validate(""));
    EXPECT_EQ(v.errors, 2);
}

TEST(FilterValidator, AcceptsOnlyItsCharacters) {
    TFilterValidator hex("0123456789ABCDEFabcdef");
    char good[] = "00ff";
    char bad[] = "0fg";
    EXPECT_TRUE(hex.isValidInput(good, False));
    EXPECT_FALSE(hex.isValidInput(bad, False));
    EXPECT_TRUE(hex.isValid("C0FFEE"));
    EXPECT_FALSE(hex.isValid("C0 FFEE"));
    // There is no character to object to, so an empty text passes.
    EXPECT_TRUE(hex.isValid(""));

    TFilterValidator none(nullptr);
    // Without a set no character is allowed.
    EXPECT_FALSE(none.isValid("a"));

    // Whole characters: ã shares its bytes with é and £ but is none of them.
    TFilterValidator accents("é£日");
    EXPECT_TRUE(accents.isValid("é日£é"));
    // These bytes are ã. With é as C3 A9 and £ as C2 A3, a search byte by byte would find both of
    // them in the set and wrongly accept it.
    EXPECT_FALSE(accents.isValid("\xC3\xA3"));
    EXPECT_FALSE(accents.isValid("\xC3")); // a piece of é
}

// The whole text must be one number with at most one leading sign. The long row of nines does not
// fit a long and must be refused, not wrapped or clamped into the range.
TEST(RangeValidator, ChecksWholeNumbersInRange) {
    struct Case {
        long min, max;
        const char* text;
        bool valid;
    } cases[] = {
        {1, 12, "1", true},
        {1, 12, "12", true},
        {1, 12, "0", false},
        {1, 12, "13", false},
        {1, 12, "+5", true},
        {1, 12, "-5", false},
        {1, 12, "", false},
        {1, 12, "+", false},
        {1, 12, "1+", false},
        {-10, 10, "-10", true},
        {-10, 10, "-11", false},
        {-10, 10, "--1", false},
        {0, 100, "99999999999999999999999", false},
    };
    for (const Case& c : cases) {
        TRangeValidator v(c.min, c.max);
        EXPECT_EQ(bool(v.isValid(c.text)), c.valid) << c.min << ".." << c.max << " " << c.text;
    }
    TRangeValidator positive(0, 10);
    char minus[] = "-";
    EXPECT_FALSE(positive.isValidInput(minus, False)); // no sign when the range has none
    TRangeValidator negative(-5, 10);
    // A lone minus is no number yet, but "-5" can grow from it, so it passes during typing when
    // the range reaches below zero.
    EXPECT_TRUE(negative.isValidInput(minus, False));
}

TEST(RangeValidator, TransfersALongWhenAsked) {
    TRangeValidator v(-100000, 100000);
    char s[32] = "42";
    long value = 7;
    // Returning 0 also means that the caller's variable is left alone, hence the 7 that must
    // survive.
    EXPECT_EQ(v.transfer(s, &value, vtGetData), 0); // voTransfer off: the text is the data
    EXPECT_EQ(value, 7);

    v.options |= voTransfer;
    // Asking for the size touches no data, so the record may be null.
    EXPECT_EQ(v.transfer(s, nullptr, vtDataSize), sizeof(long));
    EXPECT_EQ(v.transfer(s, &value, vtGetData), sizeof(long));
    EXPECT_EQ(value, 42);
    value = -99999;
    // Here the number goes the other way, from the record into the text, overwriting "42".
    EXPECT_EQ(v.transfer(s, &value, vtSetData), sizeof(long));
    EXPECT_STREQ(s, "-99999");
}

TEST(LookupValidator, BaseFindsEverything) {
    TLookupValidator v;
    EXPECT_TRUE(v.isValid("x"));
}

TEST(StringLookupValidator, AcceptsTheStringsOfItsList) {
    // The validator owns the list from here on, so the test deletes neither it nor its strings.
    TStringCollection* colours = new TStringCollection(3, 1);
    colours->insert(newStr("Red"));
    colours->insert(newStr("Green"));
    colours->insert(newStr("Blue"));
    TStringLookupValidator v(colours);
    EXPECT_TRUE(v.isValid("Green"));
    // A match needs the same case and the full length, and the empty text gets no exception as it
    // does with a filter or picture.
    EXPECT_FALSE(v.isValid("green"));
    EXPECT_FALSE(v.isValid("Gree"));
    EXPECT_FALSE(v.isValid(""));

    TStringCollection* other = new TStringCollection(1, 1);
    other->insert(newStr("Cyan"));
    v.newStringList(other); // the old list is destroyed (ASan checks the leak)
    EXPECT_TRUE(v.isValid("Cyan"));
    EXPECT_FALSE(v.isValid("Red"));

    // With no list there is nothing to match, so everything looked up is refused, unlike the base
    // lookup, which accepts.
    v.newStringList(nullptr);
    EXPECT_FALSE(v.isValid("Cyan"));
}

} // namespace
