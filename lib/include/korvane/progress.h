// A task shown in a thermometer: a callable run at once in a dialog of its
// own, which a key or a click stops, with its progress reported step by
// step or as amounts done of a total.
//
//   int c = korvane::ProgressBox("Copying", files.size())
//               .run([&](korvane::Progress& p) {
//                   for (uint32_t i = 0; i < files.size() && p.step(i + 1, "{}", files[i]); ++i)
//                       copy(files[i]);
//               });                              // cmOK: done, cmCancel: stopped
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "korvane/box.h"
#include "korvane/thermometer.h"

namespace korvane {

// What a task is handed: it reports its progress, and learns whether the
// user asked it to stop. The box reads the keyboard and the mouse while the
// task reports, so the task never looks at the event queue itself.
class Progress {
public:
    // Shows `value` of the total and the message line; false once a key or
    // a click asked the task to stop (the task then returns).
    //   if (!p.step(i, "File {} of {}", i, n)) return;
    bool step(uint32_t value, std::string_view message = {});
    // The same with the message formatted from typed values.
    //   if (!p.step(i, "{} of {}", i, n)) return;
    template <class Arg, class... Args>
    bool step(uint32_t value, format_string<Arg, Args...> f, Arg&& arg, Args&&... args) {
        return step(value, std::string_view(korvane::format(f, std::forward<Arg>(arg),
                                                            std::forward<Args>(args)...)));
    }
    // The callback form, for work that counts in its own units (bytes of a
    // file, rows of a query): `done` of `total`, scaled to the bar.
    //   copyFile(from, to, [&](uint64_t done, uint64_t size) { return p(done, size); });
    bool operator()(uint64_t done, uint64_t total);
    // True once the user asked the task to stop.
    //   while (!p.stopRequested()) work();
    bool stopRequested();
    // The thermometer itself, for what the calls above do not cover.
    //   p.thermometer().setTitle("Phase %d", 2);
    TThermometer& thermometer() { return bar; }

private:
    friend class ProgressBox;
    explicit Progress(TThermometer& t) : bar(t) {}
    TThermometer& bar;
    bool stopped = false;
};

// A dialog with a thermometer (title, bar in a box, message line) that runs
// its task as soon as it opens and closes when the task returns.
//
//   korvane::ProgressBox box("Indexing", 500);
//   box.title("Indexing {} files", 500);
//   int c = box.run([](korvane::Progress& p) { ... });
//   std::printf("%u\n", box.reached());
class ProgressBox {
public:
    // A box whose bar counts to `total` (at least 1).
    //   korvane::ProgressBox box("Copying", 200);
    ProgressBox(std::string_view dialogTitle, uint32_t total);

    // The title over the bar.
    //   box.title("Copying {} files", n);
    ProgressBox& title(std::string_view text);
    // The same, formatted from typed values.
    //   box.title("{} files", n);
    template <class Arg, class... Args>
    ProgressBox& title(format_string<Arg, Args...> f, Arg&& arg, Args&&... args) {
        return title(std::string_view(
            korvane::format(f, std::forward<Arg>(arg), std::forward<Args>(args)...)));
    }

    // Runs `task` in the box: cmOK when it ran to its end, cmCancel when a
    // key or a click stopped it, meNotValid without an application.
    //   int c = box.run([](korvane::Progress& p) { p.step(1); });
    int run(const std::function<void(Progress&)>& task);
    // The value the bar reached at the last run.
    //   box.reached() == 200
    uint32_t reached() const { return lastValue; }

private:
    std::string dialogTitle;
    std::string barTitle;
    uint32_t total;
    uint32_t lastValue = 0;
};

} // namespace korvane
