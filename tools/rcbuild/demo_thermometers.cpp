// The thermometer demonstrations' keys: the clock window and its four bars
// ("TWindowDemo", "THourBar", "TMinsBar", "TSecsBar", "THundBar"), the bar
// demonstration's "OptionsDialog" and the directory listing's "BarDemo4".
#include <tv/controls.h>
#include <tv/windows.h>

#include "bardemo.h"
#include "globals.h"
#include "korvane/thermometer.h"
#include "rcbuild.h"
#include "timedemo.h"

namespace {

// The fill patterns as radio buttons, five rows of them.
TRadioButtons* patternButtons(const TRect& bounds) {
    TSItem* items = nullptr;
    for (int i = fillPatternCount - 1; i >= 0; --i)
        items = new TSItem(fillPatternNames[i], items);
    return new TRadioButtons(bounds, items);
}

// An input line of `size` data bytes (size - 1 characters) with its label.
TInputLine* labelledInput(TDialog* d, const TRect& bounds, int size, const TRect& labelBounds,
                          const char* label) {
    auto* line = new TInputLine(bounds, size);
    d->insert(line);
    d->insert(new TLabel(labelBounds, label, line));
    return line;
}

// 80 x 23: fits the desk top of an 80 x 25 screen. Data, in order: the two
// patterns, the option bits, the two texts, the width, the number of
// iterations and the delay.
TDialog* makeOptionsDialog() {
    auto* d = new TDialog(TRect(0, 0, 80, 23), "TThermometer Bar Options");
    d->options |= ofCentered;

    TRadioButtons* background = patternButtons(TRect(2, 2, 77, 7));
    d->insert(background);
    d->insert(new TLabel(TRect(1, 1, 24, 2), "~B~ackground pattern", background));
    TRadioButtons* foreground = patternButtons(TRect(2, 8, 77, 13));
    d->insert(foreground);
    d->insert(new TLabel(TRect(1, 7, 24, 8), "~F~oreground pattern", foreground));

    auto* options = new TCheckBoxes(
        TRect(2, 14, 36, 17),
        new TSItem("Title",
                   new TSItem("Message",
                              new TSItem("Box", new TSItem("OK when done",
                                                           new TSItem("Message above",
                                                                      new TSItem("Halfway message",
                                                                                 nullptr)))))));
    d->insert(options);
    d->insert(new TLabel(TRect(1, 13, 12, 14), "~O~ptions", options));

    labelledInput(d, TRect(40, 14, 77, 15), 256, TRect(39, 13, 54, 14), "~T~itle line");
    labelledInput(d, TRect(40, 16, 77, 17), 256, TRect(39, 15, 54, 16), "~M~essage line");
    labelledInput(d, TRect(9, 18, 14, 19), 3, TRect(1, 18, 9, 19), "~W~idth");
    labelledInput(d, TRect(29, 18, 40, 19), 9, TRect(17, 18, 29, 19), "~I~terations");
    labelledInput(d, TRect(55, 18, 60, 19), 3, TRect(42, 18, 55, 19), "~D~elay (ms)");

    d->insert(new TButton(TRect(50, 20, 62, 22), "O~K~", cmOK, bfDefault));
    d->insert(new TButton(TRect(64, 20, 76, 22), "Cancel", cmCancel, bfNormal));
    d->selectNext(False);
    return d;
}

// "Demo TThermometer Bar": a directory name, then a thermometer started by
// the "Start" button (also Enter, as the default button).
TDialog* makeBarDemo4() {
    const ushort startCommand = 10;
    auto* d = new TDialog(TRect(0, 0, 61, 15), barDialogTitle);
    d->options |= ofCentered;
    TInputLine* path =
        labelledInput(d, TRect(13, 2, 58, 3), 256, TRect(2, 2, 13, 3), "~D~irectory");
    auto* bar = new TThermometer(TRect(2, 4, 59, 9), nullptr, 500, tfTitle | tfMessage | tfFrame,
                                 '\xB0', '\xDB', startCommand);
    bar->setTitle("~*~ Directory Listing ~*~");
    bar->setMessage("Type a directory, then press Start");
    d->insert(bar);
    d->insert(
        new TStaticText(TRect(3, 10, 58, 11), "When running, press a key or click mouse to stop."));
    d->insert(new TButton(TRect(12, 12, 30, 14), "~S~tart Listing", startCommand,
                          bfDefault | bfBroadcast));
    d->insert(new TButton(TRect(36, 12, 48, 14), "Cancel", cmCancel, bfNormal));
    path->select();
    return d;
}

} // namespace

void putThermometerDemos(ResourceWriter& w) {
    w.store(newTimeWindow(), timeWindowKey, 0);
    for (int i = 0; i < timeBarCount; ++i)
        w.store(newTimeBar(i), timeBarKeys[i], sizeof(TThermometerRec));
    w.store(makeOptionsDialog(), barOptionsDialog);
    w.store(makeBarDemo4(), directoryDialog);
}
