// Every benchmark says which Google Benchmark it ran on. Debian's package
// is the only one on the machine, and its library was compiled without
// NDEBUG: the "Library was built as DEBUG" warning it prints is about that
// library's own bookkeeping, not about the code measured, which is built
// with the build tree's optimisation.
#include <benchmark/benchmark.h>

#include <string>

namespace {

const bool described = [] {
    benchmark::AddCustomContext("benchmark_library",
                                std::string("Debian libbenchmark ") + KORVANE_BENCHMARK_VERSION +
                                    " (the distribution's build; it warns of DEBUG as it was "
                                    "compiled without NDEBUG)");
    benchmark::AddCustomContext("measured_code_build", KORVANE_BENCH_BUILD_TYPE);
    return true;
}();

} // namespace
