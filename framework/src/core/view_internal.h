// State shared by the core's source files.
#pragma once

#include "tv/core.h"

namespace core {

// The view running the innermost modal loop (set by execView).
extern TView* theTopView;

} // namespace core
