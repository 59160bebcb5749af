// A real application on the memory display with the virtual clock.
//
//   class DialogTest : public AppFixture {};
//   TEST_F(DialogTest, EscCancels) {
//       auto* d = new TDialog(TRect(10, 5, 50, 15), "Find");
//       whenIdle([&] { key(kbEsc); });
//       EXPECT_EQ(app->deskTop->execView(d), cmCancel);
//       destroy(d);
//   }
//
// For an application class of the test's own, use AppFixtureT<TMyApp>.
// Steps given to whenIdle run one at a time at the program's idle passes,
// so they can act inside a modal loop; a program that sits idle for a minute
// of virtual time with no step left is stopped and the test fails.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <tv/app.h>
#include <tv/platform.h>
#include <tv/windows.h>

#include "program_state.h"

namespace apptest {

// Idle steps and the watchdog, shared by the fixture and its application.
struct IdleScript {
    std::vector<std::function<void()>> steps;
    size_t nextStep = 0;
    uint64_t quietSinceMs = 0;
    uint64_t watchdogMs = 60000;
    bool stuck = false;
    int idlePasses = 0;

    void onIdle(TVirtualClock& clock);
};

// Code page 437 bytes as UTF-8, so that snapshots read as the screen does.
std::string toUtf8(const std::string& cp437);

// The innermost view running a modal loop (the program itself when nothing
// else is).
TView* innermostModal(TProgram* app);

} // namespace apptest

// The application class used by the fixture: Base with the idle hook.
template <class Base> class FixtureApp : public Base {
public:
    FixtureApp(apptest::IdleScript& s, TVirtualClock& c)
        : TProgInit(&Base::initStatusLine, &Base::initMenuBar, &Base::initDeskTop), script(s),
          clock(c) {}

    void idle() override {
        Base::idle();
        script.onIdle(clock);
    }

private:
    apptest::IdleScript& script;
    TVirtualClock& clock;
};

template <class App = TApplication> class AppFixtureT : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override { stop(); }

    // (Re)starts the program on a display of the given size and mode.
    void start(int width = 80, int height = 25, ushort mode = smCO80) {
        stop();
        display = makeDisplay(width, height);
        display->mode = mode;
        setClock(&clock);
        TScreen::setDisplay(display.get());
        script = apptest::IdleScript{};
        apptest::resetGlobals();
        app = new FixtureApp<App>(script, clock);
        TScreen::flushScreen();
    }

    // The display a (re)start gives the program: a test may make one of its
    // own kind, for instance to see what was shown while the program was
    // still being built.
    virtual std::unique_ptr<TMemoryDisplay> makeDisplay(int width, int height) {
        return std::make_unique<TMemoryDisplay>(width, height);
    }

    void stop() {
        if (app) {
            app->shutDown();
            delete app;
            app = nullptr;
        }
        if (display) {
            TScreen::setDisplay(nullptr);
            display.reset();
        }
        setClock(nullptr);
        apptest::resetGlobals();
    }

    // ---- input, as a user gives it
    void key(ushort keyCode, ushort controlKeyState = 0) {
        display->pushKey(keyCode, controlKeyState);
    }
    void type(const std::string& s) { display->pushText(s); }
    void click(TPoint where) { display->click(where); }
    void mouseDown(TPoint where, bool doubleClick = false) {
        display->pushMouse(evMouseDown, where, mbLeftButton, doubleClick);
    }
    void mouseMove(TPoint where) { display->pushMouse(evMouseMove, where); }
    void mouseUp(TPoint where) { display->pushMouse(evMouseUp, where, 0); }
    void command(ushort cmd, void* info = nullptr) {
        TEvent e = commandEvent(cmd, info);
        app->putEvent(e);
    }

    // ---- running
    // Runs `step` at a later idle pass (in order with the other steps).
    void whenIdle(std::function<void()> step) { script.steps.push_back(std::move(step)); }

    // Handles everything that is waiting and runs the idle steps, then
    // returns at the first idle pass that leaves nothing to do.
    void runUntilIdle(int maxEvents = 100000) {
        for (int i = 0; i < maxEvents; ++i) {
            TEvent e{};
            app->getEvent(e);
            app->handleEvent(e);
            if (e.what == evNothing && script.nextStep >= script.steps.size() &&
                !display->pending() && !app->eventAvail())
                break;
        }
        TScreen::flushScreen();
    }

    // The program's own loop until cmQuit (the watchdog quits a stuck one).
    void runApp() {
        app->run();
        TScreen::flushScreen();
    }

    bool wasStuck() const { return script.stuck; }

    // ---- the screen as the user sees it
    std::string row(int y) {
        TScreen::flushScreen();
        return display->row(y);
    }
    // Rows y0..y1 (inclusive) as UTF-8, joined with '\n', each cut to
    // columns [x0, x1) (x1 -1: to the end).
    std::string rows(int y0, int y1, int x0 = 0, int x1 = -1) {
        TScreen::flushScreen();
        std::string out;
        for (int y = y0; y <= y1; ++y) {
            int end = x1 < 0 ? display->width() : std::min(x1, display->width());
            out += display->glyphs(x0, y, std::max(0, end - x0));
            if (y != y1) out += '\n';
        }
        return out;
    }
    uchar attr(int x, int y) {
        TScreen::flushScreen();
        return display->attrAt(x, y);
    }
    uchar ch(int x, int y) {
        TScreen::flushScreen();
        return display->charAt(x, y);
    }

    TVirtualClock clock;
    std::unique_ptr<TMemoryDisplay> display;
    apptest::IdleScript script;
    FixtureApp<App>* app = nullptr;
};

using AppFixture = AppFixtureT<>;

// An application that counts its outOfMemory calls and, when asked to,
// warns as a program's warning box does: it builds a dialog, which validView
// has to accept for the warning to be seen.
//   class LowMemoryTest : public AppFixtureT<CountingApp> {};
//   ... EXPECT_EQ(app->outOfMemoryCalls, 1);
class CountingApp : public TApplication {
public:
    CountingApp()
        : TProgInit(&TApplication::initStatusLine, &TApplication::initMenuBar,
                    &TApplication::initDeskTop) {}
    void outOfMemory() override {
        ++outOfMemoryCalls;
        if (!buildsWarning) return;
        if (memoryStaysShort) setLowMemory(True);
        if (TView* box = validView(new TDialog(TRect(0, 0, 40, 7), "Warning"))) {
            ++warningsShown;
            destroy(box);
        }
    }
    int outOfMemoryCalls = 0;
    bool buildsWarning = false;
    bool memoryStaysShort = false;
    int warningsShown = 0;
};
