// The validators' error box.
#include "tv/stddlg.h"
#include "validate_internal.h"

void showValidatorError(const char* text) {
    messageBox(text, mfError | mfOKButton);
}
