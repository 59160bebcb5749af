// When the event loop needs to wake up: after the slice that follows
// activity, at the earliest time asked for, or when a watched descriptor
// can be read. Nothing else wakes an idle program.
#include <algorithm>
#include <climits>

#include "tv/platform.h"

namespace {

bool sliceOwed = true;    // an idle pass after the short slice
bool timeAsked = false;   // dueAt holds a request
uint64_t dueAt = 0;       // clock milliseconds of the earliest request
std::vector<int> watched; // descriptors for the next pass

} // namespace

void TIdleTicks::within(unsigned ms) {
    const uint64_t at = theClock().milliseconds() + ms;
    if (!timeAsked || at < dueAt) dueAt = at;
    timeAsked = true;
}

void TIdleTicks::whenReadable(int fd) {
    if (fd < 0) return;
    if (std::find(watched.begin(), watched.end(), fd) == watched.end()) watched.push_back(fd);
}

void TIdleTicks::afterSlice() {
    sliceOwed = true;
}

void TIdleTicks::reset() {
    sliceOwed = true;
    timeAsked = false;
    watched.clear();
}

int TIdleTicks::waitMs(int sliceMs) {
    int wait = sliceOwed ? std::max(sliceMs, 0) : -1;
    if (timeAsked) {
        const uint64_t now = theClock().milliseconds();
        const uint64_t left = dueAt > now ? dueAt - now : 0;
        const int leftMs = int(std::min<uint64_t>(left, INT_MAX));
        if (wait < 0 || leftMs < wait) wait = leftMs;
    }
    return wait;
}

const std::vector<int>& TIdleTicks::descriptors() {
    return watched;
}

void TIdleTicks::passed() {
    sliceOwed = false;
    if (timeAsked && dueAt <= theClock().milliseconds()) timeAsked = false;
    watched.clear();
}
