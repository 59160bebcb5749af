// TMenuBar, TMenuBox and TMenuPopup: how a menu is laid out and drawn.
#include <cstring>

#include "tv/menus.h"

namespace {

int labelWidth(const char* s) {
    return s ? cstrlen(s) : 0;
}

// The colours of an item: the pair for text and its hot letter.
ushort itemColor(TView* v, TMenuItem* p, Boolean selected) {
    if (p->command != 0 && p->disabled) return v->getColor(selected ? 0x0505 : 0x0202);
    return v->getColor(selected ? 0x0604 : 0x0301);
}

// A box's frame characters (code page 437): left, fill, right.
const char frameTop[] = "\xDA\xC4\xBF";
const char frameBottom[] = "\xC0\xC4\xD9";
const char frameSide[] = "\xB3 \xB3";
const char frameLine[] = "\xC3\xC4\xB4";

// Fits a length into [lo, hi): from lo, or moved back from hi when it does
// not fit there, but not past 0 (the owner's edge); what still does not fit
// is cut.
void fitSpan(int& lo, int& hi, int length) {
    if (lo + length <= hi) {
        hi = lo + length;
    } else {
        lo = hi - length;
        if (lo < 0) lo = 0;
    }
}

// A box's bounds: wide and tall enough for its items, placed in bounds.
TRect fitBox(const TRect& bounds, TMenu* m) {
    int w = 10, h = 2;
    if (m)
        for (TMenuItem* p = m->items; p; p = p->next) {
            if (p->name) {
                int l = labelWidth(p->name) + 6;
                if (p->command == 0)
                    l += 3;
                else if (p->param)
                    l += labelWidth(p->param) + 2;
                if (l > w) w = l;
            }
            ++h;
        }
    if (w > maxViewWidth) w = maxViewWidth;
    TRect r = bounds;
    fitSpan(r.a.x, r.b.x, w);
    fitSpan(r.a.y, r.b.y, h);
    return r;
}

} // namespace

// ---------------------------------------------------------------- TMenuBar

const char* const TMenuBar::name = "TMenuBar";

TMenuBar::TMenuBar(const TRect& bounds, TMenu* aMenu) : TMenuView(bounds) {
    menu = aMenu;
    ownsMenu = True;
    growMode = gfGrowHiX;
    options |= ofPreProcess;
}

TMenuBar::TMenuBar(const TRect& bounds, TSubMenu& aMenu) : TMenuBar(bounds, new TMenu(aMenu)) {}

TMenuBar::TMenuBar(StreamableInit) : TMenuView(streamableInit) {}

TMenuBar::~TMenuBar() = default;

TStreamable* TMenuBar::build() {
    return new TMenuBar(streamableInit);
}

void TMenuBar::draw() {
    TDrawBuffer b;
    ushort normal = getColor(0x0301);
    int width = size.x < maxViewWidth ? size.x : maxViewWidth;
    b.moveChar(0, ' ', normal, width);
    if (menu) {
        int x = 1;
        for (TMenuItem* p = menu->items; p; p = p->next) {
            if (!p->name) continue;
            int l = labelWidth(p->name);
            if (x + l + 2 > width) break; // what does not fit is not shown
            ushort color = itemColor(this, p, toBoolean(p == current));
            b.moveChar(x, ' ', color, 1);
            b.moveCStr(x + 1, p->name, color);
            b.moveChar(x + l + 1, ' ', color, 1);
            x += l + 2;
        }
    }
    writeLine(0, 0, size.x, 1, b);
}

TRect TMenuBar::getItemRect(TMenuItem* item) {
    TRect r(1, 0, 1, 1);
    if (!menu) return TRect(0, 0, 0, 0);
    for (TMenuItem* p = menu->items; p; p = p->next) {
        r.a.x = r.b.x;
        if (p->name) r.b.x += labelWidth(p->name) + 2;
        if (p == item) return r;
    }
    return TRect(0, 0, 0, 0);
}

// ---------------------------------------------------------------- TMenuBox

const char* const TMenuBox::name = "TMenuBox";

TMenuBox::TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu)
    : TMenuView(fitBox(bounds, aMenu), aMenu, aParentMenu) {
    state |= sfShadow;
    options |= ofPreProcess;
}

TMenuBox::TMenuBox(StreamableInit) : TMenuView(streamableInit) {}

TStreamable* TMenuBox::build() {
    return new TMenuBox(streamableInit);
}

void TMenuBox::draw() {
    TDrawBuffer b;
    ushort normal = getColor(0x0301);
    int width = size.x < maxViewWidth ? size.x : maxViewWidth;
    if (width < 4 || size.y < 2) return;

    auto frameRow = [&](const char* f) {
        b.moveChar(0, ' ', normal, width);
        b.moveChar(1, f[0], normal, 1);
        b.moveChar(2, f[1], normal, width - 4);
        b.moveChar(width - 2, f[2], normal, 1);
    };

    int y = 0;
    frameRow(frameTop);
    writeLine(0, y++, size.x, 1, b);
    if (menu)
        for (TMenuItem* p = menu->items; p && y < size.y - 1; p = p->next, ++y) {
            if (!p->name) {
                frameRow(frameLine);
            } else {
                frameRow(frameSide);
                ushort color = itemColor(this, p, toBoolean(p == current));
                b.moveChar(2, ' ', color, width - 4);
                b.moveCStr(3, p->name, color);
                // A box cut narrower than its items (on a small screen) keeps
                // a blank before the arrow or the shortcut and its right
                // frame edge: a long name stops short of them.
                if (p->command == 0) {
                    if (width > 5) b.moveChar(width - 5, ' ', color, 1);
                    b.moveChar(width - 4, '\x10', color, 1); // a submenu arrow
                } else if (p->param) {
                    int at = width - 3 - labelWidth(p->param);
                    if (at > 3) {
                        b.moveChar(at - 1, ' ', color, 1);
                        b.moveStr(at, p->param, color);
                    }
                }
                b.moveChar(width - 3, ' ', color, 1);
                b.moveChar(width - 2, frameSide[2], normal, 1);
                b.moveChar(width - 1, ' ', normal, 1);
            }
            writeLine(0, y, size.x, 1, b);
        }
    for (; y < size.y - 1; ++y) {
        frameRow(frameSide);
        writeLine(0, y, size.x, 1, b);
    }
    frameRow(frameBottom);
    writeLine(0, size.y - 1, size.x, 1, b);
}

TRect TMenuBox::getItemRect(TMenuItem* item) {
    if (!menu) return TRect(0, 0, 0, 0);
    int y = 1;
    for (TMenuItem* p = menu->items; p; p = p->next, ++y)
        if (p == item) return TRect(2, y, size.x - 2, y + 1);
    return TRect(0, 0, 0, 0);
}

// ---------------------------------------------------------------- TMenuPopup

const char* const TMenuPopup::name = "TMenuPopup";

TMenuPopup::TMenuPopup(const TRect& bounds, TMenu* aMenu) : TMenuBox(bounds, aMenu, nullptr) {
    ownsMenu = True;
}

TMenuPopup::TMenuPopup(StreamableInit) : TMenuBox(streamableInit) {}

TMenuPopup::~TMenuPopup() = default;

TStreamable* TMenuPopup::build() {
    return new TMenuPopup(streamableInit);
}

TStreamableClass RMenuBar(TMenuBar::name, TMenuBar::build);
TStreamableClass RMenuBox(TMenuBox::name, TMenuBox::build);
TStreamableClass RMenuPopup(TMenuPopup::name, TMenuPopup::build);
