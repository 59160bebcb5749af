// The colour dialog: edits the entries of a palette, grouped by what they
// colour. Part of the standard dialogs (tv/stddlg.h includes it).
//
//   TColorGroup& groups =
//       *new TColorGroup("Desktop") + *new TColorItem("Color", 1) +
//       *new TColorGroup("Menus") + *new TColorItem("Normal", 2) +
//                                   *new TColorItem("Disabled", 3);
//   TColorDialog* d = new TColorDialog(nullptr, &groups);
//   d->setData(&TProgram::application->getPalette());
//   if (TProgram::deskTop->execView(d) != cmCancel)
//       TProgram::application->getPalette() = *d->pal;
#pragma once

#include "tv/controls.h"
#include "tv/core.h"
#include "tv/lists.h"
#include "tv/windows.h"

// Broadcasts between the parts of the colour dialog.
const ushort cmColorForegroundChanged = 71, cmColorBackgroundChanged = 72, cmColorSet = 73,
             cmNewColorItem = 74, cmNewColorIndex = 75, cmSaveColorIndex = 76;

// ---------------------------------------------------------------- groups and items

// One palette entry the user can edit: its name and its index in the palette.
// Items are chained with `+`.
class TColorItem {
public:
    TColorItem(const char* nm, uchar idx, TColorItem* nxt = nullptr);
    ~TColorItem(); // frees the name only; the owner frees the chain
    TColorItem(const TColorItem&) = delete;
    TColorItem& operator=(const TColorItem&) = delete;

    const char* name;
    uchar index;
    TColorItem* next;
};

// A named group of items; `index` remembers the item last focused in it.
class TColorGroup {
public:
    TColorGroup(const char* nm, TColorItem* itm = nullptr, TColorGroup* nxt = nullptr);
    ~TColorGroup(); // frees the name only
    TColorGroup(const TColorGroup&) = delete;
    TColorGroup& operator=(const TColorGroup&) = delete;

    const char* name;
    uchar index;
    TColorItem* items;
    TColorGroup* next;
};

// Appends i2 to the chain of i1.
TColorItem& operator+(TColorItem& i1, TColorItem& i2);
// Appends an item to the last group of the chain.
TColorGroup& operator+(TColorGroup& g, TColorItem& i);
// Appends g2 to the chain of g1.
TColorGroup& operator+(TColorGroup& g1, TColorGroup& g2);

// What the dialog remembers between runs: the focused group and the focused
// item of each group.
struct TColorIndex {
    uchar groupIndex;
    uchar colorSize;
    uchar colorIndex[256];
};

// ---------------------------------------------------------------- selectors

// A grid of colour blocks, four to a row: the 16 foreground colours or the 8
// background colours. Choosing one broadcasts cmColorForegroundChanged or
// cmColorBackgroundChanged with the colour in infoByte; cmColorSet sets it.
class TColorSelector : public TView {
public:
    enum ColorSel { csBackground, csForeground };

    TColorSelector(const TRect& bounds, ColorSel aSelType);
    void draw() override;
    void handleEvent(TEvent& event) override;

    uchar color = 0;
    ColorSel selType = csForeground;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TColorSelector(StreamableInit);
    void write(opstream&) override;
    void* read(ipstream&) override;

private:
    int colorCount() const { return selType == csForeground ? 16 : 8; }
    void colorChanged();
};

// The monochrome choice: Normal, Highlight, Underline, Inverse as radio
// buttons; choosing one broadcasts both the foreground and the background.
class TMonoSelector : public TCluster {
public:
    explicit TMonoSelector(const TRect& bounds);
    void draw() override;
    void handleEvent(TEvent& event) override;
    Boolean mark(int item) override;
    // Broadcasts the chosen attribute's foreground and background, as the
    // colour grids do.
    void newColor();
    void press(int item) override;
    void movedTo(int item) override;

    uchar color = 0x07;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TMonoSelector(StreamableInit);
    void write(opstream&) override;
    void* read(ipstream&) override;
};

// Sample text in the colour being edited. setColor points it at a palette
// entry; the selectors' broadcasts change that entry.
class TColorDisplay : public TView {
public:
    TColorDisplay(const TRect& bounds, const char* aText);
    ~TColorDisplay() override;
    void draw() override;
    void handleEvent(TEvent& event) override;
    virtual void setColor(uchar* aColor);

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TColorDisplay(StreamableInit);
    void write(opstream&) override;
    void* read(ipstream&) override;

    uchar* color = nullptr;
    char* text = nullptr;
};

// ---------------------------------------------------------------- lists

// The list of groups. Focusing a group broadcasts cmNewColorItem with it.
// Owns the group chain.
class TColorGroupList : public TListViewer {
public:
    TColorGroupList(const TRect& bounds, TScrollBar* aScrollBar, TColorGroup* aGroups);
    ~TColorGroupList() override;
    void focusItem(short item) override;
    void getText(char* dest, short item, short maxLen) override;
    void handleEvent(TEvent& event) override;
    // The groups by number (0 first; null or 0 past the last one), and the
    // item each group had focused when it was left.
    //     groups->setGroupIndex(2, 0);   // group 2 opens at its first item
    void setGroupIndex(uchar groupNum, uchar itemNum);
    TColorGroup* getGroup(uchar groupNum);
    uchar getGroupIndex(uchar groupNum);
    uchar getNumGroups();

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TColorGroupList(StreamableInit);
    void write(opstream&) override;
    void* read(ipstream&) override;

    TColorGroup* groups = nullptr;
};

// The items of the focused group. Focusing one broadcasts cmNewColorIndex
// with its palette index and cmSaveColorIndex with its position.
class TColorItemList : public TListViewer {
public:
    TColorItemList(const TRect& bounds, TScrollBar* aScrollBar, TColorItem* aItems);
    void focusItem(short item) override;
    void getText(char* dest, short item, short maxLen) override;
    void handleEvent(TEvent& event) override;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TColorItemList(StreamableInit);

    TColorItem* items = nullptr;
};

// ---------------------------------------------------------------- the dialog

// Edits a copy of a palette (`pal`). Its data is a TPalette: setData copies
// the given palette in, getData copies the edited one out; dataSize is the
// palette's length + 1. In the monochrome palette the mono selector takes
// the place of the colour grids.
class TColorDialog : public TDialog {
public:
    TColorDialog(TPalette* aPalette, TColorGroup* aGroups);
    ~TColorDialog() override;
    ushort dataSize() override;
    void getData(void* rec) override;
    void handleEvent(TEvent& event) override;
    void setData(void* rec) override;
    // Saves the focused group and each group's focused item into colIdx
    // (made when null), and puts them back; a record kept for another set of
    // groups is deleted and the dialog starts afresh.
    //     d->getIndexes(TColorDialog::colorIndexes);
    void getIndexes(TColorIndex*& colIdx);
    void setIndexes(TColorIndex*& colIdx);

    TPalette* pal = nullptr;

    // Kept between runs of any colour dialog of the program.
    static TColorIndex* colorIndexes;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TColorDialog(StreamableInit);
    void write(opstream&) override;
    void* read(ipstream&) override;

    TColorDisplay* display = nullptr;
    TColorGroupList* groups = nullptr;
    TLabel* forLabel = nullptr;
    TColorSelector* forSel = nullptr;
    TLabel* bakLabel = nullptr;
    TColorSelector* bakSel = nullptr;
    TLabel* monoLabel = nullptr;
    TMonoSelector* monoSel = nullptr;
    uchar groupIndex = 0;

private:
    void showSelectorsFor(bool monochrome);
};
