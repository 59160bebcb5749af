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

#include <unistd.h>

#include <tv/platform.h>
#include <tv/validate.h>

#include "answer_output.h"
#include "args.h"
#include "boxes.h"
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

} // namespace

int main(int argc, char** argv) {
    const ParsedArguments parsed = parseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.help) {
        std::fputs(usageText, stdout);
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "korvane-box: %s\n(korvane-box --help lists the arguments)\n",
                     parsed.error.c_str());
        return statusBadArguments;
    }
    const std::string refusal = refusalBeforeStart(parsed.request);
    if (!refusal.empty()) {
        std::fprintf(stderr, "korvane-box: %s\n", refusal.c_str());
        return statusBadArguments;
    }
    const ExitStatuses statuses = exitStatusesFrom([](const char* n) { return std::getenv(n); });
    std::unique_ptr<TDisplayDevice> display;
    if (parsed.request.kind == BoxKind::infobox && (display = keptScreenDisplay()))
        TScreen::setDisplay(display.get());
    if (!TScreen::displayAvailable()) {
        std::fprintf(stderr, "korvane-box: no terminal to draw on\n");
        return statuses.esc;
    }
    TScreen::clearOnSuspend = False;
    const BoxOutcome outcome = runBox(parsed.request, statuses);
    writeAll(STDERR_FILENO, outcome.message);
    const std::string failure = writeAnswer(parsed.request.outputFd, outcome.output);
    if (!failure.empty()) {
        writeAll(STDERR_FILENO, "korvane-box: cannot write the answer: " + failure + "\n");
        return statuses.error;
    }
    if (parsed.request.sleep > 0) sleep(unsigned(parsed.request.sleep));
    return outcome.status;
}
