// An input line bounded by --max-input.
#include "limited_input.h"

#include <cstring>

#include <tv/platform.h>

// Stops a typed character once the text has reached limit bytes, before the base class sees the
// key; other events go on to TMsgInputLine unchanged.
TLimitedInputLine::TLimitedInputLine(const TRect& bounds, int aDataSize, TValidator* aValid,
                                     short aMasked, int aLimit)
    : TMsgInputLine(bounds, aDataSize, aValid, aMasked), limit(aLimit) {}

void TLimitedInputLine::handleEvent(TEvent& event) {
    // With text selected the key passes, since typing replaces the selection.
    if (event.what == evKeyDown && (state & sfSelected) && selStart == selEnd) {
        // A typed character that would take the text past the limit.
        const uchar c = event.keyDown.charScan.charCode;
        const bool typed = c >= ' ' && c != 0x7F && event.keyDown.keyCode != kbBack;
        const bool overwrite = (state & sfCursorIns) && curPos < int(std::strlen(data));
        // An initial text may already exceed the limit; typing is then refused until enough has
        // been deleted.
        if (typed && !overwrite && int(std::strlen(data)) >= limit) {
            tv::dos::sound(880);
            tv::dos::nosound();
            clearEvent(event);
            return;
        }
    }
    TMsgInputLine::handleEvent(event);
}
