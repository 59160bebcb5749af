// A list box over a memory display, inside a plain group that stands for a
// dialog, and helpers that feed it events as a user would.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include <tv/lists.h>
#include <tv/platform.h>
#include <tv/windows.h>

#include "screen_fixture.h"

// Records the list selections broadcast to its group.
class SelectionProbe : public TView {
public:
    SelectionProbe() : TView(TRect(0, 0, 0, 0)) { eventMask |= evBroadcast; }
    void handleEvent(TEvent& event) override {
        if (event.what == evBroadcast && event.message.command == cmListItemSelected) {
            ++selections;
            from = event.message.infoPtr;
        }
    }
    int selections = 0;
    void* from = nullptr;
};

// "item00", "item01", ... in a sorted string collection.
inline TStringCollection* numberedItems(int count) {
    TStringCollection* c = new TStringCollection(count > 0 ? count : 1, 8);
    for (int i = 0; i < count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "item%02d", i);
        c->insert(newStr(name));
    }
    return c;
}

inline TStringCollection* itemsOf(std::initializer_list<const char*> names) {
    TStringCollection* c = new TStringCollection(8, 8);
    for (const char* n : names)
        c->insert(newStr(n));
    return c;
}

class ListFixture : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        group = root;
        probe = new SelectionProbe;
        group->insert(probe);
    }

    // A list box at (0,0) of the given size with a vertical scroll bar
    // beside it, selected in the group.
    template <class Box = TListBox>
    Box* makeList(int width, int height, ushort columns, TCollection* items) {
        bar = new TScrollBar(TRect(width, 0, width + 1, height));
        Box* box = new Box(TRect(0, 0, width, height), columns, bar);
        group->insert(bar);
        group->insert(box);
        box->newList(items);
        box->select();
        return box;
    }

    void key(TView* v, ushort code, ushort shift = 0) {
        TEvent e{};
        e.what = evKeyDown;
        e.keyDown.keyCode = code;
        e.keyDown.controlKeyState = shift;
        v->handleEvent(e);
    }
    // Each character as a key; a UTF-8 one carries its bytes, as the
    // terminal's input gives it.
    void type(TView* v, const char* text) {
        while (*text) {
            const auto c = uchar(*text);
            if (c < 0x80) {
                key(v, c);
                ++text;
                continue;
            }
            TEvent e{};
            e.what = evKeyDown;
            const int n = textChar(text, std::strlen(text)).bytes;
            std::memcpy(e.keyDown.text, text, size_t(n));
            e.keyDown.textLength = uchar(n);
            v->handleEvent(e);
            text += n;
        }
    }
    // A press at a screen cell (the release is queued for the drag loop).
    void press(TView* v, TPoint where, bool doubleClick = false) {
        display.pushMouse(evMouseUp, where, 0);
        TEvent e{};
        e.what = evMouseDown;
        e.mouse.where = where;
        e.mouse.buttons = mbLeftButton;
        e.mouse.doubleClick = toBoolean(doubleClick);
        e.mouse.eventFlags = doubleClick ? meDoubleClick : 0;
        v->handleEvent(e);
    }
    std::string row(int y, int width) {
        group->redraw();
        TScreen::flushScreen();
        return display.text(0, y, width);
    }

    TGroup* group = nullptr;
    SelectionProbe* probe = nullptr;
    TScrollBar* bar = nullptr;
};
