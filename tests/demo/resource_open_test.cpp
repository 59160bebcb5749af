// Opening the demonstration's resource file, with its one retry under the
// program's own stem.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <tv/core.h>
#include <tv/streams.h>

#include "startup.h"
#include "without_write_access.h"

namespace {

namespace fs = std::filesystem;

class ResourceOpen : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("korvane-rsc-" + std::to_string(getpid()));
        fs::create_directories(dir);
        programFile = (dir / "demo").string();
    }
    void TearDown() override {
        delete resourceFile;
        resourceFile = nullptr;
        fs::remove_all(dir);
    }
    // A resource file with one resource in it.
    void makeResourceFile(const fs::path& p) {
        auto* rf = new TResourceFile(new fpstream(p.c_str(), pstream::out | pstream::binary));
        TView* v = new TView(TRect(0, 0, 1, 1));
        rf->put(v, "One");
        delete rf;
        TObject::destroy(v);
    }
    bool open(const fs::path& name) {
        std::strcpy(resourceName, name.c_str());
        return openResourceFile(programFile.c_str());
    }

    fs::path dir;
    std::string programFile;
};

TEST_F(ResourceOpen, OpensAFileWithResources) {
    makeResourceFile(dir / "demo.RSC");
    EXPECT_TRUE(open(dir / "demo.RSC"));
    ASSERT_NE(resourceFile, nullptr);
    EXPECT_EQ(resourceFile->count(), 1);
}

// Installed, the resource file is readable by the program's users but not
// writable.
TEST_F(ResourceOpen, NeedsOnlyReadAccess) {
    makeResourceFile(dir / "demo.RSC");
    AsReader r = runAsReaderOf((dir / "demo.RSC").string(), [&] {
        return open(dir / "demo.RSC") && resourceFile->count() == 1;
    });
    if (r == AsReader::cannotSwitch) GTEST_SKIP() << "cannot run as a user without write access";
    EXPECT_EQ(r, AsReader::yes);
}

TEST_F(ResourceOpen, RetriesOnceUnderTheProgramsStem) {
    makeResourceFile(dir / "demo.RSC");
    EXPECT_TRUE(open(dir / "demo.bak"));
    EXPECT_EQ(std::string(resourceName), (dir / "demo.RSC").string());
    delete resourceFile;
    resourceFile = nullptr;

    // The stems compare without regard to case; the retry keeps the given
    // stem, which this (case-sensitive) file system does not find.
    EXPECT_FALSE(open(dir / "DEMO.bak"));
    EXPECT_EQ(std::string(resourceName), (dir / "DEMO.RSC").string());
    EXPECT_FALSE(open(dir / "other.bak")) << "another stem is tried once";
    EXPECT_EQ(std::string(resourceName), (dir / "other.bak").string());
    EXPECT_EQ(resourceFile, nullptr);
}

TEST_F(ResourceOpen, EmptyOrForeignFilesCountAsMissing) {
    std::ofstream(dir / "empty.RSC").close();
    EXPECT_FALSE(open(dir / "empty.RSC"));
    std::ofstream(dir / "text.RSC") << "hello";
    EXPECT_FALSE(open(dir / "text.RSC"));
    EXPECT_EQ(resourceFile, nullptr);
    // Never created by the attempt.
    EXPECT_FALSE(open(dir / "absent.RSC"));
    EXPECT_FALSE(fs::exists(dir / "absent.RSC"));
}

TEST_F(ResourceOpen, ADirectoryOrAFifoCountsAsMissingAtOnce) {
    // "/R." ended the program with an exception from the first read; a FIFO
    // waited for a writer for ever.
    fs::create_directories(dir / "sub.RSC");
    ASSERT_EQ(mkfifo((dir / "fifo.RSC").c_str(), 0600), 0);
    for (const char* name : {"sub.RSC", "fifo.RSC", "."}) {
        bool opened = true;
        EXPECT_NO_THROW(opened = open(dir / name)) << name;
        EXPECT_FALSE(opened) << name;
        EXPECT_EQ(resourceFile, nullptr);
    }
}

} // namespace
