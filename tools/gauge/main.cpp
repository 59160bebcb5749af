// gauge: a thermometer in a real terminal that follows the numbers read
// from standard input (0 to 100, one a line) until the input ends, as
// `dialog --gauge` does; for the measurements beside dialog(1). The bar is
// 55 cells in its box, with a message line under it.
//
//   for i in $(seq 1 100); do echo $i; sleep 0.01; done | gauge [--steps] [TEXT]
//
// --steps writes "Step N" into the message line at each number; without it
// the message stays TEXT and only the bar moves.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <tv/app.h>
#include <tv/platform.h>
#include <tv/windows.h>

#include "korvane/thermometer.h"

int main(int argc, char** argv) {
    bool steps = false;
    const char* text = "Working...";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--steps") == 0)
            steps = true;
        else
            text = argv[i];
    }
    if (!TScreen::displayAvailable()) {
        std::fprintf(stderr, "gauge: no terminal to run on\n");
        return 1;
    }
    auto* app = new TApplication;
    auto* dialog = new TDialog(TRect(0, 0, 61, 8), "Gauge");
    dialog->options |= ofCentered;
    auto* bar =
        new TThermometer(TRect(2, 2, 59, 6), nullptr, 100, tfFrame | tfMessage, '\xB0', '\xDB', 0);
    bar->setMessage("%s", text);
    dialog->insert(bar);
    TProgram::deskTop->insert(dialog);
    TScreen::flushScreen();

    char line[64];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        const long value = std::strtol(line, nullptr, 10);
        if (steps) bar->setMessage("Step %ld", value);
        bar->setValue(uint32_t(value < 0 ? 0 : value));
        TScreen::flushScreen();
    }
    TObject::destroy(dialog);
    app->shutDown();
    delete app;
    return 0;
}
