// What the library sets up before main: its colour-mapping rule in place of
// the framework's, for every view of the program. (Programs link the whole
// library archive, so this and every class registration are always there.)
#include "korvane/korvane.h"

namespace {

// The framework's rule is a constant-initialised pointer, so it is in place
// before any dynamic initialiser runs, this one included.
const bool installed = [] {
    TView::colorMapper = extendedMapColor;
    return true;
}();

} // namespace

bool extendedMappingInstalled() {
    return installed && TView::colorMapper == extendedMapColor;
}
