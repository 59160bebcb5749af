// The object streams: integers little-endian, strings as a length byte and
// their characters, object pointers as a marker, a link index or a class
// name followed by the object's data and an end marker.
#include <cstring>
#include <unordered_map>

#include "tv/object.h"
#include "tv/streams.h"

namespace {

// A length byte of 0xFF stands for a null string; real strings have at most
// 254 characters.
const uchar nullStringMark = 0xFF;
const unsigned maxStringLength = 254;

// Written after each object's data. A reader that consumed more or less than
// the writer produced finds some other byte here and stops.
const uchar objectEndMark = 0x5D;

// Link indices are 16-bit.
const size_t maxLinkedObjects = 0xFFFF;

} // namespace

void destroyStreamable(TStreamable* obj) {
    if (!obj) return;
    // Views and the other framework objects release what they own in
    // shutDown; everything else only has its destructor.
    if (TObject* o = dynamic_cast<TObject*>(obj)) {
        o->shutDown();
        delete o;
    } else {
        delete obj;
    }
}

namespace {

// The objects streams have built and that still exist, with their serial
// numbers. Never destroyed: objects with static storage may outlive any
// other static.
std::unordered_map<const TStreamable*, uint64_t>& liveObjects() {
    static auto* live = new std::unordered_map<const TStreamable*, uint64_t>;
    return *live;
}
uint64_t lastSerial = 0;

// Still the object that was built (or one the reader registered itself).
bool alive(const TStreamable* obj, uint64_t serial) {
    if (!obj) return false;
    if (serial == 0) return true;
    auto it = liveObjects().find(obj);
    return it != liveObjects().end() && it->second == serial;
}

} // namespace

TStreamable::~TStreamable() {
    auto& live = liveObjects();
    if (!live.empty()) live.erase(this);
}

// ---------------------------------------------------------------- pstream

pstream::pstream(std::streambuf* sb) {
    init(sb);
}

pstream::~pstream() = default;

void pstream::init(std::streambuf* sb) {
    bp = sb;
    state = sb ? goodbit : badbit;
}

void pstream::error(StreamableError) {
    setstate(failbit);
}

void pstream::error(StreamableError e, const TStreamable&) {
    error(e);
}

// ---------------------------------------------------------------- ipstream

ipstream::ipstream(std::streambuf* sb) : pstream(sb) {}
ipstream::ipstream() = default;
ipstream::~ipstream() = default;

pstream::streampos ipstream::tellg() {
    if (!bp || fail()) return -1;
    return static_cast<streampos>(bp->pubseekoff(0, std::ios_base::cur, std::ios_base::in));
}

ipstream& ipstream::seekg(streampos pos) {
    if (!bp || fail()) return *this;
    if (pos < 0 || bp->pubseekpos(pos, std::ios_base::in) == std::streampos(-1)) setstate(failbit);
    return *this;
}

ipstream& ipstream::seekg(streamoff off, int dir) {
    if (!bp || fail()) return *this;
    std::ios_base::seekdir d = dir == pstream::beg   ? std::ios_base::beg
                               : dir == pstream::end ? std::ios_base::end
                                                 : std::ios_base::cur;
    if (bp->pubseekoff(off, d, std::ios_base::in) == std::streampos(-1)) setstate(failbit);
    return *this;
}

void ipstream::readBytes(void* data, size_t count) {
    if (count == 0) return;
    size_t got = 0;
    if (bp && good())
        got = static_cast<size_t>(bp->sgetn(static_cast<char*>(data), std::streamsize(count)));
    if (got < count) {
        // A read that fails yields zeros, not part of a value.
        std::memset(data, 0, count);
        setstate(eofbit | failbit);
    }
}

uchar ipstream::readByte() {
    uchar b = 0;
    readBytes(&b, 1);
    return b;
}

ushort ipstream::readWord() {
    uchar b[2];
    readBytes(b, 2);
    return ushort(b[0] | (b[1] << 8));
}

uint32_t ipstream::readLong() {
    uchar b[4];
    readBytes(b, 4);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

char* ipstream::readString() {
    uchar len = readByte();
    if (!good() || len == nullStringMark) return nullptr;
    char* s = new char[len + 1];
    readBytes(s, len);
    s[len] = '\0';
    if (!good()) {
        delete[] s;
        return nullptr;
    }
    return s;
}

char* ipstream::readString(char* buf, unsigned maxLen) {
    if (!buf) return buf;
    char local[maxStringLength + 1];
    uchar len = readByte();
    if (good() && len != nullStringMark)
        readBytes(local, len);
    else
        len = 0;
    if (!good() || unsigned(len) + 1 > maxLen) {
        setstate(failbit);
        if (maxLen > 0) buf[0] = '\0';
        return buf;
    }
    std::memcpy(buf, local, len);
    buf[len] = '\0';
    return buf;
}

ipstream& ipstream::operator>>(char& v) {
    v = char(readByte());
    return *this;
}
ipstream& ipstream::operator>>(signed char& v) {
    v = static_cast<signed char>(readByte());
    return *this;
}
ipstream& ipstream::operator>>(unsigned char& v) {
    v = readByte();
    return *this;
}
ipstream& ipstream::operator>>(short& v) {
    v = static_cast<short>(readWord());
    return *this;
}
ipstream& ipstream::operator>>(unsigned short& v) {
    v = readWord();
    return *this;
}
ipstream& ipstream::operator>>(int& v) {
    v = static_cast<int32_t>(readLong());
    return *this;
}
ipstream& ipstream::operator>>(unsigned int& v) {
    v = readLong();
    return *this;
}
ipstream& ipstream::operator>>(long& v) {
    v = static_cast<int32_t>(readLong());
    return *this;
}
ipstream& ipstream::operator>>(unsigned long& v) {
    v = readLong();
    return *this;
}

ipstream& ipstream::operator>>(TStreamable& t) {
    if (!good()) return *this;
    if (nesting >= maxObjectNesting) {
        setstate(failbit);
        return *this;
    }
    registerObject(&t);
    // Objects read inside t are nested in it: t is not a finished whole
    // until it returns.
    ++nesting;
    reading.push_back(&t);
    t.read(*this);
    reading.pop_back();
    --nesting;
    if (nesting == 0) built.clear();
    return *this;
}

void ipstream::registerObject(TStreamable* adr) {
    if (objs.size() >= maxLinkedObjects) {
        setstate(failbit);
        return;
    }
    objs.push_back({adr, 0});
}

Boolean ipstream::isReading(const TStreamable* obj) const {
    for (const TStreamable* r : reading)
        if (r == obj) return True;
    return False;
}

TStreamable* ipstream::find(ushort index) {
    if (index >= objs.size() || !alive(objs[index].obj, objs[index].serial)) return nullptr;
    return objs[index].obj;
}

void ipstream::discard(TStreamable* obj) {
    if (!obj) return;
    // What was built while obj was read (the collections it owns, the
    // views it links to) goes with it: nothing may look at it, or link to
    // it, once obj's destructor may have released it.
    size_t from = built.size();
    for (size_t i = 0; i < built.size(); ++i)
        if (built[i].obj == obj) {
            from = i;
            break;
        }
    for (auto& o : objs) {
        if (o.obj == obj) o.obj = nullptr;
        for (size_t i = from; o.obj && i < built.size(); ++i)
            if (o.obj == built[i].obj) o.obj = nullptr;
    }
    if (from < built.size()) {
        destroyWithOrphans(obj, from);
        return;
    }
    destroyStreamable(obj);
}

namespace {

// A view that came out of the stream but belongs to no group: only a link
// (a label's, a list's scroll bar) points at it, so nothing would ever
// release it.
bool isOrphan(const TStreamable* s, uint64_t serial, const TStreamable* top) {
    if (s == top || !alive(s, serial)) return false;
    return s->livesInContainer() && !s->streamContainer();
}

} // namespace

namespace {

// Whether s sits, at any depth, inside the container top.
bool isInside(const TStreamable* s, const TStreamable* top) {
    for (const TStreamable* c = s->streamContainer(); c; c = c->streamContainer())
        if (c == top) return true;
    return false;
}

} // namespace

void ipstream::destroyWithOrphans(TStreamable* obj, size_t builtFrom) {
    // A container inside obj (a group) may have adopted, through a link, an
    // object built before obj (a view an outer reader met first). That
    // object, and what it owns (a list box's collection), is not obj's to
    // release: it is taken out again and left to the read that built it,
    // which still lists it and its parts.
    for (size_t i = 0; i < builtFrom && i < built.size(); ++i) {
        if (!alive(built[i].obj, built[i].serial)) continue;
        TStreamable* s = built[i].obj;
        if (s->livesInContainer() && isInside(s, obj)) s->leaveContainer();
    }
    // The orphans are found before obj goes, while every view built inside
    // it is still there to be asked for its owner.
    std::vector<TStreamable*> orphans;
    for (size_t i = builtFrom; i < built.size(); ++i)
        if (isOrphan(built[i].obj, built[i].serial, obj)) orphans.push_back(built[i].obj);
    built.resize(builtFrom);
    destroyStreamable(obj);
    for (TStreamable* o : orphans)
        destroyStreamable(o);
}

TStreamable* ipstream::readObject() {
    Boolean created;
    return readObject(created);
}

TStreamable* ipstream::readObject(Boolean& created) {
    created = False;
    if (!good()) return nullptr;
    uchar tag = readByte();
    if (!good()) return nullptr;
    switch (tag) {
    case ptNull:
        return nullptr;
    case ptIndexed: {
        ushort index = readWord();
        if (!good()) return nullptr;
        TStreamable* obj = find(index);
        if (!obj) setstate(failbit);
        return obj;
    }
    case ptObject:
        break;
    default:
        error(peInvalidType);
        return nullptr;
    }
    TStreamable* obj = buildNamedObject();
    if (!obj || !readNewObject(obj)) return nullptr;
    created = True;
    return obj;
}

TStreamable* ipstream::buildNamedObject() {
    char name[maxStringLength + 1];
    readString(name, sizeof name);
    if (!good()) return nullptr;
    const TStreamableClass* cls = TStreamableClass::lookup(name);
    if (!cls) {
        error(peNotRegistered);
        return nullptr;
    }
    if (nesting >= maxObjectNesting || objs.size() >= maxLinkedObjects) {
        setstate(failbit);
        return nullptr;
    }
    TStreamable* obj = cls->build();
    if (!obj) setstate(failbit);
    return obj;
}

bool ipstream::readNewObject(TStreamable* obj) {
    size_t slot = objs.size();
    size_t builtFrom = built.size();
    const uint64_t serial = ++lastSerial;
    liveObjects()[obj] = serial;
    registerObject(obj);
    objs.back().serial = serial;
    built.push_back({obj, serial});
    ++nesting;
    reading.push_back(obj);
    obj->read(*this);
    reading.pop_back();
    --nesting;
    if (good() && readByte() != objectEndMark) setstate(failbit);
    if (good() && nesting == 0 && obj->livesInContainer()) {
        // A complete object must hold, through its containers, every object
        // read with it that lives in one (the views of a dialog); one only
        // linked to would be lost.
        for (size_t i = builtFrom + 1; i < built.size(); ++i)
            if (isOrphan(built[i].obj, built[i].serial, obj)) setstate(failbit);
    }
    if (!good()) {
        // Whatever this object read is gone with it; links to any of it
        // must not resolve any more.
        objs.resize(slot);
        destroyWithOrphans(obj, builtFrom);
        return false;
    }
    if (nesting == 0) built.clear();
    return true;
}

// ---------------------------------------------------------------- opstream

opstream::opstream(std::streambuf* sb) : pstream(sb) {}
opstream::opstream() = default;
opstream::~opstream() = default;

pstream::streampos opstream::tellp() {
    if (!bp || fail()) return -1;
    return static_cast<streampos>(bp->pubseekoff(0, std::ios_base::cur, std::ios_base::out));
}

opstream& opstream::seekp(streampos pos) {
    if (!bp || fail()) return *this;
    if (pos < 0 || bp->pubseekpos(pos, std::ios_base::out) == std::streampos(-1)) setstate(failbit);
    return *this;
}

opstream& opstream::seekp(streamoff off, int dir) {
    if (!bp || fail()) return *this;
    std::ios_base::seekdir d = dir == pstream::beg   ? std::ios_base::beg
                               : dir == pstream::end ? std::ios_base::end
                                                 : std::ios_base::cur;
    if (bp->pubseekoff(off, d, std::ios_base::out) == std::streampos(-1)) setstate(failbit);
    return *this;
}

opstream& opstream::flush() {
    if (bp && bp->pubsync() == -1) setstate(badbit);
    return *this;
}

void opstream::writeBytes(const void* data, size_t count) {
    if (!bp || fail() || count == 0) return;
    if (size_t(bp->sputn(static_cast<const char*>(data), std::streamsize(count))) != count)
        setstate(badbit);
}

void opstream::writeByte(uchar v) {
    writeBytes(&v, 1);
}

void opstream::writeWord(ushort v) {
    uchar b[2] = {uchar(v), uchar(v >> 8)};
    writeBytes(b, 2);
}

void opstream::writeLong(uint32_t v) {
    uchar b[4] = {uchar(v), uchar(v >> 8), uchar(v >> 16), uchar(v >> 24)};
    writeBytes(b, 4);
}

void opstream::writeString(const char* s) {
    if (!s) {
        writeByte(nullStringMark);
        return;
    }
    size_t len = std::strlen(s);
    if (len > maxStringLength) len = maxStringLength;
    writeByte(uchar(len));
    writeBytes(s, len);
}

opstream& opstream::operator<<(char v) {
    writeByte(uchar(v));
    return *this;
}
opstream& opstream::operator<<(signed char v) {
    writeByte(uchar(v));
    return *this;
}
opstream& opstream::operator<<(unsigned char v) {
    writeByte(v);
    return *this;
}
opstream& opstream::operator<<(short v) {
    writeWord(ushort(v));
    return *this;
}
opstream& opstream::operator<<(unsigned short v) {
    writeWord(v);
    return *this;
}
opstream& opstream::operator<<(int v) {
    writeLong(uint32_t(v));
    return *this;
}
opstream& opstream::operator<<(unsigned int v) {
    writeLong(v);
    return *this;
}
opstream& opstream::operator<<(long v) {
    writeLong(uint32_t(v));
    return *this;
}
opstream& opstream::operator<<(unsigned long v) {
    writeLong(uint32_t(v));
    return *this;
}

opstream& opstream::operator<<(TStreamable& t) {
    if (fail()) return *this;
    registerObject(&t);
    t.write(*this);
    return *this;
}

opstream& opstream::operator<<(TStreamable* t) {
    if (fail()) return *this;
    if (!t) {
        writeByte(ptNull);
        return *this;
    }
    int index = find(t);
    if (index >= 0) {
        writeByte(ptIndexed);
        writeWord(ushort(index));
        return *this;
    }
    const char* cls = t->streamableName();
    // An object of a class that is not registered could never be read back.
    if (!cls || !TStreamableClass::lookup(cls) || std::strlen(cls) > maxStringLength) {
        error(peNotRegistered, *t);
        return *this;
    }
    writeByte(ptObject);
    writeString(cls);
    registerObject(t);
    t->write(*this);
    writeByte(objectEndMark);
    return *this;
}

void opstream::registerObject(const TStreamable* adr) {
    if (objs.size() >= maxLinkedObjects) {
        setstate(failbit);
        return;
    }
    objs.push_back(adr);
}

int opstream::find(const void* adr) {
    for (size_t i = 0; i < objs.size(); ++i)
        if (objs[i] == adr) return int(i);
    return -1;
}

// ---------------------------------------------------------------- iopstream

iopstream::iopstream(std::streambuf* sb) : pstream(sb), ipstream(), opstream() {}
iopstream::iopstream() = default;
iopstream::~iopstream() = default;
