// Objects written to a memory stream and read back, as resource files store
// and load them.
//
//   TDialog* copy = roundTrip(dialog);          // null and a failure if not
//   std::string bytes = writtenBytes(dialog);
//   TDialog* again = readBack<TDialog>(bytes);
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>

#include <tv/core.h>
#include <tv/streams.h>

#include "screen_fixture.h"

// The bytes `os << object` writes; a failed write is a test failure.
inline std::string writtenBytes(TStreamable* object) {
    std::stringbuf sb;
    opstream os(&sb);
    os << object;
    EXPECT_TRUE(os.good()) << "writing " << (object ? object->streamableName() : "null");
    return sb.str();
}

// What `is >> p` reads from `bytes` (null when refused); `good` gets whether
// the stream was still good after it.
template <class T> T* readBack(const std::string& bytes, bool* good = nullptr) {
    std::stringbuf sb(bytes, std::ios_base::in);
    ipstream is(&sb);
    T* object = nullptr;
    is >> object;
    if (good) *good = is.good();
    return object;
}

// True when neither `object` nor any view inside it has state that only
// means something in a running program (active, focused, exposed...): what
// it writes is then all a copy reads back, and the copy writes it again.
inline bool atRest(TStreamable* object) {
    TView* v = dynamic_cast<TView*>(object);
    if (!v) return true;
    const ushort transient = sfActive | sfFocused | sfDragging | sfModal | sfExposed;
    if (v->state & transient) return false;
    if (auto* g = dynamic_cast<TGroup*>(v)) {
        for (TView* p = g->first(); p; p = p->nextView())
            if (!atRest(p)) return false;
    }
    return true;
}

// Reading a T from `bytes` is refused: the pointer read is null and the
// stream has failed. `what` names the case in a failure.
template <class T> void expectRefused(const std::string& bytes, const std::string& what = {}) {
    std::stringbuf sb(bytes, std::ios_base::in);
    ipstream is(&sb);
    // Not null, so that a read that leaves the pointer alone shows.
    T* object = reinterpret_cast<T*>(uintptr_t(alignof(T)));
    is >> object;
    EXPECT_EQ(object, nullptr) << what;
    EXPECT_TRUE(is.fail()) << what;
}

// A new T read back from what `object` writes; null, and a test failure,
// when it does not read. An object at rest is also checked to come back
// whole: its copy writes the very same bytes (every field the class writes
// comes back, links point to the same objects). `bytes` gets what the
// object wrote.
template <class T> T* roundTrip(T* object, std::string* bytes = nullptr) {
    const std::string written = writtenBytes(object);
    if (bytes) *bytes = written;
    bool good = false;
    T* copy = readBack<T>(written, &good);
    EXPECT_TRUE(good) << "reading " << object->streamableName();
    EXPECT_NE(copy, nullptr) << "reading " << object->streamableName();
    if (!copy) return nullptr;
    if (atRest(object)) {
        EXPECT_EQ(writtenBytes(copy), written)
            << object->streamableName() << ": the copy writes other data";
    }
    return copy;
}

// What a damaged copy of `bytes` (an object of class T) must do: cut at any
// length it is refused and leaves the stream failed; with any one byte set
// to any of `values` it reads as an object or is refused, never crashing or
// leaking (the sanitizer build checks).
template <class T>
void expectDamagedCopiesFailCleanly(const std::string& bytes,
                                    std::initializer_list<uchar> values = {0xFF}) {
    for (size_t n = 0; n < bytes.size(); ++n) {
        bool good = true;
        T* p = readBack<T>(bytes.substr(0, n), &good);
        EXPECT_EQ(p, nullptr) << "cut at " << n;
        EXPECT_FALSE(good);
        if (p) TObject::destroy(p);
    }
    for (size_t i = 0; i < bytes.size(); ++i) {
        for (uchar v : values) {
            std::string damaged = bytes;
            damaged[i] = static_cast<char>(v);
            if (T* p = readBack<T>(damaged)) TObject::destroy(p);
        }
    }
}

// The screen with a view drawn into the fixture's root (and removed after),
// to compare an object with its copy.
class RoundTripFixture : public ScreenFixture {
protected:
    std::string drawn(TView* v) {
        root->insert(v);
        v->drawView();
        std::string text = screenText();
        root->remove(v);
        root->drawView();
        return text;
    }
    // The original and its copy look the same.
    void expectSameDrawing(TView* original, TView* copy) {
        ASSERT_NE(copy, nullptr);
        std::string a = drawn(original);
        std::string b = drawn(copy);
        EXPECT_EQ(a, b) << original->streamableName() << " draws differently after reading";
    }
    static void key(TView* target, ushort keyCode) {
        TEvent e{};
        e.what = evKeyDown;
        e.keyDown.keyCode = keyCode;
        target->handleEvent(e);
    }
};
