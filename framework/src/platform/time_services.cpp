// delay, gettime, sound and nosound, _fpreset.
#include "active_display.h"
#include "tv/platform.h"

void delay(unsigned ms) {
    // Every step of an animation must be seen: bring the terminal up to date
    // before waiting.
    TScreen::flushScreen();
    theClock().sleep(ms);
}

void gettime(struct time* t) {
    if (!t) return;
    int hour = 0, minute = 0, second = 0, hundredths = 0;
    theClock().timeOfDay(hour, minute, second, hundredths);
    t->ti_hour = (unsigned char)hour;
    t->ti_min = (unsigned char)minute;
    t->ti_sec = (unsigned char)second;
    t->ti_hund = (unsigned char)hundredths;
}

void sound(unsigned frequency) {
    if (TDisplayDevice* d = platform::activeDisplay()) d->sound(frequency);
}

void nosound() {
    sound(0);
}

void _fpreset() {}
