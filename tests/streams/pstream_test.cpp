// Integers, strings and object pointers through the memory-backed streams.
#include "stream_fixtures.h"
#include "stream_roundtrip.h"

namespace {

TEST(StreamEncoding, IntegersAreLittleEndianWithFixedWidths) {
    std::stringbuf sb;
    opstream os(&sb);
    os << uchar(0xAB) << short(-2) << ushort(0x1234) << int(-1) << 0x01020304u << long(0x7FFFFFFF)
       << (unsigned long)(0x89ABCDEFul);
    const unsigned char expected[] = {0xAB, 0xFE, 0xFF, 0x34, 0x12, 0xFF, 0xFF,
                                      0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0xFF,
                                      0xFF, 0xFF, 0x7F, 0xEF, 0xCD, 0xAB, 0x89};
    ASSERT_TRUE(os.good());
    EXPECT_EQ(bytesOf(sb), std::string(reinterpret_cast<const char*>(expected), sizeof expected));

    ipstream is(&sb);
    uchar b;
    short s;
    ushort us;
    int i;
    unsigned u;
    long l;
    unsigned long ul;
    is >> b >> s >> us >> i >> u >> l >> ul;
    ASSERT_TRUE(is.good());
    EXPECT_EQ(b, 0xAB);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(us, 0x1234);
    EXPECT_EQ(i, -1);
    EXPECT_EQ(u, 0x01020304u);
    EXPECT_EQ(l, 0x7FFFFFFF);
    EXPECT_EQ(ul, 0x89ABCDEFul);
}

TEST(StreamEncoding, StringsHaveALengthByteAndANullMarker) {
    std::stringbuf sb;
    opstream os(&sb);
    os.writeString("Hi");
    os.writeString("");
    os.writeString(nullptr);
    os.writeString(std::string(300, 'x').c_str()); // cut to 254
    EXPECT_EQ(bytesOf(sb).substr(0, 4), std::string("\x02Hi\x00", 4));
    EXPECT_EQ(uchar(bytesOf(sb)[4]), 0xFF);
    EXPECT_EQ(uchar(bytesOf(sb)[5]), 254);

    ipstream is(&sb);
    char* a = is.readString();
    char* e = is.readString();
    char* n = is.readString();
    char* cut = is.readString();
    ASSERT_TRUE(is.good());
    EXPECT_STREQ(a, "Hi");
    EXPECT_STREQ(e, "");
    EXPECT_EQ(n, nullptr);
    EXPECT_EQ(std::string(cut), std::string(254, 'x'));
    delete[] a;
    delete[] e;
    delete[] cut;
}

TEST(StreamEncoding, StringIntoABufferRespectsItsSize) {
    std::stringbuf sb;
    opstream os(&sb);
    os.writeString("four");
    os.writeString("four");
    os.writeString(nullptr);

    ipstream is(&sb);
    char fits[5];
    EXPECT_STREQ(is.readString(fits, sizeof fits), "four");
    ASSERT_TRUE(is.good());

    // One byte short: nothing beyond the buffer is touched, it is left "".
    char guarded[8];
    std::memset(guarded, '#', sizeof guarded);
    is.readString(guarded, 4);
    EXPECT_FALSE(is.good());
    EXPECT_EQ(guarded[0], '\0');
    EXPECT_EQ(std::string(guarded + 1, 7), std::string(7, '#'));
}

TEST(StreamEncoding, TruncatedDataFailsAndYieldsZeros) {
    auto sb = readerOf(std::string("\x01\x02\x03", 3));
    ipstream is(&sb);
    EXPECT_EQ(is.readWord(), 0x0201);
    EXPECT_EQ(is.readLong(), 0u); // only one byte left
    EXPECT_TRUE(is.fail());
    EXPECT_TRUE(is.eof());
    // Every later read yields zero.
    EXPECT_EQ(is.readByte(), 0);
    char buf[4] = "abc";
    is.readBytes(buf, 3);
    EXPECT_EQ(std::string(buf, 3), std::string(3, '\0'));

    // A string whose length byte promises more than the data holds.
    auto sb2 = readerOf(std::string("\x09short", 6));
    ipstream is2(&sb2);
    EXPECT_EQ(is2.readString(), nullptr);
    EXPECT_TRUE(is2.fail());
}

TEST(StreamEncoding, SeekAndTell) {
    std::stringbuf sb;
    opstream os(&sb);
    os.writeLong(1);
    os.writeLong(2);
    EXPECT_EQ(os.tellp(), 8);
    os.seekp(0);
    os.writeLong(9);
    ipstream is(&sb);
    is.seekg(4);
    EXPECT_EQ(is.readLong(), 2u);
    EXPECT_EQ(is.tellg(), 8);
    is.seekg(-8, pstream::end);
    EXPECT_EQ(is.readLong(), 9u);
    is.seekg(-1);
    EXPECT_TRUE(is.fail());
}

// ---------------------------------------------------------------- objects

struct LeakCheck : ::testing::Test {
    void TearDown() override {
        EXPECT_EQ(TestNode::live, 0);
        EXPECT_EQ(OtherThing::live, 0);
    }
};

using ObjectStream = LeakCheck;

TEST_F(ObjectStream, LinksComeBackAsLinks) {
    // root -> child a (owned); a->link = root; root->link = a.
    std::stringbuf sb;
    {
        TestNode root(1, "root");
        root.child = new TestNode(2, "a");
        root.child->link = &root;
        root.link = root.child;
        opstream os(&sb);
        os << &root << static_cast<TestNode*>(nullptr) << &root;
        ASSERT_TRUE(os.good());
    }
    ipstream is(&sb);
    TestNode *root, *none, *again;
    is >> root >> none >> again;
    ASSERT_TRUE(is.good());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(again, root); // the second write was a link
    EXPECT_EQ(root->value, 1);
    EXPECT_STREQ(root->label, "root");
    ASSERT_NE(root->child, nullptr);
    EXPECT_STREQ(root->child->label, "a");
    EXPECT_EQ(root->child->link, root);
    EXPECT_EQ(root->link, root->child);
    delete root;
}

TEST_F(ObjectStream, ObjectByReferenceCarriesNoClassName) {
    std::stringbuf sb;
    {
        TestNode n(5, "x");
        opstream os(&sb);
        os << static_cast<TStreamable&>(n);
    }
    EXPECT_EQ(bytesOf(sb).find("TestNode"), std::string::npos);
    TestNode m(0);
    ipstream is(&sb);
    is >> static_cast<TStreamable&>(m);
    EXPECT_TRUE(is.good());
    EXPECT_EQ(m.value, 5);
    EXPECT_STREQ(m.label, "x");
}

TEST_F(ObjectStream, UnregisteredClassIsNotWritten) {
    class Unregistered : public TStreamable {
        const char* streamableName() const override { return "NoSuchClass"; }
        void write(opstream& os) override { os << 1; }
        void* read(ipstream&) override { return this; }
    } u;
    std::stringbuf sb;
    opstream os(&sb);
    os << static_cast<TStreamable*>(&u);
    EXPECT_TRUE(os.fail());
}

// The bytes of one TestNode pointer holding value 3, label "ab", no child
// and no link.
std::string goodNode() {
    std::stringbuf sb;
    TestNode n(3, "ab");
    opstream os(&sb);
    os << &n;
    return bytesOf(sb);
}

TEST_F(ObjectStream, DamagedDataYieldsNoObject) {
    const std::string good = goodNode();
    std::string unknown = good;
    unknown.replace(unknown.find("TestNode"), 8, "TestNoda");
    std::string badRef = good;
    // The link field (last before the end mark): a reference to object 9.
    badRef.replace(badRef.size() - 2, 1, std::string("\x01\x09\x00", 3));
    std::string badTag = good;
    badTag[0] = '\x07';
    std::string longName = good;
    longName[1] = '\x40'; // class name length past the data
    std::string badEnd = good;
    badEnd.back() = '\0';
    std::string wrongClass;
    {
        std::stringbuf sb;
        OtherThing t;
        opstream os(&sb);
        os << &t;
        wrongClass = bytesOf(sb);
    }

    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"unknown class name", unknown},
        {"reference to a missing object", badRef},
        {"unknown pointer marker", badTag},
        {"length byte too large", longName},
        {"missing end mark", badEnd},
        {"object of another class", wrongClass},
        {"empty stream", ""},
    };
    for (auto& c : cases)
        expectRefused<TestNode>(c.bytes, c.what);
    // Truncated at every byte.
    for (size_t len = 0; len < good.size(); ++len)
        expectRefused<TestNode>(good.substr(0, len), "truncated at " + std::to_string(len));
}

TEST_F(ObjectStream, HalfReadObjectsAreDestroyed) {
    // A parent whose child is complete but whose own data then ends.
    std::stringbuf sb;
    {
        TestNode root(1, "root");
        root.child = new TestNode(2, "child");
        opstream os(&sb);
        os << &root;
    }
    std::string bytes = bytesOf(sb);
    auto cut = readerOf(bytes.substr(0, bytes.size() - 3));
    ipstream is(&cut);
    TestNode* n;
    is >> n;
    EXPECT_EQ(n, nullptr);
    // LeakCheck: both the child and the parent are gone.
}

TEST_F(ObjectStream, AReferenceToAFailedObjectDoesNotResolve) {
    // After an object fails, clearing the state must not make links to the
    // destroyed object usable.
    std::string bytes = goodNode();
    bytes.back() = '\0'; // bad end mark: the object is destroyed
    bytes += std::string("\x01\x00\x00", 3);
    auto sb = readerOf(bytes);
    ipstream is(&sb);
    TestNode* n;
    is >> n;
    EXPECT_EQ(n, nullptr);
    is.clear();
    is >> n;
    EXPECT_EQ(n, nullptr);
    EXPECT_TRUE(is.fail());
}

TEST_F(ObjectStream, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    // Hostile data: a chain of children nested far deeper than any real
    // object, as raw bytes so that writing does not recurse either.
    std::string open = goodNode();
    // goodNode: tag, name, value, label, child(null), link(null), end.
    size_t childAt = open.size() - 3;
    std::string head = open.substr(0, childAt);
    std::string tail = open.substr(childAt + 1); // link null, end mark
    auto nested = [&](int depth) {
        std::string bytes;
        bytes.reserve(size_t(depth) * (head.size() + tail.size()) + 1);
        for (int i = 0; i < depth; ++i)
            bytes += head;
        bytes += '\0';
        for (int i = 0; i < depth; ++i)
            bytes += tail;
        return bytes;
    };
    expectRefused<TestNode>(nested(100000));

    // Nesting within the limit reads fine.
    bool good = false;
    TestNode* n = readBack<TestNode>(nested(ipstream::maxObjectNesting), &good);
    ASSERT_TRUE(good);
    ASSERT_NE(n, nullptr);
    delete n;
}

} // namespace
