// The dispatcher's look-up and what its handlers share.
#include "dispatch.h"

#include <tv/windows.h>

CommandHandler findHandler(ushort command) {
    for (int i = 0; i < commandTableSize; ++i)
        if (commandTable[i].command == command) return commandTable[i].run;
    return nullptr;
}

void postCommand(ushort command) {
    TEvent posted = commandEvent(command);
    TProgram::application->putEvent(posted);
}

TDialog* loadDialogFor(const StoredDialog& entry) {
    TDialog* d = loadResource<TDialog>(entry.key);
    if (d != nullptr && d->dataSize() != entry.recordSize) {
        // Another file's dialog would read and write past the record.
        TObject::destroy(d);
        return nullptr;
    }
    return d;
}
