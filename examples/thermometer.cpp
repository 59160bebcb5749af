// A thermometer hosting a process: Enter presses Start, the process counts
// to 200 and shows its progress, and any key or click stops it early.
#include <cstdio>

#include <tv/app.h>
#include <tv/platform.h>

#include <korvane/korvane.h>

namespace {

const ushort cmStartCount = 100; // the broadcast that starts the process
bool stopped = false;

// True when a key or a mouse click waits: the process asks between steps.
bool stopRequested() {
    if (!TProgram::deskTop->eventAvail()) return false;
    TEvent event;
    TProgram::deskTop->getEvent(event);
    return event.what == evKeyDown || event.what == evMouseDown;
}

// The process: runs inside the thermometer's handleEvent until it returns.
void count(TGroup*, TThermometer* t) {
    for (uint32_t i = 1; i <= t->total; ++i) {
        t->setMessage("Step %u of %u (any key stops)", unsigned(i), unsigned(t->total));
        t->setValue(i);
        tv::dos::delay(25);
        if ((stopped = stopRequested())) return;
    }
}

} // namespace

int main() {
    if (!TScreen::displayAvailable()) {
        std::fputs("thermometer: no terminal to run on\n", stderr);
        return 1;
    }
    uint32_t reached = 0;
    {
        TApplication app;
        auto* dialog = new TDialog(TRect(0, 0, 60, 12), "Counting");
        dialog->options |= ofCentered;
        // Title, message line and a box round the bar; cmOK to the dialog
        // when the process returns, which ends it.
        auto* t = new TThermometer(TRect(1, 2, 59, 7), count, 200,
                                   tfTitle | tfMessage | tfFrame | tfOKWhenDone, '\xB0', '\xDB',
                                   cmStartCount);
        t->setTitle("Counting to %u", 200u);
        dialog->insert(t);
        dialog->insert(
            new TButton(TRect(24, 8, 36, 10), "~S~tart", cmStartCount, bfDefault | bfBroadcast));
        app.deskTop->execView(dialog);
        reached = t->current;
        TObject::destroy(dialog);
        app.shutDown();
    }
    std::printf("%s at %u of 200\n", stopped ? "stopped" : "done", unsigned(reached));
    return 0;
}
