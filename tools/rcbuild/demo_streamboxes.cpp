// "StrmMsgBox", "StrmInpBox" and "StrmValBox": message dialogs kept in the
// resource file, built by the library's own builder so that they look like
// the boxes it shows, on a screen of the standard 80 x 25.
#include <string>

#include <tv/app.h>
#include <tv/platform.h>
#include <tv/validate.h>

#include "globals.h"
#include "korvane/msgdialog.h"
#include "rcbuild.h"

namespace {

// Stores a built box, under its key and checked against its record's size
// (none for a box without an input line).
void storeBuilt(ResourceWriter& w, TMsgDialog* d, short status, const StoredDialog& entry) {
    if (d == nullptr) {
        w.fail(std::string("the builder refused ") + entry.key + ": status " +
               std::to_string(status));
        return;
    }
    if (entry.recordSize != 0)
        w.store(d, entry);
    else
        w.store(d, entry.key);
}

} // namespace

void putStreamBoxes(ResourceWriter& w) {
    // The builder measures against the screen and hands its boxes to the
    // application: a program on a memory display of the standard size.
    TMemoryDisplay display(80, 25);
    TScreen::setDisplay(&display);
    auto* app = new TApplication;

    short status = 0;
    storeBuilt(w,
               buildMsgDialog("Stream Message Box", 2, btOK, status, moExplode | 0x0100,
                              "\003This message box was loaded", "\003from the resource file."),
               status, StoredDialog{"StrmMsgBox", 0});
    storeBuilt(w,
               buildMsgDialog("Stream Input Box", 2, btOKCancel, status, moHistory,
                              short(streamInputBox.recordSize), 12, "\003This input box was loaded",
                              "\003from the resource file. Edit the test string:"),
               status, streamInputBox);
    auto* picture = new TPXPictureValidator("!*[ * !,@]", False);
    TMsgDialog* withValidator = buildMsgDialog(
        "Stream Input Box with Validator", 2, btOKCancel, status, moHistory | moValidator,
        short(streamValidatedBox.recordSize), 12, picture,
        "\003This input box with a picture validator", "\003was loaded from the resource file.");
    // After a refusal other than meNotValid the validator is still ours.
    if (withValidator == nullptr && status != meNotValid) TObject::destroy(picture);
    storeBuilt(w, withValidator, status, streamValidatedBox);

    app->shutDown();
    delete app;
    TScreen::setDisplay(nullptr);
}
