// The picture validator on what an input line asks of it: one keystroke's
// check with automatic fill on typical pictures, a whole-value check, the
// compile of a picture, and the worst a long text against a picture full
// of alternatives costs. Also a sorted list box's incremental search
// through a thousand names.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <tv/lists.h>
#include <tv/validate.h>

namespace {

void keystroke(benchmark::State& state, const char* pic, const char* text) {
    TPXPictureValidator v(pic, True);
    char buf[256];
    for (auto _ : state) {
        std::strcpy(buf, text);
        benchmark::DoNotOptimize(v.isValidInput(buf, False));
    }
}
BENCHMARK_CAPTURE(keystroke, phone, "[(###) ]###-####", "(555) 555-12");
BENCHMARK_CAPTURE(keystroke, date, "{##}/{##}/{####}", "12/05/19");
BENCHMARK_CAPTURE(keystroke, words, "!*[ * !,@]", "the quick brown fox jumps over");

void wholeValue(benchmark::State& state) {
    TPXPictureValidator v("#[#][#]*{;,###}", False);
    for (auto _ : state)
        benchmark::DoNotOptimize(v.isValid("1,234,567,890"));
}
BENCHMARK(wholeValue);

void compile(benchmark::State& state) {
    for (auto _ : state) {
        TPXPictureValidator v("{##}/{##}/{####}[ {##}:{##}[:{##}]]", True);
        benchmark::DoNotOptimize(v.status);
    }
}
BENCHMARK(compile);

// 255 characters against many nested choices: the matcher's bound.
void worstCase(benchmark::State& state) {
    TPXPictureValidator v("*{*[#,?,@,&]*{!,@}*[#]}", True);
    std::string text(255, 'a');
    char buf[256];
    for (auto _ : state) {
        std::strcpy(buf, text.c_str());
        benchmark::DoNotOptimize(v.picture(buf, True));
    }
}
BENCHMARK(worstCase);

void incrementalSearch(benchmark::State& state) {
    TSortedListBox box(TRect(0, 0, 30, 10), 1, nullptr);
    TStringCollection* names = new TStringCollection(1000, 100);
    for (int i = 0; i < 1000; ++i) {
        char* s = new char[16];
        std::snprintf(s, 16, "name%04d", i);
        names->insert(s);
    }
    box.newList(names);
    for (auto _ : state) {
        for (const char* k : {"n", "a", "m", "e", "0", "9", "9"}) {
            TEvent e{};
            e.what = evKeyDown;
            e.keyDown.keyCode = ushort(uchar(*k));
            box.handleEvent(e);
        }
        box.focusItemNum(0); // a new search next time
    }
}
BENCHMARK(incrementalSearch);

} // namespace

BENCHMARK_MAIN();
