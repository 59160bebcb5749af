// Configuration files for the tests: whole files as bytes, and the ways a
// good file is damaged into one the program must refuse.
//
//   Bytes b = damaged(goodBytes, badConfigFiles[0]);
//   writeBytes(dir / "bad.CFG", b);
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include <tv/types.h>

#include "files.h"

using Bytes = std::vector<uchar>;

inline Bytes readBytes(const std::filesystem::path& p) {
    const std::string s = readFile(p.string());
    return Bytes(s.begin(), s.end());
}

inline void writeBytes(const std::filesystem::path& p, const Bytes& b) {
    writeFile(p.string(), std::string(b.begin(), b.end()));
}

// A change of a good file that makes it no configuration file.
struct BadFile {
    const char* what;
    size_t size;     // the file is cut or grown to this size
    int offset = -1; // and this byte set to value
    uchar value = 0;
};

inline const BadFile badConfigFiles[] = {
    {"empty", 0},
    {"639 bytes", 639},
    {"641 bytes", 641},
    {"a length byte of 200", 640, 159, 200},
    {"the last palette's length byte 157", 640, 3 * 159, 157},
    {"a palette index of 7", 640, 638, 7},
    {"a palette index of -1", 640, 639, 0xFF},
    {"screen mode 0x0001", 640, 636, 0x01},
    {"screen mode 0x0203", 640, 637, 0x02},
};

inline Bytes damaged(Bytes good, const BadFile& bad) {
    good.resize(bad.size, 0x55);
    if (bad.offset >= 0) good[size_t(bad.offset)] = bad.value;
    return good;
}
