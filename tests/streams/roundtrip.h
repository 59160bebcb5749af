// Round trips of the framework's classes: write an object, read it back,
// and check that writing the copy gives the very same bytes (every field the
// class writes comes back, links to the same objects) before looking at
// what matters for the class.
#pragma once

#include "screen_fixture.h"
#include "stream_fixtures.h"
#include "tv/core.h"

inline std::string writtenBytes(TStreamable* obj) {
    std::stringbuf sb;
    opstream os(&sb);
    os << obj;
    EXPECT_TRUE(os.good()) << "writing " << (obj ? obj->streamableName() : "null");
    return sb.str();
}

// A new T read back from what obj writes; null (and a test failure) when the
// copy does not read or does not write the same bytes.
template <class T> T* roundTrip(T* obj) {
    const std::string bytes = writtenBytes(obj);
    auto in = readerOf(bytes);
    ipstream is(&in);
    T* copy = nullptr;
    is >> copy;
    EXPECT_TRUE(is.good()) << "reading " << obj->streamableName();
    EXPECT_NE(copy, nullptr) << "reading " << obj->streamableName();
    if (!copy) return nullptr;
    EXPECT_EQ(writtenBytes(copy), bytes) << obj->streamableName() << ": the copy writes other data";
    return copy;
}

// The screen with `v` drawn into the fixture's root (and removed after).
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
