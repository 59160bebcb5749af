// Reads one object, then a second, from arbitrary bytes. Whatever the data,
// the reader must end with an object or with its error state: never a crash,
// a leak or a write outside its buffers.
#include <cstddef>
#include <cstdint>

#include "fuzz_classes.h"

namespace {
FuzzScreen* screen = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    linkStreamableClasses();
    screen = new FuzzScreen;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    readObjectsFrom(data, size, *screen);
    return 0;
}
