// The exposure strip's thumbnail: smoothed picture, selection frame, spinner.
#include "raw/CRawModuleExposureLabel.h"

#include <QPainter>

#include "gui/drawing_helpers.h"
#include "gui/main_window_services.h"
#include "raw/CRawModuleExposure.h"

namespace {
// The result buffer of all thumbnails; GUI thread (written by the
// calculation thread only while it runs).
Helper::CGrowingBuffer<unsigned short> g_thumbnailBuffer;
} // namespace

// Shows one exposure as a small picture, painted in layers: background, the pixmap fitted and
// centred, a frame while the owning entry is selected, and the base class's spinner on top.
// Selection is read from the entry at paint time, so a change shows with the next repaint.
CRawModuleExposureLabel::CRawModuleExposureLabel(CRawModuleExposure *entry)
    : CRawModuleLabel(entry, true), m_pEntry(entry)
{
    setFixedSize(160, 120);
}

Helper::CGrowingBuffer<unsigned short> *CRawModuleExposureLabel::GetCalcBuffer()
{
    return &g_thumbnailBuffer;
}

void CRawModuleExposureLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect c = contentsRect();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(c, GetBackgroundColor());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QPixmap pm = pixmap();
    if (GUI::IsValidPixmap(&pm)) {
        const QSize fit = GUI::FitSizeToAspect(c.size(), pm.size());
        // The spare room is split evenly: a picture fitted to 160 x 106 in a 160 x 120 area gets
        // ox 0 and oy 7.
        const int ox = std::max(0, (c.width() - fit.width()) / 2);
        const int oy = std::max(0, (c.height() - fit.height()) / 2);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawPixmap(QRect(c.x() + ox, c.y() + oy, fit.width(), fit.height()), pm);
    }
    if (m_pEntry && m_pEntry->IsSelected()) {
        bool ok = false;
        const uint rgb = ReplaceStyleTags(QStringLiteral("STYLE_SELECTCOLOR")).toUInt(&ok, 16);
        if (ok) {
            const QColor dark(0x2E, 0x2E, 0x2E);
            const QColor select = QColor::fromRgb(QRgb(rgb));
            painter.setBrush(Qt::NoBrush);
            for (int i = 0; i < 4; ++i) {
                painter.setPen(QPen(i == 0 || i == 3 ? dark : select, 1));
                // A one pixel pen paints one pixel beyond the rectangle's width and height, hence
                // the extra -1. Rings 0 and 3 are dark, 1 and 2 coloured.
                painter.drawRect(c.adjusted(i, i, -i - 1, -i - 1));
            }
        }
    }
    PaintSpinner(painter);
}
