// Writing korvane-box's answer where the caller asked for it.
#pragma once

#include <string>

// Writes `answer` whole to `fd`, through short writes and interruptions; a
// reader that has gone is a failed write, not a signal that ends the tool.
// Gives the empty string when all of it was written, else what went wrong.
//   std::string failure = writeAnswer(request.outputFd, outcome.output);
//   if (!failure.empty()) return statuses.error;
std::string writeAnswer(int fd, const std::string& answer);
