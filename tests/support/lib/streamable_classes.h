// Every streamable class of the framework and the library, for programs
// that read objects of any class (the fuzz harnesses, the benchmarks, the
// tests of the demonstration's resource file). A registration object in a
// static library is only part of a program that refers to its file; naming
// them here links them in.
#pragma once

#include <tv/core.h>
#include <tv/streams.h>

extern TStreamableClass RMenuBar, RMenuBox, RMenuPopup, RMenuView, RStatusLine, RDeskTop, RCluster,
    RCheckBoxes, RRadioButtons, RLabel, RHistory, RInputLine, RStaticText, RParamText, RButton,
    RListViewer, RListBox, RSortedListBox, RFileCollection, RFileInputLine, RFileList,
    RFileInfoPane, RFileDialog, RColorSelector, RMonoSelector, RColorDisplay, RColorGroupList,
    RColorItemList, RColorDialog, RFrame, RWindow, RDialog, RBackground, RScrollBar,
    RPXPictureValidator, RValidator, RFilterValidator, RRangeValidator, RLookupValidator,
    RStringLookupValidator, RView, RGroup, RStringCollection, RResourceCollection, RExplodeDialog,
    RExplodeWindow, RColorText, RThermometer, RMsgDialog, RMsgInputLine;
extern TStreamableClass RMultiCheckBoxes;
extern TStreamableClass RDirListBox, RChDirDialog, REditor, RMemo, RFileEditor, RIndicator,
    REditWindow;
extern TStreamableClass RScroller, RTextViewer, RTerminal, ROutline;

// Refers to every registration object listed; returns how many are there.
inline int linkStreamableClasses() {
    static const TStreamableClass* const classes[] = {
        &RMenuBar,
        &RMenuBox,
        &RMenuPopup,
        &RMenuView,
        &RStatusLine,
        &RDeskTop,
        &RCluster,
        &RCheckBoxes,
        &RRadioButtons,
        &RMultiCheckBoxes,
        &RLabel,
        &RHistory,
        &RInputLine,
        &RStaticText,
        &RParamText,
        &RButton,
        &RListViewer,
        &RListBox,
        &RSortedListBox,
        &RFileCollection,
        &RFileInputLine,
        &RFileList,
        &RFileInfoPane,
        &RFileDialog,
        &RColorSelector,
        &RMonoSelector,
        &RColorDisplay,
        &RColorGroupList,
        &RColorItemList,
        &RColorDialog,
        &RFrame,
        &RWindow,
        &RDialog,
        &RBackground,
        &RScrollBar,
        &RPXPictureValidator,
        &RValidator,
        &RFilterValidator,
        &RRangeValidator,
        &RLookupValidator,
        &RStringLookupValidator,
        &RView,
        &RGroup,
        &RStringCollection,
        &RResourceCollection,
        &RExplodeDialog,
        &RExplodeWindow,
        &RColorText,
        &RThermometer,
        &RMsgDialog,
        &RMsgInputLine,
        &RScroller,
        &RTextViewer,
        &RTerminal,
        &ROutline,
    };
    int n = 0;
    for (const TStreamableClass* c : classes)
        n += c && TStreamableClass::lookup(c->name) ? 1 : 0;
    return n;
}
