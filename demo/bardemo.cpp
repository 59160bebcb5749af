// The directory listing on the thermometer of "BarDemo4" (cmBarDemo): the
// thermometer gets its process from the dialog's data record.
#include <cstring>

#include <tv/dosnames.h>
#include <tv/platform.h>

#include "bardemo.h"
#include "demoapp.h"
#include "dispatch.h"

namespace {

// What the search is asked for: every kind of entry, hidden ones and
// directories included.
const int allEntries = FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_LABEL | FA_DIREC | FA_ARCH;
// Every name of a directory; this platform separates directories with '/'.
const char* const everyName = "/*.*";

// The path typed into a bar dialog, when the owner is one: the title tells,
// and the record's size must be the one read here.
void typedPath(TGroup* owner, char (&path)[256]) {
    path[0] = '\0';
    auto* dialog = dynamic_cast<TWindow*>(owner);
    if (dialog == nullptr) return;
    const char* title = dialog->getTitle(255);
    if (title == nullptr || std::strcmp(title, barDialogTitle) != 0) return;
    if (dialog->dataSize() != sizeof(BarDemoRecord)) return;
    BarDemoRecord record;
    dialog->getData(&record);
    std::memcpy(path, record.path, sizeof path);
    path[sizeof path - 1] = '\0';
}

} // namespace

void directoryProcess(TGroup* owner, TThermometer* thermometer) {
    char path[256];
    typedPath(owner, path);
    if (std::strpbrk(path, "*?") == nullptr &&
        std::strlen(path) + std::strlen(everyName) < sizeof path)
        std::strcat(path, everyName);

    ffblk entry;
    unsigned long count = 0;
    for (int found = findfirst(path, &entry, allEntries); found == 0; found = findnext(&entry)) {
        ++count;
        thermometer->setMessage("%lu entries in %s", count, path);
        thermometer->drawView();
    }
    thermometer->total = uint32_t(count);
    thermometer->setValue(thermometer->current);

    // The directory may have lost entries since the count: the listing
    // ends with the search too.
    int found = findfirst(path, &entry, allEntries);
    for (unsigned long i = 1; i <= count && found == 0; ++i) {
        thermometer->setMessage("%3lu: %s", i, entry.ff_name);
        thermometer->setValue(uint32_t(i));
        delay(50);
        if (stopRequested()) {
            thermometer->setMessage("~* Demo process cancelled *~");
            thermometer->drawView();
            break;
        }
        found = findnext(&entry);
    }
    if (found == 0) findclose(&entry);
    delay(500);
    thermometer->setMessage("%s", "");
}

void barDemo(TDemoApp& app) {
    TDialog* dialog = loadDialogFor(directoryDialog);
    if (dialog == nullptr) return;
    BarDemoRecord barDemoRecord{};
    std::strcpy(barDemoRecord.path, "*.*");
    barDemoRecord.thermometer.process = directoryProcess;
    barDemoRecord.thermometer.keepTexts = 1;
    barDemoRecord.thermometer.keepValues = 0;
    barDemoRecord.thermometer.total = 500;
    barDemoRecord.thermometer.current = 0;
    barDemoRecord.thermometer.keepLayout = 1;
    app.executeDialog(dialog, &barDemoRecord);
}
