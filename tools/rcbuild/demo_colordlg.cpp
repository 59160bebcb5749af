// "ColorDlg": the colour dialog, with a group for every part of the
// application palette the demonstration draws with.
#include <cstdio>

#include <tv/colorsel.h>
#include <tv/streams.h>

#include "korvane/korvane.h"
#include "rcbuild.h"

namespace {

// The entries of one window palette (8 of them from `first`).
TColorGroup& windowGroup(const char* name, uchar first) {
    // The + operators append in place and return their left operand, so the result is the group
    // itself with its items in list order. With first = 8 the items edit entries 8 to 14; entry 15
    // gets no item, and the next window's group starts at 16.
    return *new TColorGroup(name) + *new TColorItem("Frame passive", first) +
           *new TColorItem("Frame active", first + 1) + *new TColorItem("Frame icon", first + 2) +
           *new TColorItem("Scroll bar page", first + 3) +
           *new TColorItem("Scroll bar icons", first + 4) +
           *new TColorItem("Normal text", first + 5) + *new TColorItem("Selected text", first + 6);
}

// Builds one chain of groups for the dialog's list. Each item pairs a label with an index into the
// application palette, so a number must change together with the palette layout. The dialog items
// run without a gap from 33 to 62; a wrong number would make a label edit some other part's
// colour.
TColorGroup& makeGroups() {
    TColorGroup& desktop = *new TColorGroup("Desktop") + *new TColorItem("Color", 1);
    TColorGroup& menus = *new TColorGroup("Menus") + *new TColorItem("Normal", 2) +
                         *new TColorItem("Disabled", 3) + *new TColorItem("Shortcut", 4) +
                         *new TColorItem("Selected", 5) + *new TColorItem("Selected disabled", 6) +
                         *new TColorItem("Shortcut selected", 7);
    // The gray dialog palette: entries 32 to 63.
    TColorGroup& dialogs =
        *new TColorGroup("Dialogs") + *new TColorItem("Frame/background", 33) +
        *new TColorItem("Frame icons", 34) + *new TColorItem("Scroll bar page", 35) +
        *new TColorItem("Scroll bar icons", 36) + *new TColorItem("Static text", 37) +
        *new TColorItem("Label normal", 38) + *new TColorItem("Label selected", 39) +
        *new TColorItem("Label shortcut", 40) + *new TColorItem("Button normal", 41) +
        *new TColorItem("Button default", 42) + *new TColorItem("Button selected", 43) +
        *new TColorItem("Button disabled", 44) + *new TColorItem("Button shortcut", 45) +
        *new TColorItem("Button shadow", 46) + *new TColorItem("Cluster normal", 47) +
        *new TColorItem("Cluster selected", 48) + *new TColorItem("Cluster shortcut", 49) +
        *new TColorItem("Input normal", 50) + *new TColorItem("Input selected", 51) +
        *new TColorItem("Input arrow", 52) + *new TColorItem("History button", 53) +
        *new TColorItem("History sides", 54) + *new TColorItem("History bar page", 55) +
        *new TColorItem("History bar icons", 56) + *new TColorItem("List normal", 57) +
        *new TColorItem("List focused", 58) + *new TColorItem("List selected", 59) +
        *new TColorItem("List divider", 60) + *new TColorItem("Information pane", 61) +
        *new TColorItem("Cluster disabled", 62);
    // The library's own entries: the four text colours, then ten that no
    // view draws with yet.
    TColorGroup& library = *new TColorGroup("Library") + *new TColorItem("Text colour 1", 145) +
                           *new TColorItem("Text colour 2", 146) +
                           *new TColorItem("Text colour 3", 147) +
                           *new TColorItem("Text colour 4", 148);
    // The counter is an int and is narrowed only for the item, so the loop would still end with a
    // size of 255, the highest index a uchar can hold.
    for (int entry = 149; entry <= libraryPaletteSize; ++entry) {
        // This buffer is gone after each pass while the item lives on, so the loop relies on
        // TColorItem keeping its own copy of the text. "Entry 149" takes 10 bytes with its
        // terminator.
        char name[16];
        std::snprintf(name, sizeof name, "Entry %d", entry);
        library + *new TColorItem(name, uchar(entry));
    }
    // Groups are joined only once their items are in, because an item added to a chain goes to its
    // last group. The order here is the order in the dialog's list.
    return desktop + menus + windowGroup("Blue window", 8) + windowGroup("Cyan window", 16) +
           windowGroup("Gray window", 24) + dialogs + library;
}

} // namespace

void putColorDialog(ResourceWriter& w) {
    // No palette is passed, so the dialog is built from labels and entry numbers alone, without
    // colours.
    w.store(new TColorDialog(nullptr, &makeGroups()), "ColorDlg");
}
