// An input box's history list kept in a file between runs: one entry a
// line, the oldest first.
#pragma once

#include <string>

#include <tv/types.h>

//   THistoryFile h("~/.names");
//   h.load();                 // into the framework's history store
//   ... the input box runs with h.id() ...
//   h.add("Ada"); h.save();
class THistoryFile {
public:
    explicit THistoryFile(std::string aPath) : path(std::move(aPath)) {}

    // The history id the entries are kept under.
    uchar id() const { return 1; }
    // Puts the file's lines into the store; a missing file is an empty list.
    void load();
    // Adds an entry (the store drops an older copy of the same text).
    void add(const std::string& entry);
    // Writes the store's entries back; false when the file cannot be written.
    bool save();

private:
    std::string path;
};
