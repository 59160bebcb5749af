// rcbuild <output file>: writes every key group into a new resource file,
// reads every key back to check that it loads (with the data size it was
// stored with, for the views that carry data), and only then puts the file
// in place (a failed build leaves no half-written file behind).
#include <algorithm>
#include <cstdio>
#include <string>

#include <tv/core.h>

#include "rcbuild.h"

void ResourceWriter::store(TStreamable* obj, const char* key) {
    if (!obj) {
        fail(std::string("no object for key ") + key);
        return;
    }
    if (std::find(stored.begin(), stored.end(), key) != stored.end())
        fail(std::string("key stored twice: ") + key);
    short before = rf.count();
    rf.put(obj, key);
    if (rf.count() == before && std::find(stored.begin(), stored.end(), key) == stored.end())
        fail(std::string("could not store ") + key);
    stored.push_back(key);
    destroyStreamable(obj);
}

void ResourceWriter::store(TStreamable* obj, const char* key, unsigned dataSize) {
    sizes.emplace_back(key, dataSize);
    store(obj, key);
}

namespace {

// What the builder stored, and what went wrong while it did.
struct Written {
    std::vector<std::string> keys;
    std::vector<std::pair<std::string, unsigned>> sizes;
    std::vector<std::string> errors;
};

// Writes every key group into `path`.
Written writeGroups(const std::string& path) {
    Written out;
    auto* rf = new TResourceFile(new fpstream(path.c_str(), pstream::out | pstream::trunc));
    ResourceWriter w(*rf);
    for (int i = 0; i < keyGroupCount; ++i)
        keyGroups[i].put(w);
    rf->flush();
    out.keys = w.keys();
    out.sizes = w.dataSizes();
    out.errors = w.errors();
    // The demonstration runs each dialog of its table: none may be missing.
    for (int i = 0; i < storedDialogCount; ++i)
        if (std::find(out.keys.begin(), out.keys.end(), storedDialogs[i]->key) == out.keys.end())
            out.errors.push_back(std::string("the table's dialog is not stored: ") +
                                 storedDialogs[i]->key);
    delete rf;
    return out;
}

// Reads every key back from the finished file: each must load, a view
// stored with a data size with that much data.
void readBack(const std::string& path, Written& w) {
    auto* rf = new TResourceFile(new fpstream(path.c_str(), pstream::in | pstream::nocreate));
    if (rf->count() != short(w.keys.size()))
        w.errors.push_back("the file holds " + std::to_string(rf->count()) + " keys, not " +
                           std::to_string(w.keys.size()));
    for (const std::string& k : w.keys) {
        TStreamable* obj = rf->getObject(k.c_str());
        if (!obj) w.errors.push_back("key does not read back: " + k);
        for (const auto& [key, size] : w.sizes) {
            if (key != k || !obj) continue;
            TView* view = dynamic_cast<TView*>(obj);
            const unsigned got = view ? view->dataSize() : 0;
            if (got != size)
                w.errors.push_back(k + " reads back with " + std::to_string(got) +
                                   " bytes of data, not " + std::to_string(size));
        }
        destroyStreamable(obj);
    }
    delete rf;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resource file>\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    const std::string tmp = out + ".tmp";
    Written written = writeGroups(tmp);
    readBack(tmp, written);
    if (!written.errors.empty()) {
        for (const std::string& e : written.errors)
            std::fprintf(stderr, "rcbuild: %s\n", e.c_str());
        std::remove(tmp.c_str());
        return 1;
    }
    if (std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::perror("rcbuild: rename");
        std::remove(tmp.c_str());
        return 1;
    }
    std::printf("rcbuild: %zu keys written to %s\n", written.keys.size(), out.c_str());
    return 0;
}
