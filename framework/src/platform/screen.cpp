// TScreen: the screen buffer, the video mode and the display behind them.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "active_display.h"
#include "tv/drawing.h"
#include "tv/platform.h"

ushort TScreen::startupMode = smCO80;
ushort TScreen::screenMode = smCO80;
ushort TScreen::screenWidth = 0;
ushort TScreen::screenHeight = 0;
Boolean TScreen::hiResScreen = False;
Boolean TScreen::checkSnow = False;
Boolean TScreen::clearOnSuspend = True;
Boolean TScreen::respectNoColor = True;
TScreenCell* TScreen::screenBuffer = nullptr;
ushort TScreen::cursorLines = 0x0607;

namespace {

TDisplayDevice* currentDisplay = nullptr;
std::unique_ptr<TDisplayDevice> ownDisplay; // the terminal display made on first use
bool modeKnown = false;                     // startupMode/screenMode read from the display
bool suspended = false;
bool givenBack = false; // suspended by doneScreen: initScreen takes the display again
TPoint cursorWhere{0, 0};
bool cursorVisible = false;
bool cursorBlock = false;

const TScreenCell blankCell = TScreenCell::make(' ', 0x07); // light gray on black

// Makes screenBuffer match the display's size for the current mode; the
// buffer is kept when the size did not change.
void sizeBuffer() {
    currentDisplay->setMode(TScreen::screenMode);
    TPoint s = currentDisplay->size(TScreen::screenMode);
    int width = std::clamp(s.x, 1, maxViewWidth);
    int height = std::clamp(s.y, 1, 1000);
    if (TScreen::screenBuffer && width == TScreen::screenWidth && height == TScreen::screenHeight)
        return;
    delete[] TScreen::screenBuffer;
    size_t count = size_t(width) * height;
    TScreen::screenBuffer = new TScreenCell[count];
    std::fill(TScreen::screenBuffer, TScreen::screenBuffer + count, blankCell);
    TScreen::screenWidth = ushort(width);
    TScreen::screenHeight = ushort(height);
    TScreen::hiResScreen = toBoolean(height > 25);
}

} // namespace

void TScreen::setDisplay(TDisplayDevice* display) {
    // A new display starts unsuspended.
    if (display != currentDisplay) suspended = givenBack = false;
    currentDisplay = display;
    if (display && ownDisplay && display != ownDisplay.get()) ownDisplay.reset();
}

Boolean TScreen::displayAvailable() {
    if (!currentDisplay && !ownDisplay) ownDisplay = makeTerminalDisplay();
    if (!currentDisplay && ownDisplay) currentDisplay = ownDisplay.get();
    return toBoolean(currentDisplay != nullptr);
}

TDisplayDevice* TScreen::display() {
    if (!displayAvailable()) {
        // Without a terminal there is nothing to show and no way to read
        // keys; say so instead of running blind.
        std::fputs("This program needs a terminal (check TERM and that it runs in one).\n", stderr);
        std::exit(1);
    }
    return currentDisplay;
}

void TScreen::initScreen() {
    TDisplayDevice* d = display();
    if (givenBack) {
        givenBack = false;
        suspended = false;
        d->resume();
    }
    if (!modeKnown) {
        startupMode = d->startupMode();
        screenMode = startupMode;
        modeKnown = true;
    }
    sizeBuffer();
}

void TScreen::doneScreen() {
    // The display goes back to the shell as a suspension leaves it (cleared
    // when clearOnSuspend says so); a later initScreen takes it again, also
    // when the program had suspended it itself before ending (a program
    // that gives the terminal back before its last views come down).
    if (currentDisplay) {
        suspend();
        givenBack = true;
    }
    delete[] screenBuffer;
    screenBuffer = nullptr;
    screenWidth = screenHeight = 0;
    hiResScreen = False;
    modeKnown = false;
}

void TScreen::setVideoMode(ushort mode) {
    TDisplayDevice* d = display();
    if (!modeKnown) {
        startupMode = d->startupMode();
        modeKnown = true;
    }
    screenMode = mode;
    sizeBuffer();
}

void TScreen::clearScreen() {
    if (screenBuffer)
        std::fill(screenBuffer, screenBuffer + size_t(screenWidth) * screenHeight, blankCell);
    flushScreen();
}

void TScreen::suspend() {
    suspend(clearOnSuspend);
}

void TScreen::suspend(Boolean clearScreen) {
    if (suspended || !currentDisplay) return;
    flushScreen();
    suspended = true;
    currentDisplay->suspend();
    if (clearScreen) currentDisplay->clearNormalScreen();
}

void TScreen::resume() {
    if (!suspended || !currentDisplay) return;
    suspended = false;
    givenBack = false;
    currentDisplay->resume();
    flushScreen();
}

void TScreen::flushScreen() {
    if (suspended || !currentDisplay || !screenBuffer) return;
    currentDisplay->setCursor(cursorWhere, cursorVisible, cursorBlock);
    currentDisplay->flush(screenBuffer, screenWidth, screenHeight);
}

void TScreen::setCursor(TPoint where, bool visible, bool block) {
    cursorWhere = where;
    cursorVisible = visible;
    cursorBlock = block;
    if (!suspended && currentDisplay) currentDisplay->setCursor(where, visible, block);
}

bool TScreen::isSuspended() {
    return suspended;
}

TDisplayDevice* platform::activeDisplay() {
    return currentDisplay;
}
