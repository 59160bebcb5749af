// What the tests of the thermometer demonstrations watch: the thermometer
// of a dialog, and a clock that notes its message at every wait.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <tv/platform.h>

#include "korvane/thermometer.h"

inline TThermometer* thermometerOf(TGroup* g) {
    auto isThermometer = [](TView* v, void*) { return toBoolean(dynamic_cast<TThermometer*>(v)); };
    return static_cast<TThermometer*>(g->firstThat(isThermometer, nullptr));
}

// Notes the watched thermometer's message and the length of every wait (a
// process waits after each step and at its end), then runs onWait with the
// number of waits so far.
class MessageClock : public TVirtualClock {
public:
    void sleep(unsigned ms) override {
        TVirtualClock::sleep(ms);
        if (watched) messages.push_back(watched->getMessageText());
        waits.push_back(ms);
        if (onWait) onWait(int(waits.size()));
    }
    void clearNotes() {
        messages.clear();
        waits.clear();
    }
    TThermometer* watched = nullptr;
    std::vector<std::string> messages;
    std::vector<unsigned> waits;
    std::function<void(int)> onWait;
};
