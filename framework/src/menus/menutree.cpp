// The menu tree: items, submenus, the + operators, and the tree in streams.
#include <cstring>

#include "tv/menus.h"

namespace {

TMenuItem* lastOf(TMenuItem* p) {
    while (p->next)
        p = p->next;
    return p;
}

} // namespace

TMenuItem::TMenuItem(const char* aName, ushort aCommand, ushort aKeyCode, ushort aHelpCtx,
                     const char* p, TMenuItem* aNext)
    : next(aNext), name(newStr(aName)), command(aCommand),
      disabled(toBoolean(aCommand != 0 && !TView::commandEnabled(aCommand))), keyCode(aKeyCode),
      helpCtx(aHelpCtx), param(newStr(p)) {}

TMenuItem::TMenuItem(const char* aName, ushort aKeyCode, TMenu* aSubMenu, ushort aHelpCtx,
                     TMenuItem* aNext)
    : next(aNext), name(newStr(aName)), command(0), disabled(False), keyCode(aKeyCode),
      helpCtx(aHelpCtx), subMenu(aSubMenu) {}

TMenuItem::~TMenuItem() {
    delete[] name;
    if (command == 0)
        delete subMenu;
    else
        delete[] param;
}

void TMenuItem::append(TMenuItem* aNext) {
    lastOf(this)->next = aNext;
}

TMenuItem& newLine() {
    return *new TMenuItem(nullptr, 0, 0, hcNoContext, nullptr, nullptr);
}

TSubMenu::TSubMenu(const char* nm, ushort key, ushort helpCtx)
    : TMenuItem(nm, key, new TMenu, helpCtx) {}

TSubMenu& operator+(TSubMenu& s, TMenuItem& i) {
    TMenuItem* last = lastOf(&s);
    if (last->command != 0 || !last->subMenu) {
        // Not a submenu at the end of the chain: the item joins the chain.
        last->next = &i;
        return s;
    }
    TMenu* m = last->subMenu;
    if (!m->items)
        m->items = &i;
    else
        lastOf(m->items)->next = &i;
    return s;
}

TSubMenu& operator+(TSubMenu& s1, TSubMenu& s2) {
    lastOf(&s1)->next = &s2;
    return s1;
}

TMenu::~TMenu() {
    // Iterative, so that a long list does not recurse once per item.
    while (items) {
        TMenuItem* p = items;
        items = items->next;
        p->next = nullptr;
        delete p;
    }
}

// ---------------------------------------------------------------- streams
//
// A menu is a presence byte (0: none), then its items, each led by a kind
// byte (0 ends the list), then the index of the default item (-1: none).

namespace {

enum : uchar { kEnd = 0, kCommand = 1, kSubMenu = 2, kLine = 3 };

// Deep enough for any real menu; a stream that nests deeper is damaged.
const int maxMenuDepth = 16;
// More items than any screen can show; a longer list is damaged data.
const int maxMenuItems = 1024;

} // namespace

void TMenuView::writeMenu(opstream& os, TMenu* m) {
    if (!m) {
        os << uchar(0);
        return;
    }
    os << uchar(1);
    short defaultIndex = -1, index = 0;
    for (TMenuItem* p = m->items; p; p = p->next, ++index) {
        if (p == m->deflt) defaultIndex = index;
        if (!p->name) {
            os << uchar(kLine);
            continue;
        }
        if (p->command == 0) {
            os << uchar(kSubMenu);
            os.writeString(p->name);
            os << p->keyCode << p->helpCtx;
            writeMenu(os, p->subMenu);
        } else {
            os << uchar(kCommand);
            os.writeString(p->name);
            os << p->command << p->keyCode << p->helpCtx;
            os << uchar(p->disabled ? 1 : 0);
            os.writeString(p->param);
        }
    }
    os << uchar(kEnd) << defaultIndex;
}

TMenu* TMenuView::readMenu(ipstream& is, int depth) {
    uchar present = 0;
    is >> present;
    if (!is.good() || present == 0) return nullptr;
    if (present != 1 || depth >= maxMenuDepth) {
        is.setstate(pstream::failbit);
        return nullptr;
    }
    TMenu* m = new TMenu;
    TMenuItem** tail = &m->items;
    int count = 0;
    for (;;) {
        uchar kind = kEnd;
        is >> kind;
        if (!is.good()) break;
        if (kind == kEnd) break;
        if (kind > kLine || ++count > maxMenuItems) {
            is.setstate(pstream::failbit);
            break;
        }
        TMenuItem* item = kind == kLine ? &newLine() : readMenuItem(is, kind, depth);
        *tail = item;
        tail = &item->next;
        if (!is.good()) break;
    }
    short defaultIndex = -1;
    if (is.good()) is >> defaultIndex;
    if (!is.good()) {
        delete m;
        return nullptr;
    }
    if (defaultIndex >= 0) {
        TMenuItem* p = m->items;
        for (short i = 0; p && i < defaultIndex; ++i)
            p = p->next;
        if (p) m->deflt = p;
    }
    return m;
}

TMenuItem* TMenuView::readMenuItem(ipstream& is, uchar kind, int depth) {
    TMenuItem* item = nullptr;
    char* itemName = is.readString();
    ushort command = 0, keyCode = 0, ctx = 0;
    if (kind == kSubMenu) {
        is >> keyCode >> ctx;
        TMenu* sub = is.good() ? readMenu(is, depth + 1) : nullptr;
        item = new TMenuItem(nullptr, keyCode, sub, ctx);
    } else {
        uchar disabled = 0;
        is >> command >> keyCode >> ctx >> disabled;
        char* param = is.readString();
        item = new TMenuItem(nullptr, command, keyCode, ctx);
        if (command == 0) {
            // A command item needs a command: 0 would read as a submenu.
            is.setstate(pstream::failbit);
            delete[] param;
        } else {
            // The stored flag was the writer's command set; the item
            // follows this program's (the constructor took it).
            (void)disabled;
            item->param = param;
        }
    }
    // A named item without a name is damaged data: a null name is what
    // marks a separator.
    if (!itemName) is.setstate(pstream::failbit);
    item->name = itemName;
    return item;
}
