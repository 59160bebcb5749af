// A TApplication on an 80 x 25 memory display with the virtual clock, for
// the controls tests. Input is queued at the display before a modal loop
// runs; the loop reads it as it would read the terminal.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "tv/app.h"
#include "tv/controls.h"
#include "tv/platform.h"
#include "tv/windows.h"

class ControlsTestApp : public TApplication {
public:
    ControlsTestApp() : TProgInit(nullptr, nullptr, &TProgram::initDeskTop) {}
    // Called once per idle pass of any loop, so a test can look at a modal
    // dialog while it runs.
    std::function<void()> onIdle;
    void idle() override {
        TApplication::idle();
        if (onIdle) onIdle();
    }
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setClock(&clock);
        TScreen::setDisplay(&display);
        app = std::make_unique<ControlsTestApp>();
        clearHistory();
    }
    void TearDown() override {
        app->shutDown();
        app.reset();
        TScreen::setDisplay(nullptr);
        setClock(nullptr);
        clearHistory();
    }

    // A dialog in the desk top's corner; not inserted.
    static TDialog* makeDialog(int width = 40, int height = 12) {
        return new TDialog(TRect(0, 0, width, height), "Test");
    }
    ushort run(TDialog* d) { return TProgram::deskTop->execView(d); }

    // Brings the display up to date and reads it.
    std::string screenText(int x, int y, int count) {
        TScreen::flushScreen();
        return display.text(x, y, count);
    }
    // A view's row y, in view-local coordinates.
    std::string viewRow(TView* v, int y) {
        TPoint p = v->makeGlobal(TPoint{0, y});
        return screenText(p.x, p.y, v->size.x);
    }
    uchar viewAttr(TView* v, int x, int y) {
        TScreen::flushScreen();
        TPoint p = v->makeGlobal(TPoint{x, y});
        return display.attrAt(p.x, p.y);
    }

    static TEvent key(ushort code, ushort shift = 0) {
        TEvent e{};
        e.what = evKeyDown;
        e.keyDown.keyCode = code;
        e.keyDown.controlKeyState = shift;
        return e;
    }
    // A mouse event at a view-local point.
    void pushMouse(TView* v, ushort what, TPoint local, bool doubleClick = false) {
        display.pushMouse(what, v->makeGlobal(local), mbLeftButton, doubleClick);
    }

    TMemoryDisplay display{80, 25};
    TVirtualClock clock;
    std::unique_ptr<ControlsTestApp> app;
};
