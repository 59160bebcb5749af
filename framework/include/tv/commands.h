// Command numbers and the set of commands.
//
// Which numbers belong to whom:
//   0..99        the framework's commands and broadcasts (this header,
//                tv/colorsel.h).
//   100..255     the program's commands that can be disabled (TCommandSet
//                holds 0..255), but 180 and 181 (cmViewerSearchNext/Prev,
//                commands a text viewer obeys). The framework also sends
//                102..104 (cmFileFocused, cmFileDoubleClicked,
//                cmDirFocused) and 182 (cmTerminalEnded), as broadcasts
//                only: a program's command of the same number is another
//                kind of event and never meets them, but a broadcast of the
//                program's own keeps clear of those numbers.
//   256..999     the program's commands that are always enabled, but 301
//                (cmOutlineItemSelected, a broadcast).
//   1000..1099   the standard dialogs' (cmFileOpen .. cmRevert).
//   1100..39999  the program's, always enabled.
//   40000..65535 the framework's and the library's (cmTimeOutReset 40000,
//                the progress box's 63900, cmScreenChanged 65000).
//
//   const ushort cmSaveNow = 120;    // a menu command the program disables
//   const ushort cmRecalc = 2000;    // always enabled
#pragma once

#include "tv/types.h"
#include <cstdint>

const ushort cmValid = 0, cmQuit = 1, cmError = 2, cmMenu = 3, cmClose = 4, cmZoom = 5,
             cmResize = 6, cmNext = 7, cmPrev = 8, cmHelp = 9, cmOK = 10, cmCancel = 11, cmYes = 12,
             cmNo = 13, cmDefault = 14;
const ushort cmCut = 20, cmCopy = 21, cmPaste = 22, cmUndo = 23, cmClear = 24, cmTile = 25,
             cmCascade = 26;
const ushort cmNew = 30, cmOpen = 31, cmSave = 32, cmSaveAs = 33, cmSaveAll = 34, cmChDir = 35,
             cmDosShell = 36, cmCloseAll = 37;
// Broadcasts of the framework.
const ushort cmReceivedFocus = 50, cmReleasedFocus = 51, cmCommandSetChanged = 52,
             cmScrollBarChanged = 53, cmScrollBarClicked = 54, cmSelectWindowNum = 55,
             cmListItemSelected = 56;
const ushort cmRecordHistory = 60, cmGrabDefault = 61, cmReleaseDefault = 62;
// Standard dialog commands.
const ushort cmFileOpen = 1001, cmFileReplace = 1002, cmFileClear = 1003, cmFileInit = 1004,
             cmChangeDir = 1005, cmRevert = 1006, cmFileFocused = 102, cmFileDoubleClicked = 103;
// The display changed size: re-initialise the screen and redraw (posted by
// the platform layer, handled by TProgram).
const ushort cmScreenChanged = 65000;

// ---------------------------------------------------------------- command set

// A set of commands 0..255 (has() is False outside that range). The
// program-wide set of enabled commands is TView::curCommandSet; through
// TView::commandEnabled, commands above 255 are always enabled.
//
//   TCommandSet windowCmds;  windowCmds += cmClose;  windowCmds += cmZoom;
//   TView::enableCommands(windowCmds);
class TCommandSet {
public:
    // An empty set.
    TCommandSet();
    Boolean has(int cmd) const;
    // Adding and taking out one command or every command of another set;
    // commands outside 0..255 are ignored.
    //     set.enableCmd(cmSave);  set.disableCmd(otherSet);
    void disableCmd(int cmd);
    void enableCmd(int cmd);
    void disableCmd(const TCommandSet& tc);
    void enableCmd(const TCommandSet& tc);
    void operator+=(int cmd) { enableCmd(cmd); }
    void operator-=(int cmd) { disableCmd(cmd); }
    void operator+=(const TCommandSet& tc) { enableCmd(tc); }
    void operator-=(const TCommandSet& tc) { disableCmd(tc); }
    Boolean isEmpty() const;
    // Intersection and union, in place or as a new set.
    //     TCommandSet both = mine & theirs;
    TCommandSet& operator&=(const TCommandSet& tc);
    TCommandSet& operator|=(const TCommandSet& tc);
    friend TCommandSet operator&(const TCommandSet& a, const TCommandSet& b);
    friend TCommandSet operator|(const TCommandSet& a, const TCommandSet& b);
    friend bool operator==(const TCommandSet& a, const TCommandSet& b);
    friend bool operator!=(const TCommandSet& a, const TCommandSet& b) { return !(a == b); }

private:
    uint32_t cmds[8];
};
