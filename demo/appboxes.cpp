// The application's own message boxes: stray command-line arguments at
// start-up, the help command anywhere, and the low-memory warning.
#include <tv/platform.h>

#include "boxes.h"
#include "demoapp.h"
#include "startup.h"

void reportStrayArguments(int argc, const char* const* argv) {
    // Switches were read at start-up (those that were not ended the program).
    for (int i = 1; i < argc; ++i)
        if (!isSwitch(argv[i])) errorBox("Invalid command line parameter: %s", argv[i]);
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
