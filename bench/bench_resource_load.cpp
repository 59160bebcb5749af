// Loading the demonstration's resource file: open it, read the index and
// every key's object, release them. Reports the time per whole load, the
// heap a load needs at its peak and the process's peak resident memory.
//
//   build/bench/bench_resource_load [--rsc=path/demo.RSC] [benchmark flags]
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include <tv/collections.h>
#include <tv/streams.h>

#include "streamable_classes.h"

// ---------------------------------------------------------------- heap accounting
// Every allocation carries its size in front so that the bytes in use, and
// their peak, are known exactly.

namespace {
std::atomic<long> heapInUse{0};
std::atomic<long> heapPeak{0};

void* countedAlloc(size_t n) {
    auto* p = static_cast<size_t*>(std::malloc(n + sizeof(max_align_t)));
    if (!p) throw std::bad_alloc();
    *p = n;
    long now = heapInUse += long(n);
    long peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
    return reinterpret_cast<char*>(p) + sizeof(max_align_t);
}

void countedFree(void* q) {
    if (!q) return;
    auto* p = reinterpret_cast<size_t*>(static_cast<char*>(q) - sizeof(max_align_t));
    heapInUse -= long(*p);
    std::free(p);
}
} // namespace

void* operator new(size_t n) {
    return countedAlloc(n);
}
void* operator new[](size_t n) {
    return countedAlloc(n);
}
void operator delete(void* p) noexcept {
    countedFree(p);
}
void operator delete[](void* p) noexcept {
    countedFree(p);
}
void operator delete(void* p, size_t) noexcept {
    countedFree(p);
}
void operator delete[](void* p, size_t) noexcept {
    countedFree(p);
}

// ---------------------------------------------------------------- the benchmark

namespace {

std::string rscPath;

std::string defaultPath() {
    // The benchmark lives in build/bench/, the file in build/demo/.
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return "demo.RSC";
    exe[n] = '\0';
    std::string dir(exe);
    dir = dir.substr(0, dir.rfind('/'));
    return dir.substr(0, dir.rfind('/')) + "/demo/demo.RSC";
}

// One whole load; returns the number of objects read.
int loadEverything() {
    auto* rf = new TResourceFile(new fpstream(rscPath.c_str(), pstream::in | pstream::nocreate));
    int loaded = 0;
    for (short i = 0; i < rf->count(); ++i) {
        TStreamable* obj = rf->getObject(rf->keyAt(i));
        loaded += obj ? 1 : 0;
        destroyStreamable(obj);
    }
    delete rf;
    return loaded;
}

void BM_LoadEveryKey(benchmark::State& state) {
    int loaded = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(loaded = loadEverything());

    // The heap a single load needs at its peak, measured apart from the
    // timed loop.
    long base = heapInUse.load();
    heapPeak = base;
    loadEverything();
    struct rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    state.counters["keys"] = loaded;
    state.counters["peak_heap_KiB"] = double(heapPeak.load() - base) / 1024.0;
    state.counters["max_rss_KiB"] = double(ru.ru_maxrss);
    if (loaded == 0) state.SkipWithError(("no objects loaded from " + rscPath).c_str());
}
BENCHMARK(BM_LoadEveryKey)->Unit(benchmark::kMicrosecond);

// The part of a load that does not depend on the objects: opening the file
// and reading its index.
void BM_OpenAndIndexOnly(benchmark::State& state) {
    for (auto _ : state) {
        auto* rf = new TResourceFile(new fpstream(rscPath.c_str(), pstream::in | pstream::nocreate));
        benchmark::DoNotOptimize(rf->count());
        delete rf;
    }
}
BENCHMARK(BM_OpenAndIndexOnly)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    linkStreamableClasses();
    rscPath = defaultPath();
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--rsc=", 6) == 0) rscPath = argv[i] + 6;
    benchmark::Initialize(&argc, argv);
    std::printf("resource file: %s\n", rscPath.c_str());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
