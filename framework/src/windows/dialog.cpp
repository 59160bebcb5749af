// TDialog: a gray, movable, closable window for controls, with the keys and
// commands that end a modal dialog.
#include "tv/windows.h"

namespace {

// Handles a key by putting the message it stands for in its place.
void putInstead(TView& view, TEvent& event, ushort what, ushort command) {
    event.what = what;
    event.message.command = command;
    event.message.infoPtr = nullptr;
    // Queued before it is cleared, as both calls work on the same event object.
    view.putEvent(event);
    view.clearEvent(event);
}

} // namespace

TDialog::TDialog(const TRect& bounds, const char* aTitle)
    : TWindowInit(&TDialog::initFrame), TWindow(bounds, aTitle, wnNoNumber) {
    // Set after TWindow's constructor, so these replace its choices: the dialog keeps its size
    // when the owner is resized, and can be moved and closed but not zoomed or grown.
    growMode = 0;
    flags = wfMove | wfClose;
    palette = dpGrayDialog;
}

TDialog::TDialog(StreamableInit) : TWindowInit(nullptr), TWindow(streamableInit) {}

TPalette& TDialog::getPalette() const {
    static TPalette gray(cpGrayDialog, sizeof(cpGrayDialog) - 1);
    static TPalette blue(cpBlueDialog, sizeof(cpBlueDialog) - 1);
    static TPalette cyan(cpCyanDialog, sizeof(cpCyanDialog) - 1);
    switch (palette) {
    case dpBlueDialog:
        return blue;
    case dpCyanDialog:
        return cyan;
    default:
        return gray;
    }
}

void TDialog::handleEvent(TEvent& event) {
    // The window and its controls see the event first; a key they handle and clear no longer
    // matches a case below.
    TWindow::handleEvent(event);
    switch (event.what) {
    case evKeyDown:
        switch (event.keyDown.keyCode) {
        case kbEsc:
            putInstead(*this, event, evCommand, cmCancel);
            break;
        case kbEnter:
            // The default button answers the broadcast.
            putInstead(*this, event, evBroadcast, cmDefault);
            break;
        }
        break;
    case evCommand:
        switch (event.message.command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
            // Esc comes back here as cmCancel, which ends the modal run as its result. In a dialog
            // that is not modal the command stays uncleared.
            if (state & sfModal) {
                endModal(event.message.command);
                clearEvent(event);
            }
            break;
        }
        break;
    }
}

Boolean TDialog::valid(ushort command) {
    // Cancelling skips the subviews' checks, so the user can leave with a field still holding bad
    // input.
    if (command == cmCancel) return True;
    return TGroup::valid(command);
}

const char* const TDialog::name = "TDialog";
TStreamable* TDialog::build() {
    return new TDialog(streamableInit);
}
TStreamableClass RDialog(TDialog::name, TDialog::build);
