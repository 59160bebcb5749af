// The program-wide set of enabled commands.
#include "tv/core.h"

namespace {

// Every command enabled except those that only make sense with a window.
TCommandSet initialCommands() {
    TCommandSet s;
    // All 256 commands the set can hold are switched on first, then the window ones are taken out.
    for (int i = 0; i < 256; ++i)
        s.enableCmd(i);
    s.disableCmd(cmZoom);
    s.disableCmd(cmClose);
    s.disableCmd(cmResize);
    s.disableCmd(cmNext);
    s.disableCmd(cmPrev);
    return s;
}

} // namespace

Boolean TView::commandSetChanged = False;
TCommandSet TView::curCommandSet = initialCommands();

// Commands above 255 are not tracked by the set and always count as enabled.
Boolean TView::commandEnabled(ushort command) {
    return toBoolean(command > 255 || curCommandSet.has(command));
}

void TView::disableCommands(TCommandSet& commands) {
    // The flag is raised only if at least one of these commands was still enabled; it is never
    // cleared by these methods.
    if (!(curCommandSet & commands).isEmpty()) commandSetChanged = True;
    curCommandSet.disableCmd(commands);
}

void TView::enableCommands(TCommandSet& commands) {
    // The intersection equals commands only if all were enabled already. With 1 and 2 enabled,
    // asking for 2 and 3 leaves just 2 in common, so the flag is raised.
    if ((curCommandSet & commands) != commands) commandSetChanged = True;
    curCommandSet.enableCmd(commands);
}

void TView::disableCommand(ushort command) {
    if (curCommandSet.has(command)) commandSetChanged = True;
    curCommandSet.disableCmd(command);
}

void TView::enableCommand(ushort command) {
    if (command <= 255 && !curCommandSet.has(command)) commandSetChanged = True;
    curCommandSet.enableCmd(command);
}

void TView::getCommands(TCommandSet& commands) {
    commands = curCommandSet;
}

void TView::setCommands(TCommandSet& commands) {
    if (curCommandSet != commands) commandSetChanged = True;
    curCommandSet = commands;
}

void TView::setCmdState(TCommandSet& commands, Boolean enable) {
    if (enable)
        enableCommands(commands);
    else
        disableCommands(commands);
}
