// The demonstration's four application palettes: the framework's 144
// entries (the demonstration's own scheme in cpDemoColor) followed by the
// library's 14 entries (145-148 are the TColorText colours 1-4).
//
//   TPalette p(reinterpret_cast<const char*>(cpDemoColor), libraryPaletteSize);
#pragma once

#include "korvane/korvane.h"

// Indexed by TProgram::appPalette: apColor, apBlackWhite, apMonochrome, apStdColor.
extern const uchar cpDemoColor[libraryPaletteSize];
extern const uchar cpDemoBlackWhite[libraryPaletteSize];
extern const uchar cpDemoMonochrome[libraryPaletteSize];
extern const uchar cpDemoStdColor[libraryPaletteSize];
