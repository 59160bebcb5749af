// Opens arbitrary bytes as a resource file and reads every key. A file that
// is not a resource file has no keys; a damaged resource gives no object; a
// resource file stays one after an update.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "fuzz_classes.h"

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
    if (!openResourceFileFrom(data, size, *screen, scratchFile)) __builtin_trap();
    return 0;
}
