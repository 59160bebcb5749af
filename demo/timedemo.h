// The time thermometers: a window of four thermometers that follow the
// clock (hours, minutes, seconds with a percentage, hundredths) until a key
// or a click. Built in code (cmThermoDemo) or loaded from the resource file
// (cmWindowDemo); the resource builder stores what the two builders below
// make, so both commands show the same picture.
#pragma once

#include <tv/app.h>
#include <tv/windows.h>

#include "korvane/thermometer.h"

// The four bars, in their order in the window.
enum { hourBar, minuteBar, secondBar, hundredthBar, timeBarCount };

// The resource keys of the window and of the four bars.
extern const char* const timeWindowKey;
extern const char* const timeBarKeys[timeBarCount];

// "TThermometer Demo": the window with its two texts, no bars yet.
//     TWindow* w = newTimeWindow();
TWindow* newTimeWindow();
// The thermometer of one bar (no process, message above the bar).
//     w->insert(newTimeBar(hourBar));
TThermometer* newTimeBar(int which);

// Shows the time of day on the four bars until a key press or a mouse press
// arrives; every other event is taken and dropped. Waits for input at most
// 10 ms between passes.
//     timeLoop(app, bars);
void timeLoop(TProgram& app, TThermometer* const bars[timeBarCount]);
