// A five-second task in a thermometer that any key stops, then the result
// in a box of its own.
//
//   typed_task             # wait, or press a key to stop it
#include <cstdio>

#include <tv/app.h>
#include <tv/platform.h>

#include <korvane/box.h>
#include <korvane/boxapp.h>
#include <korvane/progress.h>

int main() {
    if (!TScreen::displayAvailable()) {
        std::fputs("typed_task: no terminal to run on\n", stderr);
        return 1;
    }
    TBoxApplication app; // no menu bar or status line; the terminal taken per box
    const uint32_t steps = 50;
    korvane::ProgressBox box("Working", steps);
    box.title("{} steps of 100 ms", steps);
    const int outcome = box.run([&](korvane::Progress& p) {
        for (uint32_t i = 1; i <= steps; ++i) {
            if (!p.step(i, "Step {} of {} (any key stops)", i, steps)) return;
            tv::dos::delay(100); // the work of one step
        }
    });
    korvane::MessageBox("Result")
        .text("{} after {} of {} steps.", outcome == cmOK ? "Done" : "Stopped", box.reached(), steps)
        .run();
    app.shutDown();
    std::printf("%s at %u of %u\n", outcome == cmOK ? "done" : "stopped", box.reached(), steps);
    return 0;
}
