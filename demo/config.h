// The configuration file: the four application palettes (each as its
// length byte and its entries), the screen mode and the palette index, all
// little-endian, 640 bytes, no header. TDemoApp::loadConfig and saveConfig
// (demoapp.h) read and write it; the calls here do the work.
#pragma once

#include <cstddef>

#include <tv/types.h>

#include "palettes.h"

// The four application palettes, apColor .. apStdColor.
const int configPaletteCount = apStdColor + 1;
// One palette's record: its length byte and its entries.
const int configRecordSize = 1 + int(libraryPaletteSize);
const int configFileSize = configPaletteCount * configRecordSize + 2 + 2;
static_assert(configFileSize == 640);

// What a configuration file holds.
struct DemoConfig {
    uchar palettes[configPaletteCount][configRecordSize]; // apColor .. apStdColor
    ushort screenMode;
    short appPalette;
};

enum class ConfigResult {
    ok,
    cannotOpen, // not there, not a file, unreadable, or not written in full
    invalid,    // read, but not a configuration file (nothing is taken from it)
};

// True for the screen modes the program can switch to: smBW80, smCO80 and
// smMono, each with or without smFont8x8.
bool isKnownScreenMode(ushort mode);

// Checks `size` bytes of a file and fills `config` from them; `config` is
// left alone unless the file is exactly 640 bytes, every length byte is 158,
// the palette index is 0 to 3 and the screen mode is a known one.
//
//   DemoConfig c;
//   if (parseConfig(bytes, n, c)) use(c);
bool parseConfig(const uchar* data, size_t size, DemoConfig& config);

// The 640 bytes of `config`, into `out`.
void formatConfig(const DemoConfig& config, uchar out[configFileSize]);

// Reads the whole file `name` (opened read-only) and parses it.
//
//   DemoConfig c;
//   switch (readConfigFile(configName, c)) { ... }
ConfigResult readConfigFile(const char* name, DemoConfig& config);

// Writes `config` to `name` safely, with saveFileSafely (tv/platform.h): into a new file beside it, every write
// and the close checked, then renamed over it. On any failure the new file
// is removed and the old one is left as it was (cannotOpen). A symbolic link
// is followed, so the file it points to is replaced; anything in the way
// that is not a plain file (a directory, a device) is refused.
//
//   if (writeConfigFile(configName, c) != ConfigResult::ok) report();
ConfigResult writeConfigFile(const char* name, const DemoConfig& config);

class TPalette;

// Copies the stored palettes into the four application palettes (indexed
// by appPalette). Refuses, changing nothing, when one of them is not as long
// as its record says, so nothing is ever written past a palette's data.
//
//   TPalette* p[configPaletteCount] = {&TDemoApp::palette(apColor), ...};
//   copyConfigPalettes(c, p);
bool copyConfigPalettes(const DemoConfig& config, TPalette* const palettes[configPaletteCount]);
// The other way: the four palettes into `config`; false when one of them is
// not 158 entries long (config then holds no palettes).
bool storeConfigPalettes(DemoConfig& config, TPalette* const palettes[configPaletteCount]);

class TDemoApp;
// What TDemoApp::loadConfig and saveConfig do (demoapp.h says what).
//   loadDemoConfig(app, True);
void loadDemoConfig(TDemoApp& app, Boolean explicitLoad);
//   saveDemoConfig(app);
void saveDemoConfig(TDemoApp& app);
