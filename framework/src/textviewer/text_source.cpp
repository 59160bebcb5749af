// The text viewer's sources: a string, or a file read through a small
// cache of blocks with pread, so that scrolling back and forth over a
// screen costs no system calls.
#include "text_source.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace textviewer {

// Serves bytes by offset from memory or from a descriptor, with reads past the end coming back
// short or empty. For files, read() copies out of what peek() finds, and peek() gets its block
// from blockAt(), which loads it when it is not kept. readThrough() goes to the descriptor
// directly and leaves the kept blocks alone. size() also discards blocks that a change in the
// file's length may have outdated, so callers should ask for it to notice such a change.
size_t StringSource::read(uint64_t offset, char* buf, size_t n) {
    if (offset >= text.size()) return 0;
    n = std::min<uint64_t>(n, text.size() - offset);
    std::memcpy(buf, text.data() + offset, n);
    return n;
}

// The pointer goes into the string itself, which stays valid as long as this source does.
const char* StringSource::peek(uint64_t offset, size_t n, size_t* avail) {
    if (offset >= text.size()) {
        *avail = 0;
        return nullptr;
    }
    *avail = size_t(std::min<uint64_t>(n, text.size() - offset));
    return text.data() + offset;
}

FileSource::FileSource(const std::string& path, std::string& error) {
    file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (file < 0) {
        error = std::strerror(errno);
        return;
    }
    struct stat st {};
    if (::fstat(file, &st) != 0 || S_ISDIR(st.st_mode)) {
        // For a directory fstat() succeeded and errno says nothing, so EISDIR is named here; after
        // a failed fstat() the zeroed st is no directory and errno counts.
        error = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : std::strerror(errno);
        ::close(file);
        // A negative file is what the other methods and the destructor test for.
        file = -1;
        return;
    }
    // Opened without blocking so that a FIFO does not hang the open; reads
    // of a regular file never block anyway.
    ::fcntl(file, F_SETFL, ::fcntl(file, F_GETFL) & ~O_NONBLOCK);
    // Pipes and devices have no length to report and count as 0.
    knownSize = S_ISREG(st.st_mode) ? uint64_t(st.st_size) : 0;
}

FileSource::~FileSource() {
    if (file >= 0) ::close(file);
}

uint64_t FileSource::size() {
    struct stat st {};
    if (file >= 0 && ::fstat(file, &st) == 0 && S_ISREG(st.st_mode)) {
        if (uint64_t(st.st_size) != knownSize) {
            // The file changed size: blocks at its old end may be stale.
            for (Block& b : blocks)
                if (b.start + blockSize > std::min<uint64_t>(knownSize, uint64_t(st.st_size)))
                    b.start = UINT64_MAX;
            knownSize = uint64_t(st.st_size);
        }
    }
    return knownSize;
}

// The reference holds until a later call reuses the block for another offset.
FileSource::Block& FileSource::blockAt(uint64_t start) {
    Block* victim = &blocks[0];
    for (Block& b : blocks) {
        if (b.start == start) {
            b.used = ++useCounter;
            return b;
        }
        // Blocks not filled yet have used 0 and so are taken first.
        if (b.used < victim->used) victim = &b;
    }
    Block& b = *victim;
    b.bytes.resize(blockSize);
    b.start = start;
    b.used = ++useCounter;
    b.length = 0;
    while (b.length < blockSize) {
        const ssize_t got =
            ::pread(file, b.bytes.data() + b.length, blockSize - b.length, off_t(start + b.length));
        if (got < 0 && errno == EINTR) continue;
        // At the end of the file or on an error the block stays short, and length tells how much
        // of it counts.
        if (got <= 0) break;
        b.length += size_t(got);
    }
    return b;
}

const char* FileSource::peek(uint64_t offset, size_t n, size_t* avail) {
    *avail = 0;
    if (file < 0 || n == 0) return nullptr;
    // Offset 100000 falls in the block at 65536, at position 34464, which leaves at most 31072
    // bytes to hand out.
    const uint64_t start = offset - offset % blockSize;
    Block& b = blockAt(start);
    const size_t at = size_t(offset - start);
    if (at >= b.length) return nullptr;
    *avail = std::min(n, b.length - at);
    return b.bytes.data() + at;
}

size_t FileSource::readThrough(uint64_t offset, char* buf, size_t n) {
    size_t done = 0;
    while (file >= 0 && done < n) {
        const ssize_t got = ::pread(file, buf + done, n - done, off_t(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += size_t(got);
    }
    return done;
}

size_t FileSource::read(uint64_t offset, char* buf, size_t n) {
    size_t done = 0;
    // One peek() stops at its block's end, so a longer copy takes several.
    while (done < n) {
        size_t avail = 0;
        const char* p = peek(offset + done, n - done, &avail);
        if (!p || avail == 0) break;
        std::memcpy(buf + done, p, avail);
        done += avail;
    }
    return done;
}

} // namespace textviewer
