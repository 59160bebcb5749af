// Runs korvane-box's input and selection boxes.
#include "input_boxes.h"

#include "box_frame.h"

namespace {

// Pairs each box kind with the function that runs it, in one table that both isInputBox and
// runInputBox search, so a kind added there is recognised and run alike.
struct InputBoxRunner {
    BoxKind kind;
    BoxOutcome (*run)(const BoxRequest&, const ExitStatuses&);
};

const InputBoxRunner runners[] = {
    {BoxKind::form, runFormBox},           {BoxKind::mixedform, runFormBox},
    {BoxKind::passwordform, runFormBox},   {BoxKind::inputmenu, runInputMenuBox},
    {BoxKind::fselect, runFileBox},        {BoxKind::dselect, runFileBox},
    {BoxKind::calendar, runCalendarBox},   {BoxKind::timebox, runTimeBox},
    {BoxKind::pause, runPauseBox},         {BoxKind::rangebox, runRangeBox},
    {BoxKind::buildlist, runBuildListBox}, {BoxKind::treeview, runTreeBox},
    {BoxKind::editbox, runEditBox},
};

} // namespace

bool isInputBox(BoxKind kind) {
    for (const InputBoxRunner& r : runners)
        if (r.kind == kind) return true;
    return false;
}

BoxOutcome runInputBox(const BoxRequest& r, const ExitStatuses& s) {
    TInputBoxApp app(r.backtitle);
    if (r.clear) app.redraw();
    // Stays the default outcome for a kind that has no row in the table; isInputBox tells
    // beforehand.
    BoxOutcome out;
    for (const InputBoxRunner& runner : runners)
        if (runner.kind == r.kind) out = runner.run(r, s);
    // Comes after the box has returned, because the box runs inside this application.
    app.shutDown();
    return out;
}
