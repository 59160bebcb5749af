// The file dialog on a temporary directory: listing, moving between
// directories, choosing a file, the data record, streaming.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <tv/stddlg.h>

#include "app_fixture.h"
#include "stream_roundtrip.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own directory with a.txt, b.txt and c.dat of 5 bytes each, plus
// sub/inner.txt, so whole listings can be compared exactly. Tests either write into the name line
// and call valid() themselves, or queue input with whenIdle before a call that runs modally.
class FileDialog : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // mkdtemp overwrites the X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/filedlgXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        for (const char* name : {"b.txt", "a.txt", "c.dat"})
            std::ofstream(dir + "/" + name) << "12345";
        fs::create_directory(dir + "/sub");
        std::ofstream(dir + "/sub/inner.txt") << "x";
    }
    void TearDown() override {
        AppFixture::TearDown();
        std::error_code ec;
        // The error_code overload reports failure without throwing, so cleanup cannot end the test
        // run with an exception.
        fs::remove_all(dir, ec);
    }

    // The caller owns the dialog and destroys it, except where executeDialog does so.
    TFileDialog* make(const std::string& wild, ushort options = fdOpenButton) {
        return new TFileDialog(wild.c_str(), "Open a File", "~N~ame", options, 7);
    }
    static std::vector<std::string> names(TFileList* list) {
        std::vector<std::string> out;
        for (short i = 0; i < list->range; ++i) {
            char text[300];
            // 299 characters at most leave room for the terminator in the 300 bytes.
            list->getText(text, i, 299);
            out.push_back(text);
        }
        return out;
    }
    // Writes straight into the input line's buffer with no length check; the longest text used
    // here is MAXPATH - 2 characters plus its terminator.
    static void setName(TFileDialog* d, const char* s) { std::strcpy(d->fileName->data, s); }

    std::string dir;
};

using Names = std::vector<std::string>;

TEST_F(FileDialog, ListsMatchingFilesThenDirectories) {
    TFileDialog* d = make(dir + "/*.txt");
    EXPECT_STREQ(d->wildCard, "*.txt");
    EXPECT_EQ(std::string(d->directory), dir + "/");
    // Files come sorted although b.txt was created first. The wildcard drops c.dat but not sub/,
    // and the parent entry comes last.
    EXPECT_EQ(names(d->fileList), (Names{"a.txt", "b.txt", "sub/", "../"}));
    EXPECT_EQ(d->dataSize(), MAXPATH);
    destroy(d);
}

TEST_F(FileDialog, EnteringADirectoryAndGoingBackUp) {
    TFileDialog* d = make(dir + "/*.txt");
    setName(d, "sub");
    EXPECT_FALSE(d->valid(cmFileOpen)); // a directory is listed, not chosen
    EXPECT_EQ(std::string(d->directory), dir + "/sub/");
    EXPECT_EQ(names(d->fileList), (Names{"inner.txt", "../"}));
    // Once the directory is entered, the name line holds the wildcard again in place of "sub".
    EXPECT_STREQ(d->fileName->data, "*.txt");

    setName(d, "..");
    EXPECT_FALSE(d->valid(cmFileOpen));
    EXPECT_EQ(std::string(d->directory), dir + "/");

    setName(d, "*.dat"); // a new wildcard
    EXPECT_FALSE(d->valid(cmFileOpen));
    EXPECT_STREQ(d->wildCard, "*.dat");
    EXPECT_EQ(names(d->fileList), (Names{"c.dat", "sub/", "../"}));
    destroy(d);
}

TEST_F(FileDialog, FullPathsAndTheWildcardsExtension) {
    TFileDialog* d = make(dir + "/*.txt");
    char path[MAXPATH];
    // A name without an extension takes the wildcard's, so "notes" becomes notes.txt. Below, c.dat
    // keeps its own, and an absolute path replaces the dialog's directory.
    setName(d, "notes");
    d->getFileName(path);
    EXPECT_EQ(std::string(path), dir + "/notes.txt");
    setName(d, "sub/../a.txt");
    d->getFileName(path);
    EXPECT_EQ(std::string(path), dir + "/a.txt");
    setName(d, (dir + "/c.dat").c_str());
    d->getFileName(path);
    EXPECT_EQ(std::string(path), dir + "/c.dat");
    EXPECT_TRUE(d->valid(cmFileOpen));
    setName(d, "/no/such/dir/file.txt");
    // valid() does not return until the box is closed, so the Enter that closes it must be queued
    // first.
    whenIdle([&] { key(kbEnter); }); // the error box
    EXPECT_FALSE(d->valid(cmFileOpen));
    destroy(d);
}

TEST_F(FileDialog, TypingADirectoryThenAFileEndsWithTheButtonsCommand) {
    char rec[MAXPATH] = "";
    // The same buffer carries the wildcard in and the full path out, so it needs MAXPATH bytes
    // even for this short text.
    std::snprintf(rec, sizeof rec, "%s", "*.txt");
    TFileDialog* d = make(dir + "/*.txt");
    // Enter on "sub" only changes the directory and leaves the dialog running, which is why a
    // second callback can type the file name.
    whenIdle([&] {
        type("sub");
        key(kbEnter);
    });
    whenIdle([&] {
        EXPECT_EQ(std::string(d->directory), dir + "/sub/");
        type("inner.txt");
        key(kbEnter);
    });
    // executeDialog sets the wildcard as data, runs, and takes the full path.
    ushort result = app->executeDialog(d, rec);
    EXPECT_EQ(result, cmFileOpen);
    // There is no destroy(d) after this: executeDialog has already destroyed the dialog.
    EXPECT_EQ(std::string(rec), dir + "/sub/inner.txt");
}

TEST_F(FileDialog, ADoubleClickOnAFileChoosesIt) {
    TFileDialog* d = make(dir + "/*.txt", fdOKButton | fdHelpButton);
    d->fileList->focusItemNum(1);
    EXPECT_STREQ(d->fileName->data, ""); // the line has the focus: left alone
    d->fileList->select();
    d->fileList->focusItemNum(1);
    EXPECT_STREQ(d->fileName->data, "b.txt");
    char rec[MAXPATH] = "";
    whenIdle([&] {
        // Row 1 of the list, counted from 0, is item 1, b.txt.
        TPoint p = d->fileList->makeGlobal(TPoint{2, 1});
        mouseDown(p, true);
        mouseUp(p);
    });
    TGroup* desk = app->deskTop;
    // execView leaves the dialog alive, so its data can still be read below and the test has to
    // destroy it.
    ushort result = desk->execView(d);
    EXPECT_EQ(result, cmOK); // the first button's command
    d->getData(rec);
    EXPECT_EQ(std::string(rec), dir + "/b.txt");
    destroy(d);
}

TEST_F(FileDialog, TheInfoPaneShowsTheFocusedEntry) {
    TFileDialog* d = make(dir + "/*.txt");
    app->deskTop->insert(d);
    d->fileList->select();
    d->fileList->focusItemNum(1);
    d->drawView();
    const TPoint pane = d->makeGlobal(TPoint{1, 16});
    const std::string line0 = rows(pane.y, pane.y, pane.x, pane.x + 47);
    const std::string line1 = rows(pane.y + 1, pane.y + 1, pane.x, pane.x + 47);
    EXPECT_NE(line0.find(dir + "/*.txt"), std::string::npos) << line0;
    // Column 0 of the pane's second line is a margin, so the name starts at column 1.
    EXPECT_EQ(line1.substr(1, 5), "b.txt");
    EXPECT_NE(line1.find(" 5  "), std::string::npos) << line1; // the size
    // The date and the time fit inside the pane.
    EXPECT_TRUE(std::regex_search(line1, std::regex("[A-Z][a-z][a-z] [ 0-9][0-9], [0-9]{4}  "
                                                    "[0-9][0-9]:[0-9][0-9]$")))
        << line1;
    // Item 2 is sub/, after a.txt and b.txt.
    d->fileList->focusItemNum(2);
    d->drawView();
    EXPECT_NE(rows(pane.y + 1, pane.y + 1, pane.x, pane.x + 47).find("Directory"),
              std::string::npos);
    // Taken out of the desktop before it is destroyed, so the group no longer refers to it.
    app->deskTop->remove(d);
    destroy(d);
}

TEST_F(FileDialog, AnUnreadableDirectoryGivesAnEmptyListThatStaysUsable) {
    TFileDialog* d = make(dir + "/a.txt/*.*"); // a file where a directory should be
    EXPECT_EQ(d->fileList->range, 0);
    app->deskTop->insert(d);
    d->fileList->select();
    TEvent e{};
    e.what = evKeyDown;
    e.keyDown.keyCode = kbDown;
    // With a range of 0 there is no item to move to, so Down must leave the focus at 0.
    d->fileList->handleEvent(e);
    d->drawView();
    EXPECT_EQ(d->fileList->focused, 0);
    setName(d, (dir + "/*.txt").c_str()); // and it lists again when told where
    EXPECT_FALSE(d->valid(cmFileOpen));
    // a.txt, b.txt, sub/ and ../ make four.
    EXPECT_EQ(d->fileList->range, 4);
    app->deskTop->remove(d);
    destroy(d);
}

TEST_F(FileDialog, LongPathsAreWholeAndTooLongOnesAreRefused) {
    // A path far beyond 80 characters comes back whole.
    std::string deep = dir;
    // Each turn adds 11 characters and creates one level, since create_directory does not make
    // missing parents. From the 18 characters of the temporary path, 17 turns give 205.
    while (deep.size() < 200) {
        deep += "/aaaaaaaaaa";
        fs::create_directory(deep);
    }
    TFileDialog* d = make(deep + "/*.txt");
    setName(d, "file.txt");
    EXPECT_TRUE(d->valid(cmFileOpen));
    // The '#' filler means the string read below ends properly only if getData writes its own
    // terminator.
    std::vector<char> rec(MAXPATH + 8, '#');
    d->getData(rec.data());
    EXPECT_EQ(std::string(rec.data()), deep + "/file.txt");

    // One that the record cannot hold is refused with a box that names it,
    // never cut into the name of another file.
    const std::string name(MAXPATH - 2, 'n');
    // The name alone fits the record, but with the 205-character directory and a slash the path
    // has at least MAXPATH + 204 characters.
    setName(d, name.c_str());
    bool boxShown = false;
    // The box is on screen only while valid() runs, so the callback looks at the screen before its
    // Enter closes the box.
    whenIdle([&] {
        const std::string screen = rows(0, 24);
        boxShown = screen.find("File name too long:") != std::string::npos &&
                   screen.find(deep.substr(0, 30)) != std::string::npos;
        key(kbEnter);
    });
    EXPECT_FALSE(d->valid(cmFileOpen));
    EXPECT_TRUE(boxShown) << rows(0, 24);
    destroy(d);
}

TEST_F(FileDialog, StreamsWithItsPartsAndListsAgainOnReading) {
    // The wildcard below is relative, so both the original and the copy read back depend on the
    // current directory.
    ASSERT_EQ(chdir(dir.c_str()), 0);
    TFileDialog* d = make("*.txt", fdOpenButton | fdClearButton | fdNoLoadDir);
    EXPECT_EQ(d->fileList->range, 0); // fdNoLoadDir: nothing read yet
    // The copy lists the directory: it writes other bytes than the original.
    TFileDialog* back = readBack<TFileDialog>(writtenBytes(d));
    // Destroyed before the copy is examined, so the copy has to stand on its own parts.
    destroy(d);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->fileName, nullptr);
    ASSERT_NE(back->fileList, nullptr);
    EXPECT_EQ(back->fileName->owner, back);
    EXPECT_EQ(back->fileList->owner, back);
    EXPECT_STREQ(back->wildCard, "*.txt");
    EXPECT_EQ(names(back->fileList), (Names{"a.txt", "b.txt", "sub/", "../"}));
    destroy(back);
    // Leaves the temporary directory before TearDown removes it.
    ASSERT_EQ(chdir("/"), 0);
}

} // namespace
