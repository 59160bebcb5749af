// korvane-box's history file: read back in order, and saved as the user's
// own files are: the old list whole until the new one is in place, links
// followed, permissions kept, and anything that is not a plain file the user
// may read left alone and reported.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <tv/controls.h>

#include "files.h"
#include "history_file.h"
#include "without_write_access.h"

namespace {

class HistoryFileTest : public ::testing::Test {
protected:
    void SetUp() override { clearHistory(); }
    void TearDown() override { clearHistory(); }

    // Saves one answer into `path` as a run of the tool does.
    TFileResult answer(const std::string& path, const std::string& entry) {
        clearHistory();
        THistoryFile h(path);
        h.load();
        h.add(entry);
        return h.save();
    }
    // Nothing but `names` in the scratch directory: no temporary file left.
    void expectOnly(std::initializer_list<const char*> names) {
        size_t count = 0;
        for (const auto& e : std::filesystem::directory_iterator(tmp.dir)) {
            ++count;
            bool known = false;
            for (const char* n : names)
                known = known || e.path().filename() == n;
            EXPECT_TRUE(known) << "left behind: " << e.path();
        }
        EXPECT_EQ(count, names.size());
    }

    TempDir tmp;
};

TEST_F(HistoryFileTest, EntriesComeBackInOrderAndANewAnswerGoesLast) {
    const std::string path = tmp.path("names");
    writeFile(path, "Ada\n\nGrace\n");
    EXPECT_EQ(answer(path, "Edsger"), TFileResult::ok);
    EXPECT_EQ(readFile(path), "Ada\nGrace\nEdsger\n");
    EXPECT_EQ(answer(tmp.path("new"), "Alan"), TFileResult::ok) << "a missing file is made";
    EXPECT_EQ(readFile(tmp.path("new")), "Alan\n");
}

TEST_F(HistoryFileTest, APlantedLinkBesideItIsNeverWrittenThrough) {
    // The old save wrote PATH.new and renamed it: a link planted there made
    // the tool overwrite whatever it pointed at.
    const std::string victim = tmp.path("victim");
    writeFile(victim, "secret\n");
    ASSERT_EQ(symlink(victim.c_str(), tmp.path("names.new").c_str()), 0);
    EXPECT_EQ(answer(tmp.path("names"), "Ada"), TFileResult::ok);
    EXPECT_EQ(readFile(victim), "secret\n");
    EXPECT_EQ(readFile(tmp.path("names")), "Ada\n");
}

TEST_F(HistoryFileTest, ALinkIsFollowedAndThePermissionsAreKept) {
    const std::string target = tmp.path("real"), link = tmp.path("names");
    writeFile(target, "Ada\n");
    ASSERT_EQ(chmod(target.c_str(), 0600), 0);
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    EXPECT_EQ(answer(link, "Grace"), TFileResult::ok);
    struct stat st;
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
    EXPECT_EQ(readFile(target), "Ada\nGrace\n");
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    expectOnly({"real", "names"});
}

TEST_F(HistoryFileTest, WhatIsNotAPlainFileIsLeftAloneAndReported) {
    const std::string fifo = tmp.path("fifo"), dir = tmp.path("dir");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    for (const std::string& path : {fifo, dir, std::string("/dev/null")}) {
        THistoryFile h(path);
        EXPECT_EQ(h.load(), TFileResult::notRegular) << path; // at once: never waits
        h.add("Ada");
        const TFileResult saved = h.save();
        EXPECT_EQ(saved, TFileResult::notRegular) << path;
        EXPECT_NE(h.problem(saved).find("left as it is"), std::string::npos);
    }
    struct stat st;
    ASSERT_EQ(stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    expectOnly({"fifo", "dir"});
}

TEST_F(HistoryFileTest, AHistoryTheUserCannotReadIsNotReplaced) {
    const std::string path = tmp.path("names");
    writeFile(path, "Ada\nGrace\n");
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    // The child may write the directory, so only the refusal keeps the file.
    const std::string other = tmp.path("readable");
    writeFile(other, "");
    const AsReader r = runAsReaderOf(
        other, [&] { return answer(path, "Edsger") == TFileResult::cannotRead; }, 0777);
    if (r == AsReader::cannotSwitch) GTEST_SKIP() << "cannot run as another user here";
    EXPECT_EQ(r, AsReader::yes);
    EXPECT_EQ(readFile(path), "Ada\nGrace\n");
}

} // namespace
