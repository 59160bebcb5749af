// The demonstration's shared state and its initial values.
#include "globals.h"

short exitState = 0;
char resourceName[fileNameSize] = "";
char configName[fileNameSize] = "";
// Below zero, demoMain leaves TScreen::respectNoColor alone.
short paletteChoice = -1;
TResourceFile* resourceFile = nullptr;
// Released with delete[] in demoMain, so it must come from new[].
uchar* savedScreen = nullptr;
int demoArgc = 0;
char** demoArgv = nullptr;

short buttonMenuActive = 0;
char testString[testStringSize] = "Initial Data";

// Entry 5 holds two lines, so 16 entries reach #17; unescapeLine converts the doubled backslashes.
DemoText demoText = {
    {"This is Line #1", "\\003This is Line #2", "This is Line #3. It's longer than the rest",
     "\\003This is Line #4", "This is Line #5\\n\\003This is line #6", "This is Line #7",
     "This is Line #8", "This is Line #9", "This is Line #10", "This is Line #11",
     "This is Line #12", "This is Line #13", "This is Line #14", "This is Line #15",
     "This is Line #16", "This is Line #17"},
    {"Button ~1~", "Button ~2~", "Button ~3~", "Button ~4~", "Button ~5~", "Button ~6~",
     "Button ~7~", "Button ~8~", "Button ~9~", "Button 1~0~", "~B~utton 11", "B~u~tton 12",
     "Bu~t~ton 13", "Butt~o~n 14", "Butto~n~ 15"},
    "Test",
    "*!",
};

// Button choice 1 gives code -1; zero or empty lengths and times leave input, time-out and beep
// off, so 500 waits for a beep duration.
ParamData paramData = {1, 1, 0, 0, "0", "", "0", "500"};
// Options 7 lacks 0x0020: no halfway message.
DemoBarOptionsRecord DemoBarOptions = {
    12, 0, 7, "~*~ Title Line ~*~", "~Test~ message", "55", "100", "10",
};
