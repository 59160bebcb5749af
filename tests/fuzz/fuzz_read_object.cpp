// Reads one object, then a second, from arbitrary bytes. Whatever the data,
// the reader must end with an object or with its error state: never a crash,
// a leak or a write outside its buffers.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_classes.h"
#include "tv/core.h"
#include "tv/streams.h"

namespace {
FuzzScreen* screen = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    linkStreamableClasses();
    screen = new FuzzScreen;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::stringbuf sb(std::string(reinterpret_cast<const char*>(data), size), std::ios_base::in);
    ipstream is(&sb);
    Boolean created1 = False, created2 = False;
    TStreamable* first = is.readObject(created1);
    TStreamable* second = is.readObject(created2);
    // A second object may be a link to the first; only new objects are ours.
    if (created1) screen->exercise(first);
    if (created2 && second != first) {
        screen->exercise(second);
        release(second);
    }
    if (created1) release(first);
    return 0;
}
