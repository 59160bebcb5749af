// The Options menu: colours, palette cycling, refreshing, the screen size.
#include <tv/colorsel.h>
#include <tv/platform.h>

#include "demoapp.h"
#include "dispatch.h"
#include "korvane/korvane.h"

// The 43/50-line mode the screen toggle switches to.
const ushort smTall = smCO80 | smFont8x8;

void editColors(TDemoApp& app) {
    TColorDialog* d = loadResource<TColorDialog>("ColorDlg");
    // validView destroys what it refuses (and reports low memory).
    if (d == nullptr || app.validView(d) == nullptr) return;
    // Only the palette in use is edited.
    TPalette& current = app.getPalette();
    d->setData(&current);
    if (app.deskTop->execView(d) != cmCancel) {
        current = *d->pal;
        app.setScreenMode(TScreen::screenMode);
    }
    TObject::destroy(d);
}

void nextPalette(TDemoApp& app) {
    // The four palettes in turn, apColor after apStdColor.
    paletteChoice = short((TProgram::appPalette + 1) % (apStdColor + 1));
    app.setScreenMode(TScreen::screenMode);
}

void refreshScreen(TDemoApp& app) {
    app.setScreenMode(TScreen::screenMode);
}

void toggleScreen(TDemoApp& app) {
    app.setScreenMode(TScreen::screenMode == smTall ? TScreen::startupMode : smTall);
}
