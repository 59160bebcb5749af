// The configuration file in the program: saved from the running set-up,
// applied at start-up and loaded from the menu, refused whole when it is
// not a configuration file, and a failed save that keeps the old file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <tv/colorsel.h>

#include "config.h"
#include "config_files.h"
#include "demo_fixture.h"
#include "palettes.h"
#include "recording_display.h"

namespace {

namespace fs = std::filesystem;

const uchar* const tables[configPaletteCount] = {cpDemoColor, cpDemoBlackWhite, cpDemoMonochrome,
                                                 cpDemoStdColor};

// The palettes as the program starts with them (they outlive a program).
void restorePalettes() {
    for (int i = 0; i < configPaletteCount; ++i)
        TDemoApp::palette(i) =
            TPalette(reinterpret_cast<const char*>(tables[i]), libraryPaletteSize);
}

bool palettesAsAtStart() {
    for (int i = 0; i < configPaletteCount; ++i) {
        const TPalette& p = TDemoApp::palette(i);
        if (p.length() != libraryPaletteSize ||
            std::memcmp(p.data + 1, tables[i], libraryPaletteSize))
            return false;
    }
    return true;
}

class ConfigTest : public Recording<DemoFixture> {
protected:
    void SetUp() override {
        // Short, so that the boxes show a name that fits on one line.
        dir = fs::path("/tmp") / ("kvc" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Recording<DemoFixture>::SetUp();
    }
    void TearDown() override {
        Recording<DemoFixture>::TearDown();
        configName[0] = '\0';
        restorePalettes();
        fs::remove_all(dir);
    }
    void useConfig(const fs::path& p) {
        ASSERT_LT(p.string().size(), size_t(fileNameSize));
        std::strcpy(configName, p.c_str());
    }
    // A new run of the program, which finds configName at start-up.
    void newRun(ushort mode = smCO80) {
        restorePalettes();
        startDemo(80, 25, mode);
    }
    // Runs `action` and gives back the text row of the box it shows (the
    // box is closed with Esc); empty when none came.
    std::string boxShownBy(std::function<void()> action) {
        std::string shown;
        display->sounds.clear();
        whenIdle([&] {
            for (int y = 0; y < display->height(); ++y)
                if (row(y).find("configuration file") != std::string::npos) shown = row(y);
            key(kbEsc);
        });
        action();
        if (shown.empty()) script.steps.pop_back(); // nothing ran it
        return shown;
    }
    // A good file that differs from the running set-up in everything: other
    // colours, the 8x8 mode and the monochrome palette.
    Bytes otherFile() {
        Bytes b;
        for (int p = 0; p < configPaletteCount; ++p) {
            b.push_back(uchar(libraryPaletteSize));
            for (unsigned e = 0; e < libraryPaletteSize; ++e)
                b.push_back(uchar(tables[p][e] ^ 0x11));
        }
        const uchar tail[] = {0x03, 0x01, 0x02, 0x00};
        b.insert(b.end(), std::begin(tail), std::end(tail));
        return b;
    }

    fs::path dir;
};

TEST_F(ConfigTest, ASaveOnTheColourScreenWritesTheFourPalettesTheModeAndTheIndex) {
    useConfig(dir / "demo.CFG");
    app->saveConfig();
    const Bytes b = readBytes(dir / "demo.CFG");
    ASSERT_EQ(b.size(), 640u);
    EXPECT_EQ(b[0], 0x9E);
    EXPECT_EQ(Bytes(b.end() - 4, b.end()), (Bytes{0x03, 0x00, 0x00, 0x00}));
    for (int p = 0; p < configPaletteCount; ++p) {
        EXPECT_EQ(b[size_t(p) * 159], 158);
        EXPECT_EQ(std::memcmp(&b[size_t(p) * 159 + 1], tables[p], libraryPaletteSize), 0) << p;
    }
    EXPECT_EQ(TProgram::appPalette, apColor);
}

TEST_F(ConfigTest, TheEightByEightModeIsStoredAndTheNextRunSwitchesToIt) {
    useConfig(dir / "demo.CFG");
    app->setScreenMode(smCO80 | smFont8x8);
    app->saveConfig();
    const Bytes b = readBytes(dir / "demo.CFG");
    ASSERT_EQ(b.size(), 640u);
    EXPECT_EQ(b[636], 0x03);
    EXPECT_EQ(b[637], 0x01);

    newRun(smCO80);
    EXPECT_EQ(TScreen::screenMode, smCO80 | smFont8x8);
    EXPECT_EQ(TScreen::screenHeight, 50);
    EXPECT_EQ(display->height(), 50);
}

TEST_F(ConfigTest, AnMSwitchWinsAtStartUpALoadFromTheMenuTakesTheFile) {
    useConfig(dir / "demo.CFG");
    app->saveConfig();            // palette index 0
    paletteChoice = apBlackWhite; // /MB
    newRun();
    EXPECT_EQ(TProgram::appPalette, apBlackWhite);

    app->loadConfig(True);
    EXPECT_EQ(paletteChoice, apColor);
    EXPECT_EQ(TProgram::appPalette, apColor);
}

TEST_F(ConfigTest, AColourChangedInTheColourDialogIsThereInTheNextRun) {
    useConfig(dir / "demo.CFG");
    const uchar chosen = TDemoApp::palette(apColor)[1] ^ 0x0F;
    whenIdle([&] {
        auto* d = dynamic_cast<TColorDialog*>(apptest::innermostModal(app));
        ASSERT_NE(d, nullptr);
        (*d->pal)[1] = chosen;
        key(kbEnter);
    });
    command(cmColors);
    runUntilIdle();
    app->saveConfig();

    newRun();
    EXPECT_EQ(TDemoApp::palette(apColor)[1], chosen);
    EXPECT_EQ(attr(0, 1), chosen) << "the desk top in the loaded colour";
}

TEST_F(ConfigTest, AFailedSaveShowsTheErrorWithTheNameAndChangesNothing) {
    fs::create_directory(dir / "adir");
    const fs::path cases[] = {
        dir / "nodir" / "demo.CFG", // a directory that is not there
        dir / "adir",               // a directory in the file's place
        dir / "%s%n%d.CFG" / "x",   // a name the box must not read as a format
    };
    for (const fs::path& name : cases) {
        useConfig(name);
        const std::string shown = boxShownBy([&] { app->saveConfig(); });
        EXPECT_NE(shown.find("Could not open configuration file: " + name.string()),
                  std::string::npos)
            << name << ": " << shown;
        EXPECT_EQ(display->sounds, (std::vector<unsigned>{100, 0}));
    }
    std::vector<std::string> left;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"adir"});
}

TEST_F(ConfigTest, AFileThatIsNoConfigurationIsRefusedWithNothingChanged) {
    const fs::path file = dir / "bad.CFG";
    useConfig(file);
    for (const BadFile& bad : badConfigFiles) {
        writeBytes(file, damaged(otherFile(), bad));
        const std::string shown = boxShownBy([&] { app->loadConfig(True); });
        EXPECT_NE(shown.find("Invalid configuration file: " + file.string()), std::string::npos)
            << bad.what << ": " << shown;
        EXPECT_TRUE(palettesAsAtStart()) << bad.what;
        EXPECT_EQ(TScreen::screenMode, smCO80) << bad.what;
        EXPECT_EQ(TProgram::appPalette, apColor) << bad.what;
        EXPECT_EQ(paletteChoice, -1) << bad.what;
    }

    fs::remove(file);
    fs::create_directory(file);
    const std::string shown = boxShownBy([&] { app->loadConfig(True); });
    EXPECT_NE(shown.find("Could not open configuration file: " + file.string()), std::string::npos)
        << shown;
    EXPECT_TRUE(palettesAsAtStart());
    EXPECT_EQ(paletteChoice, -1);
}

TEST_F(ConfigTest, AGoodFileFromTheMenuIsTakenWhole) {
    useConfig(dir / "other.CFG");
    writeBytes(dir / "other.CFG", otherFile());
    EXPECT_EQ(boxShownBy([&] { app->loadConfig(True); }), "");
    EXPECT_EQ(TScreen::screenMode, smCO80 | smFont8x8);
    EXPECT_EQ(TProgram::appPalette, apMonochrome);
    EXPECT_EQ(TDemoApp::palette(apStdColor)[158], uchar(cpDemoStdColor[157] ^ 0x11));
}

TEST_F(ConfigTest, ARefusedFileAtStartUpIsReportedOverTheDrawnScreen) {
    const fs::path file = dir / "bad.CFG";
    useConfig(file);
    Bytes b = otherFile();
    b.pop_back();
    writeBytes(file, b);
    newRun(); // fails unless the About command still comes after the box
    const int box = recorder().firstShowing("Invalid configuration file: " + file.string());
    ASSERT_GE(box, 0);
    // Behind the box: the menu bar and the status line of the drawn program.
    const std::string& screen = recorder().screens[size_t(box)];
    EXPECT_NE(screen.substr(0, 81).find("Demo"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Alt-X"), std::string::npos) << screen;
    EXPECT_TRUE(palettesAsAtStart());
    EXPECT_EQ(TScreen::screenMode, smCO80);
    EXPECT_EQ(TProgram::appPalette, apColor);
}

} // namespace

namespace {

TEST_F(ConfigTest, ARefusedFileIsReplacedOnlyWhenTheUserSaysSo) {
    // A link to a document: the loader refuses it, and a save asks first.
    const fs::path document = dir / "notes.txt", link = dir / "demo.CFG";
    writeBytes(document, Bytes{'h', 'e', 'l', 'l', 'o'});
    fs::create_symlink(document, link);
    useConfig(link);
    const std::string shown = boxShownBy([&] { app->saveConfig(); }); // Esc: no
    EXPECT_NE(shown.find("not a configuration file"), std::string::npos) << shown;
    EXPECT_EQ(fs::file_size(document), 5u);
    whenIdle([&] { key(kbEnter); }); // Yes, the default button
    app->saveConfig();
    EXPECT_EQ(fs::file_size(document), uintmax_t(configFileSize));
    EXPECT_TRUE(fs::is_symlink(link));

    // An empty file (a name made beforehand, say) is written without a word.
    const fs::path empty = dir / "empty.CFG";
    writeBytes(empty, Bytes{});
    useConfig(empty);
    EXPECT_EQ(boxShownBy([&] { app->saveConfig(); }), "");
    EXPECT_EQ(fs::file_size(empty), uintmax_t(configFileSize));
}

} // namespace
