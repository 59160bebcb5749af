// Lists: a scrolling viewer of numbered items in columns, a list box of
// strings, and a sorted list box with incremental search.
//
//   TScrollBar* sb = new TScrollBar(TRect(31, 2, 32, 12));
//   TListBox* lb = new TListBox(TRect(2, 2, 31, 12), 2, sb);
//   lb->newList(names);                 // a TStringCollection; the box owns it
//   dialog->insert(sb); dialog->insert(lb);
#pragma once

#include <string>

#include "tv/collections.h"
#include "tv/core.h"
#include "tv/streams.h"
#include "tv/types.h"

class TScrollBar;

// Colours of a list viewer: active, inactive, focused, selected, divider
// (indices into a dialog's palette).
#define cpListViewer "\x1A\x1A\x1B\x1C\x1D"

// ---------------------------------------------------------------- TListViewer

// Shows items 0..range-1 in numCols columns; `focused` is the item with the
// cursor, `topItem` the first one shown. Scroll bars (either may be null)
// follow the focus, and moving them scrolls the list; the wheel moves the
// focus three items a notch. Derived classes supply
// the items' text with getText.
class TListViewer : public TView {
public:
    TListViewer(const TRect& bounds, ushort aNumCols, TScrollBar* aHScrollBar,
                TScrollBar* aVScrollBar);

    void changeBounds(const TRect& bounds) override;
    void draw() override;
    // Moves the focus to item and scrolls it into view (item must be
    // inside the range; focusItemNum checks).
    virtual void focusItem(short item);
    // Focuses item, kept inside the range; nothing happens on an empty list.
    //   list->focusItemNum(10);   // list->focused == 10 when range > 10
    virtual void focusItemNum(short item);
    TPalette& getPalette() const override;
    // The text of item, at most maxLen characters and the terminator
    // (dest holds maxLen + 1 bytes); the base gives "".
    virtual void getText(char* dest, short item, short maxLen);
    virtual Boolean isSelected(short item);
    void handleEvent(TEvent& event) override;
    // Tells the owner that item was chosen (a double click, Space or
    // Enter): broadcasts cmListItemSelected with infoPtr this.
    virtual void selectItem(short item);
    // Sets the number of items; the focus stays inside the new range.
    void setRange(short aRange);
    void setState(ushort aState, Boolean enable) override;
    void shutDown() override;

    TScrollBar* hScrollBar = nullptr;
    TScrollBar* vScrollBar = nullptr;
    short numCols = 1;
    short topItem = 0;
    short focused = 0;
    short range = 0;

    // The character drawn between columns.
    static char separatorChar;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TListViewer(StreamableInit);
    void write(opstream& os) override;
    void* read(ipstream& is) override;

private:
    void handleMouse(TEvent& event);
    void handleKey(TEvent& event);
    void handleWheel(TEvent& event);
    void handleBroadcast(TEvent& event);
    // The item a mouse held outside the list moves the focus to, one step
    // towards it (item when it points nowhere to go).
    short stepTowards(TPoint mouse, short item) const;
    // The item a movement key focuses; false for another key.
    bool keyTarget(ushort key, int& item) const;
    // One drawing: what its cells share, and the cell of an item.
    struct Drawing;
    Drawing drawing();
    void drawCell(TDrawBuffer& b, Drawing& d, int row, int col);
    short visibleItems() const;
    short columnWidth() const;
    int pageStep() const;
    short itemAt(TPoint local) const;
    void updateScrollBars();
};

// ---------------------------------------------------------------- TListBox

// The data record of a list box: its collection of strings and the focused item.
struct TListBoxRec {
    TCollection* items;
    ushort selection;
};

// A list viewer of the strings of a collection it owns: newList and setData
// hand the collection over, and the box destroys it when it gets another
// one and when it is destroyed itself.
class TListBox : public TListViewer {
public:
    TListBox(const TRect& bounds, ushort aNumCols, TScrollBar* aScrollBar);
    ~TListBox() override;

    ushort dataSize() override;
    // Gives the list (still owned by the box) and the focused item.
    void getData(void* rec) override;
    void getText(char* dest, short item, short maxLen) override;
    // Replaces the list (the old one is destroyed) and focuses 0.
    virtual void newList(TCollection* aList);
    // Takes the list from a TListBoxRec (the box owns it from then on) and
    // focuses its selection.
    void setData(void* rec) override;
    TCollection* list() { return items; }

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TListBox(StreamableInit);
    void write(opstream& os) override;
    void* read(ipstream& is) override;

    TCollection* items = nullptr;
};

// ---------------------------------------------------------------- TSortedListBox

// A list box of a sorted collection: typing characters moves the focus to
// the first item that starts with what was typed (case-insensitive);
// Backspace takes the last character back. The cursor shows how much of
// the focused item matched.
class TSortedListBox : public TListBox {
public:
    TSortedListBox(const TRect& bounds, ushort aNumCols, TScrollBar* aScrollBar);

    void draw() override;
    void handleEvent(TEvent& event) override;
    // Shows another list, as TListBox::newList does, and starts a new search.
    //     box->newList(names);   // a TStringCollection
    void newList(TCollection* aList) override;
    void newList(TSortedCollection* aList);
    // The list, or null when it is not a sorted collection.
    TSortedCollection* list();

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TSortedListBox(StreamableInit);
    void* read(ipstream& is) override;

    uchar shiftState = 0;

private:
    // The collection's search key for a text (the text itself for strings);
    // derived lists whose items are records give their own.
    virtual void* getKey(const char* s);
    void setSearchCursor();
    // The steps of the incremental search: Backspace, a typed character,
    // and the first item that starts with a text.
    void searchBack(TEvent& event, const char* current);
    void searchTyped(TEvent& event, const std::string& ch, const char* current);
    short firstStartingWith(const std::string& prefix);

    short searchPos = -1;  // the last typed character's place in the focused item
    short searchItem = -1; // the item the typed prefix was found in
};
