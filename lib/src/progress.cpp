// The task box: a dialog with a thermometer whose process is the caller's
// callable, started by a broadcast put on the queue before the dialog runs.
#include <algorithm>
#include <string>

#include <tv/app.h>
#include <tv/windows.h>

#include "korvane/boxapp.h"
#include "korvane/progress.h"

namespace korvane {

namespace {

const ushort cmStartTask = 63900; // the broadcast that starts the task

// A thermometer whose process calls the task it carries.
class TaskThermometer : public TThermometer {
public:
    TaskThermometer(const TRect& r, uint32_t total, const std::function<void(Progress&)>& t,
                    Progress*& p)
        : TThermometer(r, &runTask, total, tfTitle | tfMessage | tfFrame | tfOKWhenDone, '\xB0',
                       '\xDB', cmStartTask),
          task(t), progress(p) {}

private:
    static void runTask(TGroup*, TThermometer* t) {
        auto* self = static_cast<TaskThermometer*>(t);
        if (self->task && self->progress) self->task(*self->progress);
    }
    const std::function<void(Progress&)>& task;
    Progress*& progress;
};

} // namespace

bool Progress::step(uint32_t value, std::string_view message) {
    if (!message.empty()) bar.setMessage("%.*s", int(message.size()), message.data());
    bar.setValue(value);
    return !stopRequested();
}

bool Progress::operator()(uint64_t done, uint64_t total) {
    const uint64_t scaled = total == 0 ? bar.total : done * bar.total / total;
    bar.setValue(uint32_t(std::min<uint64_t>(scaled, bar.total)));
    return !stopRequested();
}

bool Progress::stopRequested() {
    // What the user typed or clicked since the last report: the task's cue
    // to stop. Other events (moves, idle) are dropped, as during any long
    // piece of work.
    TProgram* app = TProgram::application;
    while (!stopped && app && app->eventAvail()) {
        TEvent event;
        app->getEvent(event);
        stopped = event.what == evKeyDown || event.what == evMouseDown;
    }
    return stopped;
}

ProgressBox::ProgressBox(std::string_view aTitle, uint32_t aTotal)
    : dialogTitle(aTitle), total(std::max<uint32_t>(aTotal, 1)) {}

ProgressBox& ProgressBox::title(std::string_view text) {
    barTitle = text;
    return *this;
}

int ProgressBox::run(const std::function<void(Progress&)>& task) {
    TProgram* app = TProgram::application;
    if (app == nullptr) return meNotValid;
    auto* dialog = new TDialog(TRect(0, 0, 60, 8), dialogTitle.c_str());
    dialog->options |= ofCentered;
    dialog->flags &= uchar(~wfClose);
    Progress* progress = nullptr;
    auto* bar = new TaskThermometer(TRect(1, 1, 59, 6), total, task, progress);
    bar->setTitle("%s", barTitle.c_str());
    bar->setMessage("Any key stops");
    dialog->insert(bar);
    Progress reporter(*bar);
    progress = &reporter;
    TEvent start{};
    start.what = evBroadcast;
    start.message.command = cmStartTask;
    app->putEvent(start);
    runInApplication(dialog);
    lastValue = bar->current;
    TObject::destroy(dialog);
    return reporter.stopped ? cmCancel : cmOK;
}

} // namespace korvane
