// The list of korvane-box's menus, check lists and radio lists.
#include "tag_list.h"

#include <algorithm>
#include <cctype>

#include <tv/app.h>
#include <tv/lists.h>
#include <tv/text.h>
#include <tv/windows.h>

namespace {

// Draws a scrolling list of entries and turns keys, clicks and scroll bar moves into a focused
// entry and on/off marks. Movement goes through focusEntry, which clamps the entry, scrolls it
// into view, sets the bar and redraws. The marks in on run parallel to entries, index by index;
// toggle changes them and onTags reads them out. The bar reports its changes by broadcast, so
// setting it can lead back into handleEvent.
int longestTag(const std::vector<ListEntry>& entries) {
    int n = 0;
    for (const ListEntry& e : entries)
        n = std::max(n, textWidth(e.tag.c_str()));
    return n;
}

// A scroll bar counts in an int too, but its thumb needs no more steps than
// it has cells: lists longer than this are shown on the bar in proportion.
const long barSteps = 1L << 20;

} // namespace

TTagList::TTagList(const TRect& bounds, TScrollBar* aBar, const std::vector<ListEntry>& aEntries,
                   TagListMode aMode, TagListLook aLook)
    : TView(bounds), entries(aEntries), on(aEntries.size()), mode(aMode), look(aLook), bar(aBar),
      tagWidth(aLook.showTags ? longestTag(aEntries) : 0) {
    // The entries give only the starting marks; later changes are made in on.
    for (size_t i = 0; i < entries.size(); ++i)
        on[i] = entries[i].on;
    // A list that is no tab stop gets its keys as a pre-processing view, ahead of the focused one.
    options |= look.tabStop ? ofSelectable : ofPreProcess;
    // Views do not receive broadcasts by default, and the bar's changes come as one.
    eventMask |= evBroadcast;
    // A radio list starts on its entry that is on; the others on the first.
    for (size_t i = 0; i < entries.size(); ++i)
        if (on[i] && mode == TagListMode::radio) {
            focusEntry(long(i));
            break;
        }
    // Nothing may have been focused above, and the bar needs its range even then.
    syncBar();
}

TPalette& TTagList::getPalette() const {
    static TPalette palette(cpListViewer, sizeof(cpListViewer) - 1);
    return palette;
}

// Gives the widest row two columns to spare: a check list whose longest tag is 5 wide and longest
// item 10 gets 4 + 7 + 10 + 3 = 24, of which the row fills 22.
int TTagList::widthFor(const std::vector<ListEntry>& entries, TagListMode mode, TagListLook look) {
    int item = 0;
    for (const ListEntry& e : entries)
        item = std::max(item, textWidth(e.item.c_str()));
    const int tags = look.showTags ? longestTag(entries) + 2 : 0;
    return (mode == TagListMode::menu ? 0 : 4) + tags + (look.showItems ? item : 0) + 3;
}

std::string TTagList::rowText(size_t item) const {
    const ListEntry& e = entries[item];
    std::string s = " ";
    if (mode == TagListMode::check) s += on[item] ? "[X] " : "[ ] ";
    if (mode == TagListMode::radio) s += on[item] ? "(*) " : "( ) ";
    if (look.showTags) {
        s += e.tag;
        // The padding is counted in screen columns, not bytes, so that the items line up: with
        // tagWidth 5, a tag 2 columns wide is followed by 5 blanks.
        s.append(size_t(std::max(0, tagWidth - textWidth(e.tag.c_str()) + 2)), ' ');
    }
    if (look.showItems) s += e.item;
    return s;
}

void TTagList::draw() {
    const ushort normal = getColor(1), focusedColour = getColor(3);
    TDrawBuffer b;
    for (int row = 0; row < size.y; ++row) {
        const long item = top + row;
        const bool isFocused = item == focused && item < long(entries.size());
        const ushort colour = isFocused ? focusedColour : normal;
        b.moveChar(0, ' ', colour, ushort(size.x));
        // A row wider than the list is cut at its right edge.
        if (item < long(entries.size())) b.moveStr(0, rowText(size_t(item)).c_str(), colour);
        writeLine(0, short(row), size.x, 1, b);
        // The leading blank of a row is column 0, so the cursor sits on the first character of the
        // mark or text.
        if (isFocused) setCursor(1, row);
    }
}

void TTagList::syncBar() {
    if (!bar) return;
    const long n = long(entries.size());
    // Five entries give the bar a range of 0 to 4; an empty list gives 0 rather than -1.
    const long steps = std::min(std::max(n - 1, 0L), barSteps);
    const long value = n > 1 ? long(double(focused) / double(n - 1) * double(steps)) : 0;
    bar->setParams(int(value), 0, int(steps), std::max(size.y - 1, 1), 1);
}

void TTagList::focusEntry(long item) {
    const long n = long(entries.size());
    if (n == 0) return;
    focused = std::clamp(item, 0L, n - 1);
    if (focused < top) top = focused;
    // In a list 5 rows high with top at 0, moving to entry 12 makes top 8, the least scroll that
    // shows it.
    if (focused >= top + size.y) top = focused - size.y + 1;
    top = std::clamp(top, 0L, std::max(0L, n - size.y));
    // focused and top must be settled by now: syncBar reads focused, and a broadcast from the bar
    // is compared with it in handleEvent.
    syncBar();
    drawView();
}

bool TTagList::focusTag(const std::string& tag) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].tag == tag) {
            focusEntry(long(i));
            return true;
        }
    return false;
}

void TTagList::toggle(long item) {
    if (item < 0 || item >= long(entries.size())) return;
    if (mode == TagListMode::radio) {
        // Clearing all marks first leaves exactly one on; choosing the marked entry again keeps it
        // on.
        std::fill(on.begin(), on.end(), 0);
        on[size_t(item)] = 1;
    } else {
        on[size_t(item)] = !on[size_t(item)];
    }
    drawView();
}

bool TTagList::handleKey(TEvent& event) {
    const ushort key = event.keyDown.keyCode;
    const long page = std::max(size.y - 1, 1);
    switch (key) {
    case kbUp:
        focusEntry(focused - 1);
        return true;
    case kbDown:
        focusEntry(focused + 1);
        return true;
    case kbPgUp:
        focusEntry(focused - page);
        return true;
    case kbPgDn:
        focusEntry(focused + page);
        return true;
    case kbHome:
    case kbCtrlPgUp:
        focusEntry(0);
        return true;
    case kbEnd:
    case kbCtrlPgDn:
        focusEntry(long(entries.size()) - 1);
        return true;
    default:
        break;
    }
    const char c = event.keyDown.charScan.charCode;
    if (c == ' ') {
        if (mode != TagListMode::menu) toggle(focused);
        // A menu has no marks to change, so the blank is left for other views.
        return mode != TagListMode::menu;
    }
    // Applies only to a menu with hidden tags; other digits go on to the search by first
    // character. The digit counts from the first row shown: with top at 10, '3' focuses entry 12,
    // and focusEntry clamps what lies past the end.
    if (c >= '1' && c <= '9' && mode == TagListMode::menu && c - '1' < long(entries.size()) &&
        !look.showTags) {
        focusEntry(top + (c - '1'));
        return true;
    }
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    const size_t n = entries.size();
    // Starts after the focused entry and wraps round, reaching the focused one last, so repeating
    // a key steps through the matches. With tags Ada, Bob, Ann and Ada focused, 'a' goes to Ann
    // and a second 'a' back to Ada.
    for (size_t k = 1; k <= n; ++k) {
        const size_t i = (size_t(focused) + k) % n;
        const std::string& first = look.showTags ? entries[i].tag : entries[i].item;
        if (!first.empty() && std::tolower(static_cast<unsigned char>(first[0])) ==
                                  std::tolower(static_cast<unsigned char>(c))) {
            focusEntry(long(i));
            break;
        }
    }
    // A letter or digit counts as handled even without a match, so it does not reach the dialog's
    // other views.
    return true;
}

void TTagList::handleMouse(TEvent& event) {
    if (!mouseInView(event.mouse.where)) return;
    const long item = top + makeLocal(event.mouse.where).y;
    if (item >= long(entries.size())) return;
    // The entry is focused before the double click is looked at, so the OK sent for a menu applies
    // to the row clicked.
    focusEntry(item);
    if (event.mouse.eventFlags & meDoubleClick) {
        if (mode == TagListMode::menu) {
            TEvent e = commandEvent(cmOK);
            putEvent(e);
        } else {
            toggle(item);
        }
    }
    clearEvent(event);
}

void TTagList::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what == evKeyDown) {
        // Enter belongs to the dialog: its default button answers.
        if (event.keyDown.keyCode == kbEnter) return;
        if (handleKey(event)) clearEvent(event);
    } else if (event.what & evMouseDown) {
        handleMouse(event);
    } else if (event.what == evBroadcast && event.message.command == cmScrollBarChanged && bar &&
               event.message.infoPtr == bar) {
        const long n = long(entries.size());
        // Has to be the same scale as in syncBar, since the bar's value is read back on it.
        const long steps = std::min(std::max(n - 1, 0L), barSteps);
        // With one entry or none there is nowhere to move, and the division below would be by
        // zero.
        if (steps > 0) {
            const long wanted = long(double(bar->value) / double(steps) * double(n - 1) + 0.5);
            if (wanted != focused) focusEntry(wanted);
        }
    }
}

// The tags come in list order, not in the order they were marked.
std::vector<std::string> TTagList::onTags() const {
    std::vector<std::string> tags;
    for (size_t i = 0; i < entries.size(); ++i)
        if (on[i]) tags.push_back(entries[i].tag);
    return tags;
}

// Null for an empty list, where focused stays 0. The pointer refers into entries, so it must not
// outlive them.
const ListEntry* TTagList::focusedEntry() const {
    return focused >= 0 && size_t(focused) < entries.size() ? &entries[size_t(focused)] : nullptr;
}

// An empty result can also be the tag of a real entry; focusedEntry tells the two apart.
std::string TTagList::focusedTag() const {
    const ListEntry* e = focusedEntry();
    return e ? e->tag : "";
}
