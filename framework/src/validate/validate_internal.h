// Shared by the validators' sources.
#pragma once

// Shows a validator's error text to the user, through
// TValidator::errorReporter.
void showValidatorError(const char* text);
