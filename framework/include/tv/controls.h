// Dialog controls: static text, parameterised text, labels, buttons, input
// lines, and history lists with their store.
//
// Every control's palette maps into the dialog palette (the 32 dialog
// entries that TDialog maps into the application palette):
//    6        static text
//    7, 8, 9  label: normal, lit, hot key
//   10..15    button: normal, default, focused, disabled, hot key, shadow
//   16..18    cluster
//   19..21    input line: normal, selection, scroll arrows
//   22, 23    history icon: arrow, sides
//   24, 25    history window scroll bar
//   26..29    list viewer
#pragma once

#include "tv/core.h"
#include "tv/lists.h"
#include "tv/windows.h"

class TValidator;

// ---------------------------------------------------------------- palettes

#define cpStaticText "\x06"
#define cpLabel "\x07\x08\x09\x09"
#define cpButton "\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F"
#define cpInputLine "\x13\x13\x14\x15"
#define cpHistory "\x16\x17"
#define cpHistoryWindow "\x13\x13\x15\x18\x19\x13\x14"
#define cpHistoryViewer "\x06\x06\x07\x06\x06"

// ---------------------------------------------------------------- TStaticText

// Text broken into lines at word boundaries. '\n' starts a new line; a line
// (paragraph) beginning with the character 3 is centred up to the next '\n'.
// The text is copied.
//
//   dialog->insert(new TStaticText(TRect(2, 2, 30, 4), "\003Centred\nLeft"));
class TStaticText : public TView {
public:
    TStaticText(const TRect& bounds, const char* aText);
    ~TStaticText() override;

    void draw() override;
    TPalette& getPalette() const override;
    // The text to show, at most 255 characters, into s (256 bytes).
    virtual void getText(char* s);

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TStaticText(StreamableInit);
    void write(opstream&) override;
    void* read(ipstream&) override;
    // Draws getText() the way draw() does, every cell in `attr` as it is (0
    // included); for texts that choose their own colour.
    //     void draw() override { drawWrapped(0x1F); }
    void drawWrapped(ushort attr);

    const char* text = nullptr;
};

// ---------------------------------------------------------------- TParamText

// A static text filled in from a printf-style format.
//
//   auto* t = new TParamText(TRect(2, 2, 30, 3));
//   t->setText("%d files", n);
class TParamText : public TStaticText {
public:
    explicit TParamText(const TRect& bounds);
    ~TParamText() override;

    void getText(char* s) override;
    // Formats into the view's own text (cut at 255 characters) and redraws.
    virtual void setText(const char* fmt, ...);
    virtual int getTextLen();

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TParamText(StreamableInit);
    void write(opstream&) override;
    void* read(ipstream&) override;

    char* str = nullptr; // 256 bytes
};

// ---------------------------------------------------------------- TLabel

// A caption for another view. Its hot key (the `~` letter, with Alt, or alone
// while the owner is post-processing) and a click focus the linked view; it
// shows lit while the link has the focus.
//
//   auto* name = new TInputLine(TRect(10, 2, 30, 3), 21);
//   dialog->insert(name);
//   dialog->insert(new TLabel(TRect(2, 2, 9, 3), "~N~ame", name));
class TLabel : public TStaticText {
public:
    TLabel(const TRect& bounds, const char* aText, TView* aLink);

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    void shutDown() override;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TLabel(StreamableInit);
    void write(opstream&) override;
    void* read(ipstream&) override;

    TView* link = nullptr;
    Boolean light = False;

private:
    void focusLink(TEvent& event);
};

// ---------------------------------------------------------------- TButton

const uchar bfNormal = 0x00, bfDefault = 0x01, bfLeftJust = 0x02, bfBroadcast = 0x04,
            bfGrabFocus = 0x08;

// A push button. Pressing it (Space or Enter while focused, its hot key,
// Alt-hot-key, a click released inside it, or the cmDefault broadcast for the
// default button) puts evCommand `command` with infoPtr this, or broadcasts
// `command` to the owner with bfBroadcast. The button is disabled while its
// command is.
//
//   dialog->insert(new TButton(TRect(10, 6, 20, 8), "O~K~", cmOK, bfDefault));
class TButton : public TView {
public:
    TButton(const TRect& bounds, const char* aTitle, ushort aCommand, ushort aFlags);
    ~TButton() override;

    void draw() override;
    // Draws the button pressed in (down, without its shadow) or out.
    void drawState(Boolean down);
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    // Lets a focused button take the default role from the bfDefault button
    // of its owner (and give it back), by broadcasting cmGrabDefault or
    // cmReleaseDefault; a bfDefault button keeps its role.
    void makeDefault(Boolean enable);
    // What a press does: broadcasts cmRecordHistory, then puts (or with
    // bfBroadcast, broadcasts) the command.
    //     okButton->press();   // as if the user had pressed it
    virtual void press();
    void setState(ushort aState, Boolean enable) override;

    const char* title = nullptr;
    // The three shadow characters (right edge top, right edge, bottom) and
    // the markers shown around a focused button when showMarkers is on.
    static const char* shadows;
    static const char* markers;
    // How long a button pressed from the keyboard shows down (milliseconds).
    static unsigned animationDelay;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TButton(StreamableInit);
    void write(opstream&) override;
    void* read(ipstream&) override;

    ushort command = 0;
    uchar flags = 0;
    Boolean amDefault = False;

private:
    void handleMouse(TEvent& event);
    void handleKey(TEvent& event);
    void handleBroadcast(TEvent& event);
    void pressAnimated();
};

// ---------------------------------------------------------------- TInputLine

// A one-line text editor. The constructor's aMaxLen is the size of the data
// record: the line holds at most aMaxLen - 1 characters (maxLen), and
// dataSize()/getData/setData move exactly aMaxLen bytes, text and NUL.
//
// Keys: arrows, Home/End, Ctrl-S/D/A/F style equivalents, Backspace, Del,
// Ins (overwrite, shown with a block cursor), Ctrl-Y clears; Shift with the
// cursor keys selects; typing replaces the selection. The mouse places the
// cursor, drags a selection, a double click selects all, and the arrows at
// the ends scroll. An optional validator (owned) vets every keystroke and the
// final text.
//
//   char name[21] = "";
//   auto* line = new TInputLine(TRect(10, 2, 32, 3), sizeof name);
//   line->setData(name);
class TInputLine : public TView {
public:
    TInputLine(const TRect& bounds, int aMaxLen, TValidator* aValid = nullptr);
    ~TInputLine() override;

    ushort dataSize() override;
    void draw() override;
    void getData(void* rec) override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    // Select the whole text (True) or nothing (False); the cursor goes to
    // the end of the selection.
    void selectAll(Boolean enable);
    void setData(void* rec) override;
    void setState(ushort aState, Boolean enable) override;
    // Replaces (and destroys) the current validator.
    void setValidator(TValidator* aValid);
    Boolean valid(ushort cmd) override;
    void shutDown() override;

    char* data = nullptr; // the text, maxLen + 1 bytes
    int maxLen = 0;
    int curPos = 0;
    int firstPos = 0;
    int selStart = 0;
    int selEnd = 0;
    TValidator* validator = nullptr;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TInputLine(StreamableInit);
    void write(opstream&) override;
    void* read(ipstream&) override;

    Boolean canScroll(int delta);
    int mouseDelta(TEvent& event);
    int mousePos(TEvent& event);
    void deleteSelect();
    void adjustSelectBlock(int anchor);
    void saveState();
    void restoreState();
    // Asks the validator whether the edited text may stand; restores the
    // state saved before the key when it may not.
    Boolean checkValid(Boolean noAutoFill);

private:
    void scrollToCursor();
    Boolean handleKey(TEvent& event);
    // The steps of a key: moving the cursor (and the selection with Shift),
    // the editing keys, a typed character.
    void moveCursor(ushort key, bool extendSelection);
    Boolean editKey(ushort key);
    Boolean typeText(TEvent& event);
    void handleMouse(TEvent& event);

    char* oldData = nullptr;
    int oldCurPos = 0, oldFirstPos = 0, oldSelStart = 0, oldSelEnd = 0;
};

// ---------------------------------------------------------------- history store

// Strings entered into input lines, kept per history id (0..255) in one
// store of at most historySize bytes (each entry costs its length + 3); the
// oldest entries make room for new ones. Adding a string that is already
// there moves it to the end; empty strings are not recorded.
//
//   historyAdd(12, "Initial Data");
//   historyCount(12);           // 1
//   historyStr(12, 0);          // "Initial Data"; index 0 is the oldest
extern ushort historySize;
void historyAdd(uchar id, const char* str);
ushort historyCount(uchar id);
// The entry `index` of `id` (0 the oldest), or null when there is none. The
// pointer stays valid until the store changes.
const char* historyStr(uchar id, int index);
void clearHistory();
void initHistory();
void doneHistory();

// ---------------------------------------------------------------- history views

// The list inside a history window: the entries of one history id, the most
// recent first. Enter or a double click ends the window's modal loop with
// cmOK, Esc with cmCancel.
class THistoryViewer : public TListViewer {
public:
    THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                   ushort aHistoryId);

    TPalette& getPalette() const override;
    void getText(char* dest, short item, short maxLen) override;
    void handleEvent(TEvent& event) override;
    // The length of the longest entry.
    int historyWidth();

    ushort historyId = 0;
};

// Holds the function that makes a history window's list, so that a derived
// class can choose its own before the window's constructor runs.
class THistInit {
public:
    explicit THistInit(TListViewer* (*cListViewer)(TRect, TWindow*, ushort))
        : createListViewer(cListViewer) {}

protected:
    TListViewer* (*createListViewer)(TRect, TWindow*, ushort);
};

// The small window that drops down below an input line with its history.
// A click outside it cancels it.
class THistoryWindow : public TWindow, public virtual THistInit {
public:
    THistoryWindow(const TRect& bounds, ushort historyId);

    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    // The focused entry into dest (256 bytes).
    virtual void getSelection(char* dest);
    static TListViewer* initViewer(TRect r, TWindow* win, ushort historyId);

protected:
    TListViewer* viewer = nullptr;
};

// The small icon beside an input line. A click on it, or the down arrow
// while the line has the focus, opens the list of the line's earlier
// entries; the choice goes back into the line. The line's text is recorded
// when it loses the focus and on cmRecordHistory.
//
//   dialog->insert(new THistory(TRect(32, 2, 35, 3), line, 12));
class THistory : public TView {
public:
    THistory(const TRect& bounds, TInputLine* aLink, ushort aHistoryId);

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    // Makes the drop-down list (with the line's help context); a derived
    // class may give its own window.
    virtual THistoryWindow* initHistoryWindow(const TRect& bounds);
    // Adds s to the list under the icon's history id.
    //     history->recordHistory("report.txt");
    virtual void recordHistory(const char* s);
    void shutDown() override;

    static const char* icon;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit THistory(StreamableInit);
    void write(opstream&) override;
    void* read(ipstream&) override;

    TInputLine* link = nullptr;
    ushort historyId = 0;

private:
    void openList();
};

// ================================================================ clusters
//
// Check boxes and radio buttons (maintained by the menus family; sources in
// framework/src/controls/clusters.cpp).

// One string of a list given to a constructor: new TSItem("~A~", new TSItem("~B~", 0)).
// Owns a copy of its text; the cluster that takes the list deletes it.
class TSItem {
public:
    TSItem(const char* aValue, TSItem* aNext);
    ~TSItem();
    TSItem(const TSItem&) = delete;
    TSItem& operator=(const TSItem&) = delete;

    char* value;
    TSItem* next;
};

// Palette: 1 normal text, 2 selected text, 3 normal hot key, 4 selected
// hot key, 5 disabled text (dialog entries 16-19 and 31).
#define cpCluster "\x10\x11\x12\x12\x1F"

// A group of labelled items laid out in columns: as many rows as the view is
// high, each column as wide as its longest label. Hot keys (Alt-letter, or
// the letter itself when the cluster is focused or its owner is in its
// post-process phase), arrows, Space and the mouse select and press items.
// Its data is one 16-bit word (dataSize 2).
class TCluster : public TView {
public:
    // Takes the list of strings (and deletes it).
    TCluster(const TRect& bounds, TSItem* aStrings);
    ~TCluster() override;

    ushort dataSize() override;
    // Draws every item as `icon` with the marker of its state at the icon's
    // third cell:  drawBox(" [ ] ", 'X').
    void drawBox(const char* icon, char marker);
    void drawMultiBox(const char* icon, const char* marker);
    void getData(void* rec) override;
    // The cluster's help context plus the index of the selected item.
    ushort getHelpCtx() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    // Whether an item is marked (checked, or the chosen radio button).
    virtual Boolean mark(int item);
    // The index into drawMultiBox's marker string for an item.
    virtual uchar multiMark(int item);
    // The user pressed an item (Space, its hot key or a click).
    virtual void press(int item);
    // The selection moved to an item (arrows).
    virtual void movedTo(int item);
    void setData(void* rec) override;
    void setState(ushort aState, Boolean enable) override;
    // Enables or disables the items of a bit mask (bit 0: the first item);
    // a cluster with no enabled item cannot be selected.
    //   boxes->setButtonState(0x0004, False);   // third item disabled
    virtual void setButtonState(unsigned long aMask, Boolean enable);
    // The number of items.
    int count() const;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TCluster(StreamableInit);
    void write(opstream&) override;
    void* read(ipstream&) override;

    // The data: 16 bits for check boxes and radio buttons (dataSize 2),
    // all 32 for TMultiCheckBoxes.
    uint32_t value = 0;
    unsigned long enableMask = 0xFFFFFFFFUL;
    int sel = 0;
    TStringCollection* strings = nullptr;

    Boolean buttonState(int item);
    int column(int item);
    int row(int item);
    int findSel(TPoint p);

private:
    void handleMouse(TEvent& event);
    void handleKey(TEvent& event);
    // The item one arrow step from s, through the columns and round.
    int arrowStep(int s, ushort arrow);
    // Moves the selection by an arrow, past the disabled items.
    void moveByArrow(ushort arrow);
    // Presses the item whose hot key the event is; False when none is.
    Boolean pressHotKey(TEvent& event, Boolean focused);
    void moveSel(int steps, int s);
    const char* label(int item);
};

// Check boxes: value is a bit mask, bit i set when item i is checked (the
// first 16 items can be checked).
//   TCheckBoxes* c = new TCheckBoxes(TRect(3, 2, 20, 4),
//       new TSItem("~B~old", new TSItem("~I~talic", nullptr)));
class TCheckBoxes : public TCluster {
public:
    TCheckBoxes(const TRect& bounds, TSItem* aStrings) : TCluster(bounds, aStrings) {}
    void draw() override;
    Boolean mark(int item) override;
    void press(int item) override;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TCheckBoxes(StreamableInit s) : TCluster(s) {}
};

// Radio buttons: value is the index of the chosen item; moving the selection
// chooses.
class TRadioButtons : public TCluster {
public:
    TRadioButtons(const TRect& bounds, TSItem* aStrings) : TCluster(bounds, aStrings) {}
    void draw() override;
    Boolean mark(int item) override;
    void movedTo(int item) override;
    void press(int item) override;
    void setData(void* rec) override;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TRadioButtons(StreamableInit s) : TCluster(s) {}
};

// How many bits each item of a TMultiCheckBoxes takes (high byte) and the
// mask of one item's state (low byte).
const ushort cfOneBit = 0x0101, cfTwoBits = 0x0203, cfFourBits = 0x040F, cfEightBits = 0x08FF;

// Check boxes with more than two states: each item's state takes the bits
// that aFlags says in a 32-bit data word (dataSize 4), and is shown as the
// character of aStates at its index. Space, a click or the hot key moves an
// item to its next state, after the last back to the first.
//   new TMultiCheckBoxes(r, new TSItem("~R~ead", nullptr), 3, cfTwoBits, " RW");
class TMultiCheckBoxes : public TCluster {
public:
    TMultiCheckBoxes(const TRect& bounds, TSItem* aStrings, uchar aSelRange, ushort aFlags,
                     const char* aStates);
    ~TMultiCheckBoxes() override;

    ushort dataSize() override;
    void draw() override;
    void getData(void* rec) override;
    uchar multiMark(int item) override;
    void press(int item) override;
    void setData(void* rec) override;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TMultiCheckBoxes(StreamableInit s) : TCluster(s) {}
    void write(opstream&) override;
    void* read(ipstream&) override;

    uchar selRange = 0;
    ushort flags = 0;
    char* states = nullptr;

private:
    int bitsPerItem() const;
    int statesShown() const;
};

// The clusters' stream registrations, for programs that read them without
// naming the classes in code:  (void)&RCheckBoxes;
extern TStreamableClass RCluster, RCheckBoxes, RRadioButtons, RMultiCheckBoxes;

// ---------------------------------------------------------------- registration

// The stream registrations of these classes. A program that reads them from
// a stream without using them in its code names them, so that the linker
// keeps them:  (void)&RLabel;
extern TStreamableClass RStaticText, RParamText, RLabel, RButton, RInputLine, RHistory;
