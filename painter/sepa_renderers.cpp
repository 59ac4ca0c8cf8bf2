/*
 * Renders 16-bit images and engine textures at the size of an icon or label and hands them over as
 * pixmaps. Images are scaled into an RGB48 buffer and converted from there to ARGB32, while
 * textures are computed straight into ARGB32. The finished buffer is wrapped in a QImage without
 * copying and then turned into a pixmap by ToPixmap. The two icon functions share static buffers
 * and must not run at the same time; the label function has buffers of its own.
 */
#include "painter/sepa_renderers.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QThread>

#include <exception>
#include <iostream>

#include "engine/helper_buffers.h"
#include "engine/resampling.h"
#include "engine/views/display_conversion.h"
#include "engine/views/fitted_views.h"
#include "gui/SThreadSafePixmap.h"
#include "gui/drawing_helpers.h"

namespace {

// Shared by every thumbnail button (GUI thread); grow-only, so the largest
// icon drawn sets their allocation. Released at program exit.
Helper::CRGB48Buffer s_IconRGB48;
Helper::CARGB32Buffer s_IconARGB32;

// On a thread other than the GUI thread a missing hand-off leaves the result null.
QPixmap ToPixmap(const QImage &image)
{
    SThreadSafePixmap request(&image);
    // Without a hand-off (no main window) the GUI thread converts itself.
    if (request.pixmap.isNull() && QCoreApplication::instance() &&
        QThread::currentThread() == QCoreApplication::instance()->thread())
        return QPixmap::fromImage(image);
    return request.pixmap;
}

bool IconTooSmall(const QSize &s)
{
    return s.width() <= 9 || s.height() <= 9;
}

// Scales the whole image into rgb48 and converts it into argb (both at size).
void ScaleAndConvert(const SImageRef &image, const QSize &size, Helper::CRGB48Buffer &rgb48,
                     Helper::CARGB32Buffer &argb)
{
    // Exceptions from here on are left to the callers, which log them and keep the icon or pixmap
    // already shown.
    rgb48.Create(size);
    argb.Create(size);
    const float w = float(size.width()), h = float(size.height());
    MP_MT_zoomPreviewPicture(w, h, w, float(image.m_iWidth), float(image.m_iHeight), 0.0f, 0.0f,
                             float(image.m_iWidth), float(image.m_iHeight), image.m_pData, rgb48.GetData());
    MP_UI_ConvertRGB48ToARGB32(size.width(), size.height(), rgb48.GetData(), argb.GetData());
}

} // namespace

SSePa_ThumbnailContent::SSePa_ThumbnailContent(const SImageRef &ref)
{
    if (ref.IsValid())
        image = ref;
}

SSePa_ThumbnailContent::SSePa_ThumbnailContent(int textureIndex, bool selected, bool occupied)
{
    if (textureIndex >= 0) {
        iTextureIndex = textureIndex;
        bSelected = selected;
        bOccupied = occupied;
    }
}

void SePa_UpdateImageIcon(QAbstractButton *button, const SSePa_ThumbnailContent &content)
{
    if (!button || IconTooSmall(button->iconSize()) || !content.image.IsValid())
        return;
    const QSize fitted =
        GUI::FitSizeToAspect(button->iconSize(), QSize(content.image.m_iWidth, content.image.m_iHeight));
    if (fitted.width() <= 0 || fitted.height() <= 0)
        return; // a very long image rounds to nothing at this size
    try {
        ScaleAndConvert(content.image, fitted, s_IconRGB48, s_IconARGB32);
    } catch (const std::exception &e) {
        std::cout << "CSePa_Thumbnail::UpdateImageIcon() -> " << e.what() << std::endl;
        return;
    }
    // The image borrows the shared buffer, so it must become a pixmap before the next icon
    // overwrites it. Rows follow each other without padding: 48 pixels make 192 bytes per line.
    const QImage image(reinterpret_cast<const uchar *>(s_IconARGB32.GetData()), fitted.width(), fitted.height(),
                       fitted.width() * 4, QImage::Format_ARGB32);
    button->setIcon(QIcon(ToPixmap(image)));
}

void SePa_UpdateTextureIcon(QAbstractButton *button, const SSePa_ThumbnailContent &content,
                            const QString &selectColour)
{
    if (!button || IconTooSmall(button->iconSize()) || content.iTextureIndex < 0)
        return;
    const QSize size = button->iconSize();
    try {
        s_IconARGB32.Create(size);
    } catch (const std::exception &e) {
        std::cout << "CSePa_Thumbnail::UpdateTextureIcon() -> " << e.what() << std::endl;
        return;
    }
    // Only a return of 1 counts as drawn; otherwise the button keeps its icon.
    if (MP_UI_CalcTextureThumbnail(size.width(), size.height(), s_IconARGB32.GetData(),
                                   unsigned(content.iTextureIndex)) != 1)
        return;
    // The pointer is writable here, so the painter below draws the frame into the buffer itself.
    QImage image(reinterpret_cast<uchar *>(s_IconARGB32.GetData()), size.width(), size.height(), size.width() * 4,
                 QImage::Format_ARGB32);
    if (content.bSelected) {
        QString text = selectColour.trimmed();
        if (text.startsWith(QLatin1Char('#')))
            text.remove(0, 1);
        bool ok = false;
        // "#FF8000" and "FF8000" both give 0xFF8000. Text that is no hexadecimal number clears ok,
        // and the texture gets no frame.
        const uint rgb = text.toUInt(&ok, 16);
        if (ok && !text.isEmpty()) {
            const int w = size.width(), h = size.height();
            QPainter painter(&image);
            painter.setPen(QColor::fromRgb(rgb & 0xFFFFFFu));
            // A one-pixel pen covers one pixel more than the rectangle's width and height, so each
            // rectangle is taken in by one. For an icon of 48 pixels this ring runs from 0 to 47,
            // the second from 1 to 46, and the dark one from 2 to 45.
            painter.drawRect(QRect(QPoint(0, 0), QPoint(w - 1, h - 1)).adjusted(0, 0, -1, -1));
            painter.drawRect(QRect(QPoint(1, 1), QPoint(w - 2, h - 2)).adjusted(0, 0, -1, -1));
            painter.setPen(QColor(0x2E, 0x2E, 0x2E));
            painter.drawRect(QRect(QPoint(2, 2), QPoint(w - 3, h - 3)).adjusted(0, 0, -1, -1));
        }
    }
    button->setIcon(QIcon(ToPixmap(image)));
}

void SetLabelToResultImage(QLabel *label, const SImageRef &result)
{
    if (!label || !result.IsValid())
        return;
    const QRect contents = label->contentsRect();
    if (!GUI::IsRectLargerThan(contents, QSize(0, 0)))
        return;
    const QSize fitted = GUI::FitSizeToAspect(contents.size(), QSize(result.m_iWidth, result.m_iHeight));
    if (fitted.width() <= 0 || fitted.height() <= 0)
        return;
    // Local buffers keep a large label from growing the shared icon buffers, which never shrink.
    Helper::CRGB48Buffer rgb48;
    Helper::CARGB32Buffer argb;
    try {
        ScaleAndConvert(result, fitted, rgb48, argb);
    } catch (const std::exception &e) {
        std::cout << "SetLabelToResultImage() -> " << e.what() << std::endl;
        return;
    }
    const QImage image(reinterpret_cast<const uchar *>(argb.GetData()), fitted.width(), fitted.height(),
                       fitted.width() * 4, QImage::Format_ARGB32);
    label->setPixmap(ToPixmap(image));
}
