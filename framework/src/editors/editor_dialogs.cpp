// The dialogs an editor asks for, as an application shows them.
#include "tv/app.h"
#include "tv/editors.h"
#include "tv/stddlg.h"

namespace {

// Turns an editor's request code into a message box or a file dialog and returns the command that
// closed it. What info points to depends on the code: a name to put in the message, or the data of
// the save dialog.
const uchar saveAsHistory = 101;

const char* nameOf(void* info) {
    // A null info becomes an empty name, so "%s" is never given a null pointer.
    return info ? static_cast<const char*>(info) : "";
}

} // namespace

ushort stdEditorDialog(int dialog, void* info) {
    // Without an application there is nothing to run a dialog, so the answer is the same as for an
    // unknown code: cancel.
    if (!TProgram::application) return cmCancel;
    const ushort error = mfError | mfOKButton;
    switch (dialog) {
    case edOutOfMemory:
        return messageBox("The text would be longer than this editor allows.", error);
    case edReadError:
        return messageBox(error, "Cannot read %s.", nameOf(info));
    case edWriteError:
        return messageBox(error, "Cannot write %s: the file is as it was.", nameOf(info));
    case edCreateError:
        return messageBox(error, "Cannot create %s.", nameOf(info));
    case edNotRegular:
        return messageBox(error, "%s is not a plain file.", nameOf(info));
    case edTooLarge:
        return messageBox(error, "%s is too large to edit.", nameOf(info));
    case edSaveModify:
        return messageBox(mfInformation | mfYesNoCancel, "%s has been modified. Save?",
                          nameOf(info));
    case edSaveUntitled:
        return messageBox("Save untitled file?", mfInformation | mfYesNoCancel);
    case edSaveAs: {
        auto* d = new TFileDialog("*", "Save file as", "~N~ame", fdOKButton, saveAsHistory);
        return TProgram::application->executeDialog(d, info);
    }
    default:
        return cmCancel;
    }
}
