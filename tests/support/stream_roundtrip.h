// Writing an object to a memory stream and reading it back, as resource
// files store and load views.
#pragma once

#include <gtest/gtest.h>

#include <sstream>

#include "tv/streams.h"

// A new T read back from what `object` writes with `os << object` (null when
// reading failed); a failed write or read is a test failure.
//   TDialog* copy = roundTrip(dialog);
template <class T> T* roundTrip(T* object) {
    std::stringbuf buffer;
    {
        opstream os(&buffer);
        os << object;
        EXPECT_TRUE(os.good());
    }
    ipstream is(&buffer);
    T* copy = nullptr;
    is >> copy;
    EXPECT_TRUE(is.good());
    return copy;
}
