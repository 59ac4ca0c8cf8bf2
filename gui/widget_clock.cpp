// Widget time source.
#include "gui/widget_clock.h"

#include "engine/engine_settings.h"

namespace GUI {

namespace {
// Written by tests on the GUI thread, read on the GUI thread.
std::function<double()> g_clock;
} // namespace

double WidgetClockMs()
{
    if (g_clock)
        return g_clock();
    return MP_GetTime() / 1e6; // the stopwatch counts nanoseconds
}

void SetWidgetClock(std::function<double()> nowMs)
{
    g_clock = std::move(nowMs);
}

} // namespace GUI
