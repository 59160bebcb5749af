// The demonstration's application on the memory display, with the resource
// file the build writes beside the program. The About command the program
// posts at start is taken off the queue, so each test starts from an idle
// program. A small window that no window command touches (not tileable)
// stays on the desk top, so that the program does not open its menu bar
// whenever a command has finished.
//
//   class CloseAll : public DemoFixture {};
//   TEST_F(CloseAll, ...) { command(cmCloseAll); runUntilIdle(); ... }
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <tv/streams.h>

#include "app_fixture.h"
#include "demoapp.h"
#include "globals.h"

class DemoFixture : public AppFixtureT<TDemoApp> {
protected:
    void SetUp() override {
        const std::string file = std::string(KORVANE_BUILD_DIR) + "/demo/demo.RSC";
        resourceFile = new TResourceFile(
            new fpstream(file.c_str(), pstream::in | pstream::binary | pstream::nocreate));
        paletteChoice = -1;
        buttonMenuActive = 0;
        startDemo();
    }
    // (Re)starts the program as a new run does, then takes the About command
    // off the queue and parks the window.
    void startDemo(int width = 80, int height = 25, ushort mode = smCO80) {
        start(width, height, mode);
        dropPosted(cmAbout);
        // In the desk top's lower right corner, whatever the screen's size.
        const TRect desk = TProgram::deskTop->getExtent();
        parked = new TWindow(TRect(desk.b.x - 20, desk.b.y - 4, desk.b.x, desk.b.y), "Parked",
                             wnNoNumber);
        parked->options &= ~ofTileable;
        TProgram::deskTop->insert(parked);
    }
    void TearDown() override {
        AppFixtureT<TDemoApp>::TearDown();
        delete resourceFile;
        resourceFile = nullptr;
        paletteChoice = -1;
        buttonMenuActive = 0;
        if (!ownFile.empty()) std::remove(ownFile.c_str());
    }
    // Takes the posted command off the queue; fails when another comes.
    void dropPosted(ushort expected) {
        TEvent e{};
        app->getEvent(e);
        EXPECT_EQ(e.what, evCommand);
        EXPECT_EQ(e.message.command, expected);
    }
    TWindow* parked = nullptr;
    std::string ownFile;

    // A tileable window on the desk top.
    TWindow* openWindow(TRect r = TRect(5, 3, 45, 15)) {
        auto* w = new TWindow(r, "W", wnNoNumber);
        w->options |= ofTileable;
        TProgram::deskTop->insert(w);
        return w;
    }
    // Swaps in a resource file of the test's own, holding `objects` under
    // their keys (each is destroyed after it is written); the build's file
    // comes back at TearDown.
    void useResources(std::vector<std::pair<const char*, TStreamable*>> objects) {
        ownFile = std::string(::testing::TempDir()) + "korvane-own-" + std::to_string(::getpid()) +
                  ".RSC";
        delete resourceFile;
        auto* rf = new TResourceFile(new fpstream(ownFile.c_str(), pstream::out | pstream::binary));
        for (auto& [key, object] : objects) {
            rf->put(object, key);
            destroyStreamable(object);
        }
        delete rf;
        resourceFile = new TResourceFile(
            new fpstream(ownFile.c_str(), pstream::in | pstream::binary | pstream::nocreate));
    }

    // The event after the dispatcher had it.
    TEvent dispatch(ushort cmd) {
        TEvent e = commandEvent(cmd);
        app->handleEvent(e);
        return e;
    }
};
