// A screen for the library's views: the memory display, a virtual clock
// that notes where a watched view stood at each wait, and a top-level group
// with the library's test palette (158 entries) in place of the application.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <tv/platform.h>
#include <tv/windows.h>

#include "fixture_views.h"
#include "library_palette.h"
#include "program_state.h"

// Notes the bounds of `watched` (and runs `onSleep`) at every wait.
class StepClock : public TVirtualClock {
public:
    void sleep(unsigned ms) override {
        if (watched != nullptr) steps.push_back(watched->getBounds());
        if (onSleep) onSleep();
        TVirtualClock::sleep(ms);
    }
    void reset() {
        steps.clear();
        slept.clear();
        sleeps = 0;
    }
    unsigned total() const {
        unsigned sum = 0;
        for (unsigned s : slept)
            sum += s;
        return sum;
    }

    TView* watched = nullptr;
    std::vector<TRect> steps;
    std::function<void()> onSleep;
};

class LibScreen : public ::testing::Test {
protected:
    void SetUp() override {
        apptest::resetGlobals();
        TScreen::setDisplay(&display);
        TScreen::initScreen();
        setClock(&clock);
        top = new TopGroup(libraryTestPalette());
        // A background, as a desk top has: what is uncovered is drawn again.
        background = new TBackground(top->getExtent(), '.');
        top->insert(background);
        top->drawView();
        TScreen::flushScreen();
    }
    void TearDown() override {
        TObject::destroy(top);
        setClock(nullptr);
        TScreen::doneScreen();
        apptest::resetGlobals();
    }

    // What the display shows now.
    std::string row(int y) {
        TScreen::flushScreen();
        return display.row(y);
    }
    uchar charAt(int x, int y) {
        TScreen::flushScreen();
        return display.charAt(x, y);
    }
    uchar attrAt(int x, int y) {
        TScreen::flushScreen();
        return display.attrAt(x, y);
    }
    static uchar appColor(int entry) { return uchar(libraryTestPalette()[size_t(entry - 1)]); }

    TMemoryDisplay display;
    StepClock clock;
    TopGroup* top = nullptr;
    TBackground* background = nullptr;
};
