// An input box with a history list and a date picture, then a password
// box; the date and the password's length are printed at the end.
//
//   typed_input            # type 24122026 and Enter, then a password and Enter
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <tv/app.h>
#include <tv/platform.h>
#include <tv/validate.h>

#include <korvane/box.h>
#include <korvane/boxapp.h>

const ushort dateHistory = 1; // the history id of the date's list

int main() {
    if (!TScreen::displayAvailable()) {
        std::fputs("typed_input: no terminal to run on\n", stderr);
        return 1;
    }
    TBoxApplication app; // no menu bar or status line; the terminal taken per box
    historyAdd(dateHistory, "01/01/2027");
    const std::optional<std::string> date =
        korvane::InputBox("Date")
            .text("Day of the meeting:")
            .input(10)
            .history(dateHistory)
            .validator(std::make_unique<TPXPictureValidator>("{##}/{##}/{####}", True))
            .buttons(btOKCancel)
            .run();
    std::optional<std::string> password;
    if (date) password = korvane::InputBox("Sign in").text("Password:").input(20).password().run();
    app.shutDown();
    std::printf("date: %s, password: %zu characters\n", date ? date->c_str() : "none",
                password ? password->size() : 0);
    return 0;
}
