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

// The parameter demonstration's choices, the data of "ParamDialog": 26
// bytes, its fields one after another.
#pragma pack(push, 1)
struct ParamData {
    ushort lineCount;    // message lines shown, 0..16
    ushort buttonChoice; // 0..5: button codes 0..-5; 6..20: 1..15 buttons of the texts
    ushort switches;     // paramExplode .. paramNoBeep
    ushort colorChoice;  // text colour, 0..7
    char inputLenText[3];
    char timeOutText[5];
    char beepTimeText[5];
    char beepFreqText[5];
};
#pragma pack(pop)
static_assert(sizeof(ParamData) == 26, "the record of ParamDialog");
extern ParamData paramData;

// The bits of ParamData::switches.
const ushort paramExplode = 0x01, paramHistory = 0x02, paramPassword = 0x04, paramValidator = 0x08,
             paramHelpCtx = 0x10, paramNoBeep = 0x20;

// What the thermometer bar demonstration's options dialog edits ("OptionsDialog"
// holds controls of these sizes, in this order), kept for the whole run.
struct __attribute__((packed)) DemoBarOptionsRecord {
    ushort bgPattern;  // index into the fill patterns: the bar's empty part
    ushort fgPattern;  // and its filled part
    ushort barOptions; // thermometer flags, and 0x0020 for the halfway message
    char titleText[256];
    char messageText[256];
    char widthText[3]; // decimal: the bar's width
    char totalText[9]; // decimal: the number of iterations
    char delayText[3]; // decimal: milliseconds after each iteration
};
static_assert(sizeof(DemoBarOptionsRecord) == 533, "packed, no gaps");
extern DemoBarOptionsRecord DemoBarOptions;
