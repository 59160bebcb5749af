// The application's report of stray command-line arguments at start-up
// (its help and low-memory boxes are TDemoApp's, demoapp.cpp).
#include <tv/platform.h>

#include "boxes.h"
#include "demoapp.h"
#include "startup.h"

void reportStrayArguments(int argc, const char* const* argv) {
    // Switches were read at start-up (those that were not ended the program).
    for (int i = 1; i < argc; ++i)
        if (!isSwitch(argv[i])) errorBox("Invalid command line parameter: %s", argv[i]);
}
