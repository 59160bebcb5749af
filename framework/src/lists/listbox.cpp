// The list box of strings and the sorted list box with incremental search.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "tv/lists.h"
#include "tv/windows.h"

namespace {

// Longest item text the search compares.
const short maxSearchText = 255;

bool startsWithNoCase(const char* text, const char* prefix, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (!text[i] || std::toupper(uchar(text[i])) != std::toupper(uchar(prefix[i])))
            return false;
    }
    return true;
}

// A collection goes the way of every framework object: shutDown, then delete.
void destroyList(TCollection* c) {
    if (c) {
        c->shutDown();
        delete c;
    }
}

} // namespace

// ---------------------------------------------------------------- TListBox

const char* const TListBox::name = "TListBox";

TListBox::TListBox(const TRect& bounds, ushort aNumCols, TScrollBar* aScrollBar)
    : TListViewer(bounds, aNumCols, nullptr, aScrollBar) {
    setRange(0);
}

TListBox::TListBox(StreamableInit) : TListViewer(streamableInit) {}

TListBox::~TListBox() {
    destroyList(items);
}

TStreamable* TListBox::build() {
    return new TListBox(streamableInit);
}

ushort TListBox::dataSize() {
    return sizeof(TListBoxRec);
}

// A group packs its views' records one after the other, so the record may
// sit at any address: it is copied, not accessed in place.
void TListBox::getData(void* rec) {
    TListBoxRec r{items, ushort(focused)};
    std::memcpy(rec, &r, sizeof r);
}

void TListBox::setData(void* rec) {
    TListBoxRec r;
    std::memcpy(&r, rec, sizeof r);
    newList(r.items);
    focusItemNum(short(r.selection));
    drawView();
}

void TListBox::getText(char* dest, short item, short maxLen) {
    if (!dest || maxLen < 0) return;
    *dest = '\0';
    if (!items || item < 0 || item >= items->getCount()) return;
    const char* s = static_cast<const char*>(items->at(item));
    if (!s) return;
    size_t n = std::strlen(s);
    if (n > size_t(maxLen)) n = size_t(maxLen);
    std::memcpy(dest, s, n);
    dest[n] = '\0';
}

void TListBox::newList(TCollection* aList) {
    if (items != aList) destroyList(items);
    items = aList;
    focused = 0;
    topItem = 0;
    setRange(short(aList ? std::min<ccIndex>(aList->getCount(), 0x7FFF) : 0));
    if (range > 0) focusItem(0);
    drawView();
}

void TListBox::write(opstream& os) {
    TListViewer::write(os);
    os << items;
}

void* TListBox::read(ipstream& is) {
    TListViewer::read(is);
    is >> owned(items);
    // The range always describes the list that came with it.
    range = short(items ? std::min<ccIndex>(items->getCount(), 0x7FFF) : 0);
    if (focused >= range) focused = short(range > 0 ? range - 1 : 0);
    if (topItem > focused) topItem = focused;
    return this;
}

TStreamableClass RListBox(TListBox::name, TListBox::build);

// ---------------------------------------------------------------- TSortedListBox

const char* const TSortedListBox::name = "TSortedListBox";

TSortedListBox::TSortedListBox(const TRect& bounds, ushort aNumCols, TScrollBar* aScrollBar)
    : TListBox(bounds, aNumCols, aScrollBar) {
    showCursor();
    setCursor(1, 0);
}

TSortedListBox::TSortedListBox(StreamableInit) : TListBox(streamableInit) {}

TStreamable* TSortedListBox::build() {
    return new TSortedListBox(streamableInit);
}

TSortedCollection* TSortedListBox::list() {
    return dynamic_cast<TSortedCollection*>(items);
}

void TSortedListBox::newList(TCollection* aList) {
    searchPos = -1;
    TListBox::newList(aList);
}

void TSortedListBox::newList(TSortedCollection* aList) {
    newList(static_cast<TCollection*>(aList));
}

void* TSortedListBox::getKey(const char* s) {
    return const_cast<char*>(s);
}

// The cursor stands after the part of the focused item that was typed.
void TSortedListBox::setSearchCursor() {
    if (range <= 0 || size.y <= 0) return;
    const int offset = focused - topItem;
    if (offset < 0 || offset >= size.y * numCols) return;
    const int colWidth = size.x / numCols + 1;
    // After the typed prefix, counted in columns.
    char current[maxSearchText + 2];
    getText(current, focused, maxSearchText);
    const size_t typedBytes = size_t(std::clamp<int>(searchPos + 1, 0, int(std::strlen(current))));
    setCursor((offset / size.y) * colWidth + 1 + textWidth(current, typedBytes), offset % size.y);
}

void TSortedListBox::draw() {
    TListBox::draw();
    setSearchCursor();
}

void TSortedListBox::handleEvent(TEvent& event) {
    // The typed prefix belongs to the item it found; moved elsewhere in
    // any way, the focus starts a new search.
    if (focused != searchItem) searchPos = -1;
    const short oldFocus = focused;
    // The typed character as UTF-8; searchPos is the byte where the typed
    // prefix ends (-1 for none), always at the end of a whole character.
    const bool key = event.what == evKeyDown;
    const bool backspace = key && event.keyDown.keyCode == kbBack;
    const std::string ch = key && !backspace ? typedText(event.keyDown) : std::string();
    const bool typed = !ch.empty();
    // Space both selects and searches in names with blanks: a search in
    // progress takes it, otherwise the list viewer selects.
    if (!(typed && ch == " " && searchPos >= 0) && !backspace) {
        TListBox::handleEvent(event);
        if (focused != oldFocus) {
            searchPos = -1;
            setSearchCursor();
        }
        if (event.what != evKeyDown || !typed) return;
    }

    char current[maxSearchText + 2];
    getText(current, focused, maxSearchText);
    if (searchPos + 1 > short(std::strlen(current)))
        searchPos = short(short(std::strlen(current)) - 1);
    if (backspace)
        searchBack(event, current);
    else
        searchTyped(event, ch, current);
}

void TSortedListBox::searchBack(TEvent& event, const char* current) {
    if (searchPos < 0) return; // nothing typed: Backspace is someone else's
    searchPos = short(short(textPrev(current, size_t(searchPos + 1))) - 1);
    if (searchPos < 0) shiftState = uchar(event.keyDown.controlKeyState);
    setSearchCursor();
    clearEvent(event);
}

void TSortedListBox::searchTyped(TEvent& event, const std::string& ch, const char* current) {
    if (searchPos + 1 + int(ch.size()) > maxSearchText) {
        clearEvent(event);
        return;
    }
    // A dot skips to the focused name's own dot (its extension), when it
    // has one ahead.
    if (ch == "." && searchPos >= 0) {
        const char* dot = std::strchr(current + searchPos + 1, '.');
        if (dot) {
            searchPos = short(dot - current);
            searchItem = focused;
            setSearchCursor();
            clearEvent(event);
            return;
        }
    }
    // What has been typed so far, with the new character.
    std::string wanted(current, size_t(searchPos + 1));
    wanted += ch;
    if (searchPos < 0) shiftState = uchar(event.keyDown.controlKeyState);

    const short found = firstStartingWith(wanted);
    const short oldPos = searchPos;
    if (found >= 0) {
        searchPos = short(searchPos + short(ch.size()));
        searchItem = found; // first: focusing broadcasts back to this list
        if (found != focused) focusItem(found);
        setSearchCursor();
    }
    if (searchPos != oldPos || textIsLetter(ch.data(), ch.size())) clearEvent(event);
}

short TSortedListBox::firstStartingWith(const std::string& prefix) {
    // In the list's order and in any case. (The collection's own order is
    // case-sensitive, or by the keys of a derived list, so its search
    // cannot answer this.)
    char text[maxSearchText + 2];
    for (short i = 0; i < range; ++i) {
        getText(text, i, maxSearchText);
        if (startsWithNoCase(text, prefix.c_str(), prefix.size())) return i;
    }
    return -1;
}

void* TSortedListBox::read(ipstream& is) {
    TListBox::read(is);
    searchPos = -1;
    shiftState = 0;
    return this;
}

TStreamableClass RSortedListBox(TSortedListBox::name, TSortedListBox::build);
