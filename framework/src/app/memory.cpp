// The low-memory state: a reserve is held while the program runs; when an
// allocation fails the reserve is given up so that it succeeds, and from
// then on lowMemory() is true, so that validView refuses new views.
#include <new>

#include "tv/app.h"

namespace {

const size_t reserveSize = 64 * 1024;
char* reserve = nullptr;
bool low = false;

void onAllocationFailure() {
    low = true;
    if (reserve) {
        delete[] reserve;
        reserve = nullptr;
        return; // the allocation is tried again with the reserve freed
    }
    // Nothing left to give: the next attempt fails as it would without us.
    std::set_new_handler(nullptr);
}

} // namespace

// Called by the program's constructor.
void installSafetyPool() {
    if (!reserve) reserve = new (std::nothrow) char[reserveSize];
    std::set_new_handler(onAllocationFailure);
}

Boolean lowMemory() {
    return toBoolean(low);
}

void setLowMemory(Boolean isLow) {
    low = isLow;
    if (!isLow) installSafetyPool();
}
