// The time source of the widgets' timing rules (double presses, key rates):
// the engine's stopwatch, which tests replace with a clock of their own.
#pragma once

#include <functional>

namespace GUI {

// Milliseconds on a monotonic scale.
double WidgetClockMs();
// Installs a clock (milliseconds); an empty function restores the stopwatch.
// GUI thread only.
void SetWidgetClock(std::function<double()> nowMs);

} // namespace GUI
