// korvane-box's boxes: each request shown with the library's message
// dialog (and its input line, a list or a thermometer added to it) on the
// terminal, and what the user did turned into an exit status and an output
// text.
#pragma once

#include <string>

#include "args.h"

struct BoxOutcome {
    int status = 0;
    // Written to the output descriptor after the terminal is given back.
    std::string output;
    // Written to standard error instead (the tool's own complaints).
    std::string message;
};

// Exit statuses of the tool's own, beside the user's answers.
const int statusBadArguments = 2;
const int statusTooBig = 3;

// `text` with its lines broken at blanks so that none is wider than
// `width` columns (a word wider than that is broken where it must be);
// the newlines it has stay.
//   wrapText("the quick brown fox", 9) == "the quick\nbrown fox"
std::string wrapText(const std::string& text, int width);

// Runs the request on the display in use (the terminal, or a memory display
// in a test) inside an application that this call makes and destroys.
BoxOutcome runBox(const BoxRequest& request, const ExitStatuses& statuses);
