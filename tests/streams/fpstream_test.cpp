// File streams: the open modes.
#include "stream_fixtures.h"
#include "without_write_access.h"

namespace {

TEST(FileStream, OpenModes) {
    TempDir tmp;
    const std::string missing = tmp.path("missing.bin");
    const std::string file = tmp.path("data.bin");
    writeFile(file, "abcd");

    {
        fpstream f(missing.c_str(), pstream::in | pstream::nocreate);
        EXPECT_FALSE(f.good());
        EXPECT_FALSE(f.is_open());
    }
    EXPECT_NE(access(missing.c_str(), F_OK), 0) << "nocreate must not create the file";

    {
        // Input alone on an existing file: it is kept, and (output being
        // added) it can be written.
        fpstream f(file.c_str(), pstream::in | pstream::nocreate);
        ASSERT_TRUE(f.good());
        EXPECT_EQ(f.readByte(), 'a');
        f.seekp(1);
        f.writeByte('B');
    }
    EXPECT_EQ(readFile(file), "aBcd");

    {
        fpstream f(file.c_str(), pstream::ate);
        ASSERT_TRUE(f.good());
        EXPECT_EQ(f.tellp(), 4);
        f.writeByte('e');
    }
    EXPECT_EQ(readFile(file), "aBcde");

    {
        fpstream f(file.c_str(), pstream::app);
        ASSERT_TRUE(f.good());
        f.seekp(0);
        f.writeByte('f'); // appended whatever the position
    }
    EXPECT_EQ(readFile(file), "aBcdef");

    {
        fpstream f(file.c_str(), pstream::trunc | pstream::binary);
        ASSERT_TRUE(f.good());
        f.writeWord(0x4241);
        f.seekg(0);
        EXPECT_EQ(f.readWord(), 0x4241); // readable too
    }
    EXPECT_EQ(readFile(file), "AB");

    {
        // Without nocreate a missing file is created.
        fpstream f(missing.c_str(), pstream::in);
        EXPECT_TRUE(f.good());
    }
    EXPECT_EQ(access(missing.c_str(), F_OK), 0);
}

// An installed program's data files are readable but not writable by its
// users: inputOnly opens them, where the usual modes (which add output) fail.
TEST(FileStream, InputOnlyNeedsNoWriteAccess) {
    TempDir tmp;
    const std::string file = tmp.path("data.bin");
    writeFile(file, "abcd");
    AsReader r = runAsReaderOf(file, [&] {
        fpstream usual(file.c_str(), pstream::in | pstream::nocreate);
        if (usual.good()) return false;
        fpstream f(file.c_str(), pstream::in | pstream::inputOnly);
        if (!f.good() || f.readByte() != 'a') return false;
        f.seekg(3);
        if (f.readByte() != 'd' || !f.good()) return false;
        f.writeByte('x'); // refused, and seen as an error
        f.flush();
        return !f.good();
    });
    if (r == AsReader::cannotSwitch) GTEST_SKIP() << "cannot run as a user without write access";
    EXPECT_EQ(r, AsReader::yes);
    EXPECT_EQ(readFile(file), "abcd");
}

TEST(FileStream, InputOnlyNeverCreatesOrEmpties) {
    TempDir tmp;
    const std::string missing = tmp.path("missing.bin");
    const std::string file = tmp.path("data.bin");
    writeFile(file, "abcd");
    {
        fpstream f(missing.c_str(), pstream::in | pstream::inputOnly);
        EXPECT_FALSE(f.good());
    }
    EXPECT_NE(access(missing.c_str(), F_OK), 0);
    {
        // Output modes given with it are ignored.
        fpstream f(file.c_str(), pstream::out | pstream::trunc | pstream::inputOnly);
        ASSERT_TRUE(f.good());
        f.writeByte('x');
        f.flush();
        EXPECT_FALSE(f.good());
    }
    EXPECT_EQ(readFile(file), "abcd");
    {
        fpstream f(file.c_str(), pstream::in | pstream::ate | pstream::inputOnly);
        ASSERT_TRUE(f.good());
        EXPECT_EQ(f.tellg(), 4);
    }
}

TEST(FileStream, WhatIsNotAPlainFileIsRefusedAtOnce) {
    // A directory opened fine and then threw from its first read; a FIFO
    // blocked the open until a writer came.
    TempDir tmp;
    const std::string dir = tmp.path("dir"), fifo = tmp.path("fifo");
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& name : {dir, fifo})
        for (int mode : {pstream::in | pstream::inputOnly, pstream::in | pstream::nocreate, pstream::out}) {
            fpstream f(name.c_str(), mode);
            EXPECT_FALSE(f.good()) << name << " " << mode;
            EXPECT_NO_THROW(f.readByte());
            EXPECT_FALSE(f.good());
        }
}

TEST(FileStream, AReadTheSystemRefusesIsTheStreamsErrorNotAnException) {
    // A plain file whose reads fail (EIO at its start): the standard file
    // buffer would throw from inside the stream.
    fpstream f("/proc/self/mem", pstream::in | pstream::inputOnly);
    if (!f.good()) GTEST_SKIP() << "no /proc/self/mem to read";
    EXPECT_NO_THROW(f.readByte());
    EXPECT_FALSE(f.good());
    char buf[100];
    EXPECT_NO_THROW(f.readBytes(buf, sizeof buf));
}

TEST(FileStream, ReopenAndClose) {
    TempDir tmp;
    const std::string file = tmp.path("x.bin");
    fpstream f;
    EXPECT_FALSE(f.is_open());
    EXPECT_FALSE(f.good());
    f.open(file.c_str(), pstream::out);
    ASSERT_TRUE(f.good());
    f.writeLong(7);
    f.close();
    EXPECT_FALSE(f.is_open());
    f.open(file.c_str(), pstream::in | pstream::nocreate);
    ASSERT_TRUE(f.good());
    EXPECT_EQ(f.readLong(), 7u);
    EXPECT_EQ(f.readByte(), 0);
    EXPECT_TRUE(f.eof());
    f.open("", pstream::in);
    EXPECT_FALSE(f.good());
    f.open(tmp.dir.c_str(), pstream::in); // a directory is not a file
    EXPECT_FALSE(f.good());
}

} // namespace
