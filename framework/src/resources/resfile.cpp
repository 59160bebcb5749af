// Resource files: objects stored under string keys.
//
// Layout, from the stream position where the resource file starts:
//   8 bytes   signature
//   32 bits   offset of the index, 32 bits  its size
//   ...       the resources, each an object as `os << p` writes it
//   ...       the index: a TResourceCollection (key, offset, size per entry)
// A put appends after everything the file holds and the header is rewritten
// last at flush, so an interrupted update leaves the previous index valid.
#include <cstring>

#include "tv/collections.h"
#include "tv/resources.h"
#include "tv/streams.h"
#include "tv/text.h"

namespace {

const char signature[8] = {'K', 'V', 'R', 'S', 'R', 'C', '\x1A', '\x01'};
const long headerSize = 16;
const int indexDelta = 8;

} // namespace

TResourceFile::TResourceFile(fpstream* aStream) : stream(aStream) {
    index = new TResourceCollection(0, indexDelta);
    if (!stream || !stream->good() || !stream->is_open()) return;
    basePos = stream->tellg();
    if (basePos < 0 || !stream->seekg(0, pstream::end).good()) {
        stream->clear();
        return;
    }
    long end = stream->tellg();
    if (end == basePos) {
        // An empty stream: a new resource file.
        writable = True;
        dataEnd = headerSize;
        return;
    }
    if (readIndex()) {
        writable = True;
        dataEnd = end - basePos;
    } else {
        index->freeAll();
    }
}

bool TResourceFile::readIndex() {
    ipstream is(stream->rdbuf());
    long end = (is.seekg(0, pstream::end), is.tellg()) - basePos;
    is.seekg(basePos);
    char sig[sizeof signature];
    is.readBytes(sig, sizeof sig);
    uint32_t pos = is.readLong();
    uint32_t size = is.readLong();
    if (!is.good() || std::memcmp(sig, signature, sizeof sig) != 0) return false;
    if (pos < uint32_t(headerSize) || pos > uint32_t(end) || size > uint32_t(end) - pos)
        return false;
    is.seekg(basePos + long(pos));
    is >> *index;
    if (!is.good() || is.tellg() - (basePos + long(pos)) != long(size)) return false;
    indexPos = long(pos);
    // Every resource must lie between the header and the index.
    for (ccIndex i = 0; i < index->getCount(); ++i) {
        auto* r = static_cast<TResourceItem*>(index->at(i));
        if (r->pos < headerSize || r->size <= 0 || r->pos > indexPos || r->size > indexPos - r->pos)
            return false;
    }
    return true;
}

TResourceFile::~TResourceFile() {
    flush();
    delete index;
    delete stream;
}

short TResourceFile::count() {
    return short(index->getCount());
}

void TResourceFile::remove(const char* key) {
    ccIndex i;
    if (!writable || !key || !index->search(const_cast<char*>(key), i)) return;
    index->atFree(i);
    modified = True;
}

void TResourceFile::flush() {
    if (!modified || !writable || !stream) return;
    opstream os(stream->rdbuf());
    long pos = dataEnd;
    os.seekp(basePos + pos);
    os << *index;
    long size = os.tellp() - (basePos + pos);
    if (!os.good()) return; // the header still names the previous index
    os.seekp(basePos);
    os.writeBytes(signature, sizeof signature);
    os.writeLong(uint32_t(pos));
    os.writeLong(uint32_t(size));
    os.flush();
    if (!os.good()) {
        stream->setstate(pstream::badbit);
        return;
    }
    indexPos = pos;
    dataEnd = pos + size;
    modified = False;
}

void* TResourceFile::get(const char* key) {
    // The address of the whole object, so that `(TDialog*)rf->get(...)` is
    // right whatever the base classes are.
    TStreamable* obj = getObject(key);
    return obj ? dynamic_cast<void*>(obj) : nullptr;
}

TStreamable* TResourceFile::getObject(const char* key) {
    ccIndex i;
    if (!stream || !key || !index->search(const_cast<char*>(key), i)) return nullptr;
    auto* r = static_cast<TResourceItem*>(index->at(i));
    ipstream is(stream->rdbuf());
    is.seekg(basePos + r->pos);
    TStreamable* obj = is.readObject();
    if (obj && (!is.good() || is.tellg() - (basePos + r->pos) != r->size)) {
        destroyStreamable(obj);
        obj = nullptr;
    }
    return obj;
}

const char* TResourceFile::keyAt(short i) {
    auto* r = static_cast<TResourceItem*>(index->at(i));
    return r ? r->key : nullptr;
}

void TResourceFile::put(TStreamable* item, const char* key) {
    // Keys longer than a stream string cannot be stored as given.
    if (!writable || !stream || !item || !key || std::strlen(key) > 254) return;
    ccIndex i;
    Boolean replacing = index->search(const_cast<char*>(key), i);
    if (!replacing && index->getCount() >= 0x7FFF) // count() is a short
        return;
    opstream os(stream->rdbuf());
    long pos = dataEnd;
    os.seekp(basePos + pos);
    os << item;
    long size = os.tellp() - (basePos + pos);
    if (!os.good() || size <= 0) return;
    if (replacing) {
        auto* r = static_cast<TResourceItem*>(index->at(i));
        r->pos = pos;
        r->size = size;
    } else {
        index->atInsert(i, new TResourceItem{pos, size, newStr(key)});
    }
    dataEnd = pos + size;
    modified = True;
}

bool TResourceFile::copyBytes(std::streambuf* to, long from, long size) {
    std::streambuf* in = stream->rdbuf();
    if (in->pubseekpos(basePos + from, std::ios_base::in) == std::streampos(-1)) return false;
    char buf[4096];
    while (size > 0) {
        std::streamsize n = size < long(sizeof buf) ? size : long(sizeof buf);
        if (in->sgetn(buf, n) != n || to->sputn(buf, n) != n) return false;
        size -= long(n);
    }
    return true;
}

fpstream* TResourceFile::switchTo(fpstream* aStream, Boolean pack) {
    if (!aStream || !aStream->good() || aStream == stream || !stream) return nullptr;
    long newBase = aStream->tellp();
    if (newBase < 0) return nullptr;
    std::streambuf* out = aStream->rdbuf();
    if (out->pubseekpos(newBase + headerSize, std::ios_base::out) == std::streampos(-1))
        return nullptr;
    // Copy the live resources one after the other; positions change only
    // once everything has been copied.
    std::vector<long> newPos;
    long pos = headerSize;
    for (ccIndex i = 0; i < index->getCount(); ++i) {
        auto* r = static_cast<TResourceItem*>(index->at(i));
        if (!copyBytes(out, r->pos, r->size)) return nullptr;
        newPos.push_back(pos);
        pos += r->size;
    }
    for (ccIndex i = 0; i < index->getCount(); ++i)
        static_cast<TResourceItem*>(index->at(i))->pos = newPos[size_t(i)];

    fpstream* old = stream;
    stream = aStream;
    basePos = newBase;
    dataEnd = pos;
    indexPos = 0;
    writable = True;
    modified = True;
    flush();
    if (pack) {
        delete old;
        return nullptr;
    }
    return old;
}
