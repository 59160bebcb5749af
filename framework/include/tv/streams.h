// Object streams and resource files.
//
// This header starts with what every streamable class needs (TStreamable and
// the stream-constructor tag); the streams, the class registry and the
// resource file follow.
#pragma once

#include <cstddef>
#include <cstdint>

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
    virtual ~TStreamable() = default;
    virtual const char* streamableName() const = 0;

protected:
    virtual void write(opstream&) = 0;
    virtual void* read(ipstream&) = 0;
};
