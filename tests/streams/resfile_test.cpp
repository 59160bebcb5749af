// Resource files: keys, replacement, reopening, damaged files.
#include <random>

#include <tv/collections.h>

#include "stream_fixtures.h"

namespace {

struct ResourceFileTest : ::testing::Test {
    TempDir tmp;
    std::string file = tmp.path("test.rsc");

    TResourceFile* open(int mode = pstream::in | pstream::binary) {
        return new TResourceFile(new fpstream(file.c_str(), mode));
    }
    static TestNode* node(TResourceFile* rf, const char* key) {
        return static_cast<TestNode*>(rf->get(key));
    }
    // A file with three keys: "b" was put twice (the second one counts).
    void writeSample() {
        TResourceFile* rf = open(pstream::out | pstream::trunc);
        TestNode a(1, "first"), b(2, "second"), b2(22, "second again"), c(3, "third");
        c.child = new TestNode(33, "child");
        c.link = c.child;
        rf->put(&b, "b");
        rf->put(&a, "a");
        rf->put(&c, "c");
        rf->put(&b2, "b");
        delete rf; // writes the index
    }
    void TearDown() override { EXPECT_EQ(TestNode::live, 0); }
};

TEST_F(ResourceFileTest, KeysSurviveReopening) {
    writeSample();
    TResourceFile* rf = open();
    ASSERT_EQ(rf->count(), 3);
    EXPECT_STREQ(rf->keyAt(0), "a");
    EXPECT_STREQ(rf->keyAt(1), "b");
    EXPECT_STREQ(rf->keyAt(2), "c");
    EXPECT_EQ(rf->keyAt(3), nullptr);

    TestNode* b = node(rf, "b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->value, 22);
    TestNode* c = node(rf, "c");
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->child, nullptr);
    EXPECT_EQ(c->link, c->child); // links hold within one resource
    EXPECT_EQ(rf->get("missing"), nullptr);
    // Every get is a new object.
    TestNode* b2 = node(rf, "b");
    EXPECT_NE(b2, b);
    delete b;
    delete b2;
    delete c;
    delete rf;
}

// loadObject hands out only the class asked for: an object of another class
// is destroyed on the spot (the fixture's count of live nodes shows it).
TEST_F(ResourceFileTest, LoadObjectChecksTheClass) {
    writeSample();
    TResourceFile* rf = open();
    TestNode* b = loadObject<TestNode>(*rf, "b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->value, 22);
    EXPECT_EQ(TestNode::live, 1);
    EXPECT_EQ(loadObject<TView>(*rf, "c"), nullptr); // a node with a child: both go
    EXPECT_EQ(TestNode::live, 1);
    EXPECT_EQ(loadObject<TestNode>(*rf, "missing"), nullptr);
    destroyStreamable(b);
    destroyStreamable(nullptr);
    delete rf;
}

TEST_F(ResourceFileTest, PutAndRemoveAfterReopening) {
    writeSample();
    {
        TResourceFile* rf = open();
        TestNode d(4, "fourth");
        rf->put(&d, "d");
        rf->remove("a");
        rf->remove("nothing");
        EXPECT_EQ(rf->count(), 3);
        TestNode* got = node(rf, "d"); // readable before the flush
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->value, 4);
        delete got;
        rf->flush();
        delete rf;
    }
    TResourceFile* rf = open();
    ASSERT_EQ(rf->count(), 3);
    EXPECT_EQ(rf->get("a"), nullptr);
    TestNode* d = node(rf, "d");
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->label, "fourth");
    delete d;
    delete rf;
}

TEST_F(ResourceFileTest, SwitchToCopiesOnlyLiveResources) {
    writeSample();
    std::string packed = tmp.path("packed.rsc");
    TResourceFile* rf = open();
    fpstream* old = rf->switchTo(new fpstream(packed.c_str(), pstream::out | pstream::trunc), False);
    ASSERT_NE(old, nullptr);
    delete old;
    TestNode* b = node(rf, "b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->value, 22);
    delete b;
    delete rf;
    EXPECT_LT(readFile(packed).size(), readFile(file).size()); // the first "b" is gone

    file = packed;
    rf = open();
    EXPECT_EQ(rf->count(), 3);
    TestNode* c = node(rf, "c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->child->value, 33);
    delete c;
    delete rf;
}

TEST_F(ResourceFileTest, OtherFilesHaveNoResourcesAndAreLeftAlone) {
    const std::string text = "This is not a resource file at all.\n";
    writeFile(file, text);
    TResourceFile* rf = open();
    EXPECT_EQ(rf->count(), 0);
    TestNode n(1);
    rf->put(&n, "x"); // refused: the file is not ours to write
    EXPECT_EQ(rf->get("x"), nullptr);
    delete rf;
    EXPECT_EQ(readFile(file), text);

    // A stream that never opened.
    TResourceFile none(new fpstream(tmp.path("absent").c_str(), pstream::in | pstream::nocreate));
    EXPECT_EQ(none.count(), 0);
    EXPECT_EQ(none.get("x"), nullptr);
}

// Every damaged form of a good file must give count 0 or keys whose get
// fails cleanly: no crash, no leak, no object from bad data.
TEST_F(ResourceFileTest, DamagedFilesFailCleanly) {
    writeSample();
    const std::string good = readFile(file);
    std::vector<std::pair<std::string, std::string>> damaged;
    for (size_t len = 0; len < good.size(); len += 1)
        damaged.push_back({"truncated at " + std::to_string(len), good.substr(0, len)});
    // Each byte in turn set to 0xFF (length bytes too large, bad markers,
    // offsets past the end) and to 0x01 (an index reference).
    for (size_t i = 0; i < good.size(); ++i) {
        for (char v : {'\xFF', '\x01'}) {
            std::string s = good;
            s[i] = v;
            damaged.push_back({"byte " + std::to_string(i) + " changed", s});
        }
    }
    std::string unknown = good;
    unknown.replace(unknown.find("TestNode"), 8, "NotThere");
    damaged.push_back({"unknown class", unknown});
    std::mt19937 rng(12345);
    for (int n = 0; n < 20; ++n) {
        std::string s(size_t(rng() % 200), '\0');
        for (auto& ch : s)
            ch = char(rng());
        damaged.push_back({"random bytes " + std::to_string(n), s});
    }

    for (auto& [what, bytes] : damaged) {
        writeFile(file, bytes);
        TResourceFile* rf = open();
        for (short i = 0; i < rf->count(); ++i) {
            TestNode* t = node(rf, rf->keyAt(i));
            delete t;
        }
        delete rf;
        EXPECT_EQ(readFile(file), bytes) << what << ": reading must not write";
        SCOPED_TRACE(what);
        ASSERT_EQ(TestNode::live, 0);
    }

    // The truncations that cut the index or the header leave no resources.
    writeFile(file, good.substr(0, good.size() - 1));
    TResourceFile* rf = open();
    EXPECT_EQ(rf->count(), 0);
    delete rf;
}

} // namespace
