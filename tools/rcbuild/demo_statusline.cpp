// "StatusLine": the keys that work everywhere, shown on the bottom row.
#include <tv/menus.h>
#include <tv/streams.h>

#include "rcbuild.h"

// Builds a one-row status line for the bottom of an 80 x 25 screen and hands it to the writer,
// which stores and then destroys it. Its single definition spans help contexts 0 to 0xFFFF, so the
// same items serve in whichever context is current.
void putDemoStatusLine(ResourceWriter& w) {
    TStatusLine* line = new TStatusLine(TRect(0, 24, 80, 25),
                                        *new TStatusDef(0, 0xFFFF) +
                                            *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
                                            *new TStatusItem("~F1~ Help", kbF1, cmHelp) +
                                            *new TStatusItem("~F10~ Menu", kbF10, cmMenu) +
                                            *new TStatusItem("~F5~ Zoom", kbF5, cmZoom) +
                                            *new TStatusItem("~F6~ Next", kbF6, cmNext) +
                                            *new TStatusItem("~Alt-F3~ Close", kbAltF3, cmClose));
    w.store(line, "StatusLine");
}
