// Resource files: objects stored under string keys in an object stream.
#pragma once

#include "tv/collections.h"
#include "tv/streams.h"
#include "tv/types.h"

class TResourceCollection;

// Objects stored under string keys in a stream. The index is written at
// flush and at destruction. A stream that does not hold a resource file (no
// signature, a broken index) gives a resource file with count 0.
//
//   TResourceFile* rf = new TResourceFile(new fpstream("demo.RSC", pstream::in));
//   TDialog* d = (TDialog*)rf->get("TestDialog");   // null when missing
//   rf->put(d, "Copy");  rf->flush();
//   delete rf;                                      // closes the stream
class TResourceFile {
public:
    // Takes ownership of the stream.
    explicit TResourceFile(fpstream* aStream);
    virtual ~TResourceFile();
    // How many resources there are; keyAt(i) names the i-th in key order
    // (null outside 0..count()-1).
    //     for (short i = 0; i < rf->count(); ++i) puts(rf->keyAt(i));
    short count();
    // Takes a resource out of the index (its bytes stay until switchTo
    // packs the file).
    void remove(const char* key);
    // Writes the index and the header when something changed.
    void flush();
    // A new object read from the stream, or null (missing key, damaged data):
    // the address of the whole object, to be cast to the class stored.
    void* get(const char* key);
    // The same object as its streamable base, for code that does not know
    // the class stored (and must still be able to release it).
    TStreamable* getObject(const char* key);
    const char* keyAt(short i);
    // Stores the object under key, replacing what was there.
    void put(TStreamable* item, const char* key);
    // Copies every resource into a new stream and continues on it; gives the
    // old stream back (or deletes it when pack is true and returns null).
    // Replaced resources are not copied, so this also packs the file.
    fpstream* switchTo(fpstream* aStream, Boolean pack);

protected:
    fpstream* stream;
    Boolean modified = False;
    long basePos = 0;
    long indexPos = 0;
    TResourceCollection* index = nullptr;

private:
    // Where the next resource is written: after everything the file holds,
    // so that the index on disk stays valid until the next flush.
    long dataEnd = 0;
    // False for a stream that holds something other than a resource file
    // (or a damaged one): it is never written to.
    Boolean writable = False;
    bool readIndex();
    bool copyBytes(std::streambuf* to, long from, long size);
};

// The object stored under `key` in `file` when it is a T (or derives from
// one); null for a missing key, damaged data or an object of another class,
// which is then destroyed.
//     if (TMenuBar* bar = loadObject<TMenuBar>(*resourceFile, "MenuBar"))
//         insert(bar);
template <class T> T* loadObject(TResourceFile& file, const char* key) {
    TStreamable* object = file.getObject(key);
    T* typed = dynamic_cast<T*>(object);
    if (typed == nullptr) destroyStreamable(object);
    return typed;
}
