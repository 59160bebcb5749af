// The dispatcher's table and what its handlers share.
//
// TDemoApp::handleEvent looks a command up in commandTable
// (commandtable.cpp) and runs its handler. A handler lives in the source
// file of its menu or of its demonstration:
//
//   void showAbout(TDemoApp& app) { ... }               // demomenu.cpp
//   {cmAbout, showAbout},                               // commandtable.cpp
#pragma once

#include <cstddef>

#include <tv/app.h>
#include <tv/streams.h>
#include <tv/windows.h>

#include "commands.h"
#include "globals.h"
#include "stored_dialogs.h"

class TDemoApp;

typedef void (*CommandHandler)(TDemoApp& app);

struct CommandEntry {
    ushort command;
    CommandHandler run;
};

// Every command the dispatcher handles, once each.
extern const CommandEntry commandTable[];
extern const int commandTableSize;

// The handler of `command`, or null when the dispatcher leaves it alone.
//
//   if (CommandHandler run = findHandler(cmAbout)) run(app);
CommandHandler findHandler(ushort command);

// The object stored under `key` in the resource file when it has the class
// T; null for a missing key, no resource file or another class (that object
// is destroyed).
//
//   if (auto* d = loadResource<TDialog>("TextDialog")) app.executeDialog(d, &demoText);
template <class T> T* loadResource(const char* key) {
    return resourceFile ? loadObject<T>(*resourceFile, key) : nullptr;
}

// The dialog stored under the entry's key when its data is the entry's
// record size; null otherwise (a dialog of another size is destroyed, as
// it would read and write past the record).
//
//   if (TDialog* d = loadDialogFor(textDialog)) app.executeDialog(d, &demoText);
TDialog* loadDialogFor(const StoredDialog& entry);

// Puts an evCommand event with `command` into the application's queue.
void postCommand(ushort command);
