// Key codes for typed characters, shared by the displays.
#pragma once

#include "tv/events.h"
#include "tv/keys.h"
#include "tv/text.h"

namespace platform {

// The framework key code (scan code high, character low) of a byte typed on
// a US keyboard: letters and digits get their key's scan code, control
// characters their Ctrl-letter code, Tab/Enter/Backspace/Esc their own key.
// Bytes 0x80-0xFF (code page 437) carry no scan code. 0 for NUL.
ushort keyCodeForChar(uchar c);

} // namespace platform
