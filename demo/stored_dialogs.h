// The dialogs the demonstration keeps in its resource file and runs with a
// data record: each one's key and the size of its record, written once.
// The resource builder stores each under its key and checks that it reads
// back with that much data; the demonstration runs one only at that size.
#pragma once

struct StoredDialog {
    const char* key;
    unsigned recordSize;
};

extern const StoredDialog textDialog;         // demoText (the "TextDialog" command)
extern const StoredDialog paramDialog;        // paramData (the parameter demonstration)
extern const StoredDialog barOptionsDialog;   // DemoBarOptions (the bar options demonstration)
extern const StoredDialog directoryDialog;    // a BarDemoRecord (the directory listing)
extern const StoredDialog streamInputBox;     // testString
extern const StoredDialog streamValidatedBox; // testString, through a picture validator

// Every entry above, for the builder's check that each was stored.
extern const StoredDialog* const storedDialogs[];
extern const int storedDialogCount;
