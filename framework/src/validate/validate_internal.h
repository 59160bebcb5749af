// Shared by the validators' sources.
#pragma once

// Shows a validator's error text to the user in the framework's error box.
void showValidatorError(const char* text);
