#include "tv/platform.h"

std::unique_ptr<TDisplayDevice> makeTerminalDisplay() {
    return nullptr;
}
