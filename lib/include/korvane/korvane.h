// The Korvane library: its public calls and constants, and every class
// header, so that a program includes this one header.
#pragma once

#include <tv/core.h>

#include "korvane/boxapp.h"
#include "korvane/colortext.h"
#include "korvane/explodedialog.h"
#include "korvane/explodewindow.h"
#include "korvane/msgbox.h"
#include "korvane/msgdialog.h"
#include "korvane/msginputline.h"
#include "korvane/thermometer.h"

// ---------------------------------------------------------------- colours

// The highest index any of the framework's palettes maps to. Entries of the
// application palette above it belong to the library.
const uchar maxFrameworkColor = 144;
// Entries 145..158 of the application palette belong to the library;
// 145..148 are the colours 1..4 of TColorText.
const ushort libraryPaletteSize = 158;

// The fourth application palette index (TProgram::appPalette), after the
// framework's apColor, apBlackWhite and apMonochrome (tv/app.h): the
// framework's standard colours with the library's entries. The framework's
// own getPalette knows only the first three; a program that offers this one
// gives its own 158-entry palettes.
//   TProgram::appPalette = apStdColor;
const int apStdColor = 3;

// The library's colour-mapping rule, installed in place of the framework's
// standard one for every view of a program that links the library.
//
// It maps `color`, an index into `view`'s palette, through the palettes of
// the owner chain like the framework does, except that an entry above 144
// produced below the top of the chain is taken at once as an index into the
// top view's (the application's) palette, skipping the owners in between.
// So a library view reaches the library's application-palette entries from
// inside any window or dialog:
//
//   TColorText* t = new TColorText(r, "Hello", 2);   // palette entry 0x92
//   dialog->insert(t);
//   t->getColor(3);   // application palette entry 146, whatever the dialog
//
// Index 0, an entry of 0 and every index beyond a palette yield
// TView::errorAttr, as in the framework's own rule.
uchar extendedMapColor(const TView* view, uchar color);

// True when extendedMapColor is the rule in use (it is put in place when the
// program starts).
bool extendedMappingInstalled();
