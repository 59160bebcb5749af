// Menus and the status line: the menu tree (TMenuItem, TSubMenu, TMenu),
// the views that show and run it (TMenuView, TMenuBar, TMenuBox,
// TMenuPopup), and the status line (TStatusItem, TStatusDef, TStatusLine).
//
// A menu tree is written in code with the + operators:
//
//   TMenuBar* bar = new TMenuBar(r,
//       *new TSubMenu("~F~ile", kbAltF) +
//           *new TMenuItem("~O~pen", cmOpen, kbF3, hcNoContext, "F3") +
//           newLine() +
//           *new TMenuItem("E~x~it", cmQuit, kbAltX, hcNoContext, "Alt-X") +
//       *new TSubMenu("~W~indow", kbAltW) +
//           *new TMenuItem("~N~ext", cmNext, kbF6, hcNoContext, "F6"));
//
// and a status line the same way:
//
//   TStatusLine* sl = new TStatusLine(r,
//       *new TStatusDef(0, 0xFFFF) +
//           *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
//           *new TStatusItem(0, kbF10, cmMenu));
#pragma once

#include "tv/core.h"

class TMenu;
class TSubMenu;

// ---------------------------------------------------------------- menu tree

// One entry of a menu: a command item (command != 0), a submenu (command 0,
// subMenu set) or a separator line (name null). The item owns copies of its
// strings and its submenu.
class TMenuItem {
public:
    // A command item; `p` is the shortcut text shown on the right ("F3").
    //   new TMenuItem("~S~ave", cmSave, kbF2, hcNoContext, "F2")
    TMenuItem(const char* aName, ushort aCommand, ushort aKeyCode, ushort aHelpCtx = hcNoContext,
              const char* p = nullptr, TMenuItem* aNext = nullptr);
    // A submenu item; takes ownership of aSubMenu.
    TMenuItem(const char* aName, ushort aKeyCode, TMenu* aSubMenu, ushort aHelpCtx = hcNoContext,
              TMenuItem* aNext = nullptr);
    virtual ~TMenuItem();
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;

    // Puts aNext (and whatever follows it) at the end of this item's chain.
    void append(TMenuItem* aNext);

    TMenuItem* next;
    const char* name;
    ushort command;
    Boolean disabled;
    ushort keyCode;
    ushort helpCtx;
    // The shortcut text of a command item, or the submenu of a submenu item
    // (command == 0).
    union {
        const char* param;
        TMenu* subMenu;
    };
};

// A separator line for the + operators:  ... + newLine() + ...
TMenuItem& newLine();

// A submenu item that the + operators fill: items added to it go to the end
// of its submenu (of the last submenu in a chain of them).
class TSubMenu : public TMenuItem {
public:
    TSubMenu(const char* nm, ushort key, ushort helpCtx = hcNoContext);
};

// Adds an item to the last submenu of the chain s.
TSubMenu& operator+(TSubMenu& s, TMenuItem& i);
// Chains a further submenu after s (both at the same level).
TSubMenu& operator+(TSubMenu& s1, TSubMenu& s2);

// A list of items and the default (first highlighted) one. Owns its items.
class TMenu {
public:
    TMenu() : items(nullptr), deflt(nullptr) {}
    explicit TMenu(TMenuItem& itemList) : items(&itemList), deflt(&itemList) {}
    TMenu(TMenuItem& itemList, TMenuItem& theDefault) : items(&itemList), deflt(&theDefault) {}
    ~TMenu();
    TMenu(const TMenu&) = delete;
    TMenu& operator=(const TMenu&) = delete;

    TMenuItem* items;
    TMenuItem* deflt;
};

// ---------------------------------------------------------------- menu views

// Palette: 1 normal text, 2 disabled text, 3 shortcut text, 4 selected
// normal, 5 selected disabled, 6 selected shortcut (application entries 2-7).
#define cpMenuView "\x02\x03\x04\x05\x06\x07"

// What a menu bar and a menu box have in common: the tree, the highlighted
// item, the modal loop that lets the user choose (execute), hot keys and
// shortcuts.
class TMenuView : public TView {
public:
    TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParent = nullptr);
    explicit TMenuView(const TRect& bounds);
    ~TMenuView() override;

    // Runs the menu until a command is chosen (returned) or the user backs
    // out (0). Nested boxes run their own execute.
    ushort execute() override;
    // The item whose hot letter (~x~) is ch, case-insensitive, or null.
    TMenuItem* findItem(char ch);
    // Where an item is drawn, in this view's coordinates.
    virtual TRect getItemRect(TMenuItem* item);
    // The help context of the highlighted item, deepest menu first.
    ushort getHelpCtx() override;
    TPalette& getPalette() const override;
    // Closed menus: Alt-hot-key and F10 (cmMenu) open the menu, shortcuts
    // issue their commands, cmCommandSetChanged redraws disabled items.
    void handleEvent(TEvent& event) override;
    // The enabled item anywhere in the tree whose shortcut key is keyCode,
    // or null.
    TMenuItem* hotKey(ushort keyCode);
    // Makes the box that shows a submenu.
    virtual TMenuView* newSubView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu);

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TMenuView(StreamableInit);
    void write(opstream&) override;
    void* read(ipstream&) override;

    TMenuView* parentMenu = nullptr;
    TMenu* menu = nullptr;
    TMenuItem* current = nullptr;
    // The bar, a pop-up and any view read from a stream delete their menu.
    Boolean ownsMenu = False;

    // The whole menu tree goes with the view: names, commands, keys, help
    // contexts, shortcut texts, submenus and the default item.
    static void writeMenu(opstream& os, TMenu* m);
    static TMenu* readMenu(ipstream& is, int depth);

private:
    // A named item of a stored menu (a command or a submenu), its kind read.
    static TMenuItem* readMenuItem(ipstream& is, uchar kind, int depth);
    // What an event asks of the running menu; the last four end its loop,
    // and a box ends with one of them to tell the menu that opened it how.
    enum class Action { stay, open, choose, backOut, closeAll, handBack };
    // What the loop keeps from one event to the next.
    struct LoopState;

    TMenuView* topMenu();
    Boolean selectable(TMenuItem* p) const;
    void selectFirst(TMenuItem* from);
    void stepItem(Boolean forwards);
    TMenuItem* itemAt(TPoint local);
    Boolean mouseOnOpener(TPoint where);
    Boolean mouseInChain(TPoint where);
    TRect subMenuBounds();
    // Opens the highlighted submenu and runs it; gives how it ended.
    Action runSubMenu(ushort& result);
    // The loop's steps: the next event, what a click, a key or a command
    // asks for, and opening the highlighted submenu (what the loop does next).
    TEvent nextEvent(LoopState& loop);
    Action mouseAction(const TEvent& e, LoopState& loop);
    Action keyAction(const TEvent& e, LoopState& loop);
    Action letterAction(const TEvent& e, LoopState& loop);
    Action commandAction(TEvent& e);
    Action openSubMenu(ushort& result, LoopState& loop);
    // Runs the menu modally in its owner, starting with `event` (a key or
    // a press that opened it, or evNothing), and issues the chosen command.
    void openFrom(TEvent& event);

    Action exitKind = Action::closeAll;
    TEvent pending{};
    Boolean hasPending = False;
};

// The row at the top of the screen. Owns its menu.
class TMenuBar : public TMenuView {
public:
    TMenuBar(const TRect& bounds, TMenu* aMenu);
    TMenuBar(const TRect& bounds, TSubMenu& aMenu);
    ~TMenuBar() override;

    void draw() override;
    TRect getItemRect(TMenuItem* item) override;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TMenuBar(StreamableInit);
};

// A framed drop-down box. Its bounds are widened and lengthened to fit the
// items (bounds.a is where it starts) and kept on its owner.
class TMenuBox : public TMenuView {
public:
    TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu);

    void draw() override;
    TRect getItemRect(TMenuItem* item) override;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TMenuBox(StreamableInit);
};

// A menu box that stands alone (a pop-up menu), run with execView; owns
// its menu.
//   TMenuPopup* popup = new TMenuPopup(TRect(10, 5, 80, 25), menu);
//   ushort cmd = deskTop->execView(popup);   // 0 when the user backed out
//   TObject::destroy(popup);
class TMenuPopup : public TMenuBox {
public:
    TMenuPopup(const TRect& bounds, TMenu* aMenu);
    ~TMenuPopup() override;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TMenuPopup(StreamableInit);
};

// ---------------------------------------------------------------- status line

// One entry of a status line: a text with ~ marks (null: a key with no text,
// still active), its key and its command. Owns a copy of its text.
class TStatusItem {
public:
    TStatusItem(const char* aText, ushort key, ushort cmd, TStatusItem* aNext = nullptr);
    ~TStatusItem();
    TStatusItem(const TStatusItem&) = delete;
    TStatusItem& operator=(const TStatusItem&) = delete;

    TStatusItem* next;
    char* text;
    ushort keyCode;
    ushort command;
};

// The items shown while the current help context is within [min, max].
// Definitions are chained; the first that matches is used. Owns its items.
class TStatusDef {
public:
    TStatusDef(ushort aMin, ushort aMax, TStatusItem* someItems = nullptr,
               TStatusDef* aNext = nullptr);
    ~TStatusDef();
    TStatusDef(const TStatusDef&) = delete;
    TStatusDef& operator=(const TStatusDef&) = delete;

    TStatusDef* next;
    ushort min, max;
    TStatusItem* items;
};

// Adds an item at the end of the last definition of the chain s1.
TStatusDef& operator+(TStatusDef& s1, TStatusItem& s2);
// Chains a further definition at the end of s1's chain.
TStatusDef& operator+(TStatusDef& s1, TStatusDef& s2);

// Palette: 1 normal text, 2 disabled text, 3 shortcut text, 4 selected
// normal, 5 selected disabled, 6 selected shortcut (application entries 2-7).
#define cpStatusLine "\x02\x03\x04\x05\x06\x07"

// The bottom row: the items of the definition for the current help context,
// then its hint. Keys and clicks on an item issue its command when enabled.
class TStatusLine : public TView {
public:
    // Takes ownership of the chain of definitions.
    TStatusLine(const TRect& bounds, TStatusDef& aDefs);
    ~TStatusLine() override;

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    // The text shown after the items for a help context ("" by default).
    //   const char* hint(ushort ctx) override { return ctx == hcOpen ? "Open a file" : ""; }
    virtual const char* hint(ushort aHelpCtx);
    // Follows the help context of the top view: picks the definition for it
    // and redraws when it changed.
    void update();

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TStatusLine(StreamableInit);
    void write(opstream&) override;
    void* read(ipstream&) override;

    TStatusItem* items = nullptr;
    TStatusDef* defs = nullptr;

private:
    void drawSelect(TStatusItem* selected);
    void findItems();
    TStatusItem* itemMouseIsIn(TPoint mouse);
    void disposeItems();
};

// ---------------------------------------------------------------- registration

// The stream registrations, for programs that read these classes without
// naming them in code:  (void)&RStatusLine;
extern TStreamableClass RMenuView, RMenuBar, RMenuBox, RMenuPopup, RStatusLine;
