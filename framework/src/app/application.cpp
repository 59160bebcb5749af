// TApplication: the program with tiling, cascading and the command
// interpreter.
#include <cstdio>

#include "tv/app.h"
#include "tv/platform.h"

// Adds the shell, cascade and tile commands to the program, acting on them after TProgram has seen
// the event. Arranging windows is passed to the desk top with the area from getTileRect. The
// screen is given up and taken back around the shell, and finally released in the destructor.
TApplication::TApplication()
    : TProgInit(&TApplication::initStatusLine, &TApplication::initMenuBar,
                &TApplication::initDeskTop) {}

TApplication::~TApplication() {
    TApplication::shutDown();
}

void TApplication::shutDown() {
    // Take the views down while the screen they draw on still exists, then
    // give the screen up. A second call (the destructor after the program's
    // own) finds nothing left to do.
    if (last) TProgram::shutDown();
    buffer = nullptr;
    if (TScreen::screenBuffer) TScreen::doneScreen();
}

void TApplication::suspend() {
    TScreen::suspend();
}

void TApplication::resume() {
    TScreen::resume();
}

TRect TApplication::getTileRect() {
    return deskTop ? deskTop->getExtent() : getExtent();
}

void TApplication::tile() {
    if (deskTop) deskTop->tile(getTileRect());
}

void TApplication::cascade() {
    if (deskTop) deskTop->cascade(getTileRect());
}

void TApplication::writeShellMsg() {
    std::printf("Type EXIT to return...\n");
    std::fflush(stdout);
}

void TApplication::dosShell() {
    suspend();
    writeShellMsg();
    runCommandInterpreter();
    resume();
    // The shell's output has replaced the picture, so everything is drawn again.
    redraw();
}

void TApplication::handleEvent(TEvent& event) {
    TProgram::handleEvent(event);
    if (event.what != evCommand) return;
    switch (event.message.command) {
    case cmDosShell:
        dosShell();
        clearEvent(event);
        break;
    case cmCascade:
        cascade();
        clearEvent(event);
        break;
    case cmTile:
        tile();
        clearEvent(event);
        break;
    }
}
