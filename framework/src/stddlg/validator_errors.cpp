// The validators' errors appear in the standard error box.
#include "tv/stddlg.h"
#include "tv/validate.h"

namespace {

void showInErrorBox(const char* text) {
    messageBox(text, mfError | mfOKButton);
}

// Installed as the program starts. The reporter is constant-initialised
// (null) before any dynamic initialiser runs, so the order of the files'
// initialisers does not matter.
[[maybe_unused]] const bool errorBoxInstalled = (TValidator::errorReporter = showInErrorBox, true);

} // namespace
