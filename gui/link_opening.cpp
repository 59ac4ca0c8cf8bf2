// Outside links of the text views.
#include "gui/link_opening.h"

#include <QTextBrowser>

#include "platform/url_opener.h"

namespace GUI {

bool IsOutsideLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                             scheme == QLatin1String("mailto"));
}

void OpenOutsideLinks(QTextBrowser *view)
{
    if (!view)
        return;
    view->setOpenLinks(false);
    view->setOpenExternalLinks(false);
    QObject::connect(view, &QTextBrowser::anchorClicked, view, [](const QUrl &url) {
        if (IsOutsideLink(url))
            Helper::OpenUrl(url);
    });
}

} // namespace GUI
