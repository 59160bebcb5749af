// "ParamDialog": the choices of the message box parameter demonstration, its
// controls in the order of the record they edit (paramData, 26 bytes). The
// radio buttons keep the number of lines, the button set and the colour in
// their ranges.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <tv/controls.h>
#include <tv/streams.h>
#include <tv/windows.h>

#include "globals.h"
#include "rcbuild.h"

namespace {

// A chain of items from the given texts.
TSItem* items(const std::vector<std::string>& texts) {
    TSItem* chain = nullptr;
    for (auto it = texts.rbegin(); it != texts.rend(); ++it)
        chain = new TSItem(it->c_str(), chain);
    return chain;
}

std::vector<std::string> numbers(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i)
        out.push_back(std::to_string(i));
    return out;
}

// A labelled view: the label on the row above it, as wide as the view or as
// its text (after the label's blank column), whichever is wider.
template <class V> V* labelled(TDialog* d, V* view, const char* label) {
    d->insert(view);
    TRect r = view->getBounds();
    const int right = std::max(int(r.b.x), r.a.x + cstrlen(label));
    d->insert(new TLabel(TRect(r.a.x - 1, r.a.y - 1, right, r.a.y), label, view));
    return view;
}

TDialog* makeParamDialog() {
    auto* d = new TDialog(TRect(0, 0, 80, 23), "Message Box Parameters");
    d->options |= ofCentered;

    // In the record's order: lineCount, buttonChoice, switches, colorChoice.
    labelled(d, new TRadioButtons(TRect(2, 2, 26, 8), items(numbers(0, demoLineCount))),
             "Message ~l~ines");
    std::vector<std::string> buttonSets = {"None",       "OK",      "Cancel",
                                           "OK, Cancel", "Yes, No", "Yes, No, Cancel"};
    for (int i = 1; i <= demoButtonCount; ++i)
        buttonSets.push_back(std::to_string(i) + (i == 1 ? " of the texts" : " of them"));
    labelled(d, new TRadioButtons(TRect(2, 10, 78, 16), items(buttonSets)), "~B~uttons");
    labelled(
        d,
        new TCheckBoxes(TRect(28, 2, 52, 8), items({"~E~xplode", "~H~istory list", "~P~assword",
                                                    "~V~alidator", "Help ~c~ontext", "~N~o beep"})),
        "~O~ptions");
    labelled(d, new TRadioButtons(TRect(54, 2, 78, 6), items(numbers(0, 7))), "Text colou~r~");

    // The four decimal texts: 2, 4, 4 and 4 characters.
    const struct {
        int size;
        const char* label;
    } fields[] = {{3, "~I~nput length"},
                  {5, "~T~ime-out (s)"},
                  {5, "Beep ~d~uration"},
                  {5, "Beep ~f~requency"}};
    int x = 3;
    for (const auto& f : fields) {
        labelled(d, new TInputLine(TRect(x, 18, x + 8, 19), f.size), f.label);
        x += 19;
    }

    d->insert(new TButton(TRect(24, 20, 38, 22), "~S~how box", cmOK, bfDefault));
    d->insert(new TButton(TRect(42, 20, 56, 22), "Close", cmCancel, bfNormal));
    d->selectNext(False);
    return d;
}

} // namespace

void putParamDialog(ResourceWriter& w) {
    w.store(makeParamDialog(), paramDialog);
}
