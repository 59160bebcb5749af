// The low-memory state: a reserve is held while the program runs; when an
// allocation fails the reserve is given up so that it succeeds. lowMemory()
// answers whether the reserve is missing now, and takes it back first when
// memory allows, so that once the view refused for lack of memory has been
// destroyed the program can build its warning and go on.
#include <cstdlib>
#include <new>

#include "tv/app.h"

namespace {

const size_t reserveSize = 64 * 1024;
// Taken with malloc, so that taking it back never runs the new handler.
void* reserve = nullptr;
// Set by setLowMemory(True): the next check finds memory short, as it would
// be right after an allocation that used up the reserve.
bool shortageSimulated = false;

void onAllocationFailure() {
    if (reserve) {
        std::free(reserve);
        reserve = nullptr;
        return; // the allocation is tried again with the reserve freed
    }
    // Nothing left to give: the next attempt fails as it would without us.
    std::set_new_handler(nullptr);
}

void takeReserve() {
    if (!reserve) reserve = std::malloc(reserveSize);
    std::set_new_handler(onAllocationFailure);
}

} // namespace

// Called by the program's constructor.
void installSafetyPool() {
    takeReserve();
}

Boolean lowMemory() {
    if (shortageSimulated) {
        shortageSimulated = false;
        return True;
    }
    if (!reserve) takeReserve();
    return toBoolean(reserve == nullptr);
}

void setLowMemory(Boolean isLow) {
    shortageSimulated = isLow;
    if (isLow) {
        std::free(reserve);
        reserve = nullptr;
    } else {
        takeReserve();
    }
}
