// The result's save formats and the print placement.
#include "mainwindow/result_save_formats.h"

#include "formats/format_registry.h"

int ResultSaveFormatIndex(const QString &fileName)
{
    const QString lower = fileName.toLower();
    const QStringList &endings = FormatListSuffixes(EFormatList::RememberedSaveFormat);
    for (int i = 0; i < endings.size(); ++i)
        if (lower.endsWith(endings[i]))
            return i;
    return -1;
}

QString ResultSaveFormatFilter(int index)
{
    const QStringList &endings = FormatListSuffixes(EFormatList::RememberedSaveFormat);
    if (index < 0 || index >= endings.size())
        return QString();
    return QLatin1String(FindImageFileFormat(endings[index])->saveFilter);
}

QRect PrintImageRect(const QRect &viewport, int width, int height)
{
    if (width <= 0 || height <= 0 || viewport.width() <= 0 || viewport.height() <= 0)
        return QRect();
    // Fit (width, height) into the viewport, aspect kept, fractions dropped;
    // 64-bit products so that large images cannot overflow.
    const qint64 vw = viewport.width(), vh = viewport.height();
    qint64 sw = vh * width / height, sh = vh;
    if (sw > vw) {
        sw = vw;
        sh = vw * height / width;
    }
    const qint64 x = viewport.left() + (vw - sw) / 2 + sw * 5 / 100;
    const qint64 y = viewport.top() + (vh - sh) / 2 + sh * 5 / 100;
    return QRect(int(x), int(y), int(sw * 90 / 100), int(sh * 90 / 100));
}

