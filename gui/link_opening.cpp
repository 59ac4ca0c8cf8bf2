// Outside links of the text views.
#include "gui/link_opening.h"

#include <QLabel>
#include <QTextBrowser>

#include "platform/url_opener.h"

namespace GUI {

// Filters clicked links: both OpenOutsideLinks overloads switch off Qt's own opening of external
// links and connect a handler that passes a URL to Helper::OpenUrl only if IsOutsideLink accepts
// it.
bool IsOutsideLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid())
        return false;
    // "https:example.org" names no host: no web address.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    return scheme == QLatin1String("mailto");
}

void OpenOutsideLinks(QTextBrowser *view)
{
    if (!view)
        return;
    // With link opening off, the browser still emits anchorClicked but no longer loads the target
    // itself, so a click on a relative link leaves the page as it is.
    view->setOpenLinks(false);
    view->setOpenExternalLinks(false);
    QObject::connect(view, &QTextBrowser::anchorClicked, view, [](const QUrl &url) {
        if (IsOutsideLink(url))
            Helper::OpenUrl(url);
    });
}

void OpenOutsideLinks(QLabel *label)
{
    if (!label)
        return;
    label->setOpenExternalLinks(false);
    QObject::connect(label, &QLabel::linkActivated, label, [](const QString &link) {
        const QUrl url(link);
        if (IsOutsideLink(url))
            Helper::OpenUrl(url);
    });
}

} // namespace GUI
