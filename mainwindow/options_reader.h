// Reads the options the main window's routines depend on (folders by their
// "options.ini" keys, check boxes by theirs) from the options window, which
// is built after the window's first steps: before that, and for unknown
// keys, every folder reads empty and every box unchecked.
#pragma once

#include <QString>

#include <functional>

class HDROptionsWindow;

class COptionsReader
{
public:
    // window: the options window once it exists, else null.
    explicit COptionsReader(std::function<const HDROptionsWindow *()> window) : m_window(std::move(window)) {}

    // "paths/projects", "paths/series", "paths/single", "paths/results",
    // "paths/presets". None set, or a folder that no longer exists, reads as
    // empty.
    QString folder(const char *key) const;
    // The options' check boxes by their keys ("automatics/...",
    // "external/useoriginalpath", "gamma/view").
    bool checked(const char *key) const;

private:
    std::function<const HDROptionsWindow *()> m_window;
};
