// TMsgDialog: the dialog every message box runs as, and the class of the
// message dialogs stored in resource files.
#pragma once

#include <cstdint>

#include "korvane/explodedialog.h"
#include "korvane/msgbox.h"

// A dialog that beeps once when it first becomes idle, cancels itself after
// a time-out that cmTimeOutReset (typing in its input line) restarts, ends
// on any command of its own list of up to 20 closing commands (and on
// cmCancel), and takes Esc only when it may be closed (wfClose).
//
//   MsgButton buttons[] = {{"~G~o", 501, bfDefault}, {nullptr, 0, 0}};
//   auto* d = new TMsgDialog(TRect(0, 0, 30, 7), "Wait", 5, 2, 440, buttons);
//   d->options |= ofCentered;
//   TProgram::application->execView(d);   // 501, or cmCancel after 5 s
//   TObject::destroy(d);
class TMsgDialog : public TExplodeDialog {
public:
    // `buttons` ends at an entry with a null label or after 20 entries; their
    // commands (those that are not 0) become the closing commands.
    TMsgDialog(const TRect& bounds, const char* aTitle, short aTimeOut, short aBeepDuration,
               short aBeepFrequency, const MsgButton* buttons);
    ~TMsgDialog() override;

    void handleEvent(TEvent& event) override;

    static const int maxCommands = 20;

    // Seconds without activity before the dialog cancels itself; 0: never.
    short timeOut = 0;
    // Calendar second (32 bits) at which it does; 0: not armed.
    int32_t stopTime = 0;
    // The opening beep: quarter seconds (0: none) and Hz.
    short beepDuration = 0;
    short beepFrequency = 0;
    // Nonzero until the first idle event was handled.
    short firstEvent = 1;
    // Closing commands in button order, ended by a 0 when fewer than 20.
    ushort commands[maxCommands] = {};
    // False: the time-out fires when the calendar second in stopTime has
    // come, between timeOut - 1 and timeOut seconds after it was armed.
    // True: exactly timeOut seconds after the last activity, to the
    // millisecond (a command-line box, where a script counts on it). Not
    // stored: a dialog read from a stream counts whole seconds.
    Boolean exactTimeOut = False;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TMsgDialog(StreamableInit);
    // TExplodeDialog's data, then the fields above in order (52 bytes).
    void write(opstream&) override;
    void* read(ipstream&) override;

private:
    // With exactTimeOut, the clock's millisecond at which the time-out
    // fires, kept beside the stored second; 0 otherwise.
    uint64_t stopMs = 0;

    void armTimeOut();
    bool timedOut() const;
    void askForTimeOutTick() const;
    bool closesOn(ushort command) const;
    void putInstead(TEvent& event, ushort what, ushort command);
};
