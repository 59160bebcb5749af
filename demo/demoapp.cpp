// TDemoApp, every member: menu bar and status line from the resource file,
// the four palettes, the palette choice, the idle-time upkeep, the help and
// low-memory boxes, and the configuration file and formatted string test
// (whose work is config.cpp's and formattest.cpp's).
#include "demoapp.h"

#include <unistd.h>

#include <tv/platform.h>
#include <tv/streams.h>

#include "boxes.h"
#include "config.h"
#include "dispatch.h"
#include "palettes.h"

namespace {

// What the program shows when the resource file lacks its status line: the
// one key that always ends it.
TStatusLine* fallbackStatusLine(TRect r) {
    return new TStatusLine(r, *new TStatusDef(0, 0xFFFF) +
                                  *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit));
}

} // namespace

TDemoApp::TDemoApp()
    : TProgInit(&TDemoApp::initStatusLine, &TDemoApp::initMenuBar, &TDemoApp::initDeskTop) {
    // The configuration file, when one exists, takes the place of the plain
    // setScreenMode: its load ends with the same call, in the stored mode.
    if (::access(configName, F_OK) == 0)
        loadConfig(False);
    else
        setScreenMode(TScreen::screenMode);

    reportStrayArguments(demoArgc, demoArgv);

    postCommand(cmAbout);
}

TDemoApp::~TDemoApp() = default;

TDeskTop* TDemoApp::initDeskTop(TRect r) {
    // Nothing is drawn until the first setScreenMode exposes the program.
    if (TProgram::application != nullptr) TProgram::application->setState(sfExposed, False);
    r.a.y += 1;
    r.b.y -= 1;
    return new TDeskTop(r);
}

TMenuBar* TDemoApp::initMenuBar(TRect r) {
    TMenuBar* bar = loadResource<TMenuBar>("MenuBar");
    if (bar == nullptr) return nullptr; // a program without a menu bar
    bar->growTo(short(TScreen::screenWidth), bar->size.y);
    return bar;
}

TStatusLine* TDemoApp::initStatusLine(TRect r) {
    TStatusLine* line = loadResource<TStatusLine>("StatusLine");
    if (line == nullptr) {
        r.a.y = r.b.y - 1;
        return fallbackStatusLine(r);
    }
    line->moveTo(0, short(TScreen::screenHeight - 1));
    line->growTo(short(TScreen::screenWidth), line->size.y);
    return line;
}

TPalette& TDemoApp::palette(int index) {
    static TPalette palettes[apStdColor + 1] = {
        TPalette(reinterpret_cast<const char*>(cpDemoColor), libraryPaletteSize),
        TPalette(reinterpret_cast<const char*>(cpDemoBlackWhite), libraryPaletteSize),
        TPalette(reinterpret_cast<const char*>(cpDemoMonochrome), libraryPaletteSize),
        TPalette(reinterpret_cast<const char*>(cpDemoStdColor), libraryPaletteSize)};
    return palettes[index >= apColor && index <= apStdColor ? index : apColor];
}

TPalette& TDemoApp::getPalette() const {
    return palette(TProgram::appPalette);
}

void TDemoApp::initScreen() {
    TProgram::initScreen();
    if (paletteChoice >= 0 && paletteChoice != TProgram::appPalette) {
        TProgram::appPalette = paletteChoice;
        if (paletteChoice == apMonochrome) {
            // As the framework does for a monochrome screen.
            TView::shadowSize = {0, 0};
            TView::showMarkers = True;
        }
    }
}

void TDemoApp::idle() {
    TProgram::idle();

    // The window commands follow the selected window (cmPrev is enabled
    // while one is).
    TCommandSet windowCommands;
    windowCommands += cmCloseAll;
    windowCommands += cmTile;
    windowCommands += cmCascade;
    if (commandEnabled(cmPrev))
        enableCommands(windowCommands);
    else
        disableCommands(windowCommands);

    // An empty desk top keeps the menu bar active. Only while no other modal
    // view runs: a dialog would drop the command, and posting it again at
    // every idle pass would keep the loop from ever waiting for input.
    if (deskTop != nullptr && deskTop->current == nullptr && menuBar != nullptr &&
        !(menuBar->state & sfSelected) && TopView() == this) {
        TEvent posted = commandEvent(cmMenu);
        putEvent(posted);
    }
}

void TDemoApp::handleEvent(TEvent& event) {
    // The program's part (menu bar, desk top, status line, cmQuit); not the
    // application's, whose own tile, cascade and shell would take the
    // dispatcher's commands.
    TProgram::handleEvent(event);
    if (event.what != evCommand) return;
    const ushort command = event.message.command;
    CommandHandler run = findHandler(command);
    if (run == nullptr) return; // not ours: left for others
    run(*this);
    // The button menu comes back once the command it issued has run.
    if (buttonMenuActive && command != cmButtonMenu) postCommand(cmButtonMenu);
    clearEvent(event);
}

void TDemoApp::getEvent(TEvent& event) {
    TApplication::getEvent(event);
    // Here rather than in handleEvent, so that the help key works the same
    // inside every modal dialog and message box.
    if (event.what == evCommand && event.message.command == cmHelp) {
        infoBox("The current help context is %u", unsigned(getHelpCtx()));
        clearEvent(event);
    }
}

void TDemoApp::outOfMemory() {
    warningBox("Not enough memory for this operation.");
}

void TDemoApp::loadConfig(Boolean explicitLoad) {
    loadDemoConfig(*this, explicitLoad);
}

void TDemoApp::saveConfig() {
    saveDemoConfig(*this);
}

void TDemoApp::formatTest() {
    showFormatTest();
}

Boolean isTileable(TView* view, void*) {
    return toBoolean((view->options & ofTileable) && (view->state & sfVisible));
}
