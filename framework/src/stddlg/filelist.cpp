// The parts of the file dialog: the collection of directory entries, the
// file list, the file name line and the information pane.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

#include "tv/platform.h"
#include "tv/stddlg.h"

using namespace tv::dos;

namespace {

// More entries than a list can number are left out.
const ccIndex maxEntries = 0x7FFF;

bool isDirectory(const TSearchRec* r) {
    return (r->attr & FA_DIREC) != 0;
}
bool isParent(const TSearchRec* r) {
    return std::strcmp(r->name, "..") == 0;
}

// Files first, then directories, ".." last; names without regard to case
// (and with it, so that no two names are equal).
int category(const TSearchRec* r) {
    // The parent test comes first because ".." is a directory too and would otherwise get 1 and
    // sort among the others.
    return isParent(r) ? 2 : isDirectory(r) ? 1 : 0;
}

// The caller owns the new record. readDirectory passes it straight to the collection, whose
// freeItem deletes it.
TSearchRec* entryFrom(const ffblk& f) {
    TSearchRec* r = new TSearchRec{};
    r->attr = uchar(f.ff_attrib);
    // The date goes into the upper 16 bits and the time into the lower 16, with masks to keep one
    // out of the other: 0x5A21 and 0x6000 give 0x5A216000. TFileInfoPane::draw takes the two apart
    // again.
    r->time = long((ulong(f.ff_fdate & 0xFFFF) << 16) | (f.ff_ftime & 0xFFFF));
    r->size = f.ff_fsize;
    std::snprintf(r->name, sizeof r->name, "%s", f.ff_name);
    return r;
}

// The blank entry announced when a listing is empty.
TSearchRec noFile{};

const char* const monthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

// ---------------------------------------------------------------- TFileCollection

const char* const TFileCollection::name = "TFileCollection";

// TNSCollection is a virtual base, which the most derived class has to construct itself, so the
// limits are given to it here as well as to TSortedCollection.
TFileCollection::TFileCollection(ccIndex aLimit, ccIndex aDelta)
    : TNSCollection(aLimit, aDelta), TSortedCollection(aLimit, aDelta) {}

TFileCollection::TFileCollection(StreamableInit)
    : TNSCollection(), TSortedCollection(streamableInit) {}

// Entries are freed here, where freeItem is still this class's.
TFileCollection::~TFileCollection() {
    if (shouldDelete) freeAll();
}

TStreamable* TFileCollection::build() {
    return new TFileCollection(streamableInit);
}

// Both keys must be whole records, not bare names, since the attribute decides before the name
// does. "README" and "readme" are equal to strcasecmp; strcmp then puts "README" first. Zero means
// the same category and exactly the same name.
int TFileCollection::compare(void* key1, void* key2) {
    const TSearchRec* a = static_cast<const TSearchRec*>(key1);
    const TSearchRec* b = static_cast<const TSearchRec*>(key2);
    int ca = category(a), cb = category(b);
    if (ca != cb) return ca < cb ? -1 : 1;
    int c = strcasecmp(a->name, b->name);
    return c != 0 ? c : std::strcmp(a->name, b->name);
}

// The cast gives delete the type that entryFrom and readItem allocated.
void TFileCollection::freeItem(void* item) {
    delete static_cast<TSearchRec*>(item);
}

// Fields must be read in the order writeItem wrote them: attribute, time, size, name. After a
// failed read the record is still returned, with zeros and an empty name, and the stream's state
// tells of the failure.
void* TFileCollection::readItem(ipstream& is) {
    TSearchRec* r = new TSearchRec{};
    is >> r->attr >> r->time >> r->size;
    // A stored name that does not fit with its terminator sets the stream's fail state and leaves
    // the name empty.
    is.readString(r->name, sizeof r->name);
    return r;
}

void TFileCollection::writeItem(void* item, opstream& os) {
    const TSearchRec* r = static_cast<const TSearchRec*>(item);
    os << r->attr << r->time << r->size;
    os.writeString(r->name);
}

// Registration lets streams find the class by name: writing a pointer to an unregistered class is
// an error, and reading calls build for the name found.
TStreamableClass RFileCollection(TFileCollection::name, TFileCollection::build);

// ---------------------------------------------------------------- TFileInputLine

const char* const TFileInputLine::name = "TFileInputLine";

TFileInputLine::TFileInputLine(const TRect& bounds, short aMaxLen) : TInputLine(bounds, aMaxLen) {
    eventMask |= evBroadcast;
}

TFileInputLine::TFileInputLine(StreamableInit) : TInputLine(streamableInit) {}

TStreamable* TFileInputLine::build() {
    return new TFileInputLine(streamableInit);
}

void TFileInputLine::handleEvent(TEvent& event) {
    TInputLine::handleEvent(event);
    if (event.what != evBroadcast || event.message.command != cmFileFocused ||
        (state & sfSelected) || !event.message.infoPtr)
        return;
    const TSearchRec* r = static_cast<const TSearchRec*>(event.message.infoPtr);
    // The blank record for an empty listing has no name and no directory attribute, so it empties
    // the line.
    std::string text = r->name;
    if (isDirectory(r)) {
        // With another kind of owner, or an empty wildcard, "*" is used instead.
        const TFileDialog* dialog = dynamic_cast<const TFileDialog*>(owner);
        text += '/';
        text += dialog && *dialog->wildCard ? dialog->wildCard : "*";
    }
    const size_t n = std::min(text.size(), size_t(maxLen));
    std::memcpy(data, text.data(), n);
    data[n] = '\0';
    selectAll(False);
    drawView();
}

TStreamableClass RFileInputLine(TFileInputLine::name, TFileInputLine::build);

// ---------------------------------------------------------------- TFileList

const char* const TFileList::name = "TFileList";

TFileList::TFileList(const TRect& bounds, TScrollBar* aScrollBar)
    : TSortedListBox(bounds, 2, aScrollBar) {}

TFileList::TFileList(StreamableInit) : TSortedListBox(streamableInit) {}

TStreamable* TFileList::build() {
    return new TFileList(streamableInit);
}

// Null when there is no collection or it is of another type; the methods below test for that
// before using it.
TFileCollection* TFileList::list() {
    return dynamic_cast<TFileCollection*>(items);
}

void TFileList::newList(TFileCollection* aList) {
    TSortedListBox::newList(aList);
}

// dest needs room for maxLen + 1 bytes. An item out of range yields an empty string. The added "/"
// is for display only and is not part of the stored name.
void TFileList::getText(char* dest, short item, short maxLen) {
    if (!dest || maxLen < 0) return;
    *dest = '\0';
    TFileCollection* files = list();
    if (!files || item < 0 || item >= files->getCount()) return;
    const TSearchRec* r = files->at(item);
    std::snprintf(dest, size_t(maxLen) + 1, "%s%s", r->name, isDirectory(r) ? "/" : "");
}

// The broadcast carries a pointer to a record the collection still owns, so a receiver must copy
// what it wants to keep. The range check covers an empty list, where there is no record to send.
void TFileList::focusItem(short item) {
    TSortedListBox::focusItem(item);
    TFileCollection* files = list();
    if (files && item >= 0 && item < files->getCount())
        message(owner, evBroadcast, cmFileFocused, files->at(item));
}

// Only announces the choice; the inherited selectItem is not called.
void TFileList::selectItem(short item) {
    TFileCollection* files = list();
    if (files && item >= 0 && item < files->getCount())
        message(owner, evBroadcast, cmFileDoubleClicked, files->at(item));
}

void TFileList::handleEvent(TEvent& event) {
    // Enter belongs to the dialog's default button, which takes the name
    // the focus put into the input line.
    if (event.what == evKeyDown && event.keyDown.keyCode == kbEnter) return;
    TSortedListBox::handleEvent(event);
}

void TFileList::readDirectory(const char* directory, const char* wildCard) {
    TFileCollection* files = new TFileCollection(16, 16);
    std::string dir = directory ? directory : "";
    ffblk f{};
    // Plain files that match the wildcard...
    std::string pattern = dir + (wildCard && *wildCard ? wildCard : "*.*");
    for (int r = findfirst(pattern.c_str(), &f, FA_RDONLY | FA_ARCH);
         r == 0 && files->getCount() < maxEntries; r = findnext(&f)) {
        // Directories are left to the second search; taken here as well, they would be inserted
        // twice.
        if (!(f.ff_attrib & FA_DIREC)) files->insert(entryFrom(f));
    }
    // The second search reuses f, so the first has to be closed before it starts.
    findclose(&f);
    // ...and every directory.
    pattern = dir + "*.*";
    for (int r = findfirst(pattern.c_str(), &f, FA_DIREC); r == 0 && files->getCount() < maxEntries;
         r = findnext(&f)) {
        // Asking for FA_DIREC adds directories to the plain files found, so the files are skipped
        // here. "." is only the directory already shown.
        if (!(f.ff_attrib & FA_DIREC) || std::strcmp(f.ff_name, ".") == 0) continue;
        // The root has no parent to go to.
        if (std::strcmp(f.ff_name, "..") == 0 && dir == "/") continue;
        files->insert(entryFrom(f));
    }
    findclose(&f);

    newList(files);
    // With no entry to focus, focusItem announces nothing, and the input line and pane would go on
    // showing the previous listing's entry.
    if (range == 0) message(owner, evBroadcast, cmFileFocused, &noFile);
}

// The listing itself is not stored: a null pointer takes the collection's place, so readDirectory
// has to fill the list again after loading.
void TFileList::write(opstream& os) {
    TListViewer::write(os);
    os << static_cast<TStreamable*>(nullptr);
}

TStreamableClass RFileList(TFileList::name, TFileList::build);

// ---------------------------------------------------------------- TFileInfoPane

const char* const TFileInfoPane::name = "TFileInfoPane";

TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) {
    eventMask |= evBroadcast;
}

TFileInfoPane::TFileInfoPane(StreamableInit) : TView(streamableInit) {}

TStreamable* TFileInfoPane::build() {
    return new TFileInfoPane(streamableInit);
}

TPalette& TFileInfoPane::getPalette() const {
    static TPalette palette(cpInfoPane, sizeof(cpInfoPane) - 1);
    return palette;
}

void TFileInfoPane::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmFileFocused) {
        const TSearchRec* r = static_cast<const TSearchRec*>(event.message.infoPtr);
        // A copy, because draw may run long after the broadcast, when the list has already
        // replaced its collection.
        file_block = r ? *r : TSearchRec{};
        file_block.name[sizeof file_block.name - 1] = '\0';
        drawView();
    }
}

// Row 0: the directory and wildcard (their end, when too long). Row 1: the
// focused entry's name, its size (or "Directory"), date and time.
void TFileInfoPane::draw() {
    const ushort color = getColor(1);
    const int width = std::min<int>(size.x, maxViewWidth);
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        // Blanks the whole row first, so a shorter text leaves nothing of the old one. Rows below
        // the second stay blank.
        b.moveChar(0, ' ', color, ushort(std::max(width, 0)));
        std::string line;
        if (y == 0) {
            const TFileDialog* dialog = dynamic_cast<const TFileDialog*>(owner);
            if (dialog) {
                line = dialog->directory ? dialog->directory : "";
                line += dialog->wildCard;
            }
            // Its end, in whole characters, when it is wider than the room.
            const int room = std::max(width - 2, 0);
            size_t start = 0;
            while (start < line.size() && textWidth(line.c_str() + start) > room)
                start +=
                    size_t(std::max(textChar(line.c_str() + start, line.size() - start).bytes, 1));
            line.erase(0, start);
        } else if (y == 1 && file_block.name[0]) {
            char text[160];
            // Day is bits 0-4, month bits 5-8, and the years since 1980 start at bit 9: 0x5A21 is
            // Jan 1, 2025. In the time, minutes are bits 5-10 and hours start at bit 11: 0x6000 is
            // 12:00.
            const unsigned date = unsigned(ulong(file_block.time) >> 16) & 0xFFFF;
            const unsigned time = unsigned(file_block.time) & 0xFFFF;
            const unsigned month = (date >> 5) & 0x0F;
            char sizeText[16];
            if (file_block.attr & FA_DIREC)
                std::snprintf(sizeText, sizeof sizeText, "Directory");
            else
                std::snprintf(sizeText, sizeof sizeText, "%ld", file_block.size);
            // The name in 15 columns, cut between characters.
            std::string name(file_block.name,
                             textFit(file_block.name, std::strlen(file_block.name), 15));
            // Padding counts columns, not bytes as a printf width would, so the sizes line up
            // after names with multibyte characters. textFit has kept the name within 15 columns,
            // so the count cannot be negative.
            name.append(size_t(15 - textWidth(name.c_str())), ' ');
            std::snprintf(text, sizeof text, "%s %9s  %s %2u, %4u  %02u:%02u", name.c_str(),
                          sizeText, month >= 1 && month <= 12 ? monthNames[month - 1] : "???",
                          date & 0x1F, (date >> 9) + 1980, (time >> 11) & 0x1F, (time >> 5) & 0x3F);
            line = text;
        }
        if (width > 1)
            b.moveBuf(1, line.data(), 0, ushort(textFit(line.data(), line.size(), width - 1)));
        writeLine(0, short(y), short(width), 1, b);
    }
}

TStreamableClass RFileInfoPane(TFileInfoPane::name, TFileInfoPane::build);
