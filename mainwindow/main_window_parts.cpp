// The default tool-window factories of the main window.
#include "mainwindow/main_window_parts.h"

#include "tools/CCropWindow.h"

std::function<CCropWindow *(QWidget *, int, IDockHost *, CSession *)> SMainWindowParts::CreateCropWindow =
    [](QWidget *parent, int windowMode, IDockHost *host, CSession *session) {
        return new CCropWindow(parent, windowMode, host, session);
    };
