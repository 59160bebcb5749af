// What the platform's services need to know about the screen.
#pragma once

#include "tv/platform.h"

namespace platform {

// The display in use, or null when none was set or made yet (never makes one).
TDisplayDevice* activeDisplay();

} // namespace platform
