// File streams. An fpstream can always be written and read back: the modes
// given decide only whether the file is created, emptied or appended to.
// The one exception is inputOnly, for files the program may not write.
#include <sys/stat.h>

#include "tv/streams.h"

namespace {

// What is at the name: nothing, a plain file, or something else (a
// directory, a FIFO that would block the open, a device).
enum class Found { nothing, plainFile, other };

Found whatIsAt(const char* name) {
    struct stat st;
    if (::stat(name, &st) != 0) return Found::nothing;
    return S_ISREG(st.st_mode) ? Found::plainFile : Found::other;
}

// The standard file buffer throws when the system's read fails (EISDIR,
// EIO): here every failure is a failure value, so the stream's error state
// stays the only report and no exception leaves the framework.
class QuietFileBuf : public std::filebuf {
protected:
    int_type underflow() override {
        try {
            return std::filebuf::underflow();
        } catch (...) {
            return traits_type::eof();
        }
    }
    int_type uflow() override {
        try {
            return std::filebuf::uflow();
        } catch (...) {
            return traits_type::eof();
        }
    }
    std::streamsize xsgetn(char* s, std::streamsize n) override {
        try {
            return std::filebuf::xsgetn(s, n);
        } catch (...) {
            return 0;
        }
    }
    std::streamsize showmanyc() override {
        try {
            return std::filebuf::showmanyc();
        } catch (...) {
            return -1;
        }
    }
    int_type overflow(int_type c) override {
        try {
            return std::filebuf::overflow(c);
        } catch (...) {
            return traits_type::eof();
        }
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        try {
            return std::filebuf::xsputn(s, n);
        } catch (...) {
            return 0;
        }
    }
    int sync() override {
        try {
            return std::filebuf::sync();
        } catch (...) {
            return -1;
        }
    }
};

} // namespace

fpstream::fpstream() : pstream(nullptr), iopstream() {
    fb = new QuietFileBuf;
    init(fb);
    setstate(failbit); // nothing open yet
}

fpstream::fpstream(const char* name, int mode) : fpstream() {
    open(name, mode);
}

fpstream::~fpstream() {
    close();
    delete fb;
}

void fpstream::open(const char* name, int mode) {
    close();
    clear();
    if (mode & inputOnly)
        mode &= ~(pstream::out | pstream::trunc | pstream::app); // never written, emptied or grown
    else
        mode |= pstream::out;
    mode |= pstream::binary;
    if (!name || !*name) {
        setstate(failbit);
        return;
    }
    const Found found = whatIsAt(name);
    const bool exists = found != Found::nothing;
    // Only plain files: a directory cannot be read as one, a FIFO would
    // block the open until a writer came.
    if (((mode & (nocreate | inputOnly)) && !exists) || found == Found::other) {
        setstate(failbit);
        return;
    }
    std::ios_base::openmode m = std::ios_base::in | std::ios_base::binary;
    if (mode & pstream::out) {
        m |= std::ios_base::out;
        // As with the standard file streams, output alone empties the file;
        // in, app or ate keep what it holds.
        bool empty = (mode & pstream::trunc) || !(mode & (pstream::in | pstream::app | pstream::ate));
        if (empty || !exists)
            m |= std::ios_base::trunc;
        else if (mode & pstream::app)
            m |= std::ios_base::app;
    }
    if (!fb->open(name, m)) {
        setstate(failbit);
        return;
    }
    if ((mode & (pstream::ate | pstream::app)) &&
        fb->pubseekoff(0, std::ios_base::end, std::ios_base::in | std::ios_base::out) ==
            std::streampos(-1))
        setstate(failbit);
}

void fpstream::close() {
    if (fb && fb->is_open()) {
        if (!fb->close()) setstate(badbit);
    }
}

bool fpstream::is_open() const {
    return fb && fb->is_open();
}
