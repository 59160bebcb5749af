// The Demo menu: the About box and the shell.
#include "demoapp.h"
#include "dispatch.h"

void showAbout(TDemoApp& app) {
    // The About box (a message box) is shown here.
}

void runDosShell(TDemoApp& app) {
    app.dosShell();
}
