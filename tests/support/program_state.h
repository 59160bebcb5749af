// The state that outlives a view or a program: the framework's statics and
// what a linked layer installs when the program starts (the library its
// colour-mapping rule). The fixtures put it back as the program began
// before and after every test, so that no test sees what another left and
// the order the tests run in does not matter.
#pragma once

namespace apptest {

// The command set, the palette choice, the colour-mapping rule, the shadow
// size and the markers as they were at start-up; low memory off.
void resetGlobals();

} // namespace apptest
