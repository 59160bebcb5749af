// The validators' error box.
#include "validate_internal.h"

void showValidatorError(const char* text) {
    (void)text;
}
