// The directory listing (cmBarDemo): what directoryProcess lists for a
// path with and without wildcards, how it stops, where it takes its path
// from, and the "BarDemo4" dialog run from the command.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <tv/controls.h>

#include "bar_probe.h"
#include "bardemo.h"
#include "demo_fixture.h"
#include "files.h"

namespace {

using Lines = std::vector<std::string>;

class DirectoryListing : public DemoFixture {
protected:
    void SetUp() override {
        DemoFixture::SetUp();
        ASSERT_NE(tmp.dir, "/tmp") << "no scratch directory";
        dir = tmp.dir;
        for (const char* name : {"b.txt", "a.txt", ".hidden", "c.dat"})
            std::ofstream(dir + "/" + name) << "x";
        mkdir((dir + "/sub").c_str(), 0755);
        setClock(&listing);
    }
    void TearDown() override {
        setClock(&clock);
        DemoFixture::TearDown();
    }

    // A bar dialog as "BarDemo4" is: a path, then a thermometer.
    TDialog* barDialog(const std::string& path, const char* title = barDialogTitle) {
        auto* d = new TDialog(TRect(0, 0, 61, 15), title);
        auto* line = new TInputLine(TRect(13, 2, 58, 3), 256);
        d->insert(line);
        d->insert(new TThermometer(TRect(2, 4, 59, 9), directoryProcess, 500,
                                   tfTitle | tfMessage | tfFrame, '.', '#', 10));
        char text[256] = "";
        path.copy(text, 255);
        line->setData(text);
        TProgram::deskTop->insert(d);
        return d;
    }
    // Runs the process in d and gives the messages it showed, one a wait.
    Lines listIn(TDialog* d) {
        TThermometer* t = thermometerOf(d);
        listing.watched = t;
        listing.clearNotes();
        directoryProcess(d, t);
        listing.watched = nullptr;
        return listing.messages;
    }

    TempDir tmp; // removed with the fixture
    std::string dir;
    MessageClock listing;
};

TEST_F(DirectoryListing, PathsWithAndWithoutWildcards) {
    struct Case {
        const char* what;
        std::string path;
        uint32_t total;
        Lines messages; // at each wait
    } cases[] = {
        {"a directory: every entry, hidden ones and directories too",
         dir,
         7,
         {"  1: .", "  2: ..", "  3: .hidden", "  4: a.txt", "  5: b.txt", "  6: c.dat", "  7: sub",
          "  7: sub"}},
        {"a wildcard is searched as it stands",
         dir + "/*.txt",
         2,
         {"  1: a.txt", "  2: b.txt", "  2: b.txt"}},
        {"a trailing separator",
         dir + "/",
         7,
         {"  1: .", "  2: ..", "  3: .hidden", "  4: a.txt", "  5: b.txt", "  6: c.dat", "  7: sub",
          "  7: sub"}},
        {"no match", dir + "/*.zz", 0, {"The old message"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDialog* d = barDialog(c.path);
        TThermometer* t = thermometerOf(d);
        t->setMessage("The old message");
        // One message a wait: each entry for 50 ms, the last one again for
        // the closing 500 ms; then the message is emptied.
        EXPECT_EQ(listIn(d), c.messages);
        EXPECT_EQ(listing.waits.back(), 500u);
        EXPECT_STREQ(t->getMessageText(), "");
        EXPECT_EQ(t->total, c.total);
        TObject::destroy(d);
    }
}

TEST_F(DirectoryListing, AnEmptyPathListsTheRootDirectory) {
    // Also what a dialog with another title, or with another record, gets.
    struct Case {
        const char* what;
        std::string path;
        const char* title;
        bool extraData;
    } cases[] = {
        {"empty path", "", barDialogTitle, false},
        {"another title", dir, "Another Title", false},
        {"another record size", dir, barDialogTitle, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDialog* d = barDialog(c.path, c.title);
        if (c.extraData) d->insert(new TInputLine(TRect(2, 11, 20, 12), 10));
        const Lines shown = listIn(d);
        bool sawEtc = false;
        for (const std::string& m : shown)
            sawEtc = sawEtc || (m.size() > 5 && m.substr(m.size() - 5) == ": etc");
        EXPECT_TRUE(sawEtc) << "the root holds etc";
        TObject::destroy(d);
    }
}

TEST_F(DirectoryListing, AKeyStopsTheListing) {
    TDialog* d = barDialog(dir);
    listing.onWait = [&](int n) {
        if (n == 2) key(kbEnter);
    };
    const Lines shown = listIn(d);
    listing.onWait = nullptr;
    EXPECT_EQ(shown, (Lines{"  1: .", "  2: ..", "~* Demo process cancelled *~"}));
    EXPECT_EQ(listing.waits, (std::vector<unsigned>{50, 50, 500}));
    EXPECT_STREQ(thermometerOf(d)->getMessageText(), "");
    EXPECT_FALSE(app->eventAvail()) << "the key was the process's";
    TObject::destroy(d);
}

// A thermometer that runs a step each time it is drawn.
class WatchedThermometer : public TThermometer {
public:
    WatchedThermometer()
        : TThermometer(TRect(2, 4, 59, 9), directoryProcess, 500, tfMessage, '.', '#', 10) {}
    void draw() override {
        TThermometer::draw();
        if (onDraw) onDraw();
    }
    std::function<void()> onDraw;
};

TEST_F(DirectoryListing, EntriesRemovedAfterTheCountEndTheListing) {
    // Counted 7; two are gone when the listing starts.
    TDialog* d = barDialog(dir);
    TObject::destroy(thermometerOf(d));
    auto* t = new WatchedThermometer;
    d->insert(t);
    t->onDraw = [&] {
        if (t->total == 7) {
            std::remove((dir + "/c.dat").c_str());
            rmdir((dir + "/sub").c_str());
        }
    };
    const Lines shown = listIn(d);
    t->onDraw = nullptr;
    EXPECT_EQ(shown, (Lines{"  1: .", "  2: ..", "  3: .hidden", "  4: a.txt", "  5: b.txt",
                            "  5: b.txt"}));
    TObject::destroy(d);
}

TEST_F(DirectoryListing, APathThatFillsTheFieldIsBounded) {
    // 255 characters: no room for the pattern, and a message that would be
    // longer than its field.
    const std::string longPath = dir + "/" + std::string(255 - dir.size() - 1, 'x');
    ASSERT_EQ(longPath.size(), 255u);
    TDialog* d = barDialog(longPath);
    TThermometer* t = thermometerOf(d);
    t->setMessage("before");
    EXPECT_EQ(listIn(d), (Lines{"before"}));
    EXPECT_STREQ(t->getMessageText(), "");
    EXPECT_EQ(t->total, 0u);
    TObject::destroy(d);
}

TEST_F(DirectoryListing, ABarDemo4WithAnotherRecordIsNotRun) {
    // A dialog stored under the key by another resource file, whose record
    // is larger than the command's: not run (the watchdog would stop it).
    auto* other = new TDialog(TRect(0, 0, 40, 10), barDialogTitle);
    other->insert(new TInputLine(TRect(2, 2, 30, 3), 1000));
    useResources({{"BarDemo4", other}});
    dispatch(cmBarDemo);
    EXPECT_FALSE(wasStuck());
    EXPECT_EQ(listing.waits.size(), 0u);
}

TEST_F(DirectoryListing, TheCommandRunsBarDemo4) {
    // The record starts the bar at 0 of 500; typing a directory and Enter
    // (the default button) lists it; Esc closes the dialog.
    uint32_t totalBefore = 0, currentBefore = 1;
    uint32_t totalAfter = 0;
    std::string title;
    whenIdle([&] {
        auto* d = static_cast<TGroup*>(apptest::innermostModal(app));
        TThermometer* t = thermometerOf(d);
        ASSERT_NE(t, nullptr);
        totalBefore = t->total;
        currentBefore = t->current;
        title = t->getTitleText();
        listing.watched = t;
        type(dir);
        key(kbEnter);
    });
    whenIdle([&] {
        totalAfter = thermometerOf(static_cast<TGroup*>(apptest::innermostModal(app)))->total;
        listing.watched = nullptr;
        key(kbEsc);
    });
    dispatch(cmBarDemo);
    EXPECT_EQ(totalBefore, 500u);
    EXPECT_EQ(currentBefore, 0u);
    EXPECT_NE(title.find("Directory Listing"), std::string::npos) << "kept from the resource";
    EXPECT_EQ(totalAfter, 7u);
    EXPECT_NE(std::find(listing.messages.begin(), listing.messages.end(), "  7: sub"),
              listing.messages.end());
    EXPECT_FALSE(wasStuck());
}

} // namespace
