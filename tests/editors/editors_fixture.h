// What the editor tests share: an editor on the memory display, keys
// written as a script, and the text shown with its cursor and selection.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include <tv/editors.h>
#include <tv/windows.h>

#include "screen_fixture.h"

// Keys written as text: plain characters are typed (a UTF-8 character as
// one key carrying its bytes); {X} is a special key.
//   {L} {R} {U} {D} {H} {E}     arrows, Home, End     {PU} {PD}  PgUp, PgDn
//   {SL} {SR} {SU} {SD} {SH} {SE} the same with Shift {CH} {CE}  Ctrl-Home/End
//   {CL} {CR} {SCL} {SCR}      Ctrl-Left/Right, with Shift
//   {B} {DEL} {N} {T} {I}      Backspace, Del, Enter, Tab, Ins
//   {^A} {^C} {^V} {^X} {^Y} {^Z} {^O} {^T}  Ctrl and a letter
inline std::vector<TEvent> editorKeys(const std::string& script) {
    static const struct {
        const char* name;
        ushort code;
        ushort shift;
    } specials[] = {
        {"L", kbLeft, 0},
        {"R", kbRight, 0},
        {"U", kbUp, 0},
        {"D", kbDown, 0},
        {"H", kbHome, 0},
        {"E", kbEnd, 0},
        {"PU", kbPgUp, 0},
        {"PD", kbPgDn, 0},
        {"SL", kbLeft, kbShift},
        {"SR", kbRight, kbShift},
        {"SU", kbUp, kbShift},
        {"SD", kbDown, kbShift},
        {"SH", kbHome, kbShift},
        {"SE", kbEnd, kbShift},
        {"CH", kbCtrlHome, 0},
        {"CE", kbCtrlEnd, 0},
        {"CL", kbCtrlLeft, 0},
        {"CR", kbCtrlRight, 0},
        {"SCL", kbCtrlLeft, kbShift},
        {"SCR", kbCtrlRight, kbShift},
        {"B", kbBack, 0},
        {"DEL", kbDel, 0},
        {"N", kbEnter, 0},
        {"T", kbTab, 0},
        {"I", kbIns, 0},
        {"^A", kbCtrlA, 0},
        {"^C", kbCtrlC, 0},
        {"^V", kbCtrlV, 0},
        {"^X", kbCtrlX, 0},
        {"^Y", kbCtrlY, 0},
        {"^Z", kbCtrlZ, 0},
        {"^O", kbCtrlO, 0},
        {"^T", kbCtrlT, 0},
    };
    std::vector<TEvent> out;
    for (size_t i = 0; i < script.size();) {
        TEvent e{};
        e.what = evKeyDown;
        if (script[i] == '{') {
            const size_t close = script.find('}', i);
            const std::string name = script.substr(i + 1, close - i - 1);
            bool found = false;
            for (auto& s : specials)
                if (name == s.name) {
                    e.keyDown.keyCode = s.code;
                    e.keyDown.controlKeyState = s.shift;
                    found = true;
                }
            EXPECT_TRUE(found) << "no key {" << name << "}";
            i = close + 1;
        } else {
            // One character: its bytes on the key, as the terminal gives them.
            size_t n = 1;
            while (i + n < script.size() && (uchar(script[i + n]) & 0xC0) == 0x80)
                ++n;
            std::memcpy(e.keyDown.text, script.data() + i, n);
            e.keyDown.textLength = uchar(n);
            e.keyDown.keyCode = n == 1 ? ushort(uchar(script[i])) : kbNoKey;
            i += n;
        }
        out.push_back(e);
    }
    return out;
}

class EditorFixture : public ScreenFixture {
protected:
    // An editor of w x h at (0, 0), focused in the root, with the text.
    TEditor* makeEditor(const std::string& text, int w = 20, int h = 5, uint32_t limit = 1 << 20) {
        auto* e = new TEditor(TRect(0, 0, w, h), nullptr, nullptr, nullptr, limit);
        root->insert(e);
        e->select();
        e->setText(text.data(), text.size());
        return e;
    }
    // n cells of row y as text, after bringing the display up to date.
    std::string cells(int x, int y, int n) {
        TScreen::flushScreen();
        return display.text(x, y, n);
    }
    static void press(TView* v, const std::string& script) {
        for (TEvent e : editorKeys(script))
            v->handleEvent(e);
    }
    // The text with '|' at the cursor, and '[' ']' around the selection.
    static std::string shown(const TEditor* e) {
        std::string t = e->text();
        if (e->hasSelection()) {
            t.insert(e->selectionEnd(), "]");
            t.insert(e->selectionStart(), "[");
        } else {
            t.insert(e->cursorOffset(), "|");
        }
        return t;
    }
    // Rows 0..n-1, the first w columns of each.
    std::string topLeft(int w, int n) {
        TScreen::flushScreen();
        std::string out;
        for (int y = 0; y < n; ++y)
            out += display.text(0, y, w) + (y + 1 < n ? "\n" : "");
        return out;
    }
};
