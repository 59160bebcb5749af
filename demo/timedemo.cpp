// The time thermometers (cmThermoDemo, cmWindowDemo).
#include "timedemo.h"

#include <tv/controls.h>
#include <tv/dosnames.h>
#include <tv/platform.h>

#include "demoapp.h"
#include "dispatch.h"

const char* const timeWindowKey = "TWindowDemo";
const char* const timeBarKeys[timeBarCount] = {"THourBar", "TMinsBar", "TSecsBar", "THundBar"};

namespace {

// Stands in the start-broadcast field; these bars have no process.
const ushort timeBarCommand = 10;

struct TimeBarLayout {
    TRect bounds;
    uint32_t total;
    char background, foreground;
};
const TimeBarLayout timeBars[timeBarCount] = {
    {TRect(12, 5, 35, 7), 23, '\xB0', '\xDB'},
    {TRect(12, 7, 71, 9), 59, '\xB0', '\xDB'},
    {TRect(12, 9, 71, 11), 59, '\xB2', '\x08'},
    {TRect(12, 11, 62, 13), 99, '\xFA', '\x07'},
};

// Shows the window with its bars until the user stops the clock.
void showTime(TProgram& app, TWindow* window, TThermometer* const bars[timeBarCount]) {
    TProgram::deskTop->insert(window);
    timeLoop(app, bars);
    TObject::destroy(window);
}

} // namespace

TWindow* newTimeWindow() {
    auto* w = new TWindow(TRect(0, 1, 80, 16), "TThermometer Demo", wnNoNumber);
    // Centred, and neither selectable nor buffered.
    w->options = ofCentered;
    auto* heading = new TStaticText(TRect(23, 2, 60, 4), "Time thermometers (HH:MM:SS.hh)\n"
                                                         "Press a key or click mouse to close");
    heading->options = ofCenterX;
    w->insert(heading);
    w->insert(new TStaticText(TRect(9, 6, 11, 13), "HH\n \nMM\n \nSS\n \nhh"));
    return w;
}

TThermometer* newTimeBar(int which) {
    const TimeBarLayout& b = timeBars[which];
    return new TThermometer(b.bounds, nullptr, b.total, tfMessageAbove, b.background, b.foreground,
                            timeBarCommand);
}

void timeLoop(TProgram& app, TThermometer* const bars[timeBarCount]) {
    TEvent event;
    event.what = evNothing;
    while (event.what != evKeyDown && event.what != evMouseDown) {
        // The clock shows hundredths: a wait of 10 ms loses nothing the
        // user could see, and keeps the loop off the processor.
        if (app.waitForEvent(10)) app.getEvent(event);
        struct time now;
        gettime(&now);
        bars[hourBar]->setMessage("%d", now.ti_hour);
        bars[hourBar]->setValue(now.ti_hour);
        bars[minuteBar]->setMessage("%d", now.ti_min);
        bars[minuteBar]->setValue(now.ti_min);
        // The share of the minute that the bar showed before this pass.
        TThermometer* seconds = bars[secondBar];
        const double percent =
            seconds->total != 0 ? 100.0 * double(seconds->current) / double(seconds->total) : 0.0;
        seconds->setMessage("%d - %3.2lf%%", now.ti_sec, percent);
        seconds->setValue(now.ti_sec);
        bars[hundredthBar]->setMessage("%d", now.ti_hund);
        bars[hundredthBar]->setValue(now.ti_hund);
    }
}

void thermometerDemo(TDemoApp& app) {
    TWindow* window = newTimeWindow();
    TThermometer* bars[timeBarCount];
    for (int i = 0; i < timeBarCount; ++i) {
        bars[i] = newTimeBar(i);
        window->insert(bars[i]);
    }
    showTime(app, window, bars);
}

void windowDemo(TDemoApp& app) {
    TWindow* window = loadResource<TWindow>(timeWindowKey);
    if (window == nullptr) return;
    // All four bars, each a thermometer, or nothing is shown.
    TThermometer* bars[timeBarCount];
    bool complete = true;
    for (int i = 0; i < timeBarCount; ++i) {
        bars[i] = loadResource<TThermometer>(timeBarKeys[i]);
        complete = complete && bars[i] != nullptr;
    }
    if (!complete) {
        for (TThermometer* bar : bars)
            if (bar != nullptr) TObject::destroy(bar);
        TObject::destroy(window);
        return;
    }
    for (TThermometer* bar : bars)
        window->insert(bar);
    showTime(app, window, bars);
}
