// An application palette for the library's tests: the framework's colour
// palette (entries 1..144) followed by the library's entries 145..158.
//
//   TPalette p(libraryTestPalette().data(), short(libraryTestPalette().size()));
#pragma once

#include <string>

#include <tv/app.h>

#include "korvane/korvane.h"

// 145..148 are the TColorText colours 1..4; the rest differ from each other
// so that a wrong entry shows.
inline const std::string& libraryTestPalette() {
    static const std::string palette =
        std::string(cpAppColor, maxFrameworkColor) +
        std::string("\x1B\x1F\x4F\x4E\x48\x4B\x4D\x74\x75\x4C\x6E\x5E\x30\x7F",
                    libraryPaletteSize - maxFrameworkColor);
    return palette;
}
