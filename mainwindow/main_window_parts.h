// The factories through which the main window builds its tool windows once,
// in its constructor. Each default builds the real window; tests may replace
// one before a window is constructed. GUI thread.
#pragma once

#include <functional>

class CCropWindow;
class CSession;
class IDockHost;
class QWidget;

struct SMainWindowParts
{
    // A crop window of the mode (0 result crop, 1 exposure-series crop).
    static std::function<CCropWindow *(QWidget *parent, int windowMode, IDockHost *host, CSession *session)> CreateCropWindow;
};
