// The Options menu: colours, palette cycling, refreshing, the screen size,
// loading and saving the configuration file.
#include <tv/colorsel.h>
#include <tv/platform.h>
#include <tv/stddlg.h>

#include "demoapp.h"
#include "dispatch.h"
#include "korvane/korvane.h"

namespace {

// The file dialog on configName (its wildcard and its data); the name
// chosen is in configName unless the dialog was cancelled.
ushort chooseConfigFile(TDemoApp& app, const char* title, ushort button) {
    auto* d = new TFileDialog(configName, title, "~N~ame", button, 100);
    return app.executeDialog(d, configName);
}

} // namespace

void loadConfigFile(TDemoApp& app) {
    if (chooseConfigFile(app, "Load Configuration", fdOpenButton) != cmCancel) app.loadConfig(True);
}

void saveConfigFile(TDemoApp& app) {
    if (chooseConfigFile(app, "Save Configuration", fdOKButton) != cmCancel) app.saveConfig();
}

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
