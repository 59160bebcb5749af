// The gauge's input, read line by line in bounded memory.
#include "gauge_reader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

// Turns input that arrives in arbitrary pieces into calls of onValue and onText. feed gathers
// bytes in pending up to a newline and passes each complete line to line(), which keeps the block
// state between calls; finish does the same for a last line without a newline.
void GaugeReader::feed(const char* data, size_t size) {
    for (size_t k = 0; k < size;) {
        const char* nl = static_cast<const char*>(memchr(data + k, '\n', size - k));
        const size_t end = nl ? size_t(nl - data) : size;
        // What goes past the bound of a line is dropped.
        const size_t room = maxLine - std::min(maxLine, pending.size());
        pending.append(data + k, std::min(room, end - k));
        if (!nl) break;
        line(std::move(pending));
        pending.clear();
        k = end + 1;
    }
}

void GaugeReader::finish() {
    if (!pending.empty()) line(std::move(pending));
    pending.clear();
}

void GaugeReader::line(std::string s) {
    if (!s.empty() && s.back() == '\r') s.pop_back();
    if (s == "XXX") {
        if (inBlock && onText) onText(block);
        inBlock = !inBlock;
        blockLine = 0;
        block.clear();
        return;
    }
    if (inBlock && blockLine++ > 0) {
        // blockLine is 2 by the first text line, so the newline goes in front of the second and
        // later ones and the text does not end in one.
        if (blockLine > 2 && block.size() < maxBlock) block += '\n';
        block.append(s, 0, maxBlock - std::min(maxBlock, block.size()));
        return;
    }
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    // A line that does not start with a number is skipped; 150 sets 100 and -5 sets 0.
    if (end != s.c_str() && onValue) onValue(int(std::clamp(v, 0L, 100L)));
}

std::string gaugeInputRefusal(int fd) {
    if (fcntl(fd, F_GETFD) < 0)
        return "--gauge: standard input is closed; the gauge reads its lines from it";
    if (isatty(fd))
        return "--gauge: standard input is a terminal; the gauge reads its lines from a pipe or a "
               "file";
    return "";
}
