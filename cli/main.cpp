// korvane-box: the library's message boxes, input boxes, lists and
// thermometer for shell scripts, with dialog(1)'s options and statuses.
//
//   name=$(korvane-box --title Name --inputbox "Your name:" 0 0 3>&1 1>&2 2>&3)
//   korvane-box --yesno "Go on?" 0 0 && echo yes
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <tv/platform.h>
#include <tv/validate.h>

#include "answer_output.h"
#include "args.h"
#include "boxes.h"
#include "colours.h"
#include "gauge_reader.h"

namespace {

void writeAll(int fd, const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
        const ssize_t n = write(fd, s.data() + done, s.size() - done);
        if (n <= 0) return;
        done += size_t(n);
    }
}

// An info box is drawn on the shell's own screen, so that it stays there
// after the tool has ended; on the controlling terminal when standard
// input or output is redirected.
std::unique_ptr<TDisplayDevice> keptScreenDisplay() {
    TTerminalOptions options;
    options.keepScreen = true;
    return makeUserTerminalDisplay(options);
}

// What makes a well-formed request impossible to answer, found before the
// box is up: a gauge with nothing to follow, a picture no text can match.
std::string refusalBeforeStart(const BoxRequest& r) {
    if (r.kind == BoxKind::gauge) return gaugeInputRefusal(STDIN_FILENO);
    if (!r.picture.empty()) {
        TPXPictureValidator picture(r.picture.c_str(), True);
        if (picture.status == vsSyntax)
            return "--picture: '" + r.picture + "' is not a well-formed picture";
    }
    return "";
}

// The terminal's size, from the first standard descriptor that is one,
// else the controlling terminal; 24 x 80 when there is none.
TPoint terminalSize() {
    winsize w{};
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        if (ioctl(fd, TIOCGWINSZ, &w) == 0 && w.ws_col > 0) return TPoint{w.ws_col, w.ws_row};
    const int tty = open("/dev/tty", O_RDONLY | O_CLOEXEC);
    const bool ok = tty >= 0 && ioctl(tty, TIOCGWINSZ, &w) == 0 && w.ws_col > 0;
    if (tty >= 0) close(tty);
    return ok ? TPoint{w.ws_col, w.ws_row} : TPoint{80, 24};
}

// What is written instead of, or before, the boxes: the version and the
// largest box. Returns whether the tool ends here.
bool printRequested(const ParsedArguments& parsed, int& status) {
    const PrintRequests& print = parsed.print;
    const int fd = parsed.request.outputFd;
    if (print.version) {
        writeAll(STDOUT_FILENO, versionLine(parsed.request.common.whiptail));
        return true;
    }
    if (!print.createRc.empty()) {
        status = writeColourFile(print.createRc) ? 0 : 255;
        if (status != 0)
            std::fprintf(stderr, "korvane-box: --create-rc: cannot write '%s'\n",
                         print.createRc.c_str());
        if (parsed.request.kind == BoxKind::none) return true;
    }
    if (print.printVersion) writeAll(fd, versionLine(parsed.request.common.whiptail));
    if (print.printMaxsize) {
        const TPoint size = terminalSize();
        writeAll(fd, "MaxSize: " + std::to_string(size.y) + ", " + std::to_string(size.x) + "\n");
    }
    status = 0;
    return parsed.request.kind == BoxKind::none;
}

// dialog goes on to the next box of a chain after any button (Cancel
// too); Esc, a time-out or a failure ends the chain.
bool chainGoesOn(int status, const ExitStatuses& s) {
    if (status == s.esc || status == s.timeout || status == s.error) return false;
    return status == s.ok || status == s.cancel || status == s.help || status == s.extra ||
           status == s.itemHelp;
}

} // namespace

int main(int argc, char** argv) {
    const ParsedArguments parsed =
        parseCommandLine(argv[0], std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.help) {
        std::fputs(usageText, stdout);
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "korvane-box: %s\n(korvane-box --help lists the arguments)\n",
                     parsed.error.c_str());
        return statusBadArguments;
    }
    int status = 0;
    if (printRequested(parsed, status)) return status;
    const std::string refusal = refusalBeforeStart(parsed.request);
    if (!refusal.empty()) {
        std::fprintf(stderr, "korvane-box: %s\n", refusal.c_str());
        return statusBadArguments;
    }
    const ExitStatuses statuses = exitStatusesFrom([](const char* n) { return std::getenv(n); });
    installUserColours(parsed.request.common.whiptail);
    std::unique_ptr<TDisplayDevice> display;
    if (parsed.request.kind == BoxKind::infobox && (display = keptScreenDisplay()))
        TScreen::setDisplay(display.get());
    if (!TScreen::displayAvailable()) {
        std::fprintf(stderr, "korvane-box: no terminal to draw on\n");
        return statuses.esc;
    }
    TScreen::clearOnSuspend = False;
    // Each box of a chain runs when the one before it ended with a button;
    // their outputs are separated by --separate-widget's text.
    std::string output;
    BoxOutcome outcome;
    for (size_t k = 0; k <= parsed.chain.size(); ++k) {
        const BoxRequest& request = k == 0 ? parsed.request : parsed.chain[k - 1];
        // The box before gave the terminal back; the next takes it again.
        if (k > 0) TScreen::resume();
        outcome = runBox(request, statuses);
        writeAll(STDERR_FILENO, outcome.message);
        if (!outcome.output.empty()) {
            if (!output.empty()) output += request.common.separateWidget;
            output += outcome.output;
        }
        if (request.sleep > 0) sleep(unsigned(request.sleep));
        if (!chainGoesOn(outcome.status, statuses)) break;
    }
    const std::string failure = writeAnswer(parsed.request.outputFd, output);
    if (!failure.empty()) {
        writeAll(STDERR_FILENO, "korvane-box: cannot write the answer: " + failure + "\n");
        return statuses.error;
    }
    return outcome.status;
}
