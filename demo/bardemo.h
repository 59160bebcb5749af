// The thermometer bar demonstrations: the bar dialog built from the options
// the user picks (cmOptionsDemo) with its iteration process, and the
// directory listing on the thermometer of "BarDemo4" (cmBarDemo).
#pragma once

#include <tv/windows.h>

#include "globals.h"
#include "korvane/thermometer.h"

// The title of the bar dialogs; directoryProcess reads the path only from a
// dialog with this title.
extern const char* const barDialogTitle;

// The fill patterns the options dialog offers: their names and their code
// page 437 characters, by the same index.
const int fillPatternCount = 19;
extern const char* const fillPatternNames[fillPatternCount];
extern const char fillPatternChars[fillPatternCount];

// The demonstration's own bit of barOptions: the halfway message box.
const ushort barHalfwayMessage = 0x0020;

// A thermometer that tells iterationProcess how long to wait after each
// iteration and whether to stop halfway with a message box. Streamed (if
// ever) as a plain TThermometer.
class TDemoThermometer : public TThermometer {
public:
    TDemoThermometer(const TRect& bounds, TThermProc aProcess, uint32_t aTotal, ushort aFlags,
                     char aBackgroundChar, char aForegroundChar, ushort aCommand);
    ~TDemoThermometer() override;

    short delayMs = 0;
    ushort halfwayMessage = 0;
};

// "Demo TThermometer Bar" from DemoBarOptions: a thermometer as wide as the
// chosen bar (1 to 55 cells, plus its box) and as tall as its layout, with
// iterationProcess attached, started by the "~S~tart Test" button. Not yet
// executed; the caller runs and destroys it.
//     TDialog* d = makeBarDialog();
TDialog* makeBarDialog();

// Counts from 1 to the thermometer's total, one setValue each, waiting the
// thermometer's delay (a TDemoThermometer's; none for a plain one); a key or
// a click stops it. Ends with the "All Done" box and the message it found.
void iterationProcess(TGroup* owner, TThermometer* thermometer);

// The data record of "BarDemo4": the path typed in its input line, then its
// thermometer's record.
struct __attribute__((packed)) BarDemoRecord {
    char path[256];
    TThermometerRec thermometer;
};
static_assert(sizeof(BarDemoRecord) == 796, "packed, no gaps");

// Counts the entries of the directory typed into the owner's input line
// (every name when the path has no wildcard; the root directory for an
// empty path), then lists them one by one; a key or a click stops it.
void directoryProcess(TGroup* owner, TThermometer* thermometer);

// For a process between its steps: takes a waiting event, and true when it
// is a key press or a mouse press (anything else is dropped).
//     if (stopRequested()) break;
bool stopRequested();
