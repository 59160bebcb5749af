// A top-level group for menu and cluster tests: it stands in for the
// application's event queue (events fed by the test, commands put back
// recorded) over a memory display.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <tv/app.h>
#include <tv/core.h>
#include <tv/platform.h>

#include "fixture_views.h"
#include "program_state.h"
#include "stream_roundtrip.h"

class MenuHost : public TopGroup {
public:
    // Stands where the application would: selected, focused, modal, with
    // the colour application palette and a blank view at the back.
    MenuHost() : TopGroup(std::string(cpAppColor, sizeof(cpAppColor) - 1)) {
        state |= sfModal;
        insert(new TView(getExtent()));
    }

    // Events the modal loops will read, in order.
    std::deque<TEvent> queue;
    // Commands that views put into the queue (the menu's choice, a status
    // line click), in order.
    std::vector<ushort> commands;
    // Reads past the end of the queue: a loop that keeps waiting is ended
    // with Esc and a mouse release after a while, and the test sees the count.
    int starved = 0;
    // Called for every event a loop reads (to look at the screen mid-way).
    std::function<void(const TEvent&)> onEvent;

    void getEvent(TEvent& e) override {
        if (!queue.empty()) {
            e = queue.front();
            queue.pop_front();
        } else {
            e = TEvent{};
            e.what = evNothing;
            if (++starved > 50) {
                // Whatever is waiting (a menu, a mouse drag) is ended.
                if (starved % 2) {
                    e.what = evKeyDown;
                    e.keyDown.keyCode = kbEsc;
                } else {
                    e.what = evMouseUp;
                    e.mouse.where = TPoint{TScreen::screenWidth - 1, TScreen::screenHeight / 2};
                }
            }
        }
        if (onEvent) onEvent(e);
    }
    void putEvent(TEvent& e) override {
        if (e.what == evCommand)
            commands.push_back(e.message.command);
        else
            queue.push_front(e);
    }

    void key(ushort code) {
        TEvent e{};
        e.what = evKeyDown;
        e.keyDown.keyCode = code;
        queue.push_back(e);
    }
    void keys(std::initializer_list<ushort> codes) {
        for (ushort c : codes)
            key(c);
    }
    void mouse(ushort what, int x, int y, uchar buttons = mbLeftButton) {
        TEvent e{};
        e.what = what;
        e.mouse.where = TPoint{x, y};
        e.mouse.buttons = what == evMouseUp ? 0 : buttons;
        queue.push_back(e);
    }
    void click(int x, int y) {
        mouse(evMouseDown, x, y);
        mouse(evMouseUp, x, y);
    }
    TEvent next() {
        TEvent e = queue.front();
        queue.pop_front();
        return e;
    }
};

// The memory display and virtual clock under a host, set up per test.
class MenuScreen : public ::testing::Test {
protected:
    void SetUp() override {
        apptest::resetGlobals();
        setClock(&clock);
        TScreen::setDisplay(&display);
        TScreen::initScreen();
        host = new MenuHost;
    }
    void TearDown() override {
        TObject::destroy(host);
        apptest::resetGlobals();
        TScreen::doneScreen();
        TScreen::setDisplay(nullptr);
        setClock(nullptr);
    }

    // A screen row as text (as it was written), trailing blanks cut.
    std::string row(int y) {
        std::string s;
        for (int x = 0; x < TScreen::screenWidth; ++x)
            appendCellText(s, TScreen::screenBuffer[y * TScreen::screenWidth + x].code());
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
    // Puts `copy` in the host where `view` was (that one destroyed), and
    // points `view` at it.
    template <class T> void replace(T*& view, T* copy) {
        host->remove(view);
        TObject::destroy(view);
        view = copy;
        host->insert(view);
    }
    uchar attrAt(int x, int y) {
        return TScreen::screenBuffer[y * TScreen::screenWidth + x].attr();
    }

    TMemoryDisplay display;
    TVirtualClock clock;
    MenuHost* host = nullptr;
};
