// The options the main window's routines read, from the options window.
#include "mainwindow/options_reader.h"

#include <cstring>

#include "mainwindow/HDROptionsWindow.h"

// Turns the options' key strings into calls of the options window's getters. Both methods ask the
// m_window callback afresh on each call and cache nothing, so the options window may appear or
// change its settings between calls. Keys are compared exactly, case included.
QString COptionsReader::folder(const char *key) const
{
    // Calling an empty std::function would throw std::bad_function_call, so a missing callback
    // counts as no window.
    const HDROptionsWindow *options = m_window ? m_window() : nullptr;
    // The position in this table is the kind number for getDefaultPath, so the order matters:
    // "paths/results" is entry 3 and asks for kind 3.
    static const char *const kKeys[5] = {"paths/projects", "paths/series", "paths/single", "paths/results",
                                         "paths/presets"};
    if (!options || !key)
        return QString();
    for (int kind = 0; kind < 5; ++kind)
        if (std::strcmp(key, kKeys[kind]) == 0)
            return options->getDefaultPath(kind);
    return QString();
}

bool COptionsReader::checked(const char *key) const
{
    const HDROptionsWindow *options = m_window ? m_window() : nullptr;
    if (!options || !key)
        return false;
    const QLatin1String k(key);
    if (k == QLatin1String("automatics/m_pAutoSaveImageCropWindowCheckBox"))
        return options->isAutoSaveImageCropWindow();
    if (k == QLatin1String("automatics/m_pAutoRawDevOnImportCheckBox"))
        return options->isAutoRawDevOnImport();
    if (k == QLatin1String("automatics/m_pAutoUndoRAWCheckBox"))
        return options->isAutoUndoRAW();
    if (k == QLatin1String("automatics/m_pAutoUndoStencilCheckBox"))
        return options->isAutoUndoStencil();
    if (k == QLatin1String("automatics/m_pAutoUndoSelectivePaintCheckBox"))
        return options->isAutoUndoSelectivePaint();
    if (k == QLatin1String("automatics/m_pAutoSafeBoxCheckBox"))
        return options->isSafetyQueryEnabled();
    if (k == QLatin1String("external/useoriginalpath"))
        return options->isUseOriginalPath();
    if (k == QLatin1String("gamma/view"))
        return options->isGammaViewChecked();
    return false;
}
