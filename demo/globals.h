// The demonstration's shared state: the files it works with, the palette
// choice, the screen left by the last shell, and the records its dialogs
// edit. Defined in globals.cpp; every part of the demonstration reads them
// from here.
#pragma once

#include <tv/stddlg.h>
#include <tv/types.h>

class TResourceFile;

// File names hold any path of the platform, as the file dialogs' data do.
const int fileNameSize = MAXPATH;

// The size of the text-screen copy taken after a shell: an 80 x 25 screen of
// two-byte cells and 100 bytes more.
const int savedScreenSize = 4100;

// Set up by the start-up (startup.cpp).
extern short exitState;                 // what the exit report says
extern char resourceName[fileNameSize]; // the resource file
extern char configName[fileNameSize];   // the configuration file
extern short paletteChoice;             // -1, or apColor..apStdColor
extern TResourceFile* resourceFile;     // the open resource file, or null
extern uchar* savedScreen;              // the screen left by the last shell, or null
// The process arguments, for the report of stray arguments.
extern int demoArgc;
extern char** demoArgv;

// The dispatcher's own.
extern short buttonMenuActive; // 1 while the button menu re-opens after each command

// The string the input boxes edit: 45 characters and the terminator.
const int testStringSize = 46;
extern char testString[testStringSize];

// The texts the parameter demonstration builds its boxes from, as the user
// edits them in "TextDialog": a backslash and n stand for a line break, a
// backslash and 003 for the centring mark.
const int demoLineCount = 16, demoButtonCount = 15, demoTextSize = 101;
struct DemoText {
    char lines[demoLineCount][demoTextSize];
    char buttons[demoButtonCount][demoTextSize];
    char title[demoTextSize];
    char picture[demoTextSize];
};
static_assert(sizeof(DemoText) == 33 * demoTextSize, "33 strings of 101 bytes, no gaps");
extern DemoText demoText;
