// A message box, then a yes/no question. The answer is printed once the
// terminal is given back.
//
//   message_boxes          # Enter closes the first box, Y or N the second
#include <cstdio>

#include <tv/app.h>
#include <tv/platform.h>

#include <korvane/korvane.h>

int main() {
    // Nothing to draw on (no terminal, not even a controlling one): say so.
    if (!TScreen::displayAvailable()) {
        std::fputs("message_boxes: no terminal to run on\n", stderr);
        return 1;
    }

    int answer = 0;
    {
        TApplication app;

        // Two texts, each a printf format with its arguments; a text that
        // starts with \003 is centred. btOK: one OK button.
        msgBox("Welcome", 2, btOK, 0, "\003Hello from %s!", "Korvane",
               "\003This box is %d columns wide at most.", 60);

        // btYesNo: the call returns cmYes or cmNo (cmCancel for Esc).
        answer = msgBox("Question", 1, btYesNo, 0, "Did you like the first box?");

        // A negative result is a status code: the box could not be built.
        if (answer < 0) std::fprintf(stderr, "no box: status %d\n", answer);
        app.shutDown();
    }

    switch (answer) {
    case cmYes:
        std::puts("answer: yes");
        break;
    case cmNo:
        std::puts("answer: no");
        break;
    default:
        std::puts("answer: none");
        break;
    }
    return 0;
}
