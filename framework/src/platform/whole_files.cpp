// Reading and saving whole files: a save never leaves a half-written file,
// a read never waits on something that is not a plain file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include "tv/platform.h"

namespace {

// Closes the descriptor when it goes out of scope.
struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

bool writeAll(int fd, const char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// The file a save replaces: `name` itself, or what its symbolic link points
// to. Empty, with the reason in `result`, when it cannot be replaced.
std::string saveTarget(const char* name, mode_t& mode, TFileResult& result) {
    struct stat st;
    if (::lstat(name, &st) != 0) {
        // A new file gets the permissions any newly created file gets.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
        return name;
    }
    std::string target = name;
    result = TFileResult::notRegular;
    if (S_ISLNK(st.st_mode)) {
        char* resolved = ::realpath(name, nullptr);
        if (resolved == nullptr) return ""; // a dangling link
        target = resolved;
        std::free(resolved);
        if (::stat(target.c_str(), &st) != 0) return "";
    }
    if (!S_ISREG(st.st_mode)) return "";
    // A file its user may not write stays as it is, as it would if it were
    // opened for writing, although the directory would allow replacing it.
    result = TFileResult::cannotWrite;
    if (::access(target.c_str(), W_OK) != 0) return "";
    mode = st.st_mode & 07777;
    return target;
}

} // namespace

TFileResult saveFileSafely(const char* name, const void* data, size_t size) {
    if (name == nullptr || name[0] == '\0' || (size && !data)) return TFileResult::cannotWrite;
    mode_t mode = 0;
    TFileResult refused = TFileResult::cannotWrite;
    const std::string target = saveTarget(name, mode, refused);
    if (target.empty()) return refused;

    // A new file of its own beside the target, so the rename stays on one
    // file system and cannot clash with another program's file.
    std::string temp = target + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return TFileResult::cannotWrite;
    // Past a file-size limit the write fails (EFBIG) instead of the signal
    // ending the program with the new file half written.
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &previous);
    bool written = ::fchmod(fd, mode) == 0 && writeAll(fd, static_cast<const char*>(data), size);
    sigaction(SIGXFSZ, &previous, nullptr);
    // On the disk before it takes the old file's place.
    written = written && ::fsync(fd) == 0;
    written = (::close(fd) == 0) && written;
    if (written && ::rename(temp.c_str(), target.c_str()) == 0) return TFileResult::ok;
    ::unlink(temp.c_str());
    return TFileResult::cannotWrite;
}

TFileResult readWholeFile(const char* name, std::string& out, size_t maxSize) {
    out.clear();
    if (name == nullptr || name[0] == '\0') return TFileResult::missing;
    FileDescriptor file;
    file.fd = ::open(name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (file.fd < 0) return errno == ENOENT ? TFileResult::missing : TFileResult::cannotRead;
    struct stat st;
    if (::fstat(file.fd, &st) != 0) return TFileResult::cannotRead;
    if (!S_ISREG(st.st_mode)) return TFileResult::notRegular;
    if (uint64_t(st.st_size) > maxSize) return TFileResult::tooLarge;
    // The size may change while it is read: read to the end, within the limit.
    std::string text(size_t(st.st_size), '\0');
    size_t got = 0;
    for (;;) {
        if (got == text.size()) {
            if (got > maxSize) return TFileResult::tooLarge;
            text.resize(std::min(maxSize + 1, got + 65536));
            if (got == text.size()) return TFileResult::tooLarge;
        }
        const ssize_t n = ::read(file.fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return TFileResult::cannotRead;
        if (n == 0) break;
        got += size_t(n);
    }
    if (got > maxSize) return TFileResult::tooLarge;
    text.resize(got);
    out.swap(text);
    return TFileResult::ok;
}
