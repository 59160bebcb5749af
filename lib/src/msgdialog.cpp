// TMsgDialog: beep, time-out, closing commands and the keys of a message
// dialog.
#include "korvane/msgdialog.h"

#include <algorithm>

#include <tv/platform.h>
#include <tv/streams.h>

using namespace tv::dos;

const char* const TMsgDialog::name = "TMsgDialog";

// Read by every message dialog when it first becomes idle.
int msgSoundOff = 0;

namespace {

// The platform clock's calendar second, in the 32 bits the dialog keeps.
uint32_t nowSeconds() {
    return uint32_t(theClock().seconds());
}

} // namespace

TMsgDialog::TMsgDialog(const TRect& bounds, const char* aTitle, short aTimeOut, short aBeepDuration,
                       short aBeepFrequency, const MsgButton* buttons)
    : TWindowInit(&TDialog::initFrame), TExplodeDialog(bounds, aTitle), timeOut(aTimeOut),
      beepDuration(aBeepDuration), beepFrequency(aBeepFrequency) {
    // A 0 command would end the list early and leave the buttons after it
    // unable to close the dialog: such buttons are left out of the list.
    int n = 0;
    for (int i = 0; buttons && i < maxCommands && buttons[i].label; ++i)
        if (buttons[i].command != 0) commands[n++] = buttons[i].command;
}

TMsgDialog::TMsgDialog(StreamableInit) : TWindowInit(nullptr), TExplodeDialog(streamableInit) {}

TMsgDialog::~TMsgDialog() = default;

TStreamable* TMsgDialog::build() {
    return new TMsgDialog(streamableInit);
}

void TMsgDialog::armTimeOut() {
    // Unsigned arithmetic: in 2038 the sum wraps instead of overflowing,
    // and 0 stays the mark of a time-out that is not armed.
    uint32_t at = nowSeconds() + uint32_t(int32_t(timeOut));
    stopTime = int32_t(at != 0 ? at : 1);
    stopMs =
        exactTimeOut ? theClock().milliseconds() + uint64_t(timeOut > 0 ? timeOut : 0) * 1000 : 0;
}

// The difference, not the values, is compared, so the time-out still fires
// when the clock or stopTime has wrapped past 2^31.
bool TMsgDialog::timedOut() const {
    if (stopMs != 0) return theClock().milliseconds() >= stopMs;
    return int32_t(nowSeconds() - uint32_t(stopTime)) >= 0;
}

// The loop sleeps between idle passes: the next one is asked for at the
// start of the calendar second the time-out falls in (a few milliseconds
// after, so that the second has surely begun); with exactTimeOut, at the
// millisecond it falls on.
void TMsgDialog::askForTimeOutTick() const {
    if (stopMs != 0) {
        const uint64_t now = theClock().milliseconds();
        TIdleTicks::within(unsigned(stopMs > now ? std::min<uint64_t>(stopMs - now, 1u << 30) : 0));
        return;
    }
    const int32_t seconds = int32_t(uint32_t(stopTime) - nowSeconds());
    if (seconds <= 0) {
        TIdleTicks::within(0);
        return;
    }
    int hour = 0, minute = 0, second = 0, hundredths = 0;
    theClock().timeOfDay(hour, minute, second, hundredths);
    const int64_t ms = int64_t(seconds) * 1000 - hundredths * 10 + 5;
    TIdleTicks::within(unsigned(std::max<int64_t>(ms, 0)));
}

bool TMsgDialog::closesOn(ushort command) const {
    for (int i = 0; i < maxCommands && commands[i] != 0; ++i)
        if (commands[i] == command) return true;
    return false;
}

void TMsgDialog::putInstead(TEvent& event, ushort what, ushort command) {
    TEvent converted = commandEvent(command);
    converted.what = what;
    putEvent(converted);
    clearEvent(event);
}

void TMsgDialog::handleEvent(TEvent& event) {
    // The window's handling only: the keys and closing commands are this
    // class's own, not the dialog's.
    TWindow::handleEvent(event);

    if (firstEvent != 0 && event.what == evNothing) {
        if (beepDuration > 0 && msgSoundOff == 0) {
            sound(unsigned(ushort(beepFrequency)));
            delay(unsigned(beepDuration) * 250);
            nosound();
        }
        if (timeOut != 0) armTimeOut();
        firstEvent = 0;
    }

    switch (event.what) {
    case evKeyDown:
        if (event.keyDown.keyCode == kbEsc && (flags & wfClose))
            putInstead(event, evCommand, cmCancel);
        else if (event.keyDown.keyCode == kbEnter)
            putInstead(event, evBroadcast, cmDefault);
        break;
    case evCommand: {
        const ushort command = event.message.command;
        if ((closesOn(command) || command == cmCancel) && (state & sfModal)) {
            stopTime = 0;
            stopMs = 0;
            endModal(command);
            clearEvent(event);
        }
        break;
    }
    case evBroadcast:
        if (event.message.command == cmTimeOutReset && timeOut != 0) armTimeOut();
        break;
    }

    if (firstEvent == 0 && stopTime != 0 && timedOut()) {
        stopTime = 0;
        stopMs = 0;
        // Ends the dialog on a later pass, through the evCommand case above.
        TEvent cancel = commandEvent(cmCancel);
        putEvent(cancel);
    }
    if (stopTime != 0 && (state & sfModal)) askForTimeOutTick();
}

void TMsgDialog::write(opstream& os) {
    TExplodeDialog::write(os);
    os.writeWord(ushort(timeOut));
    os.writeLong(uint32_t(stopTime));
    os.writeWord(ushort(beepDuration));
    os.writeWord(ushort(beepFrequency));
    os.writeWord(ushort(firstEvent));
    for (ushort c : commands)
        os.writeWord(c);
}

void* TMsgDialog::read(ipstream& is) {
    TExplodeDialog::read(is);
    timeOut = short(is.readWord());
    stopTime = int32_t(is.readLong());
    beepDuration = short(is.readWord());
    beepFrequency = short(is.readWord());
    firstEvent = short(is.readWord());
    for (ushort& c : commands)
        c = is.readWord();
    return this;
}

TStreamableClass RMsgDialog(TMsgDialog::name, TMsgDialog::build);
