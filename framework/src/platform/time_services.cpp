// delay, gettime, sound and nosound, _fpreset.
#include "active_display.h"
#include "tv/platform.h"

using namespace tv::dos;

void tv::dos::delay(unsigned ms) {
    // Every step of an animation must be seen: bring the terminal up to date
    // before waiting.
    TScreen::flushScreen();
    theClock().sleep(ms);
}

void tv::dos::gettime(struct time* t) {
    if (!t) return;
    int hour = 0, minute = 0, second = 0, hundredths = 0;
    theClock().timeOfDay(hour, minute, second, hundredths);
    t->ti_hour = (unsigned char)hour;
    t->ti_min = (unsigned char)minute;
    t->ti_sec = (unsigned char)second;
    t->ti_hund = (unsigned char)hundredths;
}

void tv::dos::sound(unsigned frequency) {
    if (TDisplayDevice* d = platform::activeDisplay()) d->sound(frequency);
}

void tv::dos::nosound() {
    sound(0);
}

void tv::dos::_fpreset() {}
