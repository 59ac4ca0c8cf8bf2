// The installed main-window services (see the header).
#include "gui/main_window_services.h"

#include <optional>

namespace {
// Written and read on the GUI thread only.
std::optional<MainWindowServices> g_services;
} // namespace

void SetMainWindowServices(const MainWindowServices *services)
{
    if (services)
        g_services = *services;
    else
        g_services.reset();
}

const MainWindowServices *GetMainWindowServices()
{
    return g_services ? &*g_services : nullptr;
}

QString ReplaceStyleTags(const QString &text)
{
    if (g_services && g_services->replaceStyleSheetPlaceholders)
        return g_services->replaceStyleSheetPlaceholders(text);
    return text;
}

bool HaveMainWindow()
{
    return g_services.has_value();
}
