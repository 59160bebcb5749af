// The list of a menu, check list or radio list: one row per entry, a mark
// for check and radio lists, the tag and the item in two columns. The list
// counts its entries in an int, so a list takes as many as memory holds.
#pragma once

#include <string>
#include <vector>

#include <tv/core.h>

#include "args.h"

class TScrollBar;

enum class TagListMode { menu, check, radio };

// How the entries are shown: the tags column can be left out (--no-tags).
struct TagListLook {
    bool showTags = true;
    bool showItems = true;
    // whiptail's list is a stop of Tab of its own, before the buttons, and
    // takes the keys only while it has the focus.
    bool tabStop = false;
};

// Space turns an entry on or off (a radio list keeps one on); the first
// letter of a tag (or of an item without tags) moves to the next entry
// with it, 1 to 9 to that entry; Enter is left to the dialog, which
// presses its default button. As in dialog(1), the list is no stop of
// Tab, which goes between the buttons: it takes its keys before the
// focused button does, and is drawn as the active list.
//
//   auto* list = new TTagList(TRect(3, 3, 40, 8), bar, entries, TagListMode::check);
//   dialog->insert(list);
//   ... list->onTags()   // the tags of the entries that are on
class TTagList : public TView {
public:
    // The list shows `entries` where they are, without a copy (a list of
    // a million entries is large): they must outlive the list.
    TTagList(const TRect& bounds, TScrollBar* bar, const std::vector<ListEntry>& entries,
             TagListMode mode, TagListLook look = {});

    void draw() override;
    void handleEvent(TEvent& event) override;
    TPalette& getPalette() const override;

    // Moves the focus to entry `item` (kept inside the list) and shows it.
    void focusEntry(long item);
    // The first entry whose tag is `tag`; false when there is none.
    bool focusTag(const std::string& tag);
    std::vector<std::string> onTags() const;
    std::string focusedTag() const;
    const ListEntry* focusedEntry() const;
    long focusedIndex() const { return focused; }
    long topIndex() const { return top; }
    // Columns a list of these entries needs.
    static int widthFor(const std::vector<ListEntry>& entries, TagListMode mode,
                        TagListLook look = {});

private:
    const std::vector<ListEntry>& entries;
    std::vector<char> on; // each entry's state, from its STATUS on
    TagListMode mode;
    TagListLook look;
    TScrollBar* bar;
    int tagWidth = 0;
    long focused = 0, top = 0;

    std::string rowText(size_t item) const;
    void toggle(long item);
    bool handleKey(TEvent& event);
    void handleMouse(TEvent& event);
    void syncBar();
};
