// "TestDialog": a dialog that holds one of every control, with the links
// between them (labels, a history, a list box and its scroll bar).
#include <cstring>

#include <tv/collections.h>
#include <tv/controls.h>
#include <tv/lists.h>
#include <tv/validate.h>
#include <tv/windows.h>

#include "rcbuild.h"

namespace {

// Builds a centred dialog and stores it under one key. Each linked control is created before the
// label, history or list that takes its pointer, and insertion order sets both the tab order and
// the data order.
TDialog* makeTestDialog() {
    auto* d = new TDialog(TRect(0, 0, 60, 20), "Every Control");
    d->options |= ofCentered;

    d->insert(new TStaticText(TRect(3, 2, 57, 3), "\003Static text, centred"));

    auto* name = new TInputLine(TRect(3, 4, 30, 5), 40);
    d->insert(name);
    d->insert(new TLabel(TRect(2, 3, 20, 4), "~N~ame", name));
    d->insert(new THistory(TRect(30, 4, 33, 5), name, 12));

    // The size counts the terminating zero: 6 leaves five characters, just enough for the
    // validator's upper limit 99999.
    auto* number = new TInputLine(TRect(36, 4, 46, 5), 6, new TRangeValidator(0, 99999));
    d->insert(number);
    d->insert(new TLabel(TRect(35, 3, 46, 4), "N~u~mber", number));

    auto* checks = new TCheckBoxes(
        TRect(3, 7, 20, 10),
        new TSItem("~B~old", new TSItem("~I~talic", new TSItem("~U~nderline", nullptr))));
    d->insert(checks);
    d->insert(new TLabel(TRect(2, 6, 20, 7), "~S~tyle", checks));

    auto* radios = new TRadioButtons(
        TRect(22, 7, 38, 10),
        new TSItem("~L~eft", new TSItem("~C~entre", new TSItem("~R~ight", nullptr))));
    d->insert(radios);
    d->insert(new TLabel(TRect(21, 6, 38, 7), "~A~lign", radios));

    auto* bar = new TScrollBar(TRect(55, 7, 56, 13));
    d->insert(bar);
    auto* list = new TListBox(TRect(40, 7, 55, 13), 1, bar);
    auto* fruit = new TStringCollection(8, 4);
    // The collection frees its strings itself, so each literal goes in as a heap copy from newStr.
    for (const char* f : {"Apple", "Banana", "Cherry", "Damson", "Elder", "Fig", "Grape", "Kiwi"})
        fruit->insert(newStr(f));
    list->newList(fruit);
    d->insert(list);
    d->insert(new TLabel(TRect(39, 6, 55, 7), "~F~ruit", list));

    d->insert(new TButton(TRect(15, 16, 27, 18), "O~K~", cmOK, bfDefault));
    d->insert(new TButton(TRect(31, 16, 43, 18), "Cancel", cmCancel, bfNormal));
    // Moves the selection on from the last button inserted to the first selectable control, the
    // name line.
    d->selectNext(False);
    return d;
}

} // namespace

void putTestDialog(ResourceWriter& w) {
    // Stored without a data size, so the read-back checks only that the dialog loads.
    w.store(makeTestDialog(), "TestDialog");
}
