// korvane-box's boxes run as the tool runs them, on a memory display of a
// given size and the virtual clock: start the display, push what the user
// types, run the arguments, read the screen the box left.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <tv/platform.h>

#include "args.h"
#include "boxes.h"
#include "program_state.h"

class BoxRunner : public ::testing::Test {
protected:
    void TearDown() override { stop(); }

    // A fresh display of `width` x `height`; push keys onto it, then runArgs.
    void start(int width, int height) {
        stop();
        display = std::make_unique<TMemoryDisplay>(width, height);
        setClock(&clock);
        TScreen::setDisplay(display.get());
        apptest::resetGlobals();
    }

    // `args` parsed and run as korvane-box does, with what was pushed waiting.
    BoxOutcome runArgs(const std::vector<std::string>& args) {
        const ParsedArguments parsed = parseArguments(args);
        EXPECT_EQ(parsed.error, "");
        return runBox(parsed.request, ExitStatuses{});
    }

    void stop() {
        if (!display) return;
        TScreen::setDisplay(nullptr);
        display.reset();
        setClock(nullptr);
        apptest::resetGlobals();
    }

    // The rows of the screen as the box left it.
    std::vector<std::string> rows() const {
        std::vector<std::string> r;
        for (int y = 0; y < display->height(); ++y)
            r.push_back(display->glyphs(0, y, display->width()));
        return r;
    }

    TVirtualClock clock;
    std::unique_ptr<TMemoryDisplay> display;
};
