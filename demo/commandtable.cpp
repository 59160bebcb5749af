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
// explodedemo.cpp
void insertExplodeResource(TDemoApp& app);

const CommandEntry commandTable[] = {
    {cmTile, tileWindows},     {cmCascade, cascadeWindows},
    {cmDosShell, runDosShell}, {cmCloseAll, closeAllWindows},
    {cmAbout, showAbout},      {cmExplodeResource, insertExplodeResource},
};
const int commandTableSize = int(sizeof commandTable / sizeof commandTable[0]);

CommandHandler findHandler(ushort command) {
    for (const CommandEntry& entry : commandTable)
        if (entry.command == command) return entry.run;
    return nullptr;
}

void postCommand(ushort command) {
    TEvent event;
    event.what = evCommand;
    event.message.command = command;
    event.message.infoPtr = nullptr;
    TProgram::application->putEvent(event);
}
