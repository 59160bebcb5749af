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
    TNSCollection(ccIndex aLimit, ccIndex aDelta);
    virtual ~TNSCollection();
    virtual void shutDown();

    void* at(ccIndex index);
    virtual ccIndex indexOf(void* item);
    void atFree(ccIndex index);
    void atRemove(ccIndex index);
    void remove(void* item);
    void removeAll();
    void free(void* item);
    void freeAll();
    void atInsert(ccIndex index, void* item);
    void atPut(ccIndex index, void* item);
    virtual ccIndex insert(void* item);
    virtual void error(ccIndex code, ccIndex info);
    void* firstThat(ccTestFunc test, void* arg);
    void* lastThat(ccTestFunc test, void* arg);
    void forEach(ccAppFunc action, void* arg);
    void pack();
    virtual void setLimit(ccIndex aLimit);
    ccIndex getCount() const { return count; }

    Boolean shouldDelete = True;

protected:
    TNSCollection();
    virtual void freeItem(void* item);

    void** items = nullptr;
    ccIndex count = 0;
    ccIndex limit = 0;
    ccIndex delta = 0;
};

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

// The index of a resource file: entries sorted by key.
struct TResourceItem {
    long pos;
    long size;
    char* key;
};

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
