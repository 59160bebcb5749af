// The history file of korvane-box's input boxes.
#include "history_file.h"

#include <tv/controls.h>

namespace {

const size_t maxEntryLength = 255;
// A history is a few hundred short lines; anything far larger is not one.
const size_t maxFileSize = 1 << 20;

} // namespace

TFileResult THistoryFile::load() {
    std::string text;
    loaded = readWholeFile(path.c_str(), text, maxFileSize);
    if (loaded != TFileResult::ok) return loaded;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, std::min(end - start, maxEntryLength));
        if (!line.empty()) historyAdd(id(), line.c_str());
        start = end + 1;
    }
    return loaded;
}

void THistoryFile::add(const std::string& entry) {
    historyAdd(id(), entry.substr(0, maxEntryLength).c_str());
}

TFileResult THistoryFile::save() {
    // What could not be read is not replaced by what little this run knows.
    if (loaded != TFileResult::ok && loaded != TFileResult::missing) return loaded;
    std::string text;
    for (int i = 0; i < historyCount(id()); ++i)
        text += std::string(historyStr(id(), i)) + '\n';
    return saveFileSafely(path.c_str(), text.data(), text.size());
}

std::string THistoryFile::problem(TFileResult result) const {
    switch (result) {
    case TFileResult::ok:
    case TFileResult::missing:
        return "";
    case TFileResult::notRegular:
        return "--history: '" + path + "' is not a plain file; it is left as it is";
    case TFileResult::tooLarge:
        return "--history: '" + path + "' is too large for a history; it is left as it is";
    case TFileResult::cannotRead:
        return "--history: '" + path + "' cannot be read; it is left as it is";
    case TFileResult::cannotWrite:
        break;
    }
    return "--history: '" + path + "' cannot be written; it is left as it is";
}
