// The Boxes menu: input boxes built in code, and the message and input boxes
// stored in the resource file.
#include <cstring>

#include <tv/validate.h>

#include "boxes.h"
#include "demoapp.h"
#include "dispatch.h"
#include "korvane/msgbox.h"

namespace {

void showEntered() {
    infoBox("You Entered: %s", testString);
}

void showChanged(const char* before) {
    infoBox("You changed TestString from %s to %s", before, testString);
}

} // namespace

void inputBoxes(TDemoApp&) {
    // The second text is formatted before the box runs: it shows the old value.
    if (inputMsgBox(testString, "Test Input Box", 2, btOKCancel, moHistory, testStringSize, 12,
                    "Enter some data in the test string.", "Last time it was: %s",
                    testString) == cmOK)
        showEntered();

    auto* validator = new TPXPictureValidator("!*[ * !,@]", False);
    const int result =
        inputMsgBox(testString, "Test Input Box with Validator", 2, btOKCancel,
                    moHistory | moValidator, testStringSize, 12, validator,
                    "Enter some data in the test string.", "Last time it was: %s", testString);
    // A box that could not be built leaves the validator with its maker,
    // unless the application refused the dialog it was already in.
    if (result < 0 && result != meNotValid) delete validator;
    if (result == cmOK) showEntered();
}

void streamMsgBox(TDemoApp&) {
    execResourceBox(resourceFile, "StrmMsgBox");
}

void streamInputBoxes(TDemoApp&) {
    char before[testStringSize];
    std::memcpy(before, testString, sizeof before);
    // The sized calls: a stored dialog made for another record is not run.
    execResourceInputBox(testString, ushort(streamInputBox.recordSize), resourceFile,
                         streamInputBox.key);
    if (std::strcmp(before, testString) != 0) showChanged(before);
    execResourceInputBox(testString, ushort(streamValidatedBox.recordSize), resourceFile,
                         streamValidatedBox.key);
    // Compared with the value from before the first box, as the first was.
    if (std::strcmp(before, testString) != 0) showChanged(before);
}
