// Opens arbitrary bytes as a resource file and reads every key. A file that
// is not a resource file has no keys; a damaged resource gives no object.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "fuzz_classes.h"
#include "tv/collections.h"
#include "tv/core.h"
#include "tv/streams.h"

namespace {

std::string scratchFile;
FuzzScreen* screen = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    linkStreamableClasses();
    screen = new FuzzScreen;
    const char* dir = std::getenv("TMPDIR");
    scratchFile = std::string(dir && *dir ? dir : "/tmp") + "/korvane-fuzz-rsc-" +
                  std::to_string(getpid()) + ".rsc";
    std::atexit([] { std::remove(scratchFile.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(scratchFile.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    auto* rf = new TResourceFile(new fpstream(scratchFile.c_str(), ios::in | pstream::nocreate));
    for (short i = 0; i < rf->count(); ++i) {
        TStreamable* obj = rf->getObject(rf->keyAt(i));
        screen->exercise(obj);
        release(obj);
    }

    // A file that was read as a resource file stays one after an update:
    // store a copy of its first object under a new key and read it back.
    short expected = -1;
    if (rf->count() > 0) {
        if (TStreamable* o = rf->getObject(rf->keyAt(0))) {
            rf->put(o, "\x01copy");
            release(o);
            expected = rf->count();
        }
    }
    delete rf;
    if (expected >= 0) {
        rf = new TResourceFile(new fpstream(scratchFile.c_str(), ios::in | pstream::nocreate));
        TStreamable* copy = rf->getObject("\x01copy");
        if (rf->count() != expected || !copy) __builtin_trap(); // the update lost or broke the file
        release(copy);
        delete rf;
    }
    return 0;
}
