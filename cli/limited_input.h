// The input line of korvane-box's input boxes: it holds the initial text
// whole, and refuses typing past a limit with the terminal's bell.
#pragma once

#include "korvane/msginputline.h"

//   auto* line = new TLimitedInputLine(TRect(3, 2, 40, 3), 4097, nullptr, 0, 2048);
class TLimitedInputLine : public TMsgInputLine {
public:
    // `aDataSize` holds the longer of the initial text and `aLimit` bytes.
    TLimitedInputLine(const TRect& bounds, int aDataSize, TValidator* aValid, short aMasked,
                      int aLimit);

    void handleEvent(TEvent& event) override;

private:
    int limit;
};
