// The configuration file on its own: which files are taken, and a save that
// never loses the file it replaces.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <tv/core.h>
#include <tv/platform.h>

#include "config.h"
#include "config_files.h"
#include "palettes.h"
#include "without_write_access.h"

namespace {

namespace fs = std::filesystem;

// A good file: four records of 158 entries (entry e of palette p is p * 16 +
// e), the 8x8 colour mode and the palette index 2.
Bytes goodFile() {
    // The layout is four records of 1 + 158 bytes and a tail of 4, so 4 * 159 + 4 = 640 bytes.
    Bytes b;
    for (int p = 0; p < configPaletteCount; ++p) {
        b.push_back(uchar(libraryPaletteSize));
        // Entries count from 1 because place 0 of a record is its length byte. The largest value
        // is 3 * 16 + 158 = 206, so none wraps in a uchar.
        for (unsigned e = 1; e <= libraryPaletteSize; ++e)
            b.push_back(uchar(p * 16 + e));
    }
    // Two 16-bit values, low byte first: 0x0103 at offset 636 and 0x0002 at offset 638.
    const uchar tail[] = {0x03, 0x01, 0x02, 0x00};
    b.insert(b.end(), std::begin(tail), std::end(tail));
    return b;
}

TEST(ConfigFile, AGoodFileIsTakenWholeAndWrittenBackTheSame) {
    const Bytes good = goodFile();
    DemoConfig c{};
    ASSERT_TRUE(parseConfig(good.data(), good.size(), c));
    EXPECT_EQ(c.screenMode, smCO80 | smFont8x8);
    EXPECT_EQ(c.appPalette, 2);
    // The length byte stays at index 0 of the parsed palette, so entry e is found at index e. The
    // last entry of the last record would show a shift of even one byte in any record before it.
    EXPECT_EQ(c.palettes[3][0], libraryPaletteSize);
    EXPECT_EQ(c.palettes[3][158], uchar(3 * 16 + 158));

    uchar out[configFileSize];
    formatConfig(c, out);
    EXPECT_EQ(Bytes(out, out + configFileSize), good);
}

TEST(ConfigFile, EveryKnownModeIsTakenAndNoOther) {
    const ushort known[] = {0x0002, 0x0003, 0x0007, 0x0102, 0x0103, 0x0107};
    for (ushort m : known)
        EXPECT_TRUE(isKnownScreenMode(m)) << m;
    // Near misses as well as plain strangers: 0x0100 is the font bit with no mode under it, while
    // 0x0203 and 0x8003 have a known low byte with a wrong high one.
    const ushort unknown[] = {0x0000, 0x0001, 0x0004, 0x0100, 0x0203, 0x8003, 0xFFFF};
    for (ushort m : unknown)
        EXPECT_FALSE(isKnownScreenMode(m)) << m;
}

TEST(ConfigFile, BadFilesAreRefusedWithoutTouchingTheConfiguration) {
    for (const BadFile& bad : badConfigFiles) {
        const Bytes b = damaged(goodFile(), bad);
        DemoConfig c;
        // A fill pattern makes any write to the output visible. It matters most for damage late in
        // the file: the bad length byte at offset 3 * 159 = 477 follows three good records, which
        // a parser that copied while it checked would already have stored.
        std::memset(&c, 0xA5, sizeof c);
        EXPECT_FALSE(parseConfig(b.data(), b.size(), c)) << bad.what;
        const uchar* raw = reinterpret_cast<const uchar*>(&c);
        EXPECT_TRUE(std::all_of(raw, raw + sizeof c, [](uchar x) { return x == 0xA5; }))
            << bad.what;
    }
}

// Files in a directory of the test's own, removed afterwards.
class ConfigFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time apart; a directory left by
        // an earlier process with the same id is cleared first.
        dir = fs::temp_directory_path() / ("korvane-cfg-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        good = goodFile();
        // config and good hold the same set-up in two forms, so a test can save config and compare
        // the file with good.
        parseConfig(good.data(), good.size(), config);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Everything in the directory, to see that a save left nothing behind.
    std::vector<std::string> entries() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        // A directory iterator gives names in no fixed order, and the tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
    Bytes good;
    DemoConfig config{};
};

TEST_F(ConfigFileOnDisk, ReadsWhatItWrote) {
    const fs::path file = dir / "demo.CFG";
    ASSERT_EQ(writeConfigFile(file.c_str(), config), ConfigResult::ok);
    EXPECT_EQ(readBytes(file), good);
    EXPECT_EQ(entries(), std::vector<std::string>{"demo.CFG"});

    DemoConfig back{};
    ASSERT_EQ(readConfigFile(file.c_str(), back), ConfigResult::ok);
    EXPECT_EQ(std::memcmp(&back, &config, sizeof config), 0);
}

// Installed beside the program, the file is readable by its users but not
// writable: loading it needs no write access, and a save leaves it as it is
// even where the directory would let it be replaced.
TEST_F(ConfigFileOnDisk, AFileTheUserMayNotWriteIsReadButNotReplaced) {
    const fs::path file = dir / "demo.CFG";
    writeBytes(file, good);
    DemoConfig other = config;
    // The index differs from the stored 2, so a save that went through would change the byte at
    // offset 638 and fail the comparison with good below.
    other.appPalette = 0;
    AsReader r = runAsReaderOf(
        file.string(),
        [&] {
            DemoConfig back{};
            return readConfigFile(file.c_str(), back) == ConfigResult::ok &&
                   std::memcmp(&back, &config, sizeof config) == 0 &&
                   writeConfigFile(file.c_str(), other) == ConfigResult::cannotOpen;
        },
        0777);
    // Without a switch of user the check would prove nothing, since root may write whatever the
    // permission bits say.
    if (r == AsReader::cannotSwitch) GTEST_SKIP() << "cannot run as a user without write access";
    EXPECT_EQ(r, AsReader::yes);
    EXPECT_EQ(readBytes(file), good);
    EXPECT_EQ(entries(), std::vector<std::string>{"demo.CFG"});
}

TEST_F(ConfigFileOnDisk, AFileThatCannotBeReadOrIsNoConfigurationIsRefused) {
    struct Case {
        const char* what;
        fs::path path;
        ConfigResult expected;
    };
    // A directory needs its own case: on Linux opening one for reading succeeds, and only the read
    // fails.
    fs::create_directory(dir / "adir");
    const Case cases[] = {
        {"no file", dir / "missing.CFG", ConfigResult::cannotOpen},
        {"a directory in its place", dir / "adir", ConfigResult::cannotOpen},
        {"no name", "", ConfigResult::cannotOpen},
    };
    for (const Case& c : cases) {
        DemoConfig out{};
        EXPECT_EQ(readConfigFile(c.path.c_str(), out), c.expected) << c.what;
    }
    // These files open and read well, so the refusal has to come from their content and be
    // reported as invalid, not as cannotOpen.
    for (const BadFile& bad : badConfigFiles) {
        writeBytes(dir / "bad.CFG", damaged(goodFile(), bad));
        DemoConfig out{};
        EXPECT_EQ(readConfigFile((dir / "bad.CFG").c_str(), out), ConfigResult::invalid)
            << bad.what;
    }
}

TEST_F(ConfigFileOnDisk, ASaveThatCannotBeDoneChangesNothing) {
    fs::create_directory(dir / "adir");
    // The file inside shows whether the directory was emptied or replaced, which entries() can't
    // tell because it lists only the top level.
    writeBytes(dir / "adir" / "inside", {1, 2, 3});
    EXPECT_EQ(writeConfigFile((dir / "nodir" / "demo.CFG").c_str(), config),
              ConfigResult::cannotOpen);
    EXPECT_EQ(writeConfigFile((dir / "adir").c_str(), config), ConfigResult::cannotOpen);
    EXPECT_EQ(writeConfigFile("", config), ConfigResult::cannotOpen);
    EXPECT_EQ(entries(), std::vector<std::string>{"adir"});
    EXPECT_TRUE(fs::is_directory(dir / "adir"));
    EXPECT_EQ(readBytes(dir / "adir" / "inside"), (Bytes{1, 2, 3}));
}

TEST_F(ConfigFileOnDisk, AWriteThatFailsHalfWayKeepsTheOldFile) {
    // The file size limit makes the writes fail after 300 bytes, as a full
    // disk would (it holds for root too).
    const fs::path file = dir / "demo.CFG";
    // The old file has the size of a new one but other bytes, so a file replaced even in part is
    // told apart by its content.
    const Bytes old(640, 0x11);
    writeBytes(file, old);
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Ignored, the signal no longer ends the process, and a write past the limit fails with an
    // error the save can report.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered; an ordinary process could not raise the hard one again
    // afterwards.
    small.rlim_cur = 300;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is checked only after the limit is lifted, because the limit holds for every file
    // this process writes, and a failed assertion here would leave it in force for later tests.
    const ConfigResult result = writeConfigFile(file.c_str(), config);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, ConfigResult::cannotOpen);
    EXPECT_EQ(readBytes(file), old);
    EXPECT_EQ(entries(), std::vector<std::string>{"demo.CFG"});
}

TEST_F(ConfigFileOnDisk, AFileSizeLimitIsAFailedSaveNotTheEndOfTheProgram) {
    // With SIGXFSZ at its default action (prlimit --fsize), the write past
    // the limit used to end the program with the new file left beside the
    // old one. In a child, which the signal would end.
    const fs::path file = dir / "demo.CFG";
    const Bytes old(640, 0x11);
    writeBytes(file, old);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Set explicitly, since a child inherits ignored signals and the test would then pass
        // without meeting the default action.
        std::signal(SIGXFSZ, SIG_DFL);
        struct rlimit small {};
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 300;
        setrlimit(RLIMIT_FSIZE, &small);
        // _exit leaves without returning into the test framework, so the child neither runs
        // TearDown, which would remove the directory under the parent, nor prints inherited
        // buffered output again. The exit status carries the result: 0 when the save failed as
        // expected.
        _exit(writeConfigFile(file.c_str(), config) == ConfigResult::cannotOpen ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // This comes before the exit status is read, which has a meaning only for a child that ended
    // by itself.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readBytes(file), old);
    EXPECT_EQ(entries(), std::vector<std::string>{"demo.CFG"});
}

TEST_F(ConfigFileOnDisk, ALinkedFileIsReplacedAndTheLinkKept) {
    const fs::path real = dir / "real.CFG";
    writeBytes(real, Bytes(640, 0x11));
    // Mode 0640 differs from the 0644 a new file commonly gets under umask 022, so the check below
    // can tell kept permissions from fresh ones.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, dir / "link.CFG");
    ASSERT_EQ(writeConfigFile((dir / "link.CFG").c_str(), config), ConfigResult::ok);
    // Renaming a new file onto the link's own path would turn the link into a plain file and leave
    // real.CFG old; the save has to reach the target.
    EXPECT_TRUE(fs::is_symlink(dir / "link.CFG"));
    EXPECT_EQ(readBytes(real), good);
    EXPECT_EQ(fs::status(real).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(entries(), (std::vector<std::string>{"link.CFG", "real.CFG"}));
}

TEST(ConfigPalettes, OnlyPalettesOfTheRecordsLengthAreFilled) {
    const Bytes good = goodFile();
    DemoConfig c{};
    ASSERT_TRUE(parseConfig(good.data(), good.size(), c));
    // The tables start as zeros, so a copied entry shows: entry 1 of palette 0 becomes 0 * 16 + 1
    // = 1.
    const uchar zeros[libraryPaletteSize] = {};
    const uchar shortTable[10] = {};
    TPalette p0(reinterpret_cast<const char*>(zeros), libraryPaletteSize),
        p1(reinterpret_cast<const char*>(zeros), libraryPaletteSize),
        p2(reinterpret_cast<const char*>(zeros), libraryPaletteSize),
        p3(reinterpret_cast<const char*>(zeros), libraryPaletteSize),
        small(reinterpret_cast<const char*>(shortTable), 10);

    // The short palette stands last, so the lengths of all four must be checked before the first
    // copy.
    TPalette* withShort[configPaletteCount] = {&p0, &p1, &p2, &small};
    EXPECT_FALSE(copyConfigPalettes(c, withShort));
    EXPECT_EQ(p0[1], 0); // nothing copied, not even the palettes before it

    TPalette* all[configPaletteCount] = {&p0, &p1, &p2, &p3};
    ASSERT_TRUE(copyConfigPalettes(c, all));
    EXPECT_EQ(p0[1], 1);
    EXPECT_EQ(p3[158], uchar(3 * 16 + 158));

    DemoConfig back{};
    // The way back must restore the length bytes too, as the comparison covers the whole records
    // and back starts zeroed.
    ASSERT_TRUE(storeConfigPalettes(back, all));
    EXPECT_EQ(std::memcmp(back.palettes, c.palettes, sizeof c.palettes), 0);
    EXPECT_FALSE(storeConfigPalettes(back, withShort));
}

} // namespace
