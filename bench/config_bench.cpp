// Loading and saving the configuration file: the file work alone (read and
// check; write beside, flush to the disk, rename), and the program's whole
// loadConfig (with the redraw of its setScreenMode) and saveConfig, on the
// memory display, in a scratch directory.
//
//   build/bench/config_bench [--dir=/path] [benchmark flags]
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include <tv/app.h>
#include <tv/platform.h>

#include "config.h"
#include "demoapp.h"
#include "globals.h"

namespace {

namespace fs = std::filesystem;

fs::path scratch = fs::temp_directory_path();

DemoConfig sampleConfig() {
    DemoConfig c{};
    for (int p = 0; p < configPaletteCount; ++p) {
        c.palettes[p][0] = uchar(libraryPaletteSize);
        for (int e = 1; e < configRecordSize; ++e)
            c.palettes[p][e] = uchar(p + e);
    }
    c.screenMode = 0x0003;
    c.appPalette = apColor;
    return c;
}

std::string fileName() {
    return (scratch / ("korvane-bench-" + std::to_string(getpid()) + ".CFG")).string();
}

void BM_ReadConfigFile(benchmark::State& state) {
    const std::string name = fileName();
    if (writeConfigFile(name.c_str(), sampleConfig()) != ConfigResult::ok) {
        state.SkipWithError("cannot write the file");
        return;
    }
    DemoConfig c;
    for (auto _ : state) {
        if (readConfigFile(name.c_str(), c) != ConfigResult::ok) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(c);
    }
    fs::remove(name);
}
BENCHMARK(BM_ReadConfigFile);

void BM_WriteConfigFile(benchmark::State& state) {
    const std::string name = fileName();
    const DemoConfig c = sampleConfig();
    for (auto _ : state)
        if (writeConfigFile(name.c_str(), c) != ConfigResult::ok)
            state.SkipWithError("write failed");
    fs::remove(name);
}
BENCHMARK(BM_WriteConfigFile)->Unit(benchmark::kMicrosecond);

// The demonstration program on the memory display (no resource file: no
// menu bar, the fallback status line).
class BenchApp {
public:
    BenchApp() {
        setClock(&clock);
        TScreen::setDisplay(&display);
        app = new TDemoApp;
    }
    ~BenchApp() {
        app->shutDown();
        delete app;
        TScreen::setDisplay(nullptr);
        setClock(nullptr);
    }
    TVirtualClock clock;
    TMemoryDisplay display;
    TDemoApp* app = nullptr;
};

void BM_LoadConfig(benchmark::State& state) {
    const std::string name = fileName();
    std::strcpy(configName, name.c_str());
    BenchApp b;
    b.app->saveConfig();
    for (auto _ : state)
        b.app->loadConfig(True);
    fs::remove(name);
    configName[0] = '\0';
}
BENCHMARK(BM_LoadConfig)->Unit(benchmark::kMicrosecond);

void BM_SaveConfig(benchmark::State& state) {
    const std::string name = fileName();
    std::strcpy(configName, name.c_str());
    BenchApp b;
    for (auto _ : state)
        b.app->saveConfig();
    fs::remove(name);
    configName[0] = '\0';
}
BENCHMARK(BM_SaveConfig)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--dir=", 6) == 0)
            scratch = argv[i] + 6;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
