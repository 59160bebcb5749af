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

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resource file>\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    const std::string tmp = out + ".tmp";

    std::vector<std::string> errors;
    std::vector<std::string> keys;
    std::vector<std::pair<std::string, unsigned>> sizes;
    {
        auto* rf = new TResourceFile(new fpstream(tmp.c_str(), ios::out | ios::trunc));
        ResourceWriter w(*rf);
        for (int i = 0; i < keyGroupCount; ++i)
            keyGroups[i].put(w);
        rf->flush();
        keys = w.keys();
        sizes = w.dataSizes();
        errors = w.errors();
        // The demonstration runs each dialog of its table: none may be missing.
        for (int i = 0; i < storedDialogCount; ++i)
            if (std::find(keys.begin(), keys.end(), storedDialogs[i]->key) == keys.end())
                errors.push_back(std::string("the table's dialog is not stored: ") +
                                 storedDialogs[i]->key);
        delete rf;
    }
    {
        // Read back: every key must load from the finished file.
        auto* rf = new TResourceFile(new fpstream(tmp.c_str(), ios::in | pstream::nocreate));
        if (rf->count() != short(keys.size()))
            errors.push_back("the file holds " + std::to_string(rf->count()) + " keys, not " +
                             std::to_string(keys.size()));
        for (const std::string& k : keys) {
            TStreamable* obj = rf->getObject(k.c_str());
            if (!obj) errors.push_back("key does not read back: " + k);
            for (const auto& [key, size] : sizes) {
                if (key != k || !obj) continue;
                TView* view = dynamic_cast<TView*>(obj);
                const unsigned got = view ? view->dataSize() : 0;
                if (got != size)
                    errors.push_back(k + " reads back with " + std::to_string(got) +
                                     " bytes of data, not " + std::to_string(size));
            }
            destroyStreamable(obj);
        }
        delete rf;
    }
    if (!errors.empty()) {
        for (const std::string& e : errors)
            std::fprintf(stderr, "rcbuild: %s\n", e.c_str());
        std::remove(tmp.c_str());
        return 1;
    }
    if (std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::perror("rcbuild: rename");
        std::remove(tmp.c_str());
        return 1;
    }
    std::printf("rcbuild: %zu keys written to %s\n", keys.size(), out.c_str());
    return 0;
}
