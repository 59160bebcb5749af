// The Demo menu: the About box, the button menu, the shell and the user
// screen, the text editor dialog.
#include <cstdio>
#include <cstring>

#include <tv/dosnames.h>
#include <tv/platform.h>

#include "demoapp.h"
#include "dispatch.h"
#include "korvane/msgbox.h"

namespace {

const char aboutText[] = "\003Korvane Library Version 2.00\n"
                         "\003by the Korvane developers\n"
                         "\n"
                         "\003Questions and reports: see the README";

} // namespace

void showAbout(TDemoApp&) {
    // No button: it explodes open, cannot be moved or closed, and goes
    // away after 4 seconds.
    msgBox("About", 1, btNone, moTimeOut | moExplode | 0x0100, 4, aboutText);
}

void buttonMenu(TDemoApp& app) {
    buttonMenuActive = 1;
    const int chosen = msgBox("A Simple Button Menu", 0, 10, moExplode,                       //
                              "               ~A~bout Box               ", cmAbout, bfNormal, //
                              "Toggle ~S~creen size", cmToggleScreen, bfNormal,               //
                              "~F~ormatted String Test", cmFormatTest, bfNormal,              //
                              "~C~hange Demo Text", cmChangeText, bfNormal,                   //
                              "~T~est Demo Message Box", cmParamDemo, bfNormal,               //
                              "T~e~st Demo Input Box", cmInputBoxes, bfNormal,                //
                              "~G~et MsgBox from stream", cmStreamMsgBox, bfNormal,           //
                              "Get ~I~npBox from stream", cmStreamInputBoxes, bfNormal,       //
                              "C~l~ose Button Menu", cmCloseButtonMenu, bfNormal,             //
                              "~Q~uit Program", cmQuit, bfNormal);
    if (chosen > 0 && chosen != cmCloseButtonMenu && chosen != cmCancel)
        // The dispatcher brings the menu back once this has run.
        postCommand(ushort(chosen));
    else
        buttonMenuActive = 0;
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
    if (TDialog* d = loadDialogFor(textDialog)) app.executeDialog(d, &demoText);
}
