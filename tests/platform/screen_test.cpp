// The screen on the memory display, the clock, and the services built on them.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <tv/platform.h>

using namespace tv::dos;

namespace {

// Runs the screen on a display kept in memory and a clock that moves only when told, so that
// pictures and waits can be checked exactly. Tests write cells into the screen buffer, let a flush
// or another service carry them over, and then read the display's cells and counters. The display
// and the clock must be installed before initScreen.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        setClock(&clock);
        TScreen::setDisplay(&display);
        TScreen::initScreen();
    }
    void TearDown() override {
        // This comes before the display is removed because doneScreen still shows the last picture
        // and suspends the display. Both pointers are then cleared, since the objects belong to
        // the fixture and end with it.
        TScreen::doneScreen();
        TScreen::setDisplay(nullptr);
        setClock(nullptr);
    }
    // Coordinates count from 0 and are not checked, so they must fit the current mode. The width
    // is read at each call: at 80 columns, (3, 2) is cell 2 * 80 + 3 = 163. The display sees
    // nothing until a flush.
    void put(int x, int y, char c, uchar attr) {
        TScreen::screenBuffer[y * TScreen::screenWidth + x] =
            TScreenCell::make(cellCodeOfByte(uchar(c)), attr);
    }

    TVirtualClock clock;
    TMemoryDisplay display;
};

TEST_F(ScreenTest, SizeComesFromTheDisplayAndTheMode) {
    EXPECT_EQ(TScreen::screenWidth, 80);
    EXPECT_EQ(TScreen::screenHeight, 25);
    EXPECT_EQ(TScreen::startupMode, smCO80);
    EXPECT_EQ(TScreen::screenMode, smCO80);
    EXPECT_FALSE(TScreen::hiResScreen);

    TScreen::setVideoMode(smCO80 | smFont8x8);
    EXPECT_EQ(TScreen::screenHeight, 50);
    EXPECT_TRUE(TScreen::hiResScreen);
    // Cell 49 * 80 = 3920 lies far past the 2000 cells of a 25-line screen, so this write needs
    // the buffer to have grown with the mode.
    put(0, 49, 'z', 0x1E); // the whole new buffer is usable
    TScreen::flushScreen();
    EXPECT_EQ(display.height(), 50);
    EXPECT_EQ(display.charAt(0, 49), 'z');

    TScreen::setVideoMode(smMono);
    EXPECT_EQ(TScreen::screenHeight, 25);
    EXPECT_EQ(TScreen::startupMode, smCO80); // the start-up mode stays
}

TEST_F(ScreenTest, MonochromeDisplayStartsInMonoMode) {
    // The start-up mode is taken from the display in initScreen, so the screen is ended first and
    // started again after the change.
    TScreen::doneScreen();
    display.mode = smMono;
    TScreen::initScreen();
    EXPECT_EQ(TScreen::startupMode, smMono);
    EXPECT_EQ(TScreen::screenMode, smMono);
}

TEST_F(ScreenTest, FlushSendsOnlyChangedCellsAndTheCursor) {
    // This first flush settles the starting picture, so that the count below holds only what comes
    // after it.
    TScreen::flushScreen();
    put(3, 2, 'A', 0x1F);
    TScreen::setCursor(TPoint{5, 6}, true, true);
    TScreen::flushScreen();
    // The cursor moved as well, but only cells are counted.
    EXPECT_EQ(display.changedCells, 1);
    EXPECT_EQ(display.text(2, 2, 3), " A ");
    EXPECT_EQ(display.attrAt(3, 2), 0x1F);
    EXPECT_EQ(display.cursorPos, (TPoint{5, 6}));
    EXPECT_TRUE(display.cursorVisible);
    EXPECT_TRUE(display.cursorBlock);

    TScreen::flushScreen();
    EXPECT_EQ(display.changedCells, 0);
}

TEST_F(ScreenTest, NothingReachesASuspendedDisplay) {
    TScreen::suspend();
    TScreen::suspend(); // a second suspend is no new suspension
    EXPECT_TRUE(TScreen::isSuspended());
    // The buffer stays writable during a suspension; the change waits there until resume.
    put(0, 0, 'X', 0x07);
    TScreen::flushScreen();
    EXPECT_EQ(display.charAt(0, 0), ' ');
    TScreen::resume();
    EXPECT_FALSE(TScreen::isSuspended());
    EXPECT_EQ(display.charAt(0, 0), 'X'); // resume brings it up to date
    EXPECT_EQ(display.suspends, 1);
    EXPECT_EQ(display.resumes, 1);
}

TEST_F(ScreenTest, SuspendClearsTheShellScreenOnlyWhenAsked) {
    // The flag is static and neither SetUp nor TearDown touches it, so the value set last here
    // stays for later tests in the same process.
    TScreen::clearOnSuspend = False;
    TScreen::suspend();
    TScreen::resume();
    EXPECT_EQ(display.shellClears, 0);
    TScreen::clearOnSuspend = True;
    TScreen::suspend();
    EXPECT_EQ(display.shellClears, 1);
    TScreen::resume();
}

TEST_F(ScreenTest, DoneScreenGivesTheDisplayBackAndInitTakesItAgain) {
    put(0, 0, 'Q', 0x07);
    TScreen::doneScreen();
    EXPECT_EQ(display.charAt(0, 0), 'Q'); // the last picture was shown first
    EXPECT_EQ(display.suspends, 1);
    // Between doneScreen and initScreen there is no buffer, so put must not be called.
    EXPECT_EQ(TScreen::screenBuffer, nullptr);
    TScreen::suspend(); // already given back: nothing more
    EXPECT_EQ(display.suspends, 1);
    TScreen::initScreen();
    EXPECT_EQ(display.resumes, 1);
    EXPECT_FALSE(TScreen::isSuspended());
    ASSERT_NE(TScreen::screenBuffer, nullptr);
}

TEST_F(ScreenTest, InitTakesBackADisplaySuspendedBeforeDoneScreen) {
    // A program that suspends before it ends, then a second program (a
    // chain of boxes, each its own application).
    TScreen::suspend(False);
    // The display is already suspended, so doneScreen adds no second suspension and one resume is
    // enough to take it back.
    TScreen::doneScreen();
    EXPECT_EQ(display.suspends, 1);
    TScreen::initScreen();
    EXPECT_EQ(display.resumes, 1);
    EXPECT_FALSE(TScreen::isSuspended());
    put(0, 0, 'R', 0x07);
    TScreen::flushScreen();
    EXPECT_EQ(display.charAt(0, 0), 'R');
}

TEST_F(ScreenTest, ClearScreenBlanksAndShows) {
    put(10, 10, 'Q', 0x4E);
    TScreen::clearScreen();
    EXPECT_EQ(display.charAt(10, 10), ' ');
    EXPECT_EQ(display.attrAt(10, 10), 0x07);
}

TEST_F(ScreenTest, DelayShowsTheScreenThenWaitsOnTheClock) {
    put(1, 1, '*', 0x0E);
    delay(250);
    EXPECT_EQ(display.charAt(1, 1), '*');
    EXPECT_EQ(clock.milliseconds(), 250u);
    // The virtual clock starts at 1000000000 seconds. After 250 ms the second is not yet full; the
    // next 750 ms complete it.
    EXPECT_EQ(clock.seconds(), time_t(1000000000));
    delay(750);
    EXPECT_EQ(clock.seconds(), time_t(1000000001));
    EXPECT_EQ(clock.slept, (std::vector<unsigned>{250, 750}));
}

TEST_F(ScreenTest, GettimeReadsTheClock) {
    TVirtualClock at(3600 * 13 + 60 * 7 + 9); // 13:07:09 UTC on day one
    setClock(&at);
    at.advance(420);
    struct time t {};
    gettime(&t);
    EXPECT_EQ(t.ti_hour, 13);
    EXPECT_EQ(t.ti_min, 7);
    EXPECT_EQ(t.ti_sec, 9);
    // Hundredths come from the milliseconds: 420 / 10 = 42.
    EXPECT_EQ(t.ti_hund, 42);
}

TEST(RealClock, MovesForwardAndSleeps) {
    setClock(nullptr);
    uint64_t before = theClock().milliseconds();
    theClock().sleep(20);
    // A sleep may last longer than asked, so only the lower bound is checked.
    EXPECT_GE(theClock().milliseconds() - before, 20u);
    int h = -1, m = -1, s = -1, hu = -1;
    theClock().timeOfDay(h, m, s, hu);
    // Second 60 is allowed for a leap second.
    EXPECT_TRUE(h >= 0 && h < 24 && m >= 0 && m < 60 && s >= 0 && s < 61 && hu >= 0 && hu < 100);
}

TEST_F(ScreenTest, SoundGoesToTheDisplay) {
    sound(440);
    nosound();
    EXPECT_EQ(display.sounds, (std::vector<unsigned>{440, 0}));
}

TEST_F(ScreenTest, GetchUsesTheTwoCallConventionForExtendedKeys) {
    display.pushKey(kbF1);
    display.pushText("a");
    display.pushKey(kbEnter);
    // A key without a character takes two calls, first 0 and then its scan code, so three keys
    // need four calls.
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 0x3B);
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(getch(), 0x0D);
}

TEST_F(ScreenTest, GettextAndPuttextCopyCellsOfAnInclusiveRectangle) {
    put(0, 0, 'a', 0x17);
    put(1, 0, 'b', 0x27);
    put(0, 1, 'c', 0x37);
    put(1, 1, 'd', 0x47);
    // Two columns by two rows at two bytes a cell, character then attribute, row by row, make 8
    // bytes. gettext and puttext count from 1, while put counts from 0.
    unsigned char saved[8];
    ASSERT_EQ(gettext(1, 1, 2, 2, saved), 1);
    const unsigned char expected[8] = {'a', 0x17, 'b', 0x27, 'c', 0x37, 'd', 0x47};
    EXPECT_EQ(std::memcmp(saved, expected, 8), 0);

    ASSERT_EQ(puttext(79, 24, 80, 25, saved), 1); // the bottom-right corner
    TScreen::flushScreen();
    EXPECT_EQ(display.text(78, 23, 2), "ab");
    EXPECT_EQ(display.text(78, 24, 2), "cd");
    EXPECT_EQ(display.attrAt(79, 24), 0x47);

    struct Case {
        int l, t, r, b;
    } refused[] = {{0, 1, 2, 2},  {1, 0, 2, 2}, {1, 1, 81, 1},
                   {1, 1, 1, 26}, {3, 1, 2, 1}, {1, 3, 1, 2}};
    // The refused rectangles start at 0, pass column 80 or row 25, or have their edges reversed.
    // Each must give 0 from both calls.
    for (const Case& c : refused) {
        EXPECT_EQ(gettext(c.l, c.t, c.r, c.b, saved), 0)
            << c.l << "," << c.t << "," << c.r << "," << c.b;
        EXPECT_EQ(puttext(c.l, c.t, c.r, c.b, saved), 0);
    }
    EXPECT_EQ(gettext(1, 1, 1, 1, nullptr), 0);
}

TEST_F(ScreenTest, MemoryDisplayReportsResizeAsACommand) {
    display.resize(100, 30);
    TEvent e{};
    ASSERT_TRUE(display.getEvent(e, 0));
    EXPECT_EQ(e.what, evCommand);
    EXPECT_EQ(e.message.command, cmScreenChanged);
    // A resize only queues the command; the new size reaches TScreen when initScreen runs again.
    TScreen::initScreen();
    EXPECT_EQ(TScreen::screenWidth, 100);
    EXPECT_EQ(TScreen::screenHeight, 30);
    // An empty queue lets the clock run for the whole wait.
    EXPECT_FALSE(display.getEvent(e, 40));
    // The event still held the resize command, so a wait that finds nothing has to reset it.
    EXPECT_EQ(e.what, evNothing);
    EXPECT_EQ(clock.milliseconds(), 40u);
}

// Writes an executable script and returns its path.
std::string writeScript(const std::string& name, const std::string& body) {
    std::string path = ::testing::TempDir() + name;
    // The temporary stream closes at the end of this statement. A script still open for writing
    // could not be executed.
    std::ofstream(path) << "#!/bin/sh\n" << body;
    chmod(path.c_str(), 0755);
    return path;
}

TEST(CommandInterpreter, RunsComspecDirectlyAndGivesItsStatus) {
    std::string marker = ::testing::TempDir() + "interpreter-ran";
    // A marker left by an earlier run would make the check below pass without the script having
    // run.
    unlink(marker.c_str());
    std::string script = writeScript("interpreter.sh", "touch '" + marker + "'\nexit 7\n");
    setenv("COMSPEC", script.c_str(), 1);
    EXPECT_EQ(runCommandInterpreter(), 7);
    EXPECT_EQ(access(marker.c_str(), F_OK), 0);

    // A name with shell syntax in it is a file name, not a command line.
    setenv("COMSPEC", (script + "; touch /tmp/never").c_str(), 1);
    // A shell would have run the script and then touch; taken whole as a path, the string names no
    // file, and the result is -1.
    EXPECT_EQ(runCommandInterpreter(), -1);
    setenv("COMSPEC", "/nonexistent/interpreter", 1);
    EXPECT_EQ(runCommandInterpreter(), -1);

    // Without COMSPEC the user's shell runs.
    unsetenv("COMSPEC");
    const char* shell = getenv("SHELL");
    // The text is copied because setenv may invalidate what getenv returned; the old pointer later
    // serves only to tell whether SHELL was set.
    std::string savedShell = shell ? shell : "";
    setenv("SHELL", writeScript("shell.sh", "exit 3\n").c_str(), 1);
    EXPECT_EQ(runCommandInterpreter(), 3);
    if (shell)
        setenv("SHELL", savedShell.c_str(), 1);
    else
        unsetenv("SHELL");
}

TEST(ProgramPath, IsTheAbsolutePathOfThisExecutable) {
    std::string path = programPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path[0], '/');
    EXPECT_EQ(access(path.c_str(), X_OK), 0);
    // This ties the test to the executable's name: building it under a name without this part
    // makes the check fail.
    EXPECT_NE(path.find("test_platform"), std::string::npos);
}

} // namespace
