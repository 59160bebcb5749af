// What the fuzz harnesses share: every streamable class, and a screen to
// draw what was read.
#pragma once

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include <tv/colorsel.h>
#include <tv/core.h>
#include <tv/platform.h>

#include "streamable_classes.h"

// A screen on the memory display with a virtual clock, and a top group
// drawing into it, so that what was read can be drawn and can move its data
// like a dialog's controls.
class FuzzScreen {
public:
    FuzzScreen() {
        // Animations (exploding windows) wait on the clock: on the real one
        // a single resource file took seconds.
        setClock(&clock);
        TScreen::setDisplay(&display);
        TScreen::initScreen();
        root = new TGroup(TRect(0, 0, TScreen::screenWidth, TScreen::screenHeight));
        root->buffer = TScreen::screenBuffer;
        root->state = sfVisible | sfSelected | sfFocused | sfActive | sfExposed;
    }
    ~FuzzScreen() {
        TObject::destroy(root);
        TScreen::doneScreen();
        TScreen::setDisplay(nullptr);
        setClock(nullptr);
    }
    FuzzScreen(const FuzzScreen&) = delete;
    FuzzScreen& operator=(const FuzzScreen&) = delete;

    // Draws a view read from the stream and passes its data out and back in.
    void exercise(TStreamable* obj) {
        TView* v = dynamic_cast<TView*>(obj);
        if (!v || v->owner) return;
        root->insert(v);
        v->drawView();
        if (auto* colors = dynamic_cast<TColorDialog*>(v)) {
            // The colour dialog's record is a TPalette object, whatever its
            // dataSize says (the palette's length and entries).
            TPalette palette("", 0);
            colors->getData(&palette);
            colors->setData(&palette);
        } else {
            // Exactly dataSize bytes: a view that moves more is caught.
            ushort n = v->dataSize();
            char* rec = new char[n];
            v->getData(rec);
            v->setData(rec);
            delete[] rec;
        }
        v->drawView();
        root->remove(v);
    }

    TVirtualClock clock;
    TMemoryDisplay display{80, 25};
    TGroup* root = nullptr;
};

// The harnesses' bodies, shared with the unit test that replays the inputs
// kept in tests/fuzz/regressions/. `fault` is called for a broken property
// (the harness traps, the test fails).

// One object, then a second, from arbitrary bytes; drawn, data moved,
// released.
inline void readObjectsFrom(const uint8_t* data, size_t size, FuzzScreen& screen) {
    std::stringbuf sb(std::string(reinterpret_cast<const char*>(data), size), std::ios_base::in);
    ipstream is(&sb);
    Boolean created1 = False, created2 = False;
    TStreamable* first = is.readObject(created1);
    TStreamable* second = is.readObject(created2);
    // A second object may be a link to the first; only new objects are ours.
    if (created1) screen.exercise(first);
    if (created2 && second != first) {
        screen.exercise(second);
        destroyStreamable(second);
    }
    if (created1) destroyStreamable(first);
}

// Arbitrary bytes as a resource file (written to `scratch`): every key read,
// drawn and released; then a copy of the first object stored under a new
// key must read back after reopening.
inline bool openResourceFileFrom(const uint8_t* data, size_t size, FuzzScreen& screen,
                                 const std::string& scratch) {
    std::FILE* f = std::fopen(scratch.c_str(), "wb");
    if (!f) return true;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    auto* rf = new TResourceFile(new fpstream(scratch.c_str(), pstream::in | pstream::nocreate));
    for (short i = 0; i < rf->count(); ++i) {
        TStreamable* obj = rf->getObject(rf->keyAt(i));
        screen.exercise(obj);
        destroyStreamable(obj);
    }
    short expected = -1;
    if (rf->count() > 0) {
        if (TStreamable* o = rf->getObject(rf->keyAt(0))) {
            rf->put(o, "\x01copy");
            destroyStreamable(o);
            expected = rf->count();
        }
    }
    delete rf;
    bool ok = true;
    if (expected >= 0) {
        rf = new TResourceFile(new fpstream(scratch.c_str(), pstream::in | pstream::nocreate));
        TStreamable* copy = rf->getObject("\x01copy");
        ok = rf->count() == expected && copy; // else the update lost or broke the file
        destroyStreamable(copy);
        delete rf;
    }
    return ok;
}
