// Loading and saving the configuration file: the file work alone (read and
// check; write beside, flush to the disk, rename) in a scratch directory.
//
//   build/bench/config_bench [--dir=/path] [benchmark flags]
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include <tv/app.h>

#include "config.h"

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
