// The time thermometers (cmThermoDemo, cmWindowDemo): what the bars show at
// the ends of the day, what stops the clock, and the resource version.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "demo_fixture.h"
#include "korvane/thermometer.h"
#include "timedemo.h"

namespace {

// A clock that stands at one time of day, and runs a step at each wait.
class WallClock : public TVirtualClock {
public:
    void timeOfDay(int& h, int& m, int& s, int& hh) override {
        h = hour;
        m = minute;
        s = second;
        hh = hundredths;
    }
    void sleep(unsigned ms) override {
        TVirtualClock::sleep(ms);
        ++waits;
        if (onWait) onWait(waits);
    }
    int hour = 0, minute = 0, second = 0, hundredths = 0;
    int waits = 0;
    std::function<void(int)> onWait;
};

// Rows without their trailing blanks.
std::string trimmed(const std::string& rows) {
    std::string out;
    size_t start = 0;
    while (start <= rows.size()) {
        size_t end = rows.find('\n', start);
        if (end == std::string::npos) end = rows.size();
        std::string line = rows.substr(start, end - start);
        line.erase(line.find_last_not_of(' ') + 1);
        out += line;
        if (end < rows.size()) out += '\n';
        start = end + 1;
    }
    return out;
}

class TimeDemo : public DemoFixture {
protected:
    void SetUp() override {
        DemoFixture::SetUp();
        setClock(&wall);
    }
    void TearDown() override {
        setClock(&clock);
        DemoFixture::TearDown();
    }
    // Runs `command` at the wall clock's time; at the third wait (two passes
    // drawn) takes the picture of the bars and presses a key.
    std::string runAndPicture(ushort command) {
        std::string picture;
        wall.waits = 0;
        wall.onWait = [&](int n) {
            if (n == 3) {
                picture = trimmed(rows(10, 17, 9, 72));
                key(kbEsc);
            }
        };
        dispatch(command);
        wall.onWait = nullptr;
        return picture;
    }

    // Whether the clock window is on the desk top.
    static bool windowShown() {
        auto isClock = [](TView* v, void*) {
            auto* w = dynamic_cast<TWindow*>(v);
            return toBoolean(w && w->title && std::string(w->title) == "TThermometer Demo");
        };
        return TProgram::deskTop->firstThat(isClock, nullptr) != nullptr;
    }

    WallClock wall;
};

TEST_F(TimeDemo, EndsOfTheDay) {
    struct Case {
        const char* what;
        int h, m, s, hh;
        std::string picture;
    } cases[] = {
        {"23:59:59.50", 23, 59, 59, 50,
         "   23\n"
         "HH ███████████████████████\n"
         "   59\n"
         "MM ███████████████████████████████████████████████████████████\n"
         "   59 - 100.00%\n"
         "SS ◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘◘\n"
         "   50\n"
         "hh •••••••••••••••••••••••••·························"},
        {"00:00:00.00", 0, 0, 0, 0,
         "   0\n"
         "HH ░░░░░░░░░░░░░░░░░░░░░░░\n"
         "   0\n"
         "MM ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n"
         "   0 - 0.00%\n"
         "SS ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓\n"
         "   0\n"
         "hh ··················································"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wall.hour = c.h;
        wall.minute = c.m;
        wall.second = c.s;
        wall.hundredths = c.hh;
        EXPECT_EQ(runAndPicture(cmThermoDemo), c.picture);
        // Each pass waited 10 ms for input, no more; the window is gone.
        EXPECT_EQ(wall.slept.back(), 10u);
        EXPECT_FALSE(windowShown());
    }
}

TEST_F(TimeDemo, ThePercentageIsTheBarBeforeThePass) {
    // The first pass finds the seconds bar empty, the second full.
    wall.second = 59;
    std::vector<std::string> lines;
    wall.onWait = [&](int n) {
        lines.push_back(trimmed(rows(14, 14, 12, 30)));
        if (n == 3) key(kbEsc);
    };
    dispatch(cmThermoDemo);
    wall.onWait = nullptr;
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "59 - 0.00%");
    EXPECT_EQ(lines[2], "59 - 100.00%");
}

TEST_F(TimeDemo, OnlyAKeyOrAClickStopsTheClock) {
    // Alt-X is the status line's: it comes as cmQuit, which the clock drops.
    wall.onWait = [&](int n) {
        if (n == 2) key(kbAltX);
        if (n == 4) command(cmCloseAll);
        if (n == 6) mouseDown(TPoint{40, 12});
    };
    dispatch(cmThermoDemo);
    wall.onWait = nullptr;
    // Ended by the click, read on the pass after the sixth wait.
    EXPECT_EQ(wall.waits, 6);
    EXPECT_FALSE(app->eventAvail()) << "the dropped events are gone";
}

TEST_F(TimeDemo, TheResourceWindowShowsTheSamePicture) {
    wall.hour = 12;
    wall.minute = 34;
    wall.second = 56;
    wall.hundredths = 78;
    const std::string inCode = runAndPicture(cmThermoDemo);
    const std::string fromResource = runAndPicture(cmWindowDemo);
    EXPECT_EQ(fromResource, inCode);
    EXPECT_NE(inCode.find("56 - 94.92%"), std::string::npos) << inCode;
}

TEST_F(TimeDemo, TheResourceWindowNeedsAllFourBars) {
    // "TMinsBar" missing, or a window: windowDemo shows nothing and returns
    // at once.
    for (bool wrongClass : {false, true}) {
        SCOPED_TRACE(wrongClass ? "of another class" : "missing");
        std::vector<std::pair<const char*, TStreamable*>> objects;
        for (const char* key : {timeWindowKey, timeBarKeys[0], timeBarKeys[2], timeBarKeys[3]})
            objects.push_back({key, resourceFile->getObject(key)});
        if (wrongClass) objects.push_back({timeBarKeys[1], resourceFile->getObject(timeWindowKey)});
        useResources(objects);
        wall.waits = 0;
        dispatch(cmWindowDemo);
        EXPECT_EQ(wall.waits, 0);
        EXPECT_FALSE(windowShown());
    }
}

} // namespace
