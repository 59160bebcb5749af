// Growable arrays of pointers, kept sorted or not, and their streaming.
#include <cstring>

#include "tv/collections.h"

// ---------------------------------------------------------------- TNSCollection

TNSCollection::TNSCollection() = default;

TNSCollection::TNSCollection(ccIndex aLimit, ccIndex aDelta) : delta(aDelta < 0 ? 0 : aDelta) {
    setLimit(aLimit);
}

TNSCollection::~TNSCollection() {
    shutDown();
}

void TNSCollection::shutDown() {
    if (shouldDelete)
        freeAll();
    else
        removeAll();
    delete[] items;
    items = nullptr;
    limit = 0;
}

void* TNSCollection::at(ccIndex index) {
    if (index < 0 || index >= count) {
        error(1, index);
        return nullptr;
    }
    return items[index];
}

ccIndex TNSCollection::indexOf(void* item) {
    for (ccIndex i = 0; i < count; ++i)
        if (items[i] == item) return i;
    return ccNotFound;
}

void TNSCollection::atFree(ccIndex index) {
    void* item = at(index);
    if (index < 0 || index >= count) return;
    atRemove(index);
    freeItem(item);
}

void TNSCollection::atRemove(ccIndex index) {
    if (index < 0 || index >= count) {
        error(1, index);
        return;
    }
    --count;
    std::memmove(items + index, items + index + 1, size_t(count - index) * sizeof(void*));
}

void TNSCollection::remove(void* item) {
    ccIndex i = indexOf(item);
    if (i != ccNotFound) atRemove(i);
}

void TNSCollection::removeAll() {
    count = 0;
}

void TNSCollection::free(void* item) {
    ccIndex i = indexOf(item);
    if (i != ccNotFound) atFree(i);
}

void TNSCollection::freeAll() {
    // Items are released from the end so that a freeItem looking at the
    // collection sees it consistent.
    while (count > 0) {
        void* item = items[--count];
        freeItem(item);
    }
}

void TNSCollection::atInsert(ccIndex index, void* item) {
    if (index < 0 || index > count) {
        error(1, index);
        return;
    }
    if (count == limit) {
        // A delta of 0 makes a collection of fixed size.
        if (delta <= 0 || limit >= maxCollectionSize) {
            error(2, index);
            return;
        }
        setLimit(limit + delta);
    }
    std::memmove(items + index + 1, items + index, size_t(count - index) * sizeof(void*));
    items[index] = item;
    ++count;
}

void TNSCollection::atPut(ccIndex index, void* item) {
    if (index < 0 || index >= count) {
        error(1, index);
        return;
    }
    items[index] = item;
}

ccIndex TNSCollection::insert(void* item) {
    ccIndex at = count;
    atInsert(at, item);
    return at;
}

void TNSCollection::error(ccIndex, ccIndex) {
    // Errors are reported by the results (null from at, no insertion); a
    // derived collection may watch them here.
}

void* TNSCollection::firstThat(ccTestFunc test, void* arg) {
    for (ccIndex i = 0; i < count; ++i)
        if (test(items[i], arg)) return items[i];
    return nullptr;
}

void* TNSCollection::lastThat(ccTestFunc test, void* arg) {
    for (ccIndex i = count; i-- > 0;)
        if (test(items[i], arg)) return items[i];
    return nullptr;
}

void TNSCollection::forEach(ccAppFunc action, void* arg) {
    // An action that removes items must not make the loop run past the end.
    for (ccIndex i = 0; i < count; ++i)
        action(items[i], arg);
}

void TNSCollection::pack() {
    ccIndex to = 0;
    for (ccIndex from = 0; from < count; ++from)
        if (items[from]) items[to++] = items[from];
    count = to;
}

void TNSCollection::setLimit(ccIndex aLimit) {
    if (aLimit < count) aLimit = count;
    if (aLimit > maxCollectionSize) aLimit = maxCollectionSize;
    if (aLimit == limit) return;
    void** fresh = aLimit > 0 ? new void*[size_t(aLimit)] : nullptr;
    if (count > 0) std::memcpy(fresh, items, size_t(count) * sizeof(void*));
    delete[] items;
    items = fresh;
    limit = aLimit;
}

void TNSCollection::freeItem(void*) {
    // A plain collection cannot know what its items are; the collections
    // that own their items release them here.
}

// ---------------------------------------------------------------- TNSSortedCollection

TNSSortedCollection::TNSSortedCollection(ccIndex aLimit, ccIndex aDelta)
    : TNSCollection(aLimit, aDelta) {}

Boolean TNSSortedCollection::search(void* key, ccIndex& index) {
    // Binary search for the first item not less than key.
    ccIndex lo = 0, hi = count;
    Boolean found = False;
    while (lo < hi) {
        ccIndex mid = lo + (hi - lo) / 2;
        int c = compare(keyOf(items[mid]), key);
        if (c < 0) {
            lo = mid + 1;
        } else {
            if (c == 0) found = True;
            hi = mid;
        }
    }
    index = lo;
    return found;
}

ccIndex TNSSortedCollection::indexOf(void* item) {
    ccIndex i;
    if (!search(keyOf(item), i)) return ccNotFound;
    // With duplicates, the item is one of the equal run that starts at i.
    for (; i < count && compare(keyOf(items[i]), keyOf(item)) == 0; ++i)
        if (items[i] == item) return i;
    return ccNotFound;
}

ccIndex TNSSortedCollection::insert(void* item) {
    ccIndex i;
    if (!search(keyOf(item), i) || duplicates) {
        // Equal items keep their order of insertion.
        while (duplicates && i < count && compare(keyOf(items[i]), keyOf(item)) == 0)
            ++i;
        atInsert(i, item);
    }
    return i;
}

// ---------------------------------------------------------------- TCollection

TCollection::TCollection(ccIndex aLimit, ccIndex aDelta) : TNSCollection(aLimit, aDelta) {}

TCollection::TCollection(StreamableInit) : TNSCollection() {}

void TCollection::write(opstream& os) {
    os << int(count) << int(limit) << int(delta);
    for (ccIndex i = 0; i < count && os.good(); ++i)
        writeItem(items[i], os);
}

void* TCollection::read(ipstream& is) {
    int aCount = 0, aLimit = 0, aDelta = 0;
    is >> aCount >> aLimit >> aDelta;
    if (!is.good() || aCount < 0 || aCount > maxCollectionSize || aLimit < aCount ||
        aLimit > maxCollectionSize || aDelta < 0 || aDelta > maxCollectionSize) {
        is.setstate(pstream::failbit);
        return this;
    }
    if (shouldDelete)
        freeAll();
    else
        removeAll();
    delta = aDelta;
    // Room for what the stream says it holds, but no more than the items
    // actually read: a hostile count costs nothing until items arrive.
    setLimit(aLimit < 16 ? aLimit : 16);
    for (int i = 0; i < aCount; ++i) {
        void* item = readItem(is);
        if (!is.good()) {
            if (item) freeItem(item);
            break;
        }
        if (count == limit) setLimit(limit * 2 > aLimit ? aLimit : limit * 2);
        items[count++] = item;
    }
    if (!is.good()) {
        freeAll();
        return this;
    }
    setLimit(aLimit);
    return this;
}

// ---------------------------------------------------------------- TSortedCollection

TSortedCollection::TSortedCollection(ccIndex aLimit, ccIndex aDelta)
    : TNSCollection(aLimit, aDelta), TCollection(aLimit, aDelta),
      TNSSortedCollection(aLimit, aDelta) {}

TSortedCollection::TSortedCollection(StreamableInit)
    : TNSCollection(), TCollection(streamableInit), TNSSortedCollection() {}

void TSortedCollection::write(opstream& os) {
    os << uchar(duplicates ? 1 : 0);
    TCollection::write(os);
}

void* TSortedCollection::read(ipstream& is) {
    uchar dup = is.readByte();
    duplicates = dup ? True : False;
    TCollection::read(is);
    if (!is.good()) return this;
    // Searching depends on the order; a stream that breaks it is damaged.
    for (ccIndex i = 1; i < count; ++i) {
        int c = compare(keyOf(items[i - 1]), keyOf(items[i]));
        if (c > 0 || (c == 0 && !duplicates)) {
            is.setstate(pstream::failbit);
            freeAll();
            break;
        }
    }
    return this;
}
