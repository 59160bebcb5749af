// The configuration file: its checks, its bytes, and reading and writing it
// without ever leaving a half-written file behind.
#include "config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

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

// Closes the descriptor when it goes out of scope.
struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Reads at most `capacity` bytes; -1 on a read error.
long readAll(int fd, uchar* buffer, size_t capacity) {
    size_t got = 0;
    while (got < capacity) {
        const ssize_t n = ::read(fd, buffer + got, capacity - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += size_t(n);
    }
    return long(got);
}

bool writeAll(int fd, const uchar* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// The file a save replaces: `name` itself, or what its symbolic link points
// to. Empty when something that is not a plain file is in the way.
std::string saveTarget(const char* name, mode_t& mode) {
    struct stat st;
    if (::lstat(name, &st) != 0) {
        // A new file gets the permissions any newly created file gets.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
        return name;
    }
    std::string target = name;
    if (S_ISLNK(st.st_mode)) {
        char* resolved = ::realpath(name, nullptr);
        if (resolved == nullptr) return ""; // a dangling link
        target = resolved;
        std::free(resolved);
        if (::stat(target.c_str(), &st) != 0) return "";
    }
    if (!S_ISREG(st.st_mode)) return "";
    // A file its user may not write stays as it is, as it would if it were
    // opened for writing, although the directory would allow replacing it.
    if (::access(target.c_str(), W_OK) != 0) return "";
    mode = st.st_mode & 07777;
    return target;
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
    if (name == nullptr || name[0] == '\0') return ConfigResult::cannotOpen;
    FileDescriptor file;
    // Non-blocking, so that a pipe in its place cannot hold the program up
    // before the check below refuses it.
    file.fd = ::open(name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (file.fd < 0) return ConfigResult::cannotOpen;
    struct stat st;
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return ConfigResult::cannotOpen;

    // One byte more than a configuration file has, to see a longer one.
    uchar buffer[configFileSize + 1];
    const long size = readAll(file.fd, buffer, sizeof buffer);
    if (size < 0) return ConfigResult::cannotOpen;
    return parseConfig(buffer, size_t(size), config) ? ConfigResult::ok : ConfigResult::invalid;
}

ConfigResult writeConfigFile(const char* name, const DemoConfig& config) {
    if (name == nullptr || name[0] == '\0') return ConfigResult::cannotOpen;
    mode_t mode = 0;
    const std::string target = saveTarget(name, mode);
    if (target.empty()) return ConfigResult::cannotOpen;

    uchar bytes[configFileSize];
    formatConfig(config, bytes);

    // A new file of its own beside the target, so the rename stays on one
    // file system and cannot clash with another program's file.
    std::string temp = target + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return ConfigResult::cannotOpen;
    bool written = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes, sizeof bytes);
    // On the disk before it takes the old file's place.
    written = written && ::fsync(fd) == 0;
    written = (::close(fd) == 0) && written;
    if (written && ::rename(temp.c_str(), target.c_str()) == 0) return ConfigResult::ok;
    ::unlink(temp.c_str());
    return ConfigResult::cannotOpen;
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

void TDemoApp::loadConfig(Boolean explicitLoad) {
    DemoConfig config;
    TPalette* palettes[configPaletteCount];
    enumeratePalettes(*this, palettes);
    ConfigResult result = readConfigFile(configName, config);
    if (result == ConfigResult::ok && !copyConfigPalettes(config, palettes))
        result = ConfigResult::invalid;
    if (result != ConfigResult::ok) {
        // At start-up nothing has been drawn yet: the screen comes first.
        if (!(state & sfExposed)) setScreenMode(TScreen::screenMode);
        if (result == ConfigResult::invalid)
            errorBox("Invalid configuration file: %s", configName);
        else
            openErrorBox();
        return;
    }
    // A /M switch wins over the file at start-up; a load from the menu
    // always takes the file's palette.
    if (paletteChoice == -1 || explicitLoad) paletteChoice = config.appPalette;
    setScreenMode(config.screenMode);
}

void TDemoApp::saveConfig() {
    DemoConfig config;
    TPalette* palettes[configPaletteCount];
    enumeratePalettes(*this, palettes);
    config.screenMode = TScreen::screenMode;
    config.appPalette = short(TProgram::appPalette);
    if (!storeConfigPalettes(config, palettes) ||
        writeConfigFile(configName, config) != ConfigResult::ok)
        openErrorBox();
}
