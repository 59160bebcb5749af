// The history store and the history icon, window and list.
#include <algorithm>
#include <cstring>
#include <deque>
#include <string>

#include "tv/controls.h"

// ---------------------------------------------------------------- the store

ushort historySize = 1024;

namespace {

// One remembered line. The id says which history list it belongs to, so lists with different ids
// share the store and its byte limit.
struct HistoryEntry {
    uchar id;
    std::string text;
};

// Oldest first. `used` counts the bytes the entries are charged for.
struct HistoryStore {
    std::deque<HistoryEntry> entries;
    size_t used = 0;
};

// The store is built on the first call, so it is ready even if a static initialiser elsewhere adds
// to it.
HistoryStore& store() {
    static HistoryStore s;
    return s;
}

// Each entry is charged three bytes on top of its text, so "abc" costs 6. Every change to `used`
// must go through this function, or the total drifts away from the entries.
size_t cost(const HistoryEntry& e) {
    return e.text.size() + 3;
}

const size_t maxEntryLen = 255;

} // namespace

// Adds a line as the newest entry. Null and empty strings are ignored. Repeating a text under the
// same id moves it to the newest place instead of storing it twice.
void historyAdd(uchar id, const char* str) {
    if (!str || !*str) return;
    HistoryStore& s = store();
    std::string text(str, strnlen(str, maxEntryLen));
    auto same = std::find_if(s.entries.begin(), s.entries.end(),
                             [&](const HistoryEntry& e) { return e.id == id && e.text == text; });
    if (same != s.entries.end()) {
        // The charge is taken off before the erase, which invalidates `same`.
        s.used -= cost(*same);
        s.entries.erase(same);
    }
    s.entries.push_back({id, std::move(text)});
    // Measured on the stored entry, since `text` has been moved from.
    s.used += cost(s.entries.back());
    // The oldest entries go first, whatever their id, so a busy list can push out another's lines.
    // If the new entry alone costs more than historySize, it is dropped too.
    while (s.used > historySize && !s.entries.empty()) {
        s.used -= cost(s.entries.front());
        s.entries.pop_front();
    }
}

ushort historyCount(uchar id) {
    const HistoryStore& s = store();
    return ushort(std::count_if(s.entries.begin(), s.entries.end(),
                                [id](const HistoryEntry& e) { return e.id == id; }));
}

// Index 0 is the oldest entry with this id; an index out of range gives null. The pointer leads
// into the store, so copy the text before anything is added or cleared.
const char* historyStr(uchar id, int index) {
    if (index < 0) return nullptr;
    for (const HistoryEntry& e : store().entries)
        if (e.id == id && index-- == 0) return e.text.c_str();
    return nullptr;
}

void clearHistory() {
    store().entries.clear();
    store().used = 0;
}

void initHistory() {
    clearHistory();
}

void doneHistory() {
    clearHistory();
}

// ---------------------------------------------------------------- THistoryViewer

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar,
                               TScrollBar* aVScrollBar, ushort aHistoryId)
    : TListViewer(bounds, 1, aHScrollBar, aVScrollBar), historyId(aHistoryId) {
    // The range is counted once here, so the store should not change while the list is open.
    setRange(short(historyCount(uchar(historyId))));
    if (hScrollBar) hScrollBar->setRange(0, std::max(0, historyWidth() - size.x + 3));
}

TPalette& THistoryViewer::getPalette() const {
    static TPalette palette(cpHistoryViewer, sizeof(cpHistoryViewer) - 1);
    return palette;
}

// Item 0 shows the newest line: with 5 entries, item 0 reads index 4 and item 4 reads index 0.
// `dest` needs maxChars + 1 bytes. An item past the end gives an empty string, and a negative
// maxChars writes nothing.
void THistoryViewer::getText(char* dest, short item, short maxChars) {
    const int count = historyCount(uchar(historyId));
    const char* s = historyStr(uchar(historyId), count - 1 - item);
    if (!s || maxChars <= 0) {
        if (maxChars >= 0) *dest = '\0';
        return;
    }
    const size_t n = strnlen(s, size_t(maxChars));
    memcpy(dest, s, n);
    dest[n] = '\0';
}

void THistoryViewer::handleEvent(TEvent& event) {
    const bool doubleClick = event.what == evMouseDown &&
                             ((event.mouse.eventFlags & meDoubleClick) || event.mouse.doubleClick);
    if (doubleClick || (event.what == evKeyDown && event.keyDown.keyCode == kbEnter)) {
        // This command becomes the result of execView in THistory::openList, which copies the
        // selection only for cmOK.
        endModal(cmOK);
        clearEvent(event);
    } else if ((event.what == evKeyDown && event.keyDown.keyCode == kbEsc) ||
               (event.what == evCommand && event.message.command == cmCancel)) {
        endModal(cmCancel);
        clearEvent(event);
    } else {
        TListViewer::handleEvent(event);
    }
}

// Widest entry of this id in columns, not bytes; 0 when the list is empty.
int THistoryViewer::historyWidth() {
    int width = 0;
    const int count = historyCount(uchar(historyId));
    for (int i = 0; i < count; ++i)
        width = std::max(width, textWidth(historyStr(uchar(historyId), i)));
    return width;
}

// ---------------------------------------------------------------- THistoryWindow

THistoryWindow::THistoryWindow(const TRect& bounds, ushort historyId)
    : TWindowInit(&THistoryWindow::initFrame), THistInit(&THistoryWindow::initViewer),
      TWindow(bounds, nullptr, wnNoNumber) {
    flags = wfClose;
    if (createListViewer) {
        viewer = createListViewer(getExtent(), this, historyId);
        if (viewer) insert(viewer);
    }
}

TPalette& THistoryWindow::getPalette() const {
    static TPalette palette(cpHistoryWindow, sizeof(cpHistoryWindow) - 1);
    return palette;
}

TListViewer* THistoryWindow::initViewer(TRect r, TWindow* win, ushort historyId) {
    // Leaves the outer row and column on each side to the frame and scroll bars: a 20 by 8 window
    // gets an 18 by 6 list.
    r.grow(-1, -1);
    return new THistoryViewer(r, win->standardScrollBar(sbHorizontal | sbHandleKeyboard),
                              win->standardScrollBar(sbVertical | sbHandleKeyboard), historyId);
}

void THistoryWindow::handleEvent(TEvent& event) {
    // Tested before the base class sees the event, so a press outside the window closes the list
    // as a cancel.
    if (event.what == evMouseDown && !containsMouse(event)) {
        endModal(cmCancel);
        clearEvent(event);
        return;
    }
    TWindow::handleEvent(event);
}

// `dest` must hold 256 bytes: up to 255 of text and the terminator. An empty list gives an empty
// string.
void THistoryWindow::getSelection(char* dest) {
    if (viewer && viewer->range > 0)
        viewer->getText(dest, viewer->focused, 255);
    else
        *dest = '\0';
}

// ---------------------------------------------------------------- THistory

const char* const THistory::name = "THistory";
TStreamableClass RHistory(THistory::name, THistory::build);

// Sides in colour 2, the arrow in colour 1.
const char* THistory::icon = "\xDE~\x19~\xDD";

THistory::THistory(const TRect& bounds, TInputLine* aLink, ushort aHistoryId)
    : TView(bounds), link(aLink), historyId(aHistoryId) {
    // Post-processing lets the icon see the Down key after the focused line has left it unused;
    // the broadcast mask lets it hear focus changes.
    options |= ofPostProcess;
    eventMask |= evBroadcast;
}

THistory::THistory(StreamableInit) : TView(streamableInit) {}

TStreamable* THistory::build() {
    return new THistory(streamableInit);
}

void THistory::shutDown() {
    // The pointer is dropped before the base shuts down, and the other methods then treat the icon
    // as unlinked.
    link = nullptr;
    TView::shutDown();
}

TPalette& THistory::getPalette() const {
    static TPalette palette(cpHistory, sizeof(cpHistory) - 1);
    return palette;
}

void THistory::draw() {
    TDrawBuffer b;
    b.moveCStr(0, icon, getColor(0x0102));
    writeLine(0, 0, short(size.x), short(size.y), b);
}

void THistory::recordHistory(const char* s) {
    historyAdd(uchar(historyId), s);
}

// `link` must not be null; openList checks it before calling.
THistoryWindow* THistory::initHistoryWindow(const TRect& bounds) {
    auto* p = new THistoryWindow(bounds, historyId);
    p->helpCtx = link->helpCtx;
    return p;
}

// The list drops down over the line, inside the owner and above its bottom
// edge. The line takes the focus first (it may refuse, if its validator
// does not accept what it holds) and its text is recorded, so that it is in
// the list.
void THistory::openList() {
    if (!link || !owner || !link->focus()) return;
    recordHistory(link->data);
    // A line at (10,5)-(30,6) gives (9,4)-(31,13), then a bottom of 12 after the last step. In an
    // owner only 10 rows high the bottom is cut to 10, then 9.
    TRect r = link->getBounds();
    r.a.x--;
    r.b.x++;
    r.a.y--;
    r.b.y += 7;
    r.intersect(owner->getExtent());
    r.b.y--;
    THistoryWindow* window = initHistoryWindow(r);
    if (!window) return;
    const ushort c = owner->execView(window);
    if (c == cmOK) {
        char chosen[256];
        window->getSelection(chosen);
        // The chosen text may have come from a longer line with the same id, so it is limited to
        // what this line's buffer holds.
        const size_t n = strnlen(chosen, size_t(link->maxLen));
        memcpy(link->data, chosen, n);
        link->data[n] = '\0';
        link->selectAll(True);
        link->drawView();
    }
    // Done on both outcomes, and only after getSelection has read from the window's viewer.
    TObject::destroy(window);
}

void THistory::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    const bool open = event.what == evMouseDown ||
                      (event.what == evKeyDown && ctrlToArrow(event.keyDown.keyCode) == kbDown &&
                       link && (link->state & sfFocused));
    if (open) {
        // Cleared first, so the press or key is used up even when openList returns without showing
        // a list.
        clearEvent(event);
        openList();
    } else if (event.what == evBroadcast && link) {
        const ushort cmd = event.message.command;
        // Losing focus counts only for the linked line, while cmRecordHistory makes every linked
        // icon that receives it save its line.
        if ((cmd == cmReleasedFocus && event.message.infoPtr == link) || cmd == cmRecordHistory)
            recordHistory(link->data);
    }
}

// read must take the fields in this same order.
void THistory::write(opstream& os) {
    TView::write(os);
    os << link;
    os << historyId;
}

void* THistory::read(ipstream& is) {
    TView::read(is);
    is >> link;
    is >> historyId;
    return this;
}
