// Sorted collections of strings, and the index of a resource file.
#include <cstring>

#include "tv/collections.h"

// ---------------------------------------------------------------- TStringCollection

const char* const TStringCollection::name = "TStringCollection";

TStreamable* TStringCollection::build() {
    return new TStringCollection(streamableInit);
}

TStringCollection::TStringCollection(ccIndex aLimit, ccIndex aDelta)
    : TNSCollection(aLimit, aDelta), TSortedCollection(aLimit, aDelta) {}

TStringCollection::TStringCollection(StreamableInit)
    : TNSCollection(), TSortedCollection(streamableInit) {}

// The items are freed here because a virtual call made from a base destructor no longer reaches
// this class: the base would run its own empty freeItem and the strings would leak. Afterwards
// count is 0, so shutDown in the base has nothing left to release.
TStringCollection::~TStringCollection() {
    if (shouldDelete) freeAll();
}

int TStringCollection::compare(void* key1, void* key2) {
    // A null string sorts before every other.
    const char* a = static_cast<const char*>(key1);
    const char* b = static_cast<const char*>(key2);
    // A single null gives -1 as key1 and 1 as key2; two nulls give 0 and so count as equal.
    if (!a || !b) return (a != nullptr) - (b != nullptr);
    return std::strcmp(a, b);
}

// The collection owns its strings, so whatever is inserted must come from new char[] or be null.
void TStringCollection::freeItem(void* item) {
    delete[] static_cast<char*>(item);
}

void* TStringCollection::readItem(ipstream& is) {
    return is.readString();
}

void TStringCollection::writeItem(void* item, opstream& os) {
    os.writeString(static_cast<const char*>(item));
}

TStreamableClass RStringCollection(TStringCollection::name, TStringCollection::build);

// ---------------------------------------------------------------- TResourceCollection

const char* const TResourceCollection::name = "TResourceCollection";

TStreamable* TResourceCollection::build() {
    return new TResourceCollection(streamableInit);
}

TResourceCollection::TResourceCollection(ccIndex aLimit, ccIndex aDelta)
    : TNSCollection(aLimit, aDelta), TStringCollection(aLimit, aDelta) {}

TResourceCollection::TResourceCollection(StreamableInit)
    : TNSCollection(), TStringCollection(streamableInit) {}

// The records have to go before the string destructor runs, since its freeItem would delete them
// as char arrays.
TResourceCollection::~TResourceCollection() {
    if (shouldDelete) freeAll();
}

// Searching and ordering thus apply the inherited string compare to the key inside the record.
void* TResourceCollection::keyOf(void* item) {
    return static_cast<TResourceItem*>(item)->key;
}

void TResourceCollection::freeItem(void* item) {
    TResourceItem* r = static_cast<TResourceItem*>(item);
    if (!r) return;
    delete[] r->key;
    delete r;
}

// Reads pos, size and key in the order writeItem puts them. On failure the partly read record is
// released here and null returned, which leaves TCollection::read nothing to free.
void* TResourceCollection::readItem(ipstream& is) {
    TResourceItem* r = new TResourceItem{0, 0, nullptr};
    r->pos = static_cast<int32_t>(is.readLong());
    r->size = static_cast<int32_t>(is.readLong());
    r->key = is.readString();
    if (!r->key) is.setstate(pstream::failbit); // every resource has a key
    if (!is.good()) {
        freeItem(r);
        return nullptr;
    }
    return r;
}

void TResourceCollection::writeItem(void* item, opstream& os) {
    TResourceItem* r = static_cast<TResourceItem*>(item);
    os.writeLong(uint32_t(r->pos));
    os.writeLong(uint32_t(r->size));
    os.writeString(r->key);
}

TStreamableClass RResourceCollection(TResourceCollection::name, TResourceCollection::build);
