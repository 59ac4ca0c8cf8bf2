// The installed main-window services (see the header).
#include "gui/main_window_services.h"

namespace {
// Written by SetMainWindowServices at start-up; read on the GUI thread.
MainWindowServices g_services;
} // namespace

void SetMainWindowServices(const MainWindowServices &services)
{
    g_services = services;
}

const MainWindowServices &GetMainWindowServices()
{
    return g_services;
}

QString ReplaceStyleTags(const QString &text)
{
    if (HaveMainWindow() && g_services.replaceStyleSheetPlaceholders)
        return g_services.replaceStyleSheetPlaceholders(text);
    return text;
}

bool HaveMainWindow()
{
    return g_services.exists && g_services.exists();
}

bool SafetyQueriesEnabled()
{
    return !g_services.alwaysShowSecurityQueries || g_services.alwaysShowSecurityQueries();
}

