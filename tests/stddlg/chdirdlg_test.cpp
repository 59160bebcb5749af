// The directory tree and the change-directory dialog on a temporary
// directory: the tree's rows, moving in it by keys and the mouse, the path
// typed, directories that vanish or cannot be read, the data record.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <tv/stddlg.h>

#include "app_fixture.h"
#include "files.h"
#include "stream_roundtrip.h"

namespace fs = std::filesystem;

namespace {

// Runs the directory tree list and the change-directory dialog against real directories made anew
// for each test. The fixture builds a small tree under tmp and notes the working directory, since
// some tests move the whole process elsewhere. List tests call TDirListBox directly, while dialog
// tests pass a path in through setData or the input line and then send events or call valid(cmOK).
// Expected paths are built from tmp.dir, because its place and depth differ between machines.
class ChDir : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        for (const char* d : {"/a/one", "/a/two", "/a/.hidden", "/b"})
            fs::create_directories(tmp.dir + d);
        writeFile(tmp.path("a/file.txt"), "not a directory");
        ::getcwd(startCwd, sizeof startCwd);
    }
    // Goes back before tmp, a member, is destroyed, so the process is not left standing in a
    // directory that goes away. ADD_FAILURE does not return, so the base class still cleans up.
    void TearDown() override {
        if (::chdir(startCwd) != 0) ADD_FAILURE() << "cannot go back to " << startCwd;
        AppFixture::TearDown();
    }
    static std::vector<std::string> texts(TDirListBox* list) {
        std::vector<std::string> out;
        for (short i = 0; i < list->range; ++i) {
            char text[300];
            // The limit is one less than the buffer, which leaves room for the terminating zero.
            list->getText(text, i, 299);
            out.push_back(text);
        }
        return out;
    }
    // The tree's rows below the root's ancestors of tmp.dir (which vary).
    std::vector<std::string> lastRows(TDirListBox* list, size_t n) {
        std::vector<std::string> all = texts(list);
        // The count is clamped to the number of rows, so a short tree gives fewer rows instead of
        // an iterator before the beginning.
        return std::vector<std::string>(all.end() - long(std::min(n, all.size())), all.end());
    }
    // Counts the slashes, which for an absolute path without a trailing slash is its level below
    // the root: "/tmp/x" gives 2.
    static int depth(const std::string& path) {
        return int(std::count(path.begin(), path.end(), '/'));
    }

    TempDir tmp;
    char startCwd[4096] = "";
};

TEST_F(ChDir, TheTreeRunsFromTheRootToTheDirectoryAndItsSubdirectories) {
    auto* list = new TDirListBox(TRect(0, 0, 30, 10), nullptr);
    list->newDirectory((tmp.dir + "/a/").c_str());
    EXPECT_STREQ(list->directory(), (tmp.dir + "/a").c_str());
    // Each level adds two columns and the root's own children have none. With tmp.dir "/tmp/x" the
    // depth is 2, so the subdirectories of "a" get 6 spaces and "a" itself, through substr(2),
    // gets 4.
    const std::string indent(size_t(2 * (depth(tmp.dir) + 1)), ' ');
    const std::vector<std::string> rows = texts(list);
    EXPECT_EQ(rows.front(), "/");
    // The plain file does not appear, hidden directories do, and "b" is missing because only the
    // listed directory's own children are shown, not its siblings.
    EXPECT_EQ(lastRows(list, 4),
              (std::vector<std::string>{indent.substr(2) + "└─a", indent + "├─.hidden",
                                        indent + "├─one", indent + "└─two"}));
    // The directory listed is the focused and the selected entry.
    EXPECT_EQ(list->focused, list->range - 4);
    EXPECT_TRUE(list->isSelected(list->focused));
    EXPECT_STREQ(list->focusedDirectory(), (tmp.dir + "/a").c_str());
    destroy(list);
}

TEST_F(ChDir, AVanishedDirectoryGivesTheNearestOneAboveAndAnUnreadableOneNoChildren) {
    auto* list = new TDirListBox(TRect(0, 0, 30, 10), nullptr);
    list->newDirectory((tmp.dir + "/a/one/gone/deeper").c_str());
    EXPECT_STREQ(list->directory(), (tmp.dir + "/a/one").c_str());
    fs::remove_all(tmp.dir + "/a");
    // The focused entry is "one", whose parent has vanished too, so the list must climb two levels
    // to tmp.dir.
    list->selectItem(list->focused); // going into it now that it is gone
    EXPECT_STREQ(list->directory(), tmp.dir.c_str());
    EXPECT_EQ(lastRows(list, 1).back().find("└─b") != std::string::npos, true);
    // The superuser can read a directory whatever its mode, so this part would prove nothing
    // there.
    if (::geteuid() != 0) {
        ::chmod(tmp.path("b").c_str(), 0);
        list->newDirectory(tmp.path("b").c_str());
        EXPECT_STREQ(list->directory(), tmp.path("b").c_str());
        // With no children to show, the directory itself is the last row.
        EXPECT_EQ(list->focused, list->range - 1);
        ::chmod(tmp.path("b").c_str(), 0755);
    }
    destroy(list);
}

TEST_F(ChDir, KeysAndTheMouseGoIntoADirectoryAndTheInputLineFollows) {
    char rec[MAXPATH] = "";
    std::snprintf(rec, sizeof rec, "%s", tmp.path("a").c_str());
    auto* d = new TChDirDialog(cdNoChangeDir, 9);
    d->setData(rec);
    app->deskTop->insert(d);
    d->dirList->select();
    // Down to "one", Enter goes into it.
    const short a = d->dirList->focused;
    TEvent e{};
    // The rows below "a" are ".hidden", "one" and "two", so the second Down reaches "one".
    for (ushort k : {kbDown, kbDown, kbEnter}) {
        e.what = evKeyDown;
        e.keyDown.keyCode = k;
        d->handleEvent(e);
    }
    EXPECT_STREQ(d->dirList->directory(), tmp.path("a/one").c_str());
    EXPECT_STREQ(d->dirInput->data, tmp.path("a/one").c_str());
    // A double click on its parent goes back up.
    TScreen::flushScreen();
    // Going into "one" leaves the rows above it as they were, so the index noted earlier still
    // belongs to "a". Subtracting topItem turns it into a row of the visible part.
    const TPoint parent = d->dirList->makeGlobal(TPoint{4, a - d->dirList->topItem});
    e = TEvent{};
    e.what = evMouseDown;
    e.mouse.where = parent;
    e.mouse.buttons = mbLeftButton;
    e.mouse.doubleClick = True;
    // The release is queued before the press is handled, so that tracking the held button finds
    // its end.
    display->pushMouse(evMouseUp, parent, 0);
    d->handleEvent(e);
    EXPECT_STREQ(d->dirList->directory(), tmp.path("a").c_str());
    // Taken out of the desktop first, so that the group keeps no pointer to a destroyed view.
    app->deskTop->remove(d);
    destroy(d);
}

TEST_F(ChDir, OKAcceptsAnExistingDirectoryTypedRelativeToTheTree) {
    static const struct {
        const char* typed;
        bool accepted;
        const char* chosen; // under tmp.dir
    } cases[] = {
        {"one", true, "/a/one"},     {"../b", true, "/b"},         {"", true, "/a"},
        {"nowhere", false, nullptr}, {"file.txt", false, nullptr},
    };
    for (const auto& c : cases) {
        char rec[MAXPATH] = "";
        std::snprintf(rec, sizeof rec, "%s", tmp.path("a").c_str());
        auto* d = new TChDirDialog(cdNoChangeDir, 9);
        d->setData(rec);
        // Only the input line changes here. The tree stays at "a", which is what "../b" is
        // resolved against to give "/b".
        std::snprintf(d->dirInput->data, MAXPATH, "%s", c.typed);
        // An error box answers itself.
        if (!c.accepted) whenIdle([&] { key(kbEnter); });
        // A refusal shows a box that must be closed before valid() returns, so its Enter has to be
        // arranged before this call.
        EXPECT_EQ(bool(d->valid(cmOK)), c.accepted) << c.typed;
        if (c.accepted) {
            d->getData(rec);
            EXPECT_EQ(std::string(rec), tmp.dir + c.chosen) << c.typed;
        }
        runUntilIdle();
        destroy(d);
    }
}

TEST_F(ChDir, OKChangesTheProgramsDirectoryUnlessAskedNotTo) {
    auto* d = new TChDirDialog(cdNormal, 9);
    std::snprintf(d->dirInput->data, MAXPATH, "%s", tmp.path("b").c_str());
    EXPECT_TRUE(d->valid(cmOK));
    // The system reports the working directory with symbolic links resolved, so the expected path
    // is made canonical too.
    EXPECT_EQ(fs::current_path().string(), fs::canonical(tmp.path("b")).string());
    // A path longer than the system allows is refused with a word.
    const std::string longPath = "/" + std::string(5000, 'x');
    d->dirInput->setData(const_cast<char*>(longPath.c_str()));
    whenIdle([&] { key(kbEnter); });
    EXPECT_FALSE(d->valid(cmOK));
    runUntilIdle();
    destroy(d);
}

TEST_F(ChDir, RoundTripsThroughAStream) {
    // No path is given to the dialog below, so its tree starts from the working directory. This
    // makes that a known one.
    ASSERT_EQ(::chdir(tmp.dir.c_str()), 0);
    auto* d = new TChDirDialog(cdHelpButton | cdNoChangeDir, 9);
    TChDirDialog* copy = roundTrip(d);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->dirList, nullptr);
    EXPECT_STREQ(copy->dirList->directory(), fs::canonical(tmp.dir).c_str());
    EXPECT_EQ(copy->dirList->range, d->dirList->range);
    destroy(copy);
    destroy(d);
}

} // namespace
