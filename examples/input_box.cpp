// An input box with a history list and a picture validator: the user types
// a telephone number (the picture fills in the brackets, the blank and the
// dash) or picks an earlier one from the list (Down arrow).
//
//   input_box              # type 5551234567 and Enter
#include <cstdio>

#include <tv/app.h>
#include <tv/platform.h>
#include <tv/validate.h>

#include <korvane/korvane.h>

namespace {

const uchar phoneHistory = 1; // the history id the box's list shows
const short phoneLength = 15; // "(###) ###-####" and its terminating NUL

} // namespace

int main() {
    if (!TScreen::displayAvailable()) {
        std::fputs("input_box: no terminal to run on\n", stderr);
        return 1;
    }

    char phone[phoneLength] = "";
    int result = 0;
    {
        TApplication app;
        // What the history list offers before anything is typed.
        historyAdd(phoneHistory, "(555) 010-9999");
        historyAdd(phoneHistory, "(555) 010-1234");

        // The announced values come in the grammar's order: the input
        // length, the history id (moHistory), then the validator
        // (moValidator), which the box's input line takes over.
        auto* picture = new TPXPictureValidator("(###) ###-####", True);
        result = inputMsgBox(phone, "Telephone", 1, btOKCancel, moHistory | moValidator,
                             phoneLength, phoneHistory, picture, "Number to call:");
        // A box that could not be built leaves the validator to its caller
        // (meNotValid: it went with the refused dialog).
        if (result < 0 && result != meNotValid) TObject::destroy(picture);
        app.shutDown();
    }

    // The text comes back only when the box ended with OK.
    if (result == cmOK)
        std::printf("calling %s\n", phone);
    else
        std::printf("no call (%d)\n", result);
    return 0;
}
