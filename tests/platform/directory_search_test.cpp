// findfirst/findnext over a temporary directory.
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>
#include <vector>

#include <tv/platform.h>

using namespace tv::dos;

namespace {

// Gives each test a fresh temporary directory with seven five-byte files and two subdirectories,
// and removes it afterwards. The names mix letter case, a missing extension, a leading dot and a
// directory with a dot in its name, so that each matching rule has an entry to accept and one to
// refuse. Searches write into a caller's block that carries the position from findfirst to
// findnext.
class DirectorySearch : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char templ[] = "/tmp/findfirst-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir = templ;
        for (const char* name :
             {"readme.txt", "DATA.BIN", "noext", ".hidden", "a.c", "ab.c", "Notes.TXT"})
            std::ofstream(dir + "/" + name) << "12345";
        mkdir((dir + "/sub").c_str(), 0755);
        mkdir((dir + "/sub.dir").c_str(), 0755);
    }
    void TearDown() override {
        std::string cmd = "rm -rf '" + dir + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    std::vector<std::string> names(const std::string& pattern, int attrib) {
        std::vector<std::string> out;
        ffblk f;
        // A result of 0 means the block holds a match, so a search that finds nothing returns an
        // empty list. The order found is kept, and the tests compare it too.
        for (int r = findfirst(pattern.c_str(), &f, attrib); r == 0; r = findnext(&f))
            out.push_back(f.ff_name);
        return out;
    }

    std::string dir;
};

using Names = std::vector<std::string>;

TEST_F(DirectorySearch, PatternsAndAttributeMasks) {
    const int all = FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_LABEL | FA_DIREC | FA_ARCH;
    // Attribute 0 still lists ordinary files; FA_HIDDEN and FA_DIREC add entries to them. A
    // pattern ending in a dot takes only names without an extension: "*." gives noext and sub but
    // not sub.dir.
    struct Case {
        const char* pattern;
        int attrib;
        Names expected;
    } cases[] = {
        {"*.*", 0, {"a.c", "ab.c", "DATA.BIN", "noext", "Notes.TXT", "readme.txt"}},
        {"*", 0, {"a.c", "ab.c", "DATA.BIN", "noext", "Notes.TXT", "readme.txt"}},
        {"*.*",
         FA_DIREC,
         {".", "..", "a.c", "ab.c", "DATA.BIN", "noext", "Notes.TXT", "readme.txt", "sub",
          "sub.dir"}},
        {"*.*",
         FA_HIDDEN,
         {".hidden", "a.c", "ab.c", "DATA.BIN", "noext", "Notes.TXT", "readme.txt"}},
        {"*.*",
         all,
         {".", "..", ".hidden", "a.c", "ab.c", "DATA.BIN", "noext", "Notes.TXT", "readme.txt",
          "sub", "sub.dir"}},
        {"*.txt", 0, {"Notes.TXT", "readme.txt"}},
        {"*.TXT", 0, {"Notes.TXT", "readme.txt"}},
        {"?.c", 0, {"a.c"}},
        {"??.c", 0, {"ab.c"}},
        {"data.bin", 0, {"DATA.BIN"}},
        {"noext.*", 0, {"noext"}},
        {"*.", FA_DIREC, {".", "..", "noext", "sub"}},
        {"sub*", FA_DIREC, {"sub", "sub.dir"}},
        {"sub*", 0, {}},
        {"*.xyz", all, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(names(dir + "/" + c.pattern, c.attrib), c.expected)
            << c.pattern << " " << c.attrib;
    }
    // Backslashes separate directories as slashes do.
    std::string dos = dir + "\\*.TXT";
    EXPECT_EQ(names(dos, 0), (Names{"Notes.TXT", "readme.txt"}));
    // The path goes into sub and back out, so it finds a.c in the top directory; ab.c fails
    // because the pattern wants the dot right after the a.
    std::string nested = dir + "\\sub\\..\\a.*";
    EXPECT_EQ(names(nested, 0), (Names{"a.c"}));
}

TEST_F(DirectorySearch, SizeAttributesAndPackedTime) {
    struct tm when {};
    when.tm_year = 2001 - 1900;
    when.tm_mon = 1; // February
    when.tm_mday = 3;
    when.tm_hour = 4;
    when.tm_min = 5;
    when.tm_sec = 6;
    // A negative value lets mktime work out daylight saving, so the local hour stays 4.
    when.tm_isdst = -1;
    utimbuf times{mktime(&when), mktime(&when)};
    std::string file = dir + "/readme.txt";
    ASSERT_EQ(utime(file.c_str(), &times), 0);
    chmod(file.c_str(), 0444);

    ffblk f;
    ASSERT_EQ(findfirst(file.c_str(), &f, 0), 0);
    EXPECT_STREQ(f.ff_name, "readme.txt");
    EXPECT_EQ(f.ff_fsize, 5);
    EXPECT_EQ(f.ff_attrib, FA_ARCH | FA_RDONLY);
    // The year counts from 1980: 2001 - 1980 = 21 sits above bit 9, the month 2 above bit 5 and
    // the day 3 at the bottom.
    EXPECT_EQ(f.ff_fdate, (21u << 9) | (2u << 5) | 3u);
    EXPECT_EQ(f.ff_ftime, (4u << 11) | (5u << 5) | 3u); // two-second units
    EXPECT_EQ(findnext(&f), -1);
    EXPECT_EQ(findnext(&f), -1); // and stays ended

    ASSERT_EQ(findfirst((dir + "/sub").c_str(), &f, FA_DIREC), 0);
    EXPECT_EQ(f.ff_attrib, FA_DIREC);
    EXPECT_EQ(f.ff_fsize, 0);
}

TEST_F(DirectorySearch, FailuresAndAbandonedSearches) {
    ffblk f;
    EXPECT_EQ(findfirst((dir + "/missing/*.*").c_str(), &f, FA_DIREC), -1);
    EXPECT_EQ(findfirst((dir + "/").c_str(), &f, FA_DIREC), -1); // no name to look for
    EXPECT_EQ(findfirst(nullptr, &f, 0), -1);
    if (geteuid() != 0) { // root reads every directory
        std::string locked = dir + "/locked";
        mkdir(locked.c_str(), 0);
        EXPECT_EQ(findfirst((locked + "/*.*").c_str(), &f, FA_DIREC), -1);
        chmod(locked.c_str(), 0755);
    }

    // A search ended early, and one never ended, leave nothing that breaks
    // the next one on the same block.
    ASSERT_EQ(findfirst((dir + "/*.*").c_str(), &f, 0), 0);
    findclose(&f);
    EXPECT_EQ(findnext(&f), -1);
    // Each pass uses a new block and never calls findclose, so every search has to start despite
    // those left open before it.
    for (int i = 0; i < 200; ++i) {
        ffblk abandoned;
        ASSERT_EQ(findfirst((dir + "/*.c").c_str(), &abandoned, 0), 0);
    }
    ffblk garbage;
    // Nonzero bytes everywhere keep the block from passing for a cleared one; findnext has to
    // refuse it by its content.
    memset(&garbage, 0xA5, sizeof garbage); // never passed to findfirst
    EXPECT_EQ(findnext(&garbage), -1);
    EXPECT_EQ(names(dir + "/*.c", 0), (Names{"a.c", "ab.c"}));
}

} // namespace
