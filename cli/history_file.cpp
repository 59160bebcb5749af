// The history file of korvane-box's input boxes.
#include "history_file.h"

#include <cstdio>
#include <fstream>

#include <tv/controls.h>

namespace {

const size_t maxEntryLength = 255;

} // namespace

void THistoryFile::load() {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (line.size() > maxEntryLength) line.resize(maxEntryLength);
        historyAdd(id(), line.c_str());
    }
}

void THistoryFile::add(const std::string& entry) {
    historyAdd(id(), entry.substr(0, maxEntryLength).c_str());
}

bool THistoryFile::save() {
    // Written beside the file and renamed over it, so that a failed write
    // leaves the old list whole.
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        if (!out) return false;
        for (int i = 0; i < historyCount(id()); ++i)
            out << historyStr(id(), i) << '\n';
        if (!out.flush()) return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}
