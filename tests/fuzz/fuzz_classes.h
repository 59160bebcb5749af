// The streamable classes a reader of arbitrary data should meet. Naming
// their registration objects links them in: a registration object in a
// static library is only part of a program that refers to its file.
#pragma once

#include "tv/core.h"
#include "tv/streams.h"

extern TStreamableClass RStringCollection, RResourceCollection;
extern TStreamableClass RValidator, RFilterValidator, RRangeValidator, RLookupValidator,
    RStringLookupValidator, RPXPictureValidator;

// Refers to every registration object listed; returns how many are there.
inline int linkStreamableClasses() {
    static const TStreamableClass* const classes[] = {
        &RStringCollection,
        &RResourceCollection,
        &RValidator,
        &RFilterValidator,
        &RRangeValidator,
        &RLookupValidator,
        &RStringLookupValidator,
        &RPXPictureValidator,
    };
    int n = 0;
    for (const TStreamableClass* c : classes)
        n += c && TStreamableClass::lookup(c->name) ? 1 : 0;
    return n;
}

// Releases an object read from a stream the way its owner would.
inline void release(TStreamable* obj) {
    if (TObject* o = dynamic_cast<TObject*>(obj)) {
        o->shutDown();
        delete o;
    } else {
        delete obj;
    }
}
