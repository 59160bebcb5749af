// Where a text viewer's bytes come from: a string it holds, or a file read
// in blocks as they are needed, never whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace textviewer {

class TextSource {
public:
    virtual ~TextSource() = default;
    // The size now (a file's may grow or shrink between calls).
    virtual uint64_t size() = 0;
    // Copies up to n bytes from `offset` into buf; fewer at the end.
    virtual size_t read(uint64_t offset, char* buf, size_t n) = 0;
    // Up to n bytes at `offset` without copying when the source can (a
    // block it keeps): *avail gets how many are there, which may be fewer.
    virtual const char* peek(uint64_t offset, size_t n, size_t* avail) = 0;
    // As read, past the blocks kept: for a scan over the whole text, which
    // would otherwise push out the blocks the screen shows.
    virtual size_t readThrough(uint64_t offset, char* buf, size_t n) {
        return read(offset, buf, n);
    }
};

class StringSource : public TextSource {
public:
    explicit StringSource(std::string t) : text(std::move(t)) {}
    uint64_t size() override { return text.size(); }
    size_t read(uint64_t offset, char* buf, size_t n) override;
    const char* peek(uint64_t offset, size_t n, size_t* avail) override;

private:
    std::string text;
};

// A file opened for reading, with a few blocks kept (least recently used
// goes first).
class FileSource : public TextSource {
public:
    // Opens path; on failure fd() is -1 and `error` says why.
    FileSource(const std::string& path, std::string& error);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;
    int fd() const { return file; }
    uint64_t size() override;
    size_t read(uint64_t offset, char* buf, size_t n) override;
    const char* peek(uint64_t offset, size_t n, size_t* avail) override;
    size_t readThrough(uint64_t offset, char* buf, size_t n) override;

    static const size_t blockSize = 64 * 1024;
    static const size_t blocksKept = 8;

private:
    struct Block {
        uint64_t start = UINT64_MAX;
        size_t length = 0;
        uint64_t used = 0;
        std::vector<char> bytes;
    };
    Block& blockAt(uint64_t start);

    int file = -1;
    uint64_t knownSize = 0;
    uint64_t useCounter = 0;
    Block blocks[blocksKept];
};

} // namespace textviewer
