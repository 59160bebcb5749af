// The resource builder: constructs the demonstration's objects in code and
// stores them under their keys.
//
// Each group of keys is one function in its own source file, listed once in
// groups.cpp. A group stores its objects with `store`:
//
//   void putMenus(ResourceWriter& w) {
//       w.store(new TMenuBar(...), "MenuBar");
//   }
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <tv/resources.h>

#include "stored_dialogs.h"

class ResourceWriter {
public:
    explicit ResourceWriter(TResourceFile& file) : rf(file) {}

    // Puts the object under key and releases it (the object is the
    // writer's from here on). A key stored twice is a mistake in the
    // builder and is reported.
    void store(TStreamable* obj, const char* key);
    // The same for a view that carries data: reading back also checks that
    // its data is `dataSize` bytes, the size of the record it is run with.
    //     w.store(window, "TWindowDemo", 0);
    void store(TStreamable* obj, const char* key, unsigned dataSize);
    // A dialog of the demonstration's table, under its key and checked
    // against its record's size.
    //     w.store(makeParamDialog(), paramDialog);
    void store(TStreamable* obj, const StoredDialog& entry) {
        store(obj, entry.key, entry.recordSize);
    }
    // The data size each key must read back with, where one was given.
    const std::vector<std::pair<std::string, unsigned>>& dataSizes() const { return sizes; }

    // The keys stored so far, in order.
    const std::vector<std::string>& keys() const { return stored; }
    // What went wrong, one line per fault; empty when all went well.
    const std::vector<std::string>& errors() const { return faults; }
    void fail(const std::string& message) { faults.push_back(message); }

private:
    TResourceFile& rf;
    std::vector<std::string> stored;
    std::vector<std::pair<std::string, unsigned>> sizes;
    std::vector<std::string> faults;
};

typedef void (*KeyGroup)(ResourceWriter& w);

struct KeyGroupEntry {
    const char* name;
    KeyGroup put;
};

// Every group, in the order they are written (groups.cpp).
extern const KeyGroupEntry keyGroups[];
extern const int keyGroupCount;
