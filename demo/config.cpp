// The configuration file: its checks, its bytes, and reading and writing it
// without ever leaving a half-written file behind.
#include "config.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include <tv/app.h>
#include <tv/core.h>
#include <tv/platform.h>

#include "boxes.h"
#include "demoapp.h"
#include "globals.h"

namespace {

const int modeOffset = configPaletteCount * configRecordSize;
const int paletteIndexOffset = modeOffset + 2;

ushort get16(const uchar* p) {
    return ushort(p[0] | (p[1] << 8));
}

void put16(uchar* p, ushort value) {
    p[0] = uchar(value & 0xFF);
    p[1] = uchar(value >> 8);
}

} // namespace

bool isKnownScreenMode(ushort mode) {
    const ushort base = mode & ~smFont8x8;
    return base == smBW80 || base == smCO80 || base == smMono;
}

bool parseConfig(const uchar* data, size_t size, DemoConfig& config) {
    if (data == nullptr || size != size_t(configFileSize)) return false;
    for (int i = 0; i < configPaletteCount; ++i)
        if (data[i * configRecordSize] != libraryPaletteSize) return false;
    const ushort mode = get16(data + modeOffset);
    const short index = short(get16(data + paletteIndexOffset));
    if (!isKnownScreenMode(mode) || index < 0 || index >= configPaletteCount) return false;

    std::memcpy(config.palettes, data, sizeof config.palettes);
    config.screenMode = mode;
    config.appPalette = index;
    return true;
}

void formatConfig(const DemoConfig& config, uchar out[configFileSize]) {
    std::memcpy(out, config.palettes, sizeof config.palettes);
    put16(out + modeOffset, config.screenMode);
    put16(out + paletteIndexOffset, ushort(config.appPalette));
}

ConfigResult readConfigFile(const char* name, DemoConfig& config) {
    std::string bytes;
    switch (readWholeFile(name, bytes, configFileSize)) {
    case TFileResult::ok:
        break;
    case TFileResult::tooLarge:
        return ConfigResult::invalid;
    default:
        return ConfigResult::cannotOpen;
    }
    return parseConfig(reinterpret_cast<const uchar*>(bytes.data()), bytes.size(), config)
               ? ConfigResult::ok
               : ConfigResult::invalid;
}

ConfigResult writeConfigFile(const char* name, const DemoConfig& config) {
    uchar bytes[configFileSize];
    formatConfig(config, bytes);
    return saveFileSafely(name, bytes, sizeof bytes) == TFileResult::ok ? ConfigResult::ok
                                                                        : ConfigResult::cannotOpen;
}

bool copyConfigPalettes(const DemoConfig& config, TPalette* const palettes[configPaletteCount]) {
    for (int i = 0; i < configPaletteCount; ++i)
        if (palettes[i] == nullptr || palettes[i]->length() != libraryPaletteSize ||
            config.palettes[i][0] != libraryPaletteSize)
            return false;
    for (int i = 0; i < configPaletteCount; ++i)
        std::memcpy(palettes[i]->data, config.palettes[i], configRecordSize);
    return true;
}

bool storeConfigPalettes(DemoConfig& config, TPalette* const palettes[configPaletteCount]) {
    for (int i = 0; i < configPaletteCount; ++i) {
        if (palettes[i] == nullptr || palettes[i]->length() != libraryPaletteSize) return false;
        std::memcpy(config.palettes[i], palettes[i]->data, configRecordSize);
    }
    return true;
}

// ---------------------------------------------------------------- the application's side

namespace {

// The four palettes as the application's own getPalette gives them, with
// appPalette set to each index in turn (which also makes any not made yet).
void enumeratePalettes(const TDemoApp& app, TPalette* palettes[configPaletteCount]) {
    const int saved = TProgram::appPalette;
    for (int i = 0; i < configPaletteCount; ++i) {
        TProgram::appPalette = i;
        palettes[i] = &app.getPalette();
    }
    TProgram::appPalette = saved;
}

// The name goes in as an argument, never into the format: a '%' in a file
// name would otherwise read arguments that are not there.
void openErrorBox() {
    errorBox("Could not open configuration file: %s", configName);
}

} // namespace

void loadDemoConfig(TDemoApp& app, Boolean explicitLoad) {
    DemoConfig config;
    TPalette* palettes[configPaletteCount];
    enumeratePalettes(app, palettes);
    ConfigResult result = readConfigFile(configName, config);
    if (result == ConfigResult::ok && !copyConfigPalettes(config, palettes))
        result = ConfigResult::invalid;
    if (result != ConfigResult::ok) {
        // At start-up nothing has been drawn yet: the screen comes first.
        if (!(app.state & sfExposed)) app.setScreenMode(TScreen::screenMode);
        if (result == ConfigResult::invalid)
            errorBox("Invalid configuration file: %s", configName);
        else
            openErrorBox();
        return;
    }
    // A /M switch wins over the file at start-up; a load from the menu
    // always takes the file's palette.
    if (paletteChoice == -1 || explicitLoad) paletteChoice = config.appPalette;
    app.setScreenMode(config.screenMode);
}

void saveDemoConfig(TDemoApp& app) {
    DemoConfig config;
    TPalette* palettes[configPaletteCount];
    enumeratePalettes(app, palettes);
    config.screenMode = TScreen::screenMode;
    config.appPalette = short(TProgram::appPalette);
    // A file in the way that the loader refuses (a document a link points
    // to, say) is replaced only when the user says so. An empty one holds
    // nothing to lose: it is emptied and written as any existing file is.
    DemoConfig existing;
    std::error_code error;
    if (readConfigFile(configName, existing) == ConfigResult::invalid &&
        std::filesystem::file_size(configName, error) != 0 &&
        warningQuestion("%s is not a configuration file. Replace it?", configName) != cmYes)
        return;
    if (!storeConfigPalettes(config, palettes) ||
        writeConfigFile(configName, config) != ConfigResult::ok)
        openErrorBox();
}
