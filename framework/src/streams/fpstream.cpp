// File streams. An fpstream can always be written and read back: the modes
// given decide only whether the file is created, emptied or appended to.
// The one exception is inputOnly, for files the program may not write.
#include <sys/stat.h>

#include "tv/streams.h"

namespace {

bool fileExists(const char* name) {
    struct stat st;
    return ::stat(name, &st) == 0;
}

} // namespace

fpstream::fpstream() : pstream(nullptr), iopstream() {
    fb = new std::filebuf;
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
        mode &= ~(ios::out | ios::trunc | ios::app); // never written, emptied or grown
    else
        mode |= ios::out;
    mode |= ios::binary;
    if (!name || !*name) {
        setstate(failbit);
        return;
    }
    bool exists = fileExists(name);
    if ((mode & (nocreate | inputOnly)) && !exists) {
        setstate(failbit);
        return;
    }
    std::ios_base::openmode m = std::ios_base::in | std::ios_base::binary;
    if (mode & ios::out) {
        m |= std::ios_base::out;
        // As with the standard file streams, output alone empties the file;
        // in, app or ate keep what it holds.
        bool empty = (mode & ios::trunc) || !(mode & (ios::in | ios::app | ios::ate));
        if (empty || !exists)
            m |= std::ios_base::trunc;
        else if (mode & ios::app)
            m |= std::ios_base::app;
    }
    if (!fb->open(name, m)) {
        setstate(failbit);
        return;
    }
    if ((mode & (ios::ate | ios::app)) &&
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
