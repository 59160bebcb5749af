// The sample's windows for the long-text views: a file in a text viewer, a
// command's output in a terminal view, and a tree in an outline.
#pragma once

#include <tv/windows.h>

// A window showing the file at `path` (the reason in the window when it
// cannot be read). Ctrl-F finds a text, F3/Shift-F3 find it again, Ctrl-W
// wraps long lines, Ctrl-T follows the file's end as it grows.
TWindow* makeViewerWindow(const TRect& bounds, const char* path);
// A window running a short command whose output comes into a terminal
// view line by line; "[finished]" shows when it has ended.
TWindow* makeTerminalWindow(const TRect& bounds);
// A window with an outline of the framework's families.
TWindow* makeOutlineWindow(const TRect& bounds);
