// What the fuzz harnesses share: every streamable class, and a screen to
// draw what was read.
#pragma once

#include "../support/streamable_classes.h"
#include "tv/core.h"
#include "tv/platform.h"

// A screen on the memory display and a top group drawing into it, so that
// what was read can be drawn and can move its data like a dialog's controls.
class FuzzScreen {
public:
    FuzzScreen() {
        TScreen::setDisplay(&display);
        TScreen::initScreen();
        root = new TGroup(TRect(0, 0, TScreen::screenWidth, TScreen::screenHeight));
        root->buffer = TScreen::screenBuffer;
        root->state = sfVisible | sfSelected | sfFocused | sfActive | sfExposed;
    }

    // Draws a view read from the stream and passes its data out and back in.
    void exercise(TStreamable* obj) {
        TView* v = dynamic_cast<TView*>(obj);
        if (!v || v->owner) return;
        root->insert(v);
        v->drawView();
        // Exactly dataSize bytes: a view that moves more is caught.
        ushort n = v->dataSize();
        char* rec = new char[n];
        v->getData(rec);
        v->setData(rec);
        delete[] rec;
        v->drawView();
        root->remove(v);
    }

    TMemoryDisplay display{80, 25};
    TGroup* root = nullptr;
};
