// Heap copies of strings, shared by every view that keeps its own text.
#include <cstring>

#include "tv/text.h"

char* newStr(const char* s) {
    if (!s) return nullptr;
    size_t n = std::strlen(s);
    char* copy = new char[n + 1];
    std::memcpy(copy, s, n + 1);
    return copy;
}
