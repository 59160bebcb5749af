// Object streams.
//
// This header starts with what every streamable class needs (TStreamable and
// the stream-constructor tag); the streams and the class registry follow.
// Resource files, which index their objects with a collection, are in
// tv/resources.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <ios>
#include <streambuf>
#include <vector>

#include "tv/object.h"
#include "tv/types.h"

class ipstream;
class opstream;

// Tag type for the constructors that build an empty object to be filled by
// read(): `TView(streamableInit)`.
enum StreamableInit { streamableInit };

// Base of every class that writes itself to an object stream.
//
//   class TMyView : public TView {
//       static TStreamable* build() { return new TMyView(streamableInit); }
//       const char* streamableName() const override { return name; }
//       static const char* const name;   // "TMyView"
//   protected:
//       void write(opstream&) override;  // base data first, then own fields
//       void* read(ipstream&) override;  // same order; returns this
//   };
class TStreamable {
    friend class opstream;
    friend class ipstream;

public:
    // Objects a stream built are known to it until they are destroyed, so
    // that a link to one released meanwhile is refused rather than followed.
    virtual ~TStreamable();
    virtual const char* streamableName() const = 0;

    // Where a stream finds an object once it is read. Some objects live in
    // a container that releases them (a view in its group): one read
    // without a container is an orphan that nothing would release, and
    // before a container is released, what it adopted from elsewhere is
    // taken out again. The others (a collection, a validator) belong to
    // the field that holds them.
    //     TStreamable* streamContainer() const override { return owner; }
    virtual bool livesInContainer() const { return false; }
    // The container the object is in now, or null.
    virtual TStreamable* streamContainer() const { return nullptr; }
    // Takes the object out of its container without releasing it.
    virtual void leaveContainer() {}

protected:
    virtual void write(opstream&) = 0;
    virtual void* read(ipstream&) = 0;
};

// ---------------------------------------------------------------- streams
//
// A stream keeps an error state instead of throwing: once anything goes wrong
// (end of data, a length that cannot be, an unknown class) `good()` is false
// and every later read yields zeros and no objects.
//
//   fpstream f("demo.RSC", pstream::in | pstream::binary | pstream::nocreate);
//   if (!f.good()) ...
//   opstream& os = ...;  os << ushort(7); os.writeString("Hello"); os << view;
//   ipstream& is = ...;  ushort n; is >> n; char buf[80]; is.readString(buf, sizeof buf);
//   TView* v; is >> v;   // null and !good() on any fault

class TStreamableClass;
class TPWrittenObjects;
class TPReadObjects;

class pstream {
public:
    enum StreamableError { peNotRegistered, peInvalidType };
    enum PointerTypes { ptNull, ptIndexed, ptObject };
    // The open modes and the seek directions, with the framework's names
    // (members here, so that they clash neither with std::ios under
    // `using namespace std` nor with a program's own names).
    //     fpstream f("forms.rsc", pstream::out | pstream::binary);
    static const int in = 0x01, out = 0x02, ate = 0x04, app = 0x08, trunc = 0x10, binary = 0x80;
    static const int beg = 0, cur = 1, end = 2;
    // Positions in a stream and distances between them, in bytes.
    //     pstream::streampos here = is.tellg();
    typedef long streampos;
    typedef long streamoff;
    // The framework's "do not create the file" open mode.
    static const int nocreate = 0x20;
    // A file stream opened for reading only: the file must exist, and it
    // needs no write permission (an installed program's own data files).
    // Writes put the stream into its error state.
    //     fpstream f("demo.RSC", pstream::in | pstream::inputOnly);
    static const int inputOnly = 0x100;
    // State bits, as the standard streams have them.
    static const int goodbit = 0, eofbit = 1, failbit = 2, badbit = 4;

    explicit pstream(std::streambuf* sb = nullptr);
    virtual ~pstream();

    // The error state, as the standard streams report it.
    //     if (!is.good()) return nullptr;   // damaged or short data
    int rdstate() const { return state; }
    int eof() const { return state & eofbit; }
    int fail() const { return state & (failbit | badbit); }
    int bad() const { return state & badbit; }
    int good() const { return state == 0; }
    void clear(int s = 0) { state = s; }
    void setstate(int s) { state |= s; }
    explicit operator bool() const { return !fail(); }
    int operator!() const { return fail(); }
    std::streambuf* rdbuf() const { return bp; }

    // An object that cannot be written or read (its class is not
    // registered, or is not the one expected) puts the stream into its
    // error state.
    void error(StreamableError e);
    void error(StreamableError e, const TStreamable& t);

protected:
    void init(std::streambuf* sb);

    std::streambuf* bp;
    int state = 0;
};

class ipstream : virtual public pstream {
public:
    explicit ipstream(std::streambuf* sb);
    ~ipstream() override;

    // The read position; seekg(off, dir) counts from pstream::beg, pstream::cur or
    // pstream::end.
    //     is.seekg(indexPos);
    streampos tellg();
    ipstream& seekg(streampos pos);
    ipstream& seekg(streamoff off, int dir);

    // Raw bytes and little-endian words; past the end they give zeros and
    // set the error state.
    uchar readByte();
    void readBytes(void* data, size_t count);
    ushort readWord();   // 16 bits, little-endian
    uint32_t readLong(); // 32 bits, little-endian
    // A length byte then the characters; a new char[] the caller deletes
    // with delete[], or null for a null string or on error.
    char* readString();
    // Into buf (at most maxLen bytes, terminator included); a string that
    // does not fit puts the stream into its error state and leaves buf "".
    char* readString(char* buf, unsigned maxLen);

    // Integers as the writer's << put them: 8-bit chars, 16-bit shorts,
    // 32-bit ints and longs.
    //     short x; long pos; is >> x >> pos;
    ipstream& operator>>(char& v);
    ipstream& operator>>(signed char& v);
    ipstream& operator>>(unsigned char& v);
    ipstream& operator>>(short& v);
    ipstream& operator>>(unsigned short& v);
    ipstream& operator>>(int& v);
    ipstream& operator>>(unsigned int& v);
    ipstream& operator>>(long& v);
    ipstream& operator>>(unsigned long& v);
    ipstream& operator>>(TStreamable& t); // the object's data, no class name
    // An object written with `os << p`: null, a link to an object read
    // earlier in this stream, or a new object of a registered class. A new
    // object belongs to the caller; a link does not. `created` tells which.
    //   Boolean created;  TStreamable* o = is.readObject(created);
    TStreamable* readObject();
    TStreamable* readObject(Boolean& created);
    // Links read back: record the object being read (before its fields) so
    // that references to it resolve.
    void registerObject(TStreamable* adr);
    TStreamable* find(ushort index);
    // True while obj is being read: a link to it is fine (a view's owner),
    // but it is not finished, so nothing may adopt it yet.
    //   if (is.isReading(p)) is.setstate(pstream::failbit);
    Boolean isReading(const TStreamable* obj) const;
    // Destroys an object this stream has just created and forgets it, so
    // that a later reference to it is an error rather than a dangling link.
    void discard(TStreamable* obj);

    // Objects nested deeper than this (an object read while reading another)
    // put the stream into its error state: hostile data cannot exhaust the
    // stack.
    static const int maxObjectNesting = 64;

protected:
    ipstream();

private:
    // An object this stream built, with the serial number it got then (0
    // for one registered by its reader): a destroyed object, or another one
    // at the same address, no longer matches.
    struct Built {
        TStreamable* obj;
        uint64_t serial;
    };
    // Everything registered, by link index (obj null once discarded).
    std::vector<Built> objs;
    // The objects readObject built during the outermost read in progress.
    std::vector<Built> built;
    // The objects whose read is in progress, outermost first.
    std::vector<TStreamable*> reading;
    int nesting = 0;
    void destroyWithOrphans(TStreamable* obj, size_t builtFrom);
    // The steps of reading a new object: built from the class name that
    // comes next (null and the error state for an unknown class or past the
    // limits), then its fields and end mark read (false, and the object
    // and what came with it destroyed, on any fault).
    TStreamable* buildNamedObject();
    bool readNewObject(TStreamable* obj);
};

class opstream : virtual public pstream {
public:
    explicit opstream(std::streambuf* sb);
    ~opstream() override;

    // The write position, as tellg and seekg have it for reading; flush
    // hands what is buffered to the underlying stream.
    streampos tellp();
    opstream& seekp(streampos pos);
    opstream& seekp(streamoff off, int dir);
    opstream& flush();

    // Raw bytes and little-endian words (16 and 32 bits).
    void writeByte(uchar v);
    void writeBytes(const void* data, size_t count);
    void writeWord(ushort v);
    void writeLong(uint32_t v);
    // A length byte then the characters (null: the null-string marker;
    // longer than 254 characters: cut).
    void writeString(const char* s);

    // Integers: 8-bit chars, 16-bit shorts, 32-bit ints and longs (cut to
    // 32 bits).
    //     os << short(size.x) << long(pos);
    opstream& operator<<(char v);
    opstream& operator<<(signed char v);
    opstream& operator<<(unsigned char v);
    opstream& operator<<(short v);
    opstream& operator<<(unsigned short v);
    opstream& operator<<(int v);
    opstream& operator<<(unsigned int v);
    opstream& operator<<(long v);
    opstream& operator<<(unsigned long v);
    opstream& operator<<(TStreamable& t); // the object's data, no class name
    opstream& operator<<(TStreamable* t); // class name and data, or a marker
    // Links: an object already written in this stream is written as its
    // index; register one before writing its fields.
    void registerObject(const TStreamable* adr);
    // The index of an object already written in this stream, or -1.
    int find(const void* adr);

protected:
    opstream();

private:
    std::vector<const void*> objs;
};

class iopstream : public ipstream, public opstream {
public:
    explicit iopstream(std::streambuf* sb);
    ~iopstream() override;

protected:
    iopstream();
};

// A file stream. An fpstream always adds pstream::out and pstream::binary to the
// modes it is given, except with pstream::inputOnly, which opens an existing
// file for reading alone; pstream::nocreate refuses to create a missing file.
class fpstream : public iopstream {
public:
    fpstream();
    fpstream(const char* name, int mode);
    ~fpstream() override;
    // Opens name with pstream:: modes; a file that cannot be opened leaves the
    // stream in its error state.
    //     fpstream f;  f.open("demo.RSC", pstream::in | pstream::nocreate);
    void open(const char* name, int mode);
    void close();
    bool is_open() const;

private:
    std::filebuf* fb = nullptr;
};

// Reads `T*` from a stream: null, and the stream in its error state, when
// the object read is not a T.
template <class T> ipstream& operator>>(ipstream& is, T*& p) {
    Boolean created = False;
    TStreamable* o = is.readObject(created);
    p = dynamic_cast<T*>(o);
    if (o && !p) {
        // A new object of the wrong class is destroyed; a link to one is
        // left to its owner.
        if (created) is.discard(o);
        is.setstate(pstream::failbit);
    }
    return is;
}
// A pointer its reader will own (an input line's validator, a list box's
// items):  is >> owned(validator);
// As `is >> p`, and a link to an object read earlier is refused: two owners
// would release it twice.
template <class T> struct TOwnedPointer { T*& p; };
template <class T> TOwnedPointer<T> owned(T*& p) {
    return TOwnedPointer<T>{p};
}
template <class T> ipstream& operator>>(ipstream& is, TOwnedPointer<T> o) {
    Boolean created = False;
    TStreamable* obj = is.readObject(created);
    o.p = created ? dynamic_cast<T*>(obj) : nullptr;
    if (obj && !o.p) {
        if (created) is.discard(obj);
        is.setstate(pstream::failbit);
    }
    return is;
}
template <class T> opstream& operator<<(opstream& os, T* p) {
    return os << static_cast<TStreamable*>(p);
}

// ---------------------------------------------------------------- registry

typedef TStreamable* (*BUILDER)();

// One object per streamable class, created at program start:
//   TStreamableClass RView(TView::name, TView::build);
class TStreamableClass {
public:
    TStreamableClass(const char* name, BUILDER builder);
    const char* name;
    BUILDER build;
    // The class registered under `name`, or null.
    static const TStreamableClass* lookup(const char* name);
};

// Releases an object read from a stream the way its owner would: a framework
// object (a TObject) is shut down, then deleted; anything else is deleted.
// Null is ignored.
//     TStreamable* obj = rf->getObject("MenuBar");
//     ...
//     destroyStreamable(obj);
void destroyStreamable(TStreamable* obj);
