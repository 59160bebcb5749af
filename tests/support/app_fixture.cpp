// The idle hook of the application fixture.
#include "app_fixture.h"

namespace apptest {

namespace {

const char* const lowGlyphs[32] = {" ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙",
                                   "♂", "♀", "♪", "♫", "☼", "►", "◄", "↕", "‼", "¶", "§",
                                   "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼"};
const char* const highGlyphs[128] = {
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å", "É", "æ", "Æ",
    "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ", "á", "í", "ó", "ú", "ñ", "Ñ",
    "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»", "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕",
    "╣", "║", "╗", "╝", "╜", "╛", "┐", "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦",
    "╠", "═", "╬", "╧", "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐",
    "▀", "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩", "≡", "±",
    "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", " "};

} // namespace

// Maps each byte by range: below 0x20 and from 0x80 up through the tables, 0x7F on its own, the
// rest unchanged as ASCII. For example, 0xC9 is entry 0x49 (73) of highGlyphs, "╔".
std::string toUtf8(const std::string& cp437) {
    std::string out;
    // Unsigned, because a negative char would pass the first test and index before lowGlyphs.
    for (unsigned char c : cp437) {
        if (c < 0x20)
            out += lowGlyphs[c];
        else if (c == 0x7F)
            out += "⌂";
        else if (c >= 0x80)
            out += highGlyphs[c - 0x80];
        else
            out += char(c);
    }
    return out;
}

// Walks down the chain of current views from the program. The last one with sfModal set wins, so a
// dialog run from another dialog is returned rather than its caller. A view that is no group ends
// the walk.
TView* innermostModal(TProgram* app) {
    TView* modal = app;
    TView* p = app;
    while (p) {
        if (p->state & sfModal) modal = p;
        TGroup* g = dynamic_cast<TGroup*>(p);
        p = g ? g->current : nullptr;
    }
    return modal;
}

void IdleScript::onIdle(TVirtualClock& clock) {
    ++idlePasses;
    if (nextStep < steps.size()) {
        // Steps may add steps: take this one out before running it.
        std::function<void()> step = steps[nextStep++];
        // The step may itself run a modal loop that calls onIdle again; nextStep has already moved
        // on, so the nested call takes the following step.
        step();
        quietSinceMs = clock.milliseconds();
        return;
    }
    if (quietSinceMs == 0) quietSinceMs = clock.milliseconds();
    if (clock.milliseconds() - quietSinceMs < watchdogMs) return;
    // Nothing more will happen: end whatever loop is running.
    stuck = true;
    // A fresh quiet period gives the next loop out its own watchdogMs before it is ended in turn.
    quietSinceMs = clock.milliseconds();
    ADD_FAILURE() << "the program sat idle with nothing left to do";
    TProgram* app = TProgram::application;
    if (!app) return;
    TView* modal = innermostModal(app);
    modal->endModal(modal == app ? cmQuit : cmCancel);
}

} // namespace apptest
