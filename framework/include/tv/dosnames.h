// The DOS run-time names (delay, sound, nosound, gettime, findfirst,
// findnext, gettext, puttext, getch, _fpreset, ffblk, FA_...) in the global
// namespace, for code written against them. Not for a file that also
// includes curses: its getch is a macro.
//
//   #include <tv/dosnames.h>
//   sound(880); delay(250); nosound();
#pragma once

#include "tv/platform.h"

using namespace tv::dos;
