// The set of commands 0..255.
#include "tv/commands.h"

// Keeps one bit per command in eight 32-bit words, so that whole sets are merged, subtracted,
// intersected and compared a word at a time.
TCommandSet::TCommandSet() : cmds{} {}

Boolean TCommandSet::has(int cmd) const {
    if (cmd < 0 || cmd > 255) return False;
    // The high bits pick the word and the low five the bit in it: command 100 is bit 4 of word 3.
    return toBoolean(cmds[cmd >> 5] & (uint32_t(1) << (cmd & 31)));
}

void TCommandSet::disableCmd(int cmd) {
    if (cmd >= 0 && cmd <= 255) cmds[cmd >> 5] &= ~(uint32_t(1) << (cmd & 31));
}

void TCommandSet::enableCmd(int cmd) {
    // The one is unsigned because the shift can reach 31, the sign bit of an int; numbers outside
    // 0..255 are ignored.
    if (cmd >= 0 && cmd <= 255) cmds[cmd >> 5] |= uint32_t(1) << (cmd & 31);
}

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
    // Works on a copy, so neither operand changes.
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
