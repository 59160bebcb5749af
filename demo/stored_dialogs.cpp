// The stored dialogs' keys and record sizes.
#include "stored_dialogs.h"

#include "bardemo.h"
#include "globals.h"

// Pairs each resource key with the size of its data record, mostly by sizeof on the record's type,
// so the size follows a changed record; the table at the end points at these same objects.
const StoredDialog textDialog = {"TextDialog", sizeof(DemoText)};
const StoredDialog paramDialog = {"ParamDialog", sizeof(ParamData)};
const StoredDialog barOptionsDialog = {"OptionsDialog", sizeof(DemoBarOptionsRecord)};
const StoredDialog directoryDialog = {"BarDemo4", sizeof(BarDemoRecord)};
const StoredDialog streamInputBox = {"StrmInpBox", testStringSize};
const StoredDialog streamValidatedBox = {"StrmValBox", testStringSize};

// A dialog added above must be entered here by hand, or a loop over the table misses it.
const StoredDialog* const storedDialogs[] = {&textDialog,       &paramDialog,
                                             &barOptionsDialog, &directoryDialog,
                                             &streamInputBox,   &streamValidatedBox};
// Counted here because the header declares the array without a bound, and sizeof needs one; the
// six pointers give 6.
const int storedDialogCount = int(sizeof storedDialogs / sizeof storedDialogs[0]);
