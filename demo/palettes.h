// The demonstration's four application palettes: the framework's 144
// entries (the demonstration's own scheme in cpDemoColor) followed by the
// library's 14 entries (145-148 are the TColorText colours 1-4).
//
//   TPalette p(reinterpret_cast<const char*>(cpDemoColor), demoPaletteSize);
#pragma once

#include <tv/types.h>

const unsigned demoPaletteSize = 158;

// Indexed by TProgram::appPalette: apColor, apBlackWhite, apMonochrome, apStdColor.
extern const uchar cpDemoColor[demoPaletteSize];
extern const uchar cpDemoBlackWhite[demoPaletteSize];
extern const uchar cpDemoMonochrome[demoPaletteSize];
extern const uchar cpDemoStdColor[demoPaletteSize];
