// TDemoApp: the demonstration's application object.
#pragma once

#include <tv/app.h>
#include <tv/menus.h>

#include "commands.h"

// Takes its menu bar and status line from the resource file, applies the
// configuration file when there is one and reports stray arguments as it
// starts, draws with the four 158-entry palettes (the one
// TProgram::appPalette selects), applies the palette chosen on the command
// line at every screen initialisation, keeps the window commands enabled only
// while a window is selected, and opens the menu bar by itself whenever the
// desk top is empty.
//
//   TDemoApp app;    // needs resourceFile (startup.h) open
//   app.run();
//   app.shutDown();
class TDemoApp : public TApplication {
public:
    TDemoApp();
    ~TDemoApp() override;

    // Answers the help command wherever it arrives, modal dialogs and
    // message boxes included, with a box that shows the help context of the
    // innermost selected view.
    void getEvent(TEvent& event) override;
    // The command dispatcher.
    void handleEvent(TEvent& event) override;
    TPalette& getPalette() const override;
    void idle() override;
    void initScreen() override;
    // The warning box; validView has already refused the view that asked.
    void outOfMemory() override;

    // The configuration file configName (config.h): the four palettes, the
    // screen mode and the palette index. loadConfig applies a good file (the
    // palette index only when explicitLoad or no /M switch was given) and
    // switches to its mode; a file that cannot be read or is no
    // configuration file changes nothing and shows an error box (at start-up
    // the screen is drawn first). saveConfig writes the current set-up, and
    // shows the error box when it cannot, leaving the old file as it was.
    //
    //   app.saveConfig();        // after the save dialog
    //   app.loadConfig(True);    // after the load dialog
    void loadConfig(Boolean explicitLoad);
    void saveConfig();

    // The formatted string test: one box of six texts with arguments of
    // every kind (its box is formattest.cpp's).
    void formatTest();

    static TStatusLine* initStatusLine(TRect r);
    static TMenuBar* initMenuBar(TRect r);
    static TDeskTop* initDeskTop(TRect r);

    // The four application palettes (apColor .. apStdColor), made on first
    // use and kept until the program ends; the configuration file saves and
    // loads them.
    static TPalette& palette(int index);
};

// One error box for each argument that is not a switch, in the order of the
// command line, each closed before the next is shown.
//
//   reportStrayArguments(demoArgc, demoArgv);
void reportStrayArguments(int argc, const char* const* argv);

// For firstThat: a visible view with ofTileable.
Boolean isTileable(TView* view, void*);
