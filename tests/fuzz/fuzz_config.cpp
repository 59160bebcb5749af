// A configuration file from arbitrary bytes: the loader either refuses it,
// changing nothing, or takes it whole; what it takes is written back byte
// for byte, and no palette is ever written past its data.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <tv/core.h>

#include "config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DemoConfig config;
    std::memset(&config, 0x5A, sizeof config);
    if (!parseConfig(data, size, config)) {
        const uchar* raw = reinterpret_cast<const uchar*>(&config);
        for (size_t i = 0; i < sizeof config; ++i)
            if (raw[i] != 0x5A) __builtin_trap();
        return 0;
    }
    uchar back[configFileSize];
    formatConfig(config, back);
    if (size != sizeof back || std::memcmp(back, data, size) != 0) __builtin_trap();

    // The palettes it fills are exactly as long as their records (the
    // address sanitizer sees any byte past them).
    uchar zeros[libraryPaletteSize] = {};
    TPalette p0(reinterpret_cast<const char*>(zeros), libraryPaletteSize),
        p1(reinterpret_cast<const char*>(zeros), libraryPaletteSize),
        p2(reinterpret_cast<const char*>(zeros), libraryPaletteSize),
        p3(reinterpret_cast<const char*>(zeros), libraryPaletteSize);
    TPalette* palettes[configPaletteCount] = {&p0, &p1, &p2, &p3};
    if (!copyConfigPalettes(config, palettes)) __builtin_trap();
    if (std::memcmp(p3.data, data + 3 * configRecordSize, configRecordSize) != 0) __builtin_trap();
    return 0;
}
