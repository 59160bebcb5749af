// korvane-box's lists beside the menu: --inputmenu (a menu whose entries
// are renamed in place), --buildlist (two lists, the entries moved between
// them) and --treeview (one entry of a tree chosen).
#include "input_boxes.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include <tv/controls.h>
#include <tv/platform.h>
#include <tv/text.h>

#include "box_frame.h"
#include "pick_list.h"

namespace {

int longestText(const std::vector<ListEntry>& entries, bool tags) {
    int w = 0;
    for (const ListEntry& e : entries)
        w = std::max(w, textWidth((tags ? e.tag : e.item).c_str()));
    return w;
}

// Rows the list takes: LIST-HEIGHT, or all of them within the terminal.
int listRows(const BoxRequest& r, int count, int textRows) {
    const int room = std::max(1, TScreen::screenHeight - 6 - textRows);
    return std::max(1, std::min(r.listHeight > 0 ? r.listHeight : count, room));
}

int textRowsOf(const BoxRequest& r) {
    return r.text.empty() ? 0 : int(wrapColumns(r.text, 60).size()) + 1;
}

// A list of tagged entries: the first letter of a tag moves to the next
// entry that has it, as in dialog's menus.
class TEntryList : public TPickList {
public:
    TEntryList(const TRect& r, std::vector<ListEntry>& e) : TPickList(r), entries(e) {}
    int count() const override { return int(entries.size()); }

    void handleEvent(TEvent& event) override {
        TPickList::handleEvent(event);
        if (event.what != evKeyDown) return;
        const char c = char(event.keyDown.charScan.charCode);
        if (!std::isalnum(static_cast<unsigned char>(c))) return;
        const int n = count();
        for (int k = 1; k <= n; ++k) {
            const int at = (current() + k) % n;
            const std::string& tag = entries[size_t(at)].tag;
            if (!tag.empty() && std::tolower(static_cast<unsigned char>(tag[0])) ==
                                    std::tolower(static_cast<unsigned char>(c))) {
                focusItem(at);
                clearEvent(event);
                return;
            }
        }
    }

protected:
    std::vector<ListEntry>& entries;
};

// ---------------------------------------------------------------- input menu

class TRenameList : public TEntryList {
public:
    TRenameList(const TRect& r, std::vector<ListEntry>& e, int aTagWidth)
        : TEntryList(r, e), tagWidth(aTagWidth) {}
    std::string rowText(int item) const override {
        const ListEntry& e = entries[size_t(item)];
        std::string s = e.tag;
        s.append(size_t(std::max(0, tagWidth - textWidth(e.tag.c_str()) + 2)), ' ');
        return s + e.item;
    }
    void chosen(int) override {
        TEvent e;
        e.what = evCommand;
        e.message.command = cmOK;
        e.message.infoPtr = nullptr;
        putEvent(e);
    }
    int itemColumn() const { return 1 + tagWidth + 2; }

private:
    int tagWidth;
};

// The rename: an input line over the current entry's item, the cursor at
// its start; Enter ends the box with the new text, Esc goes back to the menu.
struct Renamer {
    BoxFrame& frame;
    TRenameList* list;
    std::vector<ListEntry>& entries;
    TInputLine* line = nullptr;
    int item = -1;

    bool command(ushort c) {
        if (line == nullptr) return c == cmBoxExtra && start();
        if (c == cmOK || c == cmBoxExtra) {
            entries[size_t(item)].item = line->data;
            frame.dialog->endModal(cmBoxExtra);
            return true;
        }
        if (c == cmCancel) {
            stop();
            return true;
        }
        return false;
    }

    bool start() {
        if (entries.empty()) return false;
        item = list->current();
        const int row = list->origin.y + item - list->firstShown();
        const int x = list->origin.x + list->itemColumn() - 1;
        const std::string& text = entries[size_t(item)].item;
        const int bytes = std::max<int>(2048, int(text.size()) + 1);
        line = new TInputLine(TRect(x, row, list->origin.x + list->size.x, row + 1), bytes);
        std::vector<char> data(size_t(bytes), '\0');
        std::memcpy(data.data(), text.data(), text.size());
        line->setData(data.data());
        list->takeKeysFirst(false);
        frame.dialog->insert(line);
        line->selectAll(False);
        line->curPos = line->firstPos = 0;
        line->drawView();
        return true;
    }

    void stop() {
        TObject::destroy(line);
        line = nullptr;
        list->takeKeysFirst(true);
        selectButton(frame, 0);
    }
};

// ---------------------------------------------------------------- build list

// One of the build list's two lists: the entries on (right) or off (left).
class TSideList : public TPickList {
public:
    TSideList(const TRect& r, std::vector<ListEntry>& e, std::vector<int>& o)
        : TPickList(r), entries(e), order(o) {}
    int count() const override { return int(order.size()); }
    std::string rowText(int item) const override {
        return entries[size_t(order[size_t(item)])].item;
    }
    void chosen(int) override { moveAcross(); }
    // Moves the current entry to the other list.
    void moveAcross();
    std::string currentTag() const {
        return order.empty() ? "" : entries[size_t(order[size_t(current())])].tag;
    }
    TSideList* other = nullptr;
    bool keepOrder = true; // the right list in the given order (no --reorder)

private:
    std::vector<ListEntry>& entries;
    std::vector<int>& order; // indexes of entries, as shown
};

void TSideList::moveAcross() {
    if (order.empty()) return;
    const int at = current();
    const int entry = order[size_t(at)];
    order.erase(order.begin() + at);
    entries[size_t(entry)].on = !entries[size_t(entry)].on;
    std::vector<int>& there = other->order;
    const bool sorted = !entries[size_t(entry)].on || keepOrder;
    auto pos = sorted ? std::lower_bound(there.begin(), there.end(), entry) : there.end();
    there.insert(pos, entry);
    focusItem(at);
    drawView();
    other->drawView();
}

// The two lists take the keys in turn: ^ gives them to the left one, $ to
// the right one, Space moves the entry, a click makes a list the active one.
class TBuildLists : public TGroup {
public:
    TBuildLists(const TRect& r, std::vector<ListEntry>& e, bool reorder) : TGroup(r), entries(e) {
        for (size_t k = 0; k < entries.size(); ++k)
            (entries[k].on ? rightOrder : leftOrder).push_back(int(k));
        const int half = (size.x - 1) / 2;
        left = new TSideList(TRect(0, 0, half, size.y), entries, leftOrder);
        right = new TSideList(TRect(size.x - half, 0, size.x, size.y), entries, rightOrder);
        left->other = right;
        right->other = left;
        right->keepOrder = left->keepOrder = !reorder;
        insert(left);
        insert(right);
        options |= ofPreProcess;
        options &= ushort(~ofSelectable);
        activate(left);
    }

    void handleEvent(TEvent& event) override {
        if (event.what == evMouseDown) {
            TSideList* hit = left->containsMouse(event)    ? left
                             : right->containsMouse(event) ? right
                                                           : nullptr;
            if (hit) activate(hit);
        }
        if (event.what == evKeyDown) {
            const char c = char(event.keyDown.charScan.charCode);
            if (c == '^' || c == '$') {
                activate(c == '^' ? left : right);
                clearEvent(event);
                return;
            }
            if (c == ' ') {
                active->moveAcross();
                clearEvent(event);
                return;
            }
            active->handleEvent(event);
            return;
        }
        TGroup::handleEvent(event);
    }

    // The tag of the active list's current entry ("" when it is empty).
    std::string currentTag() const { return active->currentTag(); }

    std::vector<std::string> onTags() const {
        std::vector<std::string> tags;
        for (int k : rightOrder)
            tags.push_back(entries[size_t(k)].tag);
        return tags;
    }

private:
    std::vector<ListEntry>& entries;
    std::vector<int> leftOrder, rightOrder;
    TSideList* left = nullptr;
    TSideList* right = nullptr;
    TSideList* active = nullptr;

    void activate(TSideList* list) {
        active = list;
        left->alwaysActive = list == left;
        right->alwaysActive = list == right;
        left->drawView();
        right->drawView();
    }
};

// ---------------------------------------------------------------- tree

// The rows of a tree: each entry under the last one shallower than it,
// with lines that join the entries of one parent.
std::vector<std::string> treeLines(const std::vector<TreeEntry>& tree) {
    const size_t n = tree.size();
    std::vector<bool> hasNext(n), seen;
    for (size_t k = n; k-- > 0;) {
        const size_t d = size_t(tree[k].depth);
        if (seen.size() <= d) seen.resize(d + 1, false);
        hasNext[k] = seen[d];
        seen[d] = true;
        std::fill(seen.begin() + long(d) + 1, seen.end(), false);
    }
    std::vector<std::string> lines(n);
    std::vector<bool> continues;
    for (size_t k = 0; k < n; ++k) {
        const size_t d = size_t(tree[k].depth);
        if (continues.size() <= d) continues.resize(d + 1, false);
        std::string s;
        for (size_t l = 1; l < d; ++l)
            s += continues[l] ? "│  " : "   ";
        if (d > 0) s += hasNext[k] ? "├─ " : "└─ ";
        lines[k] = s + tree[k].item;
        continues[d] = hasNext[k];
    }
    return lines;
}

class TTreeList : public TPickList {
public:
    TTreeList(const TRect& r, std::vector<TreeEntry>& t)
        : TPickList(r), tree(t), lines(treeLines(t)) {}
    int count() const override { return int(tree.size()); }
    std::string rowText(int item) const override {
        return std::string(tree[size_t(item)].on ? "(*) " : "( ) ") + lines[size_t(item)];
    }
    void chosen(int item) override { choose(item); }
    void handleEvent(TEvent& event) override {
        TPickList::handleEvent(event);
        if (event.what == evKeyDown && event.keyDown.charScan.charCode == ' ') {
            choose(current());
            clearEvent(event);
        }
    }
    std::string onTag() const {
        for (const TreeEntry& e : tree)
            if (e.on) return e.tag;
        return "";
    }
    static int widthFor(const std::vector<TreeEntry>& t) {
        int w = 0;
        for (const std::string& l : treeLines(t))
            w = std::max(w, textWidth(l.c_str()));
        return w + 4 + 3;
    }

private:
    std::vector<TreeEntry>& tree;
    std::vector<std::string> lines;

    void choose(int item) {
        if (item < 0 || item >= count()) return;
        for (TreeEntry& e : tree)
            e.on = false;
        tree[size_t(item)].on = true;
        drawView();
    }
};

bool answered(const BoxEnd& end) {
    return end.command == cmOK || end.command == cmBoxExtra;
}

} // namespace

BoxOutcome runInputMenuBox(const BoxRequest& r, const ExitStatuses& s) {
    std::vector<ListEntry> entries = r.entries;
    const int tagWidth = longestText(entries, true);
    const int rows = listRows(r, int(entries.size()), textRowsOf(r));
    const std::vector<FrameButton> buttons = standardButtons(r, "~R~ename");
    BodyNeed need{tagWidth + 2 + std::max(longestText(entries, false), 20) + 3, rows, true};
    BoxFrame frame = makeBoxFrame(r, r.text, need, buttons);
    auto* list = new TRenameList(frame.body, entries, tagWidth);
    frame.dialog->insert(list);
    list->takeKeysFirst(true);
    addButtons(frame, buttons);
    selectButton(frame, 0);
    Renamer renamer{frame, list, entries};
    setCommandHook(frame, [&](ushort c) { return renamer.command(c); });
    const BoxEnd end = runBoxFrame(r, frame);
    BoxOutcome out;
    out.status = statusOfEnd(end, s);
    if (!entries.empty() && end.command == cmBoxExtra && renamer.item >= 0) {
        const ListEntry& e = entries[size_t(renamer.item)];
        out.output = "RENAMED " + e.tag + " " + e.item;
    } else if (!entries.empty() && answered(end)) {
        out.output = entries[size_t(list->current())].tag;
    } else if (!entries.empty() && end.command == cmBoxHelp) {
        out.output = "HELP " + entries[size_t(list->current())].tag;
    }
    closeBoxFrame(frame);
    return out;
}

BoxOutcome runBuildListBox(const BoxRequest& r, const ExitStatuses& s) {
    std::vector<ListEntry> entries = r.entries;
    const int rows = listRows(r, int(entries.size()), textRowsOf(r));
    const std::vector<FrameButton> buttons = standardButtons(r);
    const int side = std::max(longestText(entries, false) + 3, 12);
    BoxFrame frame = makeBoxFrame(r, r.text, {side * 2 + 1, rows, true}, buttons);
    auto* lists = new TBuildLists(frame.body, entries, r.details.reorder);
    frame.dialog->insert(lists);
    addButtons(frame, buttons);
    selectButton(frame, 0);
    const BoxEnd end = runBoxFrame(r, frame);
    BoxOutcome out;
    out.status = statusOfEnd(end, s);
    if (answered(end)) out.output = listOutput(lists->onTags(), r.common);
    if (end.command == cmBoxHelp) out.output = "HELP " + lists->currentTag();
    closeBoxFrame(frame);
    return out;
}

BoxOutcome runTreeBox(const BoxRequest& r, const ExitStatuses& s) {
    std::vector<TreeEntry> tree = r.details.tree;
    const int rows = listRows(r, int(tree.size()), textRowsOf(r));
    const std::vector<FrameButton> buttons = standardButtons(r);
    BoxFrame frame = makeBoxFrame(r, r.text, {TTreeList::widthFor(tree), rows, true}, buttons);
    auto* list = new TTreeList(frame.body, tree);
    frame.dialog->insert(list);
    list->takeKeysFirst(true);
    addButtons(frame, buttons);
    selectButton(frame, 0);
    const BoxEnd end = runBoxFrame(r, frame);
    BoxOutcome out;
    out.status = statusOfEnd(end, s);
    if (answered(end)) out.output = list->onTag();
    if (end.command == cmBoxHelp && !tree.empty())
        out.output = "HELP " + tree[size_t(list->current())].tag;
    closeBoxFrame(frame);
    return out;
}
