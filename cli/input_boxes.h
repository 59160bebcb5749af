// korvane-box's input and selection boxes: forms, the input menu, the file
// and directory choosers, calendar and time, pause and range, build list,
// tree and edit box. Each builds its views into the box frame, runs it and
// gives dialog(1)'s status and output.
#pragma once

#include "args.h"
#include "boxes.h"

// Whether the kind is one of these boxes.
//   isInputBox(BoxKind::calendar) == true
bool isInputBox(BoxKind kind);

// Runs one of these boxes inside an application that this call makes and
// destroys, on the display in use.
//   BoxOutcome out = runInputBox(request, statuses);
BoxOutcome runInputBox(const BoxRequest& r, const ExitStatuses& s);

// The boxes, each run inside the application runInputBox made.
BoxOutcome runFormBox(const BoxRequest& r, const ExitStatuses& s);
BoxOutcome runInputMenuBox(const BoxRequest& r, const ExitStatuses& s);
BoxOutcome runFileBox(const BoxRequest& r, const ExitStatuses& s);
BoxOutcome runCalendarBox(const BoxRequest& r, const ExitStatuses& s);
BoxOutcome runTimeBox(const BoxRequest& r, const ExitStatuses& s);
BoxOutcome runPauseBox(const BoxRequest& r, const ExitStatuses& s);
BoxOutcome runRangeBox(const BoxRequest& r, const ExitStatuses& s);
BoxOutcome runBuildListBox(const BoxRequest& r, const ExitStatuses& s);
BoxOutcome runTreeBox(const BoxRequest& r, const ExitStatuses& s);
BoxOutcome runEditBox(const BoxRequest& r, const ExitStatuses& s);
