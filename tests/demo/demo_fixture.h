// The demonstration's application on the memory display, with the resource
// file the build writes beside the program. The About command the program
// posts at start is taken off the queue, so each test starts from an idle
// program with an empty desk top.
//
//   class CloseAll : public DemoFixture {};
//   TEST_F(CloseAll, ...) { command(cmCloseAll); runUntilIdle(); ... }
#pragma once

#include <string>

#include <tv/streams.h>

#include "app_fixture.h"
#include "demoapp.h"
#include "globals.h"

class DemoFixture : public AppFixtureT<TDemoApp> {
protected:
    void SetUp() override {
        const std::string file = std::string(KORVANE_BUILD_DIR) + "/demo/demo.RSC";
        resourceFile = new TResourceFile(
            new fpstream(file.c_str(), ios::in | ios::binary | pstream::nocreate));
        paletteChoice = -1;
        buttonMenuActive = 0;
        AppFixtureT<TDemoApp>::SetUp();
        dropPosted(cmAbout);
    }
    void TearDown() override {
        AppFixtureT<TDemoApp>::TearDown();
        delete resourceFile;
        resourceFile = nullptr;
        paletteChoice = -1;
        buttonMenuActive = 0;
    }
    // Takes the posted command off the queue; fails when another comes.
    void dropPosted(ushort expected) {
        TEvent e{};
        app->getEvent(e);
        EXPECT_EQ(e.what, evCommand);
        EXPECT_EQ(e.message.command, expected);
    }
    // A tileable window on the desk top.
    TWindow* openWindow(TRect r = TRect(5, 3, 45, 15)) {
        auto* w = new TWindow(r, "W", wnNoNumber);
        w->options |= ofTileable;
        TProgram::deskTop->insert(w);
        return w;
    }
    // The event after the dispatcher had it.
    TEvent dispatch(ushort cmd) {
        TEvent e{};
        e.what = evCommand;
        e.message.command = cmd;
        e.message.infoPtr = nullptr;
        app->handleEvent(e);
        return e;
    }
};
