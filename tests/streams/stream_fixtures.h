// Small streamable classes and helpers shared by the stream tests.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <tv/core.h>
#include <tv/streams.h>

#include "files.h"

// A node with a value, a label, an owned child and a link that may point to
// any node of the same stream. Counts live instances so that tests see leaks
// and double deletes.
class TestNode : public TStreamable {
public:
    static int live;
    static const char* const name;
    static TStreamable* build() { return new TestNode(streamableInit); }
    const char* streamableName() const override { return name; }

    explicit TestNode(int v, const char* l = "") : value(v), label(newStr(l)) { ++live; }
    ~TestNode() override {
        delete child;
        delete[] label;
        --live;
    }

    int value = 0;
    char* label = nullptr;
    TestNode* child = nullptr; // owned
    TestNode* link = nullptr;  // not owned

protected:
    explicit TestNode(StreamableInit) { ++live; }
    void write(opstream& os) override {
        os << value;
        os.writeString(label);
        os << child << link;
    }
    void* read(ipstream& is) override {
        is >> value;
        delete[] label;
        label = is.readString();
        is >> child >> link;
        return this;
    }
};

// Another registered class, to check that a pointer of the wrong class is
// refused.
class OtherThing : public TStreamable {
public:
    static int live;
    static const char* const name;
    static TStreamable* build() { return new OtherThing(streamableInit); }
    const char* streamableName() const override { return name; }
    OtherThing() { ++live; }
    ~OtherThing() override { --live; }

protected:
    explicit OtherThing(StreamableInit) { ++live; }
    void write(opstream& os) override { os << short(7); }
    void* read(ipstream& is) override {
        short v;
        is >> v;
        return this;
    }
};

// The bytes a stream wrote, as a string.
inline std::string bytesOf(std::stringbuf& sb) {
    return sb.str();
}

// A stream buffer reading the given bytes.
inline std::stringbuf readerOf(const std::string& bytes) {
    return std::stringbuf(bytes, std::ios_base::in | std::ios_base::out);
}
