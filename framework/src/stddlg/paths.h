// Paths as the standard dialogs take them from the user: the current
// directory, whether a directory exists, and a typed path made absolute.
#pragma once

#include <string>

// The program's current directory, ending in '/' ("/" when it is gone).
std::string currentDirectory();
bool directoryExists(const std::string& path);
// An absolute path with '/' separators ('\\' counts as one), "." and ".."
// resolved, relative paths taken from `base` (which ends in '/'). A path
// that ends in a separator keeps it.
//     normalise("../b", "/x/y/") == "/x/b"
std::string normalise(std::string path, const std::string& base);
