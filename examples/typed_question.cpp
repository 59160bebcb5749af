// A yes/no question with formatted numbers, then a three-button box that
// closes itself after ten seconds; what was chosen is printed once the
// terminal is given back.
//
//   typed_question         # Y or N, then S, L or Q (or wait)
#include <chrono>
#include <cstdio>

#include <tv/app.h>
#include <tv/platform.h>

#include <korvane/box.h>
#include <korvane/boxapp.h>

using namespace std::chrono_literals;

const ushort cmSaveNow = 501, cmLater = 502, cmLeave = 503; // the program's own commands

int main() {
    if (!TScreen::displayAvailable()) {
        std::fputs("typed_question: no terminal to run on\n", stderr);
        return 1;
    }
    TBoxApplication app; // no menu bar or status line; the terminal taken per box
    const int changes = 7;
    const double kilobytes = 12.5;
    const int answer = korvane::MessageBox("Changes")
                           .text("{} changes ({:.1f} KB) are not saved.", changes, kilobytes)
                           .text("Keep them?")
                           .buttons(btYesNo)
                           .run();
    const int choice = korvane::MessageBox("Next")
                           .text("\003What now? (closes in {} s)", 10)
                           .button("~S~ave", cmSaveNow, true)
                           .button("~L~ater", cmLater)
                           .button("~Q~uit", cmLeave)
                           .timeOut(10s)
                           .run();
    app.shutDown();
    std::printf("keep: %s, next: %d\n", answer == cmYes ? "yes" : "no", choice);
    return 0;
}
