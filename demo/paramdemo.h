// The parameter demonstration's builder, for the dispatcher and the tests.
#pragma once

#include <string>

class TMsgDialog;

// `line` with its typed escapes turned into what they stand for: backslash
// and n into a line break, backslash and 003 into the centring mark.
//
//   unescapeLine("One\\nTwo");   // "One\nTwo"
std::string unescapeLine(const char* line);

// The message dialog that paramData and demoText describe, built by the
// library's builder (not run); null after showing the error box when it
// cannot be built. Sets msgSoundOff from the "no beep" switch.
//
//   if (TMsgDialog* d = buildFromParams()) { deskTop->execView(d); TObject::destroy(d); }
TMsgDialog* buildFromParams();
