// "TextDialog": edits the demonstration's texts (demoText), 33 input lines
// of 100 characters in the record's order: the 16 message lines, the 15
// button labels, the title and the validator picture. Fits an 80 x 25
// screen.
#include <cstdio>

#include <tv/controls.h>
#include <tv/streams.h>
#include <tv/windows.h>

#include "globals.h"
#include "rcbuild.h"

namespace {

// One labelled input line of the record on row y: the label in
// [x, x + labelWidth), the line to the column `right`.
const int labelWidth = 11;
void addLine(TDialog* d, int x, int y, int right, const char* label) {
    auto* line = new TInputLine(TRect(x + labelWidth, y, right, y + 1), demoTextSize);
    d->insert(line);
    d->insert(new TLabel(TRect(x, y, x + labelWidth, y + 1), label, line));
}

TDialog* makeTextDialog() {
    auto* d = new TDialog(TRect(0, 0, 80, 23), "Demo Texts");
    d->options |= ofCentered;
    d->insert(new TStaticText(TRect(2, 1, 39, 2), "Message lines"));
    d->insert(new TStaticText(TRect(41, 1, 78, 2), "Button labels"));
    d->insert(new TStaticText(TRect(2, 19, 39, 20), "\\n starts a line, \\003 centres it"));
    char label[16];
    for (int i = 0; i < demoLineCount; ++i) {
        std::snprintf(label, sizeof label, i == 0 ? "~L~ine %d" : "Line %d", i + 1);
        addLine(d, 1, 2 + i, 39, label);
    }
    for (int i = 0; i < demoButtonCount; ++i) {
        std::snprintf(label, sizeof label, i == 0 ? "~B~utton %d" : "Button %d", i + 1);
        addLine(d, 40, 2 + i, 78, label);
    }
    addLine(d, 40, 18, 78, "~T~itle");
    addLine(d, 40, 19, 78, "~P~icture");
    d->insert(new TButton(TRect(28, 20, 38, 22), "O~K~", cmOK, bfDefault));
    d->insert(new TButton(TRect(42, 20, 52, 22), "Cancel", cmCancel, bfNormal));
    d->selectNext(False);
    return d;
}

} // namespace

void putTextDialog(ResourceWriter& w) {
    w.store(makeTextDialog(), textDialog);
}
