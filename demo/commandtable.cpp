// The one table of the dispatcher. A new command: a handler in the source
// file of its menu or demonstration, declared and listed here.
#include "dispatch.h"

// windowmenu.cpp
void tileWindows(TDemoApp& app);
void cascadeWindows(TDemoApp& app);
void closeAllWindows(TDemoApp& app);
// demomenu.cpp
void showAbout(TDemoApp& app);
void runDosShell(TDemoApp& app);
void showUserScreen(TDemoApp& app);
void changeDemoText(TDemoApp& app);
void buttonMenu(TDemoApp& app);
// boxesmenu.cpp
void inputBoxes(TDemoApp& app);
void streamMsgBox(TDemoApp& app);
// Runs two stored boxes in turn on the same testString, so the second starts from whatever the
// first left there.
void streamInputBoxes(TDemoApp& app);
// formattest.cpp
void runFormatTest(TDemoApp& app);
// paramdemo.cpp
void paramDemo(TDemoApp& app);
// optionsmenu.cpp
void editColors(TDemoApp& app);
void nextPalette(TDemoApp& app);
void refreshScreen(TDemoApp& app);
void toggleScreen(TDemoApp& app);
void loadConfigFile(TDemoApp& app);
void saveConfigFile(TDemoApp& app);
// explodedemo.cpp
void explodingWindowDemo(TDemoApp& app);
void insertExplodeResource(TDemoApp& app);
// timedemo.cpp
void thermometerDemo(TDemoApp& app);
void windowDemo(TDemoApp& app);
// optionsdemo.cpp
void barOptionsDemo(TDemoApp& app);
// bardemo.cpp
void barDemo(TDemoApp& app);

// Each row gives the command first, then its handler, and every handler must take a TDemoApp& even
// when it ignores it, as inputBoxes does. The handlers are declared by hand above, so one defined
// with other parameters still compiles here and fails only at linking. Being const, the table can
// be reached from other source files only if an extern declaration comes before this definition.
const CommandEntry commandTable[] = {
    {cmTile, tileWindows},
    {cmCascade, cascadeWindows},
    {cmDosShell, runDosShell},
    {cmCloseAll, closeAllWindows},
    {cmAbout, showAbout},
    {cmRefreshScreen, refreshScreen},
    {cmColors, editColors},
    {cmNextPalette, nextPalette},
    {cmLoadConfig, loadConfigFile},
    {cmSaveConfig, saveConfigFile},
    {cmToggleScreen, toggleScreen},
    {cmUserScreen, showUserScreen},
    {cmParamDemo, paramDemo},
    {cmChangeText, changeDemoText},
    {cmFormatTest, runFormatTest},
    {cmButtonMenu, buttonMenu},
    {cmInputBoxes, inputBoxes},
    {cmStreamMsgBox, streamMsgBox},
    {cmStreamInputBoxes, streamInputBoxes},
    {cmExplodeDemo, explodingWindowDemo},
    {cmExplodeResource, insertExplodeResource},
    {cmOptionsDemo, barOptionsDemo},
    {cmThermoDemo, thermometerDemo},
    {cmWindowDemo, windowDemo},
    {cmBarDemo, barDemo},
};
// Taken from the array itself, so it follows added or removed rows: the 25 rows above give 25. No
// row marks the end, so a search must stop at this count.
const int commandTableSize = int(sizeof commandTable / sizeof commandTable[0]);
