// TProgram: the top-level group over the screen and the event loop that
// feeds every modal loop of the program.
#include <algorithm>

#include "tv/app.h"
#include "tv/menus.h"
#include "tv/platform.h"

TProgram* TProgram::application = nullptr;
TStatusLine* TProgram::statusLine = nullptr;
TMenuBar* TProgram::menuBar = nullptr;
TDeskTop* TProgram::deskTop = nullptr;
int TProgram::appPalette = apColor;
int TProgram::eventTimeoutMs = 50;
TEvent TProgram::pending[8];
int TProgram::pendingCount = 0;

void installSafetyPool(); // memory.cpp

namespace {

// The screen is brought up before the group is built, so that the program
// covers it from the start.
TRect screenRect() {
    TScreen::initScreen();
    return TRect(0, 0, TScreen::screenWidth, TScreen::screenHeight);
}

Boolean hasMouse(TView* p, void* event) {
    return toBoolean((p->state & sfVisible) && p->mouseInView(((TEvent*)event)->mouse.where));
}

} // namespace

TProgram::TProgram()
    : TProgInit(&TProgram::initStatusLine, &TProgram::initMenuBar, &TProgram::initDeskTop),
      TGroup(screenRect()) {
    application = this;
    pendingCount = 0;
    TIdleTicks::reset();
    installSafetyPool();
    initScreen();
    state = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
    options = 0;
    buffer = TScreen::screenBuffer;
    if (createDeskTop && (deskTop = createDeskTop(getExtent())) != nullptr) insert(deskTop);
    if (createStatusLine && (statusLine = createStatusLine(getExtent())) != nullptr)
        insert(statusLine);
    if (createMenuBar && (menuBar = createMenuBar(getExtent())) != nullptr) insert(menuBar);
}

TProgram::~TProgram() {
    if (last) TProgram::shutDown();
    // The screen buffer belongs to the screen, not to this group.
    buffer = nullptr;
    if (application == this) application = nullptr;
}

void TProgram::shutDown() {
    statusLine = nullptr;
    menuBar = nullptr;
    deskTop = nullptr;
    TGroup::shutDown();
}

Boolean TProgram::canMoveFocus() {
    return deskTop ? deskTop->valid(cmReleasedFocus) : True;
}

ushort TProgram::executeDialog(TDialog* d, void* data) {
    ushort c = cmCancel;
    if (validView(d)) {
        if (data) d->setData(data);
        TGroup* runner = deskTop ? static_cast<TGroup*>(deskTop) : static_cast<TGroup*>(this);
        c = runner->execView(d);
        if (c != cmCancel && data) d->getData(data);
        destroy(d);
    }
    return c;
}

void TProgram::putEvent(TEvent& event) {
    if (pendingCount < int(std::size(pending))) {
        pending[pendingCount++] = event;
    } else {
        // Full: the newest event replaces the last one, as a single slot would.
        pending[pendingCount - 1] = event;
    }
}

Boolean TProgram::eventAvail() {
    return waitForEvent(0);
}

Boolean TProgram::waitForEvent(int maxMs) {
    TScreen::flushScreen();
    if (pendingCount > 0) return True;
    TEvent e{};
    if (readDisplay(e, maxMs)) {
        putEvent(e);
        return True;
    }
    return False;
}

Boolean TProgram::readDisplay(TEvent& event, int timeoutMs) {
    if (!TScreen::display()->getEvent(event, timeoutMs) || event.what == evNothing) {
        event.what = evNothing;
        return False;
    }
    // A resize is dealt with at once, so that whoever gets the event next
    // already sees the screen at its new size.
    if (event.what == evCommand && event.message.command == cmScreenChanged) screenChanged();
    return True;
}

void TProgram::getEvent(TEvent& event) {
    // Show what was drawn before anything is taken: code that draws and
    // polls in a loop is seen too.
    TScreen::flushScreen();
    if (pendingCount > 0) {
        event = pending[0];
        std::copy(pending + 1, pending + pendingCount, pending);
        --pendingCount;
        TIdleTicks::afterSlice();
    } else if (!readDisplay(event, TIdleTicks::waitMs(eventTimeoutMs))) {
        // Nothing came before an idle pass was due: the pass runs, and what
        // needs another one asks for it again.
        TIdleTicks::passed();
        idle();
        TIdleWork::runAll();
        // A change the pass made is announced at the next one.
        if (commandSetChanged) TIdleTicks::afterSlice();
    } else {
        // Whatever the event changes is seen by an idle pass after it.
        TIdleTicks::afterSlice();
    }
    // The status line sees every key and every press on it first, so that
    // its keys work inside any modal loop.
    if (statusLine) {
        TView* line = statusLine;
        if ((event.what & evKeyDown) ||
            ((event.what & evMouseDown) && firstThat(hasMouse, &event) == line))
            line->handleEvent(event);
    }
}

TPalette& TProgram::getPalette() const {
    static TPalette color(cpAppColor, sizeof(cpAppColor) - 1);
    static TPalette blackWhite(cpAppBlackWhite, sizeof(cpAppBlackWhite) - 1);
    static TPalette monochrome(cpAppMonochrome, sizeof(cpAppMonochrome) - 1);
    switch (appPalette) {
    case apBlackWhite:
        return blackWhite;
    case apMonochrome:
        return monochrome;
    default:
        return color;
    }
}

void TProgram::handleEvent(TEvent& event) {
    if (event.what == evKeyDown) {
        const char c = getAltChar(event.keyDown.keyCode);
        if (c >= '1' && c <= '9') {
            if (canMoveFocus()) {
                if (message(deskTop, evBroadcast, cmSelectWindowNum,
                            reinterpret_cast<void*>(intptr_t(c - '0'))))
                    clearEvent(event);
            } else {
                clearEvent(event);
            }
        }
    }
    TGroup::handleEvent(event);
    if (event.what == evCommand && event.message.command == cmQuit) {
        endModal(cmQuit);
        clearEvent(event);
    }
}

void TProgram::idle() {
    if (statusLine) statusLine->update();
    if (commandSetChanged) {
        commandSetChanged = False;
        message(this, evBroadcast, cmCommandSetChanged, nullptr);
    }
}

void TProgram::initScreen() {
    if ((TScreen::screenMode & 0x00FF) != smMono) {
        shadowSize.x = (TScreen::screenMode & smFont8x8) ? 1 : 2;
        shadowSize.y = 1;
        showMarkers = False;
        appPalette = (TScreen::screenMode & 0x00FF) == smBW80 ? apBlackWhite : apColor;
    } else {
        shadowSize.x = 0;
        shadowSize.y = 0;
        showMarkers = True;
        appPalette = apMonochrome;
    }
}

void TProgram::outOfMemory() {}

void TProgram::run() {
    execute();
}

TWindow* TProgram::insertWindow(TWindow* w) {
    if (validView(w)) {
        if (canMoveFocus() && deskTop) {
            deskTop->insert(w);
            return w;
        }
        destroy(w);
    }
    return nullptr;
}

void TProgram::setScreenMode(ushort mode) {
    TScreen::setVideoMode(mode);
    initScreen();
    buffer = TScreen::screenBuffer;
    TRect r(0, 0, TScreen::screenWidth, TScreen::screenHeight);
    changeBounds(r);
    buffer = TScreen::screenBuffer;
    setState(sfExposed, False);
    setState(sfExposed, True);
    redraw();
}

void TProgram::screenChanged() {
    // The terminal changed size: the same mode at the new size.
    setScreenMode(TScreen::screenMode);
}

TView* TProgram::validView(TView* p) {
    if (!p) return nullptr;
    if (lowMemory()) {
        destroy(p);
        // A warning that itself finds memory short is refused quietly
        // instead of warning again and again.
        static bool warning = false;
        if (!warning) {
            warning = true;
            outOfMemory();
            warning = false;
        }
        return nullptr;
    }
    if (!p->valid(cmValid)) {
        destroy(p);
        return nullptr;
    }
    return p;
}

TStatusLine* TProgram::initStatusLine(TRect r) {
    // The bottom row: Alt-X quits, and the window keys work without items.
    r.a.y = r.b.y - 1;
    return new TStatusLine(r, *new TStatusDef(0, 0xFFFF) +
                                  *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
                                  *new TStatusItem(nullptr, kbF10, cmMenu) +
                                  *new TStatusItem(nullptr, kbAltF3, cmClose) +
                                  *new TStatusItem(nullptr, kbF5, cmZoom) +
                                  *new TStatusItem(nullptr, kbCtrlF5, cmResize));
}

TMenuBar* TProgram::initMenuBar(TRect r) {
    // An empty bar on the top row.
    r.b.y = r.a.y + 1;
    return new TMenuBar(r, static_cast<TMenu*>(nullptr));
}

TDeskTop* TProgram::initDeskTop(TRect r) {
    r.a.y++;
    r.b.y--;
    return new TDeskTop(r);
}
