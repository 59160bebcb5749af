// The controls tests run in the shared application fixture (a TApplication
// on an 80 x 25 memory display, the virtual clock, a watchdog for stuck
// loops). Input is queued at the display before a modal loop runs; the loop
// reads it as it would read the terminal.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <tv/controls.h>
#include <tv/windows.h>

#include "app_fixture.h"

class ControlsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        clearHistory();
    }
    void TearDown() override {
        AppFixture::TearDown();
        clearHistory();
    }

    // A dialog at the desk top's corner; not inserted.
    static TDialog* makeDialog(int width = 40, int height = 12) {
        return new TDialog(TRect(0, 0, width, height), "Test");
    }
    ushort run(TDialog* d) { return TProgram::deskTop->execView(d); }

    // A view's row y, in view-local coordinates, as the display shows it.
    std::string viewRow(TView* v, int y) {
        TScreen::flushScreen();
        TPoint p = v->makeGlobal(TPoint{0, y});
        return display->text(p.x, p.y, v->size.x);
    }
    uchar viewAttr(TView* v, int x, int y) {
        TScreen::flushScreen();
        TPoint p = v->makeGlobal(TPoint{x, y});
        return display->attrAt(p.x, p.y);
    }

    static TEvent keyEvent(ushort code, ushort shift = 0) {
        TEvent e{};
        e.what = evKeyDown;
        e.keyDown.keyCode = code;
        e.keyDown.controlKeyState = shift;
        return e;
    }
    // A mouse event at a view-local point, queued at the display.
    void pushMouse(TView* v, ushort what, TPoint local, bool doubleClick = false) {
        display->pushMouse(what, v->makeGlobal(local), mbLeftButton, doubleClick);
    }
    // A press at a view-local point, handed straight to `to`.
    static TEvent pressAt(TView* v, TPoint local, bool doubleClick = false) {
        TEvent e{};
        e.what = evMouseDown;
        e.mouse.buttons = mbLeftButton;
        e.mouse.where = v->makeGlobal(local);
        if (doubleClick) {
            e.mouse.eventFlags = meDoubleClick;
            e.mouse.doubleClick = True;
        }
        return e;
    }
};

// A test around one dialog that lives as long as the test: SetUp builds it
// into `d`, TearDown destroys it.
class DialogFixture : public ControlsTest {
protected:
    void TearDown() override {
        if (d) TObject::destroy(d);
        d = nullptr;
        ControlsTest::TearDown();
    }
    TDialog* d = nullptr;
};
