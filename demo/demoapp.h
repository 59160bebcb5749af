// TDemoApp: the demonstration's application object.
#pragma once

#include <tv/app.h>
#include <tv/menus.h>

#include "commands.h"

// Takes its menu bar and status line from the resource file, draws with the
// four 158-entry palettes (the one TProgram::appPalette selects), applies the
// palette chosen on the command line at every screen initialisation, keeps
// the window commands enabled only while a window is selected, and opens the
// menu bar by itself whenever the desk top is empty.
//
//   TDemoApp app;    // needs resourceFile (startup.h) open
//   app.run();
//   app.shutDown();
class TDemoApp : public TApplication {
public:
    TDemoApp();
    ~TDemoApp() override;

    // The command dispatcher.
    void handleEvent(TEvent& event) override;
    TPalette& getPalette() const override;
    void idle() override;
    void initScreen() override;

    static TStatusLine* initStatusLine(TRect r);
    static TMenuBar* initMenuBar(TRect r);
    static TDeskTop* initDeskTop(TRect r);

    // The four application palettes (apColor .. apStdColor), made on first
    // use and kept until the program ends; the configuration file saves and
    // loads them.
    static TPalette& palette(int index);
};

// For firstThat: a visible view with ofTileable.
Boolean isTileable(TView* view, void*);
