// Collections: growable arrays of pointers, sorted ones, strings, and the
// resource index.
#pragma once

#include "tv/streams.h"
#include "tv/types.h"

typedef int ccIndex;
typedef Boolean (*ccTestFunc)(void*, void*);
typedef void (*ccAppFunc)(void*, void*);
const ccIndex ccNotFound = -1;
const int maxCollectionSize = 16384 * 4;

// A growable array of pointers. freeItem decides how an item is released:
// this base releases nothing (it cannot know what its items are), the
// collections of strings and resources delete theirs. A class that overrides
// freeItem calls freeAll in its own destructor, since a base destructor
// cannot reach the override. Out-of-range indices call error and change
// nothing (at gives null); a full collection with delta 0 does not grow.
//
//   TNSCollection c(10, 5);
//   c.insert(p);  c.at(0);  c.forEach(f, nullptr);
class TNSCollection {
public:
    // Room for aLimit items at first, growing by aDelta when full.
    TNSCollection(ccIndex aLimit, ccIndex aDelta);
    virtual ~TNSCollection();
    // Releases the items (or only forgets them, when shouldDelete is False)
    // and the array.
    virtual void shutDown();

    // The item at index, null outside 0..getCount()-1; indexOf gives
    // ccNotFound for an item that is not there.
    //     for (ccIndex i = 0; i < c.getCount(); ++i) use(c.at(i));
    void* at(ccIndex index);
    virtual ccIndex indexOf(void* item);
    // Taking items out: the remove calls forget them, the free calls also
    // release them through freeItem.
    //     c.atRemove(0);  c.free(p);  c.removeAll();
    void atFree(ccIndex index);
    void atRemove(ccIndex index);
    void remove(void* item);
    void removeAll();
    void free(void* item);
    void freeAll();
    // Putting items in: atInsert moves the later items up, atPut replaces the
    // item at index without releasing it, insert appends (keeps the order of
    // a sorted collection) and returns the index it used.
    //     c.atInsert(0, first);  ccIndex i = c.insert(p);
    void atInsert(ccIndex index, void* item);
    void atPut(ccIndex index, void* item);
    virtual ccIndex insert(void* item);
    // Called before a call gives up: code 1 for an index out of range, 2 for
    // a full collection that cannot grow; info is the index. Does nothing
    // here.
    virtual void error(ccIndex code, ccIndex info);
    // The first (last) item for which test(item, arg) is True, or null; and
    // action(item, arg) for each item in order.
    //     Boolean isEmpty(void* item, void*) { return !*(char*)item; }
    //     char* blank = (char*)c.firstThat(isEmpty, nullptr);
    void* firstThat(ccTestFunc test, void* arg);
    void* lastThat(ccTestFunc test, void* arg);
    void forEach(ccAppFunc action, void* arg);
    // Drops the null items, keeping the others in order.
    void pack();
    // Resizes the array: never below getCount(), never above
    // maxCollectionSize.
    virtual void setLimit(ccIndex aLimit);
    ccIndex getCount() const { return count; }

    // Whether shutDown (and so the destructor) releases the items.
    Boolean shouldDelete = True;

protected:
    TNSCollection();
    virtual void freeItem(void* item);

    void** items = nullptr;
    ccIndex count = 0;
    ccIndex limit = 0;
    ccIndex delta = 0;
};

// A collection kept in the order of compare(keyOf(a), keyOf(b)); a derived
// class gives compare (and keyOf when the key is part of an item).
//
//   ccIndex i;
//   if (names.search((void*)"pear", i)) use(names.at(i));
class TNSSortedCollection : public virtual TNSCollection {
public:
    TNSSortedCollection(ccIndex aLimit, ccIndex aDelta);
    // True when an item with that key is there; index is the first such
    // item, or where one would be inserted.
    virtual Boolean search(void* key, ccIndex& index);
    ccIndex indexOf(void* item) override;
    // Inserts in key order. Without duplicates, an item whose key is there
    // already is not inserted (the caller keeps it); the index of the equal
    // item is returned.
    ccIndex insert(void* item) override;

    Boolean duplicates = False;
    virtual void* keyOf(void* item) { return item; }

protected:
    TNSSortedCollection() = default;
    virtual int compare(void* key1, void* key2) = 0;
};

// A streamable collection: readItem/writeItem store each item.
class TCollection : public virtual TNSCollection, public TStreamable {
public:
    TCollection(ccIndex aLimit, ccIndex aDelta);

protected:
    explicit TCollection(StreamableInit);
    void write(opstream& os) override;
    void* read(ipstream& is) override;
    virtual void* readItem(ipstream& is) = 0;
    virtual void writeItem(void* item, opstream& os) = 0;
};

// A sorted collection in streams: the duplicates flag, then the items; a
// stream whose items are out of order is damaged and fails.
class TSortedCollection : public TCollection, public TNSSortedCollection {
public:
    TSortedCollection(ccIndex aLimit, ccIndex aDelta);

protected:
    explicit TSortedCollection(StreamableInit);
    void write(opstream& os) override;
    void* read(ipstream& is) override;
};

// Sorted strings (new char[] each, owned).
class TStringCollection : public TSortedCollection {
public:
    TStringCollection(ccIndex aLimit, ccIndex aDelta);
    ~TStringCollection() override;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TStringCollection(StreamableInit);
    int compare(void* key1, void* key2) override;
    void freeItem(void* item) override;
    void* readItem(ipstream& is) override;
    void writeItem(void* item, opstream& os) override;
};

// An entry of a resource file's index: where the object lies, how long it
// is, and the key it was stored under.
struct TResourceItem {
    long pos;
    long size;
    char* key;
};

// The index of a resource file: its entries sorted by key. It belongs to
// TResourceFile; programs reach it through keyAt and count.
class TResourceCollection : public TStringCollection {
public:
    TResourceCollection(ccIndex aLimit, ccIndex aDelta);
    ~TResourceCollection() override;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TResourceCollection(StreamableInit);
    void* keyOf(void* item) override;
    void freeItem(void* item) override;
    void* readItem(ipstream& is) override;
    void writeItem(void* item, opstream& os) override;
};
