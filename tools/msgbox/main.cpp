// msgbox: one message box or input box on an empty desk top, for trying the
// library's calls in a real terminal (the end-to-end tests and the
// measurements run it). Prints the command that closed the box and, for an
// input box, the text it handed back, once the terminal is given back.
//
//   msgbox [--title T] [--timeout S] [--beep Q] [--input LEN [--password]]
//          [--buttons CODE] TEXT
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <tv/app.h>
#include <tv/platform.h>

#include "korvane/msgbox.h"

namespace {

struct Options {
    const char* title = "Message";
    const char* text = "";
    short timeOut = 0;
    short beep = 0;
    short inputLength = 0;
    bool password = false;
    short buttons = btOK;
};

int usage(const char* self) {
    std::fprintf(stderr,
                 "usage: %s [--title T] [--timeout S] [--beep Q] [--input LEN [--password]] "
                 "[--buttons CODE] TEXT\n",
                 self);
    return 2;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--password") {
            o.password = true;
        } else if (a == "--title" && hasValue) {
            o.title = argv[++i];
        } else if (a == "--timeout" && hasValue) {
            o.timeOut = short(std::atoi(argv[++i]));
        } else if (a == "--beep" && hasValue) {
            o.beep = short(std::atoi(argv[++i]));
        } else if (a == "--input" && hasValue) {
            o.inputLength = short(std::atoi(argv[++i]));
        } else if (a == "--buttons" && hasValue) {
            o.buttons = short(std::atoi(argv[++i]));
        } else if (a.rfind("--", 0) == 0) {
            return false;
        } else {
            o.text = argv[i];
        }
    }
    return o.buttons <= 0 && o.inputLength >= 0 && o.inputLength < 256;
}

// The call, with the announced values the options ask for in the grammar's
// order (time-out, beep, input length).
int show(const Options& o, char* data) {
    unsigned options = o.password ? moPassword : 0;
    if (o.timeOut > 0) options |= moTimeOut;
    if (o.beep > 0) options |= moBeep;
    const int t = o.timeOut, b = o.beep, f = 440, n = o.inputLength;
    if (n == 0) {
        if (o.timeOut > 0 && o.beep > 0)
            return msgBox(o.title, 1, o.buttons, options, t, b, f, "%s", o.text);
        if (o.timeOut > 0) return msgBox(o.title, 1, o.buttons, options, t, "%s", o.text);
        if (o.beep > 0) return msgBox(o.title, 1, o.buttons, options, b, f, "%s", o.text);
        return msgBox(o.title, 1, o.buttons, options, "%s", o.text);
    }
    options |= moInput;
    if (o.timeOut > 0 && o.beep > 0)
        return inputMsgBox(data, o.title, 1, o.buttons, options, t, b, f, n, "%s", o.text);
    if (o.timeOut > 0) return inputMsgBox(data, o.title, 1, o.buttons, options, t, n, "%s", o.text);
    if (o.beep > 0) return inputMsgBox(data, o.title, 1, o.buttons, options, b, f, n, "%s", o.text);
    return inputMsgBox(data, o.title, 1, o.buttons, options, n, "%s", o.text);
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) return usage(argv[0]);
    if (!TScreen::displayAvailable()) {
        std::fprintf(stderr, "msgbox: no terminal to run on\n");
        return 1;
    }
    std::vector<char> data(size_t(o.inputLength) + 1, '\0');
    TApplication app;
    const int result = show(o, data.data());
    // The terminal is the shell's again: what follows is seen there.
    app.shutDown();
    std::printf("result=%d\n", result);
    if (o.inputLength > 0) std::printf("data=%s\n", data.data());
    std::fflush(stdout);
    return result < 0 ? 1 : 0;
}
