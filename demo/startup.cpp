// The demonstration's entry routine: switches, file names, resource file,
// the application's run, and the console report at the end.
#include "startup.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <tv/platform.h>
#include <tv/streams.h>

#include "demoapp.h"
#include "korvane/korvane.h"

namespace {

// For the reports: the program's own path and the offending argument.
std::string ownPath;
std::string badArgument;
// The default resource name when it is too long for resourceName: the
// report names it all the same.
std::string unfitResourceName;

// Copies a switch's value; false when it does not fit.
bool copyName(char* dest, const char* value) {
    if (std::strlen(value) >= size_t(fileNameSize)) return false;
    std::strcpy(dest, value);
    return true;
}

// Where the extension of `path` starts (its dot), or the end of the path
// when its last component has none.
size_t extensionStart(const char* path) {
    const size_t n = std::strlen(path);
    for (size_t i = n; i > 0; --i) {
        const char c = path[i - 1];
        if (c == '.') return i - 1;
        if (c == '/' || c == '\\') break;
    }
    return n;
}

} // namespace

bool isSwitch(const char* arg) {
    return arg[0] == '/' || arg[0] == '-';
}

void parseCommandLine(int argc, const char* const* argv, CommandLine& cl) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!isSwitch(arg)) continue; // the application reports these
        bool good = true;
        switch (std::toupper(uchar(arg[1]))) {
        case '?':
            cl.status = exitSyntax;
            return;
        case 'C':
            good = copyName(cl.configName, arg + 2);
            cl.configGiven = good;
            break;
        case 'R':
            good = copyName(cl.resourceName, arg + 2);
            cl.resourceGiven = good;
            break;
        case 'M':
            switch (std::toupper(uchar(arg[2]))) {
            case 'C':
                cl.paletteChoice = apColor;
                break;
            case 'B':
                cl.paletteChoice = apBlackWhite;
                break;
            case 'M':
                cl.paletteChoice = apMonochrome;
                break;
            case 'A':
                cl.paletteChoice = apStdColor;
                break;
            default:
                good = false;
            }
            break;
        default:
            good = false;
        }
        if (!good) {
            cl.status = exitBadSwitch;
            cl.badArg = i;
            return;
        }
    }
}

namespace {

std::string nameWithExtension(const char* path, const char* ext) {
    return std::string(path, extensionStart(path)) + '.' + ext;
}

} // namespace

bool withExtension(const char* path, const char* ext, char* out) {
    const std::string name = nameWithExtension(path, ext);
    out[0] = '\0';
    if (name.size() >= size_t(fileNameSize)) return false;
    std::memcpy(out, name.c_str(), name.size() + 1);
    return true;
}

bool sameStem(const char* a, const char* b) {
    const size_t la = extensionStart(a), lb = extensionStart(b);
    if (la != lb) return false;
    for (size_t i = 0; i < la; ++i)
        if (std::toupper(uchar(a[i])) != std::toupper(uchar(b[i]))) return false;
    return true;
}

namespace {

// One attempt at the current resourceName. The program only reads its
// resource file, and an installed one is not writable by its users.
bool tryOpen() {
    fpstream* stream = new fpstream(resourceName, pstream::in | pstream::binary | pstream::inputOnly);
    if (!stream->good()) {
        delete stream;
        return false;
    }
    resourceFile = new TResourceFile(stream);
    if (resourceFile->count() == 0) {
        // A file without resources counts as no resource file.
        delete resourceFile;
        resourceFile = nullptr;
        return false;
    }
    return true;
}

} // namespace

bool openResourceFile(const char* programPath) {
    if (tryOpen()) return true;
    if (sameStem(resourceName, programPath)) {
        char retry[fileNameSize];
        if (withExtension(resourceName, "RSC", retry)) {
            std::strcpy(resourceName, retry);
            if (tryOpen()) return true;
        }
    }
    return false;
}

bool installedResourceName(const char* programPath, char* out) {
    out[0] = '\0';
    const std::filesystem::path program(programPath);
    if (!program.has_parent_path()) return false;
    const std::filesystem::path installed =
        (program.parent_path() / KORVANE_DEMO_DATA_FROM_BIN / program.filename())
            .lexically_normal();
    return withExtension(installed.c_str(), "RSC", out);
}

bool openInstalledResourceFile(const char* programPath) {
    char beside[fileNameSize];
    std::strcpy(beside, resourceName);
    if (installedResourceName(programPath, resourceName) && openResourceFile(programPath))
        return true;
    // The report names the file beside the program, the one looked for first.
    std::strcpy(resourceName, beside);
    return false;
}

void exitReport() {
    // The framework's last suspension at process end must leave the report
    // on the screen.
    TScreen::clearOnSuspend = False;
    switch (exitState) {
    case exitNormal:
        std::printf("\nThank you for using this demo program.\n");
        break;
    case exitNoResource:
        std::printf("Could not locate or open resource file: %s\n",
                    resourceName[0] != '\0' ? resourceName : unfitResourceName.c_str());
        break;
    case exitBadSwitch:
        std::printf("Bad parameter: %s\n", badArgument.c_str());
        std::fflush(stdout);
        std::printf("\n");
        [[fallthrough]];
    case exitSyntax:
        std::printf("Command line syntax:\n");
        std::fflush(stdout);
        std::printf("%s [/MC | /MB | /MM | /MA] [/Rrsc_file.ext] [/Ccfg_file.ext]\n",
                    ownPath.c_str());
        break;
    default:
        break;
    }
    std::fflush(stdout);
}

namespace {

[[noreturn]] void endWith(short status) {
    exitState = status;
    std::exit(status);
}

} // namespace

void demoMain(int argc, char** argv) {
    TScreen::clearOnSuspend = False;
    std::atexit(exitReport);
    demoArgc = argc;
    demoArgv = argv;

    ownPath = programPath();
    if (ownPath.empty() && argc > 0) ownPath = argv[0];
    // A program path too long even for the platform's names leaves them
    // empty: no configuration file, and a resource file that is not found
    // (and named in the report).
    if (!withExtension(ownPath.c_str(), "RSC", resourceName))
        unfitResourceName = nameWithExtension(ownPath.c_str(), "RSC");
    withExtension(ownPath.c_str(), "CFG", configName);

    CommandLine cl;
    parseCommandLine(argc, argv, cl);
    if (cl.status == exitBadSwitch) badArgument = argv[cl.badArg];
    if (cl.status != 0) endWith(cl.status);
    if (cl.configGiven) std::strcpy(configName, cl.configName);
    if (cl.resourceGiven) std::strcpy(resourceName, cl.resourceName);
    paletteChoice = cl.paletteChoice;
    // A palette chosen with /M wins over NO_COLOR in the environment.
    if (paletteChoice >= 0) TScreen::respectNoColor = False;

    // Without /R, an installed program finds its file in the data directory
    // of its prefix when there is none beside it.
    if (!openResourceFile(ownPath.c_str()) &&
        (cl.resourceGiven || !openInstalledResourceFile(ownPath.c_str())))
        endWith(exitNoResource);

    if (!TScreen::displayAvailable()) {
        // Nothing to show the program on: say so, and no report on stdout
        // pretends that it ran.
        std::fputs("no terminal to run on\n", stderr);
        delete resourceFile;
        resourceFile = nullptr;
        endWith(exitNoTerminal);
    }

    TScreen::clearOnSuspend = True;
    // A local that is never destroyed: the process ends with it shut down.
    TDemoApp app;
    app.run();
    app.shutDown();

    delete resourceFile;
    resourceFile = nullptr;
    delete[] savedScreen;
    savedScreen = nullptr;

    app.suspend();
    endWith(exitNormal);
}
