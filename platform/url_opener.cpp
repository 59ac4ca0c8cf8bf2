// Opening links through xdg-open, or through the opener a test installed.
#include "platform/url_opener.h"

#include <QProcess>
#include <QStringList>

namespace {

// Set by SetUrlOpener (tests); read on the GUI thread.
std::function<bool(const QUrl &)> g_opener;

bool openWithDesktop(const QUrl &url)
{
    // The link is one argument of its own: no shell ever reads it.
    return QProcess::startDetached(QStringLiteral("xdg-open"), QStringList{url.toString(QUrl::FullyEncoded)});
}

} // namespace

namespace Helper {

bool OpenUrl(const QUrl &url)
{
    // Only absolute links: a bare word could read as an option of the opener.
    if (!url.isValid() || url.isEmpty() || url.isRelative())
        return false;
    return g_opener ? g_opener(url) : openWithDesktop(url);
}

void SetUrlOpener(std::function<bool(const QUrl &)> opener)
{
    g_opener = std::move(opener);
}

} // namespace Helper
