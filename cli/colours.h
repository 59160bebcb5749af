// korvane-box's colours as dialog's and whiptail's users set them: a
// dialog run-time configuration file (DIALOGRC, ~/.dialogrc, written by
// --create-rc) and whiptail's NEWT_COLORS.
#pragma once

#include <string>

// Writes a configuration file in dialog's form holding the colours this
// tool uses; false when the file cannot be written.
//   writeColourFile("/tmp/dialogrc")
bool writeColourFile(const std::string& path);
