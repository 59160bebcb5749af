// A list of rows for korvane-box's selection boxes: any number of rows (an
// int, not the framework list's 16 bits), the current one highlighted,
// moved by the arrows, Page keys, Home and End or a click.
#pragma once

#include <string>

#include <tv/core.h>

//   class TNames : public TPickList { int count() const override { return 3; } ... };
//   dialog->insert(new TNames(TRect(2, 2, 30, 8)));
class TPickList : public TView {
public:
    explicit TPickList(const TRect& bounds);

    virtual int count() const = 0;
    virtual std::string rowText(int item) const = 0;
    // A double click on a row (the box decides what it means).
    virtual void chosen(int /*item*/) {}

    void draw() override;
    void handleEvent(TEvent& event) override;
    void setState(ushort aState, Boolean enable) override;
    TPalette& getPalette() const override;
    // Moves the current row, kept inside the list, and scrolls it into view.
    //   list->focusItem(10);
    void focusItem(int item);
    int current() const { return focused; }
    int firstShown() const { return top; }
    // Takes its keys before the focused view and is no stop of Tab, as
    // dialog's lists are (Tab goes between the buttons), or gives that up.
    //   list->takeKeysFirst(true);
    void takeKeysFirst(bool enable);
    // Drawn as the active list even when another view has the focus.
    bool alwaysActive = false;

protected:
    // After the current row changed.
    virtual void movedTo(int /*item*/) {}
    // Handles a movement key; false for any other key.
    bool moveKey(ushort keyCode);

private:
    int focused = 0, top = 0;
    void scrollIntoView();
};
