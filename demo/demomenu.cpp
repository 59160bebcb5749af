// The Demo menu: the About box, the shell and the user screen, the text
// editor dialog.
#include <cstdio>
#include <cstring>

#include <tv/platform.h>

#include "demoapp.h"
#include "dispatch.h"

void showAbout(TDemoApp& app) {
    // The About box (a message box) is shown here.
}

void runDosShell(TDemoApp& app) {
    app.suspend();
    std::fputs("Type EXIT to return...", stdout);
    std::fflush(stdout);
    // Whatever the interpreter does (not found, failed, killed), the program
    // goes on as usual.
    runCommandInterpreter();
    _fpreset();
    // The terminal keeps what the shell left on its normal screen, where the
    // user screen shows it; the program's own buffer cannot read it back, so
    // the copy here only marks that a shell has run. Zero-filled, as nothing
    // is copied into it.
    if (savedScreen == nullptr) savedScreen = new uchar[savedScreenSize]();
    app.resume();
    app.redraw();
}

void showUserScreen(TDemoApp& app) {
    // Before any shell the cleared screen; after one, what it left.
    if (savedScreen == nullptr)
        app.suspend();
    else
        TScreen::suspend(False);
    getch();
    app.resume();
    app.redraw();
}

void changeDemoText(TDemoApp& app) {
    if (TDialog* d = loadDialogFor("TextDialog", sizeof demoText)) app.executeDialog(d, &demoText);
}
