// The set of commands 0..255 and the program-wide set of enabled commands.
#include "tv/core.h"

// Keeps one bit for each command 0..255 in eight 32-bit words, and builds on that a single set of
// enabled commands shared by all views. The TView functions that change the shared set compare it
// with the request first and raise commandSetChanged only if something will differ, so the test
// must stay ahead of the update. Nothing here lowers the flag again. Single commands outside
// 0..255 are ignored by the set, yet commandEnabled reports those above 255 as enabled.
TCommandSet::TCommandSet() : cmds{} {}

Boolean TCommandSet::has(int cmd) const {
    if (cmd < 0 || cmd > 255) return False;
    // The upper bits pick the word and the low five the bit: command 37 is bit 5 of word 1.
    return toBoolean(cmds[cmd >> 5] & (uint32_t(1) << (cmd & 31)));
}

void TCommandSet::disableCmd(int cmd) {
    if (cmd >= 0 && cmd <= 255) cmds[cmd >> 5] &= ~(uint32_t(1) << (cmd & 31));
}

void TCommandSet::enableCmd(int cmd) {
    if (cmd >= 0 && cmd <= 255) cmds[cmd >> 5] |= uint32_t(1) << (cmd & 31);
}

// Removes the members of `tc` and leaves the rest alone.
void TCommandSet::disableCmd(const TCommandSet& tc) {
    for (int i = 0; i < 8; ++i)
        cmds[i] &= ~tc.cmds[i];
}

void TCommandSet::enableCmd(const TCommandSet& tc) {
    for (int i = 0; i < 8; ++i)
        cmds[i] |= tc.cmds[i];
}

Boolean TCommandSet::isEmpty() const {
    for (uint32_t w : cmds)
        if (w) return False;
    return True;
}

TCommandSet& TCommandSet::operator&=(const TCommandSet& tc) {
    for (int i = 0; i < 8; ++i)
        cmds[i] &= tc.cmds[i];
    return *this;
}

TCommandSet& TCommandSet::operator|=(const TCommandSet& tc) {
    for (int i = 0; i < 8; ++i)
        cmds[i] |= tc.cmds[i];
    return *this;
}

TCommandSet operator&(const TCommandSet& a, const TCommandSet& b) {
    TCommandSet r = a;
    r &= b;
    return r;
}

TCommandSet operator|(const TCommandSet& a, const TCommandSet& b) {
    TCommandSet r = a;
    r |= b;
    return r;
}

bool operator==(const TCommandSet& a, const TCommandSet& b) {
    for (int i = 0; i < 8; ++i)
        if (a.cmds[i] != b.cmds[i]) return false;
    return true;
}

namespace {

// Every command enabled except those that only make sense with a window.
TCommandSet initialCommands() {
    TCommandSet s;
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

Boolean TView::commandEnabled(ushort command) {
    return toBoolean(command > 255 || curCommandSet.has(command));
}

void TView::disableCommands(TCommandSet& commands) {
    // Any overlap means that at least one enabled command is about to go.
    if (!(curCommandSet & commands).isEmpty()) commandSetChanged = True;
    curCommandSet.disableCmd(commands);
}

void TView::enableCommands(TCommandSet& commands) {
    // True when some requested command is still off: with 1 and 2 enabled, asking for 2 and 3
    // leaves only 2 in common.
    if ((curCommandSet & commands) != commands) commandSetChanged = True;
    curCommandSet.enableCmd(commands);
}

void TView::disableCommand(ushort command) {
    if (curCommandSet.has(command)) commandSetChanged = True;
    curCommandSet.disableCmd(command);
}

void TView::enableCommand(ushort command) {
    // The range test is needed because has() is False above 255, which would raise the flag for a
    // command that enableCmd ignores.
    if (command <= 255 && !curCommandSet.has(command)) commandSetChanged = True;
    curCommandSet.enableCmd(command);
}

// Hands out a copy, which setCommands can later put back.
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
