// The list of a menu, check list or radio list: one row per entry, a mark
// for check and radio lists, the tag and the item in two columns.
#pragma once

#include <string>
#include <vector>

#include <tv/lists.h>

#include "args.h"

enum class TagListMode { menu, check, radio };

// Space turns an entry on or off (a radio list keeps one on); the first
// letter of a tag moves to the next entry with it; Enter is left to the
// dialog, which presses its default button. As in dialog(1), the list is
// no stop of Tab, which goes between the buttons: it takes its keys before
// the focused button does, and is drawn as the active list.
//
//   auto* list = new TTagList(TRect(3, 3, 40, 8), bar, entries, TagListMode::check);
//   dialog->insert(list);
//   ... list->onTags()   // the tags of the entries that are on
class TTagList : public TListViewer {
public:
    TTagList(const TRect& bounds, TScrollBar* bar, std::vector<ListEntry> entries,
             TagListMode mode);

    void draw() override;
    void getText(char* dest, short item, short maxLen) override;
    void handleEvent(TEvent& event) override;
    void selectItem(short item) override;

    std::vector<std::string> onTags() const;
    std::string focusedTag() const;
    // Columns a list of these entries needs.
    static int widthFor(const std::vector<ListEntry>& entries, TagListMode mode);

private:
    std::vector<ListEntry> entries;
    TagListMode mode;
    int tagWidth = 0;
};
