// Files for tests that read and write them: a scratch directory removed
// with its owner, and whole files read and written at once.
//
//   TempDir tmp;
//   writeFile(tmp.path("a.rsc"), bytes);
//   EXPECT_EQ(readFile(tmp.path("a.rsc")), bytes);
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

// A fresh directory for the files a test writes, removed with the object.
class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/korvane-test-XXXXXX";
        dir = mkdtemp(tmpl) ? tmpl : "/tmp";
    }
    ~TempDir() {
        std::error_code ignored;
        if (dir != "/tmp") std::filesystem::remove_all(dir, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string path(const char* name) const { return dir + "/" + name; }

    std::string dir;
};

// The whole file; empty when it cannot be read.
inline std::string readFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    std::string s;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        s.append(buf, n);
    std::fclose(f);
    return s;
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}
