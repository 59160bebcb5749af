// The list of korvane-box's menus, check lists and radio lists.
#include "tag_list.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include <tv/app.h>

namespace {

int longestTag(const std::vector<ListEntry>& entries) {
    size_t n = 0;
    for (const ListEntry& e : entries)
        n = std::max(n, e.tag.size());
    return int(n);
}

} // namespace

TTagList::TTagList(const TRect& bounds, TScrollBar* bar, std::vector<ListEntry> aEntries,
                   TagListMode aMode)
    : TListViewer(bounds, 1, nullptr, bar), entries(std::move(aEntries)), mode(aMode),
      tagWidth(longestTag(entries)) {
    options &= ushort(~ofSelectable);
    options |= ofPreProcess;
    // Set before focusItem, since the scroll bar takes its limits from the range.
    setRange(short(entries.size()));
    // A radio list starts on its entry that is on; the others on the first.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].on) {
            focusItem(short(i));
            break;
        }
}

int TTagList::widthFor(const std::vector<ListEntry>& entries, TagListMode mode) {
    size_t item = 0;
    for (const ListEntry& e : entries)
        item = std::max(item, e.item.size());
    // Follows the row getText builds, with its leading space and two spare columns in the final 3.
    // In a check list, a longest tag of 5 and a longest item of 10 give 4 + 5 + 2 + 10 + 3 = 24.
    return (mode == TagListMode::menu ? 0 : 4) + longestTag(entries) + 2 + int(item) + 3;
}

void TTagList::getText(char* dest, short item, short maxLen) {
    std::string s = " ";
    const ListEntry& e = entries[size_t(item)];
    if (mode == TagListMode::check) s += e.on ? "[X] " : "[ ] ";
    if (mode == TagListMode::radio) s += e.on ? "(*) " : "( ) ";
    s += e.tag;
    // Lines the items up: with tagWidth 5, the tag "ab" gets 5 spaces. The subtraction cannot
    // wrap, as tagWidth is the longest of these same tags.
    s.append(size_t(tagWidth) - e.tag.size() + 2, ' ');
    s += e.item;
    const size_t n = std::min(s.size(), size_t(std::max<short>(maxLen, 0)));
    std::memcpy(dest, s.data(), n);
    dest[n] = '\0';
}

void TTagList::draw() {
    // The list is not selectable, so the flag is lent for the drawing only, which picks its
    // colours by it.
    const ushort saved = state;
    state |= sfSelected;
    TListViewer::draw();
    state = saved;
}

void TTagList::selectItem(short item) {
    if (item < 0 || size_t(item) >= entries.size()) return;
    if (mode == TagListMode::menu) {
        // A double click chooses the entry.
        TEvent e = commandEvent(cmOK);
        putEvent(e);
        return;
    }
    ListEntry& e = entries[size_t(item)];
    if (mode == TagListMode::radio) {
        // Clearing every entry first, the chosen one too, leaves exactly one on even when it is
        // chosen again.
        for (ListEntry& other : entries)
            other.on = false;
        e.on = true;
    } else {
        e.on = !e.on;
    }
    drawView();
}

void TTagList::handleEvent(TEvent& event) {
    if (event.what == evKeyDown) {
        // Enter belongs to the dialog: its default button answers.
        if (event.keyDown.keyCode == kbEnter) return;
        const char c = event.keyDown.charScan.charCode;
        if (c != ' ' && std::isalnum(static_cast<unsigned char>(c))) {
            const size_t n = entries.size();
            // Starts after the focused entry and comes to it last: with 5 entries and the focus on
            // 3, the order is 4, 0, 1, 2, 3. Without entries the loop is skipped, so nothing is
            // divided by zero.
            for (size_t k = 1; k <= n; ++k) {
                const size_t i = (size_t(focused) + k) % n;
                if (!entries[i].tag.empty() &&
                    std::tolower(static_cast<unsigned char>(entries[i].tag[0])) ==
                        std::tolower(static_cast<unsigned char>(c))) {
                    focusItemNum(short(i));
                    drawView();
                    break;
                }
            }
            // Consumed even without a match, so the letter cannot go on to a button.
            clearEvent(event);
            return;
        }
    }
    TListViewer::handleEvent(event);
}

std::vector<std::string> TTagList::onTags() const {
    std::vector<std::string> tags;
    for (const ListEntry& e : entries)
        if (e.on) tags.push_back(e.tag);
    return tags;
}

std::string TTagList::focusedTag() const {
    // The size check covers an empty list, where no index is valid.
    return focused >= 0 && size_t(focused) < entries.size() ? entries[size_t(focused)].tag : "";
}
