// What the two bar dialogs share: their title, the fill patterns and the
// stop request of their processes.
#include <tv/app.h>

#include "bardemo.h"

const char* const barDialogTitle = "Demo TThermometer Bar";

// makeBarDialog shows a name from here and draws with the character at the same index, so the
// order of both tables must change together.
const char* const fillPatternNames[fillPatternCount] = {
    "Solid",         "Empty",       "Tiny Dots",        "Small Dots",        "Big Dots",
    "Circle 1",      "Circle 2",    "Dashed Line 1",    "Dashed Line 2",     "Dashed Line 3",
    "Dashed Line 4", "Arrowheads",  "Light Crosshatch", "Medium Crosshatch", "Dark Crosshatch",
    "Thin Line",     "Double Line", "Thick Line 1",     "Thick Line 2",
};
const char fillPatternChars[fillPatternCount] = {
    '\xDB', '\x20', '\xFA', '\xF9', '\x07', '\x08', '\x0A', '\x16', '\x2D', '\xF0',
    '\xFE', '\xAF', '\xB0', '\xB1', '\xB2', '\xC4', '\xCD', '\xDC', '\xDF',
};

bool stopRequested() {
    // Returns at once when nothing waits, so the calling process is not held up.
    if (!TProgram::deskTop->eventAvail()) return false;
    TEvent event;
    // Takes one event a call: a key press queued behind another event is found by a later call.
    TProgram::deskTop->getEvent(event);
    return event.what == evKeyDown || event.what == evMouseDown;
}
