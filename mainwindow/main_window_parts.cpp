// The installed factories of the main window's parts (see the header).
#include "mainwindow/main_window_parts.h"

namespace {
// Written by SetMainWindowParts at start-up; read by the main window's
// constructor on the GUI thread.
SMainWindowParts g_parts;
} // namespace

void SetMainWindowParts(const SMainWindowParts &parts)
{
    g_parts = parts;
}

const SMainWindowParts &GetMainWindowParts()
{
    return g_parts;
}
