// Collections: plain, sorted, strings, and their streaming.
#include <vector>

#include <tv/collections.h>

#include "stream_fixtures.h"
#include "stream_roundtrip.h"

namespace {

// Keeps plain integers in the pointer slots, so no item refers to memory that would need freeing.
// Overriding error() turns a bad index or a full collection into a count the tests can check.
class IntCollection : public TNSCollection {
public:
    IntCollection(ccIndex limit, ccIndex delta) : TNSCollection(limit, delta) {}
    std::vector<long> values() {
        std::vector<long> v;
        for (ccIndex i = 0; i < getCount(); ++i)
            v.push_back(reinterpret_cast<long>(at(i)));
        return v;
    }
    int errors = 0;
    void error(ccIndex, ccIndex) override { ++errors; }
};

void* P(long v) {
    return reinterpret_cast<void*>(v);
}

TEST(Collection, InsertRemoveAndSearch) {
    // Room for two items, growing by two, so five inserts have to enlarge it along the way.
    IntCollection c(2, 2);
    for (long v = 1; v <= 5; ++v)
        c.insert(P(v));
    EXPECT_EQ(c.values(), (std::vector<long>{1, 2, 3, 4, 5}));
    c.atInsert(0, P(9));
    // The 9 at the front has shifted everything, so index 3 now holds 3: {9, 1, 2, 3, 4, 5}
    // becomes {9, 1, 2, 4, 5}, and removing 5 leaves four items.
    c.atRemove(3);
    c.remove(P(5));
    EXPECT_EQ(c.values(), (std::vector<long>{9, 1, 2, 4}));
    EXPECT_EQ(c.indexOf(P(2)), 2);
    EXPECT_EQ(c.indexOf(P(7)), ccNotFound);
    c.atPut(1, nullptr);
    // pack() closes the gap left by the null: {9, null, 2, 4} becomes {9, 2, 4}.
    c.pack();
    EXPECT_EQ(c.values(), (std::vector<long>{9, 2, 4}));

    auto even = [](void* item, void*) { return toBoolean(reinterpret_cast<long>(item) % 2 == 0); };
    EXPECT_EQ(c.firstThat(even, nullptr), P(2));
    EXPECT_EQ(c.lastThat(even, nullptr), P(4));
    long sum = 0;
    c.forEach([](void* item, void* s) { *static_cast<long*>(s) += reinterpret_cast<long>(item); },
              &sum);
    EXPECT_EQ(sum, 15);

    // Out of range: an error, no change.
    EXPECT_EQ(c.at(3), nullptr);
    EXPECT_EQ(c.at(-1), nullptr);
    c.atInsert(5, P(1));
    c.atRemove(3);
    // One error for each of the four calls above; with three items the valid indexes are 0 to 2.
    EXPECT_EQ(c.errors, 4);
    EXPECT_EQ(c.getCount(), 3);

    // Delta 0: a collection of fixed size.
    IntCollection fixed(1, 0);
    fixed.insert(P(1));
    fixed.insert(P(2));
    EXPECT_EQ(fixed.values(), (std::vector<long>{1}));
    EXPECT_EQ(fixed.errors, 1);
}

TEST(Collection, StringsStaySortedWithOrWithoutDuplicates) {
    TStringCollection c(4, 4);
    for (const char* t : {"pear", "apple", "fig", "apple"}) {
        char* item = newStr(t);
        ccIndex i = c.insert(item);
        // For a duplicate, insert returns the index of the item already there, so comparing
        // pointers shows whether this copy was taken.
        if (c.at(i) != item) delete[] item; // a duplicate is refused and stays the caller's
    }
    ASSERT_EQ(c.getCount(), 3);
    EXPECT_STREQ(static_cast<char*>(c.at(0)), "apple");
    EXPECT_STREQ(static_cast<char*>(c.at(2)), "pear");
    ccIndex i;
    EXPECT_TRUE(c.search(const_cast<char*>("fig"), i));
    EXPECT_EQ(i, 1);
    EXPECT_FALSE(c.search(const_cast<char*>("grape"), i));
    // A failed search still sets the index to where the item would go: "grape" belongs between
    // "fig" at 1 and "pear" at 2.
    EXPECT_EQ(i, 2);
    EXPECT_EQ(c.indexOf(c.at(2)), 2);

    TStringCollection d(2, 2);
    // Set before the first insert, or the second "b" would be refused.
    d.duplicates = True;
    char* first = newStr("b");
    char* second = newStr("b");
    d.insert(newStr("c"));
    d.insert(first);
    d.insert(second);
    d.insert(newStr("a"));
    ASSERT_EQ(d.getCount(), 4);
    EXPECT_EQ(d.at(1), first); // equal items in insertion order
    EXPECT_EQ(d.at(2), second);
    // Finds that very pointer among equal strings, not the first match at index 1.
    EXPECT_EQ(d.indexOf(second), 2);
}

TEST(Collection, StringCollectionRoundTripAndDamage) {
    std::string bytes;
    {
        TStringCollection c(2, 3);
        for (const char* t : {"one", "two", "three"}) {
            char* d = new char[8];
            std::strcpy(d, t);
            c.insert(d);
        }
        TStringCollection* copy = roundTrip(&c, &bytes);
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(copy->getCount(), 3);
        EXPECT_STREQ(static_cast<char*>(copy->at(0)), "one");
        // Sorted order is one, three, two.
        EXPECT_STREQ(static_cast<char*>(copy->at(2)), "two");
        delete copy;
    }
    // Out of order items, or a count that cannot be, fail the read.
    std::string unsorted = bytes;
    // The same length keeps the rest of the stream in place, while "zzz" now stands before
    // "three".
    unsorted.replace(unsorted.find("one"), 3, "zzz");
    std::string hugeCount = bytes;
    // The class name has 17 characters and the sort flag is one byte; the 4-byte count follows,
    // then the 4-byte limit.
    size_t countAt = hugeCount.find("TStringCollection") + 17 + 1; // after the sort flag
    // Little-endian 2147483647. The explicit length 4 takes exactly those bytes.
    hugeCount.replace(countAt, 4, std::string("\xFF\xFF\xFF\x7F", 4));
    std::string negativeLimit = bytes;
    // All bits set reads as -1 in a signed 32-bit limit.
    negativeLimit.replace(countAt + 4, 4, std::string("\xFF\xFF\xFF\xFF", 4));
    for (const std::string& bad : {unsorted, hugeCount, negativeLimit})
        expectRefused<TStringCollection>(bad);
}

} // namespace
