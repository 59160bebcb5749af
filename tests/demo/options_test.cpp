// The Options menu's commands: palette cycling, the screen toggle and the
// colour dialog from the resource file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include <tv/colorsel.h>
#include <tv/platform.h>

#include "demo_fixture.h"
#include "dispatch.h"

namespace {

// Sends the option commands through the running demonstration and checks the global state they
// change: the palette in use, the screen mode, the palette tables and configName. Commands that
// open a modal dialog need their step queued with whenIdle first, because control only returns
// from the dialog once that step has ended it. The two derived fixtures wrap this order in their
// run methods. That state is not owned by the fixtures, so a test that alters it also puts it
// back.
class OptionsCommands : public DemoFixture {};

TEST_F(OptionsCommands, NextPaletteCyclesThroughTheFourAndWraps) {
    for (short start = 0; start < 4; ++start) {
        SCOPED_TRACE(start);
        paletteChoice = start;
        // Setting the current mode again carries paletteChoice into appPalette; the assert
        // confirms this before the cycle starts.
        app->setScreenMode(TScreen::screenMode);
        ASSERT_EQ(TProgram::appPalette, start);
        dispatch(cmNextPalette);
        EXPECT_EQ(TProgram::appPalette, (start + 1) % 4);
        // With the press above this makes four, a full round: from 2 the palette goes to 3, 0, 1
        // and back to 2.
        for (int i = 0; i < 3; ++i)
            dispatch(cmNextPalette);
        EXPECT_EQ(TProgram::appPalette, start);
        // Compares addresses, not contents: the application must hand out the table itself, so
        // that an edit to the table shows.
        EXPECT_EQ(&app->getPalette(), &TDemoApp::palette(start));
    }
}

TEST_F(OptionsCommands, ToggleScreenSwitchesBetweenTheTallModeAndTheStartUpMode) {
    const ushort tall = smCO80 | smFont8x8;
    struct {
        ushort startMode;
        ushort afterFirst, afterSecond;
        int heightAfterFirst;
    } cases[] = {
        {smCO80, tall, smCO80, 50},
        {smBW80, tall, smBW80, 50},
        // Started in the tall mode, both presses set it.
        {tall, tall, tall, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startMode);
        // Each case starts the program anew, since the mode it started in decides where the second
        // press leads.
        startDemo(80, 25, c.startMode);
        dispatch(cmToggleScreen);
        EXPECT_EQ(TScreen::screenMode, c.afterFirst);
        EXPECT_EQ(TScreen::screenHeight, c.heightAfterFirst);
        // The status line has to follow the new height: with 50 rows it sits on row 49.
        EXPECT_EQ(TProgram::statusLine->origin.y, c.heightAfterFirst - 1);
        dispatch(cmToggleScreen);
        EXPECT_EQ(TScreen::screenMode, c.afterSecond);
    }
}

// Runs cmColors; `edit` acts on the running colour dialog, then `finish`
// ends it.
class ColorCommand : public DemoFixture {
protected:
    void run(std::function<void(TColorDialog*)> edit, ushort finishKey) {
        // The assertion in this step leaves only the step, not the test. If no colour dialog is
        // running, no key is sent and shown stays false, which the callers check.
        whenIdle([=, this] {
            auto* d = dynamic_cast<TColorDialog*>(apptest::innermostModal(app));
            ASSERT_NE(d, nullptr) << "no colour dialog running";
            shown = true;
            edit(d);
            key(finishKey);
        });
        command(cmColors);
        runUntilIdle();
        EXPECT_FALSE(wasStuck());
    }
    bool shown = false;
};

TEST_F(ColorCommand, EditsOnlyThePaletteInUse) {
    // A copy, not a reference, so that it still holds the old bytes after the dialog has run.
    const TPalette other = TDemoApp::palette(apBlackWhite);
    const uchar before = TDemoApp::palette(apColor)[1];
    // Flipping the low four bits guarantees a different value, for example 0x07 becomes 0x08.
    const uchar chosen = before ^ 0x0F;
    run([&](TColorDialog* d) { (*d->pal)[1] = chosen; }, kbEnter);
    EXPECT_TRUE(shown);
    EXPECT_EQ(TDemoApp::palette(apColor)[1], chosen);
    EXPECT_EQ(attr(0, 1), chosen) << "the desk top is redrawn in the new colour";
    const TPalette& now = TDemoApp::palette(apBlackWhite);
    // The first byte of a palette's data is its length, hence the extra one. Passing the size
    // explicitly matters because entries may be zero, which would end a C string early.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(now.data), now.length() + 1),
              std::string(reinterpret_cast<char*>(other.data), other.length() + 1));
    TDemoApp::palette(apColor)[1] = before;
}

TEST_F(ColorCommand, CancelKeepsThePalette) {
    const uchar before = TDemoApp::palette(apColor)[1];
    // The edit goes to the dialog's own pal, so the application's table may change only when the
    // dialog is accepted.
    run([&](TColorDialog* d) { (*d->pal)[1] = before ^ 0x0F; }, kbEsc);
    EXPECT_TRUE(shown);
    EXPECT_EQ(TDemoApp::palette(apColor)[1], before);
}

TEST_F(OptionsCommands, TheStoredColourDialogHasItsSevenGroups) {
    // Desk top, menus, the three kinds of window, dialogs, the library.
    auto* d = loadResource<TColorDialog>("ColorDlg");
    ASSERT_NE(d, nullptr);
    // Starting from null makes getIndexes allocate the record, which the test then owns and
    // deletes.
    TColorIndex* indexes = nullptr;
    d->getIndexes(indexes);
    ASSERT_NE(indexes, nullptr);
    EXPECT_EQ(indexes->colorSize, 7);
    delete indexes;
    TObject::destroy(d);
}

TEST_F(OptionsCommands, ColorsWithoutTheKeyDoesNothing) {
    TResourceFile* kept = resourceFile;
    resourceFile = nullptr;
    // The command counts as handled even with no resource file. A non-fatal check is used so that
    // the line restoring resourceFile is still reached.
    EXPECT_EQ(dispatch(cmColors).what, evNothing);
    EXPECT_FALSE(app->eventAvail());
    resourceFile = kept;
}

// The load and save commands: the file dialog on configName, then the
// configuration file's own calls.
class ConfigCommands : public DemoFixture {
protected:
    void SetUp() override {
        DemoFixture::SetUp();
        // The process id keeps test programs running at the same time out of each other's
        // directory.
        dir = std::filesystem::temp_directory_path() /
              ("korvane-cfgcmd-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::snprintf(configName, fileNameSize, "%s", (dir / "demo.CFG").c_str());
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        // Emptied so that no later test starts with a path into the removed directory.
        configName[0] = '\0';
        DemoFixture::TearDown();
    }
    // Runs `cmd`; in its file dialog, checks the title and types `name`
    // (Esc when empty).
    void run(ushort cmd, const char* title, const std::string& name) {
        bool titled = false;
        // titled is captured by reference to bring the result out; the step runs inside
        // runUntilIdle, while the local still exists.
        whenIdle([=, this, &titled] {
            titled = rows(0, 24).find(title) != std::string::npos;
            if (name.empty()) {
                key(kbEsc);
                return;
            }
            type(name);
            key(kbEnter);
        });
        command(cmd);
        runUntilIdle();
        EXPECT_FALSE(wasStuck());
        EXPECT_TRUE(titled) << title << "\n" << rows(0, 24);
    }
    std::filesystem::path dir;
};

TEST_F(ConfigCommands, SaveWritesTheChosenFileAndLoadBringsItBack) {
    const std::string chosen = (dir / "mine.CFG").string();
    const uchar before = TDemoApp::palette(apColor)[1];
    run(cmSaveConfig, "Save Configuration", chosen);
    EXPECT_STREQ(configName, chosen.c_str());
    ASSERT_TRUE(std::filesystem::exists(chosen));
    EXPECT_EQ(std::filesystem::file_size(chosen), 640u);

    // Spoils the entry in memory, so only a real load can bring it back; that load also restores
    // the table for later tests.
    TDemoApp::palette(apColor)[1] = before ^ 0x0F;
    run(cmLoadConfig, "Load Configuration", chosen);
    EXPECT_EQ(TDemoApp::palette(apColor)[1], before);
}

TEST_F(ConfigCommands, CancelledDialogsChangeNothing) {
    // Copied as a string because configName is a buffer that the commands can overwrite.
    const std::string name = configName;
    run(cmSaveConfig, "Save Configuration", "");
    EXPECT_FALSE(std::filesystem::exists(name));
    run(cmLoadConfig, "Load Configuration", "");
    EXPECT_EQ(configName, name);
}

} // namespace
