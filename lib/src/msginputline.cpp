// TMsgInputLine: an input line that restarts its dialog's time-out when it
// draws, and can mask its text.
#include "korvane/msginputline.h"

#include <cstring>
#include <string>

#include <tv/streams.h>

#include "korvane/msgbox.h"

const char* const TMsgInputLine::name = "TMsgInputLine";

TMsgInputLine::TMsgInputLine(const TRect& bounds, int aDataSize, TValidator* aValid, short aMasked)
    : TInputLine(bounds, aDataSize, aValid), masked(aMasked) {}

TMsgInputLine::TMsgInputLine(StreamableInit) : TInputLine(streamableInit) {}

TMsgInputLine::~TMsgInputLine() = default;

TStreamable* TMsgInputLine::build() {
    return new TMsgInputLine(streamableInit);
}

void TMsgInputLine::draw() {
    message(owner, evBroadcast, cmTimeOutReset, this);
    if (masked == 0 || data == nullptr) {
        TInputLine::draw();
        return;
    }
    // The input line draws whatever `data` points at: for the one draw it
    // points at as many '*' as the text has characters.
    std::string stars(strlen(data), '*');
    char* real = data;
    data = stars.data();
    TInputLine::draw();
    data = real;
}

void TMsgInputLine::write(opstream& os) {
    TInputLine::write(os);
    os.writeWord(ushort(masked));
}

void* TMsgInputLine::read(ipstream& is) {
    TInputLine::read(is);
    masked = short(is.readWord());
    return this;
}

TStreamableClass RMsgInputLine(TMsgInputLine::name, TMsgInputLine::build);
