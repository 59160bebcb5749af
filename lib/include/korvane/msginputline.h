// TMsgInputLine: the input line of the message boxes.
#pragma once

#include <tv/controls.h>

// An input line that tells its owner every time it draws (cmTimeOutReset,
// which keeps a message dialog open while the user types), and that can
// show its text as one '*' per character. The data record is the real text.
//
//   auto* line = new TMsgInputLine(TRect(3, 2, 27, 3), 21, nullptr, 1);   // a password
//   dialog->insert(line);
class TMsgInputLine : public TInputLine {
public:
    // `aDataSize` counts the terminating NUL: the line holds aDataSize - 1
    // characters. The line owns the validator.
    TMsgInputLine(const TRect& bounds, int aDataSize, TValidator* aValid, short aMasked);
    ~TMsgInputLine() override;

    void draw() override;

    // Nonzero: the text is drawn masked.
    short masked = 0;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TMsgInputLine(StreamableInit);
    // TInputLine's data, then masked (16 bits).
    void write(opstream&) override;
    void* read(ipstream&) override;
};
