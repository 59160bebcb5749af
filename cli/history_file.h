// An input box's history list kept in a file between runs: one entry a
// line, the oldest first.
#pragma once

#include <string>

#include <tv/platform.h>
#include <tv/types.h>

// Saved as any file the user keeps: the old list stays whole until the new
// one has been written in full, a link is followed to the file it names,
// and what is not a plain file the user may read and write is left alone.
//
//   THistoryFile h("~/.names");
//   h.load();                 // into the framework's history store
//   ... the input box runs with h.id() ...
//   h.add("Ada");
//   if (TFileResult r = h.save(); r != TFileResult::ok) warn(h.problem(r));
class THistoryFile {
public:
    explicit THistoryFile(std::string aPath) : path(std::move(aPath)) {}

    // The history id the entries are kept under.
    uchar id() const { return 1; }
    // Puts the file's lines into the store; a missing file is an empty list.
    TFileResult load();
    // Adds an entry (the store drops an older copy of the same text).
    void add(const std::string& entry);
    // Writes the store's entries back (ok); a file load could not read is
    // not touched, and gives the reason it was not read.
    TFileResult save();
    // What to tell the user about a result of load or save; empty for ok
    // and missing.
    std::string problem(TFileResult result) const;

private:
    std::string path;
    TFileResult loaded = TFileResult::missing;
};
