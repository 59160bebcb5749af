// TMenuView: the modal loop that runs a menu bar or box, hot keys,
// shortcuts and the disabled state of the items.
#include <cctype>
#include <vector>

#include "tv/menus.h"

namespace {

// Brings each item's disabled flag in line with the command set; true when
// any flag changed.
Boolean updateMenu(TMenu* m) {
    Boolean changed = False;
    if (!m) return changed;
    for (TMenuItem* p = m->items; p; p = p->next) {
        if (!p->name) continue;
        if (p->command == 0) {
            if (updateMenu(p->subMenu)) changed = True;
        } else {
            Boolean off = toBoolean(!TView::commandEnabled(p->command));
            if (off != p->disabled) {
                p->disabled = off;
                changed = True;
            }
        }
    }
    return changed;
}

TMenuItem* findShortcut(TMenu* m, ushort keyCode) {
    if (!m) return nullptr;
    for (TMenuItem* p = m->items; p; p = p->next) {
        if (!p->name) continue;
        if (p->command == 0) {
            if (TMenuItem* q = findShortcut(p->subMenu, keyCode)) return q;
        } else if (p->keyCode != kbNoKey && p->keyCode == keyCode &&
                   TView::commandEnabled(p->command)) {
            return p;
        }
    }
    return nullptr;
}

Boolean isPress(const TEvent& e) {
    if (e.what == evMouseDown) return True;
    return toBoolean((e.what == evMouseMove || e.what == evMouseAuto) && e.mouse.buttons != 0);
}

} // namespace

const char* const TMenuView::name = "TMenuView";

TMenuView::TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParent)
    : TView(bounds), parentMenu(aParent), menu(aMenu) {
    eventMask |= evBroadcast;
}

TMenuView::TMenuView(const TRect& bounds) : TView(bounds) {
    eventMask |= evBroadcast;
}

TMenuView::TMenuView(StreamableInit) : TView(streamableInit) {}

TMenuView::~TMenuView() {
    if (ownsMenu) delete menu;
}

TStreamable* TMenuView::build() {
    return new TMenuView(streamableInit);
}

TPalette& TMenuView::getPalette() const {
    static TPalette palette(cpMenuView, sizeof(cpMenuView) - 1);
    return palette;
}

TRect TMenuView::getItemRect(TMenuItem*) {
    return TRect(0, 0, 0, 0);
}

TMenuView* TMenuView::newSubView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu) {
    return new TMenuBox(bounds, aMenu, aParentMenu);
}

TMenuView* TMenuView::topMenu() {
    TMenuView* p = this;
    while (p->parentMenu)
        p = p->parentMenu;
    return p;
}

TMenuItem* TMenuView::findItem(char ch) {
    if (!menu || !ch) return nullptr;
    int wanted = std::toupper(static_cast<uchar>(ch));
    for (TMenuItem* p = menu->items; p; p = p->next) {
        if (!p->name) continue;
        char hot = ::hotKey(p->name);
        if (hot && std::toupper(static_cast<uchar>(hot)) == wanted) return p;
    }
    return nullptr;
}

TMenuItem* TMenuView::hotKey(ushort keyCode) {
    return findShortcut(menu, keyCode);
}

ushort TMenuView::getHelpCtx() {
    // The deepest open menu whose highlighted item has a context decides.
    for (TMenuView* c = this; c; c = c->parentMenu)
        if (c->current && c->current->name && c->current->helpCtx != hcNoContext)
            return c->current->helpCtx;
    return helpCtx;
}

// ---------------------------------------------------------------- navigation

Boolean TMenuView::selectable(TMenuItem* p) const {
    // Separators and items of disabled commands are passed over by the keys.
    return toBoolean(p && p->name && (p->command == 0 || !p->disabled));
}

void TMenuView::selectFirst(TMenuItem* from) {
    current = nullptr;
    if (!menu) return;
    if (selectable(from)) {
        current = from;
        return;
    }
    for (TMenuItem* p = menu->items; p; p = p->next)
        if (selectable(p)) {
            current = p;
            return;
        }
}

// Moves the highlight to the next (or previous) selectable item, wrapping.
void TMenuView::stepItem(Boolean forwards) {
    if (!menu) return;
    std::vector<TMenuItem*> list;
    int at = -1;
    for (TMenuItem* p = menu->items; p; p = p->next) {
        if (p == current) at = static_cast<int>(list.size());
        list.push_back(p);
    }
    const int n = static_cast<int>(list.size());
    for (int step = 1; step <= n; ++step) {
        int i = at < 0 ? (forwards ? step - 1 : n - step)
                       : ((at + (forwards ? step : -step)) % n + n) % n;
        if (selectable(list[i])) {
            current = list[i];
            return;
        }
    }
}

TMenuItem* TMenuView::itemAt(TPoint local) {
    if (!menu) return nullptr;
    for (TMenuItem* p = menu->items; p; p = p->next)
        if (p->name && getItemRect(p).contains(local)) return p;
    return nullptr;
}

// True when `where` is on the item of the parent that opened this menu.
Boolean TMenuView::mouseOnOpener(TPoint where) {
    if (!parentMenu || !parentMenu->current) return False;
    if (!parentMenu->mouseInView(where)) return False;
    return toBoolean(
        parentMenu->getItemRect(parentMenu->current).contains(parentMenu->makeLocal(where)));
}

// True when `where` is over this menu or one of the menus above it.
Boolean TMenuView::mouseInChain(TPoint where) {
    for (TMenuView* p = this; p; p = p->parentMenu)
        if (p->mouseInView(where)) return True;
    return False;
}

TRect TMenuView::subMenuBounds() {
    TRect item = getItemRect(current);
    TRect r(0, 0, owner ? owner->size.x : size.x, owner ? owner->size.y : size.y);
    if (size.y == 1) {
        // Below a bar item, its frame under the item's leading space.
        r.a.x = origin.x + item.a.x - 1;
        r.a.y = origin.y + item.b.y;
    } else {
        // To the right of a box, level with the item.
        r.a.x = origin.x + size.x - 1;
        r.a.y = origin.y + item.a.y;
    }
    if (r.a.x < 0) r.a.x = 0;
    if (r.a.x > r.b.x) r.a.x = r.b.x;
    if (r.a.y > r.b.y) r.a.y = r.b.y;
    return r;
}

TMenuView::Action TMenuView::runSubMenu(ushort& result) {
    if (!owner || !current || current->command != 0 || !current->subMenu) return Action::backOut;
    TMenuView* box = topMenu()->newSubView(subMenuBounds(), current->subMenu, this);
    if (!box) return Action::backOut;
    result = owner->execView(box);
    Action how = box->exitKind;
    if (how == Action::handBack) {
        pending = box->pending;
        hasPending = True;
    }
    TObject::destroy(box);
    return how;
}

// ---------------------------------------------------------------- the loop

struct TMenuView::LoopState {
    Boolean isBar = False;
    Boolean autoOpen = False;        // the bar opens the highlighted submenu
    Boolean handedBack = False;      // the pending event came from a box below
    Boolean fromChild = False;       // the event in hand came from a box below
    TMenuItem* toggledOff = nullptr; // bar item closed by a press on it
    TMenuItem* before = nullptr;     // the highlighted item before the event
    ushort shortcut = 0;             // a shortcut's command, chosen from the open menu
};

TEvent TMenuView::nextEvent(LoopState& loop) {
    TEvent e;
    loop.fromChild = loop.handedBack;
    loop.handedBack = False;
    if (hasPending) {
        e = pending;
        hasPending = False;
    } else {
        getEvent(e);
    }
    loop.before = current;
    loop.shortcut = 0;
    return e;
}

TMenuView::Action TMenuView::mouseAction(const TEvent& e, LoopState& loop) {
    Boolean press = isPress(e), release = toBoolean(e.what == evMouseUp);
    if (!press && !release) return Action::stay; // a move with no button held
    if (e.what == evMouseDown) loop.toggledOff = nullptr;
    TPoint where = e.mouse.where;
    if (mouseInView(where)) {
        TMenuItem* p = itemAt(makeLocal(where));
        if (p) current = p;
        if (!p || !p->name) return Action::stay;
        if (p->command == 0) {
            if (release && p == loop.toggledOff) {
                loop.toggledOff = nullptr;
            } else if (e.what == evMouseDown && loop.isBar && p == loop.before && loop.autoOpen) {
                // A press on the open bar item closes its box.
                loop.autoOpen = False;
                loop.toggledOff = p;
            } else {
                return Action::open;
            }
        } else if (release && !p->disabled) {
            return Action::choose;
        }
        return Action::stay;
    }
    if (parentMenu && parentMenu->mouseInChain(where)) {
        // Over the menus above: they track it, except on the item that
        // opened this box, where only a press means something.
        if (mouseOnOpener(where) && e.what != evMouseDown) return Action::stay;
        return Action::handBack;
    }
    // A press outside every menu, or a drag released there.
    if (e.what == evMouseDown || release) return Action::closeAll;
    return Action::stay;
}

TMenuView::Action TMenuView::keyAction(const TEvent& e, LoopState& loop) {
    ushort key = ctrlToArrow(e.keyDown.keyCode);
    switch (key) {
    case kbUp:
    case kbDown:
        if (loop.isBar) {
            if (key == kbDown && current && current->command == 0) return Action::open;
        } else {
            stepItem(toBoolean(key == kbDown));
        }
        return Action::stay;
    case kbLeft:
    case kbRight:
        if (loop.isBar) {
            stepItem(toBoolean(key == kbRight));
            if (loop.autoOpen && current && current->command == 0) return Action::open;
        } else if (loop.fromChild) {
            // Handed back by a box below: it is for the bar.
            if (parentMenu) return Action::handBack;
        } else if (key == kbRight && current && current->command == 0) {
            return Action::open; // Right opens a submenu
        } else if (key == kbLeft && parentMenu && parentMenu->size.y != 1) {
            return Action::backOut; // Left closes a nested box
        } else if (parentMenu) {
            return Action::handBack; // otherwise the bar moves on
        }
        return Action::stay;
    case kbHome:
    case kbEnd:
        current = nullptr;
        stepItem(toBoolean(key == kbHome));
        return Action::stay;
    case kbEnter:
        if (current && current->name) {
            if (current->command == 0) return Action::open;
            if (!current->disabled) return Action::choose;
        }
        return Action::stay;
    case kbEsc:
        return parentMenu ? Action::backOut : Action::closeAll;
    default:
        return letterAction(e, loop);
    }
}

// A hot letter (Alt with it in a box belongs to the bar), else a shortcut.
TMenuView::Action TMenuView::letterAction(const TEvent& e, LoopState& loop) {
    char alt = getAltChar(e.keyDown.keyCode);
    TMenuItem* p = nullptr;
    if (alt) {
        if (parentMenu) return Action::handBack; // Alt letters belong to the bar
        p = findItem(alt);
    } else {
        p = findItem(static_cast<char>(e.keyDown.charScan.charCode));
    }
    if (p) {
        current = p;
        if (p->command == 0) return Action::open;
        if (!p->disabled) return Action::choose;
    } else if (TMenuItem* q = topMenu()->hotKey(e.keyDown.keyCode)) {
        // A shortcut works while the menu is open too.
        if (commandEnabled(q->command)) {
            loop.shortcut = q->command;
            return Action::choose;
        }
    }
    return Action::stay;
}

TMenuView::Action TMenuView::commandAction(TEvent& e) {
    if (parentMenu) return Action::handBack;
    // Another command than cmMenu (from the status line, say): close and let
    // the application have it.
    if (e.message.command != cmMenu) putEvent(e);
    return Action::closeAll;
}

// Runs the highlighted submenu; what its end means for this menu.
TMenuView::Action TMenuView::openSubMenu(ushort& result, LoopState& loop) {
    if (current != loop.before) drawView();
    loop.autoOpen = True;
    Action how = runSubMenu(result);
    if (how == Action::backOut) {
        if (loop.isBar) loop.autoOpen = False;
        return Action::stay;
    }
    if (how == Action::handBack) {
        loop.handedBack = True;
        return Action::stay;
    }
    return how; // choose (result is the command) or closeAll
}

ushort TMenuView::execute() {
    exitKind = Action::closeAll;
    if (!menu) return 0;
    updateMenu(menu);

    LoopState loop;
    loop.isBar = toBoolean(size.y == 1);
    ushort result = 0;
    selectFirst(menu->deflt);
    drawView();

    for (;;) {
        TEvent e = nextEvent(loop);
        Action act = Action::stay;
        switch (e.what) {
        case evMouseDown:
        case evMouseMove:
        case evMouseAuto:
        case evMouseUp:
            act = mouseAction(e, loop);
            break;
        case evKeyDown:
            act = keyAction(e, loop);
            break;
        case evCommand:
            act = commandAction(e);
            break;
        default:
            break;
        }

        if (act == Action::open) {
            act = current && current->command == 0 ? openSubMenu(result, loop) : Action::stay;
        } else if (act == Action::choose) {
            result = loop.shortcut ? loop.shortcut : current->command;
        }
        if (act != Action::stay) {
            exitKind = act;
            if (act == Action::handBack) {
                pending = e;
                hasPending = True;
            }
            if (act != Action::choose) result = 0;
            break;
        }
        if (current != loop.before) drawView();
    }

    // The bar shows no highlight while it is closed.
    if (!parentMenu) {
        hasPending = False;
        current = nullptr;
        drawView();
    }
    return result;
}

// ---------------------------------------------------------------- closed menu

void TMenuView::openFrom(TEvent& event) {
    if (event.what != evNothing) {
        pending = event;
        hasPending = True;
    }
    ushort command = owner ? owner->execView(this) : execute();
    hasPending = False;
    clearEvent(event);
    if (command && commandEnabled(command)) {
        TEvent posted = commandEvent(command);
        putEvent(posted);
    }
}

void TMenuView::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    switch (event.what) {
    case evMouseDown:
        openFrom(event);
        break;
    case evKeyDown: {
        char alt = getAltChar(event.keyDown.keyCode);
        if (alt && findItem(alt)) {
            openFrom(event);
        } else if (TMenuItem* p = hotKey(event.keyDown.keyCode)) {
            if (commandEnabled(p->command)) {
                event = commandEvent(p->command);
                putEvent(event);
                clearEvent(event);
            }
        }
        break;
    }
    case evCommand:
        if (event.message.command == cmMenu) {
            TEvent none{};
            none.what = evNothing;
            clearEvent(event);
            openFrom(none);
        }
        break;
    case evBroadcast:
        if (event.message.command == cmCommandSetChanged && updateMenu(menu)) drawView();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- streams

void TMenuView::write(opstream& os) {
    TView::write(os);
    writeMenu(os, menu);
}

void* TMenuView::read(ipstream& is) {
    TView::read(is);
    if (ownsMenu) delete menu;
    menu = is.good() ? readMenu(is, 0) : nullptr;
    ownsMenu = True;
    parentMenu = nullptr;
    current = nullptr;
    return this;
}

TStreamableClass RMenuView(TMenuView::name, TMenuView::build);
