// The test kit's pilot: a memory display, a virtual clock, and the test's
// steps taken at the program's idle passes.
#include "korvane/testing.h"

#include <algorithm>

#include <korvane/boxapp.h>

namespace korvane::testing {

namespace {

// The innermost view running a modal loop (the application when nothing
// else does).
TView* innermostModal(TProgram* app) {
    TView* modal = app;
    for (TView* p = app; p;) {
        if (p->state & sfModal) modal = p;
        TGroup* g = dynamic_cast<TGroup*>(p);
        p = g ? g->current : nullptr;
    }
    return modal;
}

// A program that waits this long with no step left waits for nothing.
const uint64_t watchdogMs = 60000;
// How often a waiting step looks again, in virtual time.
const uint64_t lookAgainMs = 50;

} // namespace

struct Pilot::State {
    State(int width, int height) : display(width, height) {}

    TMemoryDisplay display;
    TVirtualClock clock;
    // Each step says whether it is done; one that waits is asked again at
    // the next idle pass.
    std::vector<std::function<bool()>> steps;
    size_t next = 0;
    uint64_t quietSince = 0;
    std::vector<std::string> faults;
    std::unique_ptr<TIdleWork> work;

    void onIdle();
    void endStuckLoop();
};

void Pilot::State::onIdle() {
    if (next < steps.size()) {
        // A step may add steps: run it by index, not by reference.
        std::function<bool()> step = steps[next];
        quietSince = clock.milliseconds();
        // A step that waits asked for its own next pass; after one that is
        // done, the next step comes at once.
        if (step() && ++next < steps.size()) TIdleTicks::within(0);
        return;
    }
    uint64_t quiet = clock.milliseconds() - quietSince;
    if (quiet >= watchdogMs) {
        endStuckLoop();
        quiet = 0;
    }
    TIdleTicks::within(unsigned(watchdogMs - quiet));
}

void Pilot::State::endStuckLoop() {
    quietSince = clock.milliseconds();
    faults.push_back("the program sat idle for " + std::to_string(watchdogMs / 1000) +
                     " s with no step left");
    TProgram* app = TProgram::application;
    if (!app) return;
    TView* modal = innermostModal(app);
    modal->endModal(modal == app ? cmQuit : cmCancel);
}

Pilot::Pilot(int width, int height) : state(std::make_unique<State>(width, height)) {
    setClock(&state->clock);
    TScreen::setDisplay(&state->display);
    state->work = std::make_unique<TIdleWork>([s = state.get()] { s->onIdle(); });
}

Pilot::~Pilot() {
    state->work.reset();
    TScreen::setDisplay(nullptr);
    setClock(nullptr);
}

Pilot& Pilot::add(std::function<bool()> step) {
    state->steps.push_back(std::move(step));
    return *this;
}

Pilot& Pilot::press(ushort keyCode, ushort controlKeyState) {
    return add([this, keyCode, controlKeyState] {
        state->display.pushKey(keyCode, controlKeyState);
        return true;
    });
}

Pilot& Pilot::type(const std::string& text) {
    return add([this, text] {
        state->display.pushText(text);
        return true;
    });
}

Pilot& Pilot::click(TPoint where) {
    return add([this, where] {
        state->display.click(where);
        return true;
    });
}

Pilot& Pilot::clickOn(const std::string& text) {
    return add([this, text] {
        for (int y = 0; y < height(); ++y) {
            const std::string shown = row(y);
            const size_t at = shown.find(text);
            if (at == std::string::npos) continue;
            // Rows are UTF-8: the column is the characters before the match.
            int x = 0;
            for (size_t i = 0; i < at; ++i)
                if ((uchar(shown[i]) & 0xC0) != 0x80) ++x;
            state->display.click({x, y});
            return true;
        }
        state->faults.push_back("no \"" + text + "\" to click; the screen:\n" + screen());
        return true;
    });
}

Pilot& Pilot::wait(uint64_t ms) {
    // The end is fixed when the step's turn comes, not when it is given.
    auto until = std::make_shared<uint64_t>(0);
    return add([this, ms, until] {
        uint64_t now = state->clock.milliseconds();
        if (*until == 0) *until = now + ms;
        if (now >= *until) return true;
        // Let the clock run to the end at once unless the program wakes first.
        TIdleTicks::within(unsigned(*until - now));
        return false;
    });
}

Pilot& Pilot::waitFor(const std::string& text, uint64_t timeoutMs) {
    auto until = std::make_shared<uint64_t>(0);
    return add([this, text, timeoutMs, until] {
        uint64_t now = state->clock.milliseconds();
        if (*until == 0) *until = now + timeoutMs;
        if (shows(text)) return true;
        if (now < *until) {
            TIdleTicks::within(unsigned(lookAgainMs));
            return false;
        }
        state->faults.push_back("\"" + text + "\" never showed; the screen:\n" + screen());
        return true;
    });
}

Pilot& Pilot::check(std::function<void()> step) {
    return add([step = std::move(step)] {
        step();
        return true;
    });
}

int Pilot::run(const std::function<int()>& code) {
    if (TProgram::application) return code();
    // A box-only program's application, for code that shows boxes alone.
    auto app = std::make_unique<TBoxApplication>();
    int result = code();
    app->shutDown();
    return result;
}

int Pilot::runProgram(const std::function<int()>& main) {
    int status = main();
    TScreen::flushScreen();
    return status;
}

ushort Pilot::runBox(TView* view) {
    return ushort(run([view] { return int(runInApplication(view)); }));
}

ushort Pilot::runApplication(TApplication& app) {
    // execute() is the loop run() runs, and it gives the closing command.
    ushort command = app.execute();
    TScreen::flushScreen();
    return command;
}

std::string Pilot::row(int y) const {
    TScreen::flushScreen();
    return state->display.glyphs(0, y, state->display.width());
}

std::string Pilot::screen() const {
    std::string out;
    for (int y = 0; y < height(); ++y) {
        if (y) out += '\n';
        out += row(y);
    }
    return out;
}

bool Pilot::shows(const std::string& text) const {
    for (int y = 0; y < height(); ++y)
        if (row(y).find(text) != std::string::npos) return true;
    return false;
}

uchar Pilot::attr(int x, int y) const {
    TScreen::flushScreen();
    return state->display.attrAt(x, y);
}

int Pilot::width() const {
    return state->display.width();
}
int Pilot::height() const {
    return state->display.height();
}
bool Pilot::ok() const {
    return state->faults.empty();
}
const std::vector<std::string>& Pilot::faults() const {
    return state->faults;
}
uint64_t Pilot::now() const {
    return state->clock.milliseconds();
}
TMemoryDisplay& Pilot::display() {
    return state->display;
}

} // namespace korvane::testing
