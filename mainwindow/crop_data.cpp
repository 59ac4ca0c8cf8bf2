// The subtitle painter of the crop record.
#include "mainwindow/crop_data.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

void PaintCropSubtitle(QPainter *painter, const SCropData *crop)
{
    if (!painter || !crop || !painter->device())
        return;
    const int w = painter->device()->width();
    const int h = painter->device()->height();
    if (w <= 0 || h <= 0 || crop->eTextSize < 0 || crop->eTextSize > 2)
        return;
    static const float kDivisors[3] = {40.0f, 30.0f, 20.0f};
    QFont font(crop->strFontName);
    font.setPointSizeF(std::max(0.01, double(std::min(w, h)) / double(kDivisors[crop->eTextSize])));
    int margin = h / 20;
    if (margin < 2)
        margin = 1;
    const QRect textRect(0, margin, w, h - 2 * margin);
    const int alignment = Qt::AlignHCenter | (crop->bIsBottom ? Qt::AlignBottom : Qt::AlignTop);
    painter->save();
    painter->setFont(font);
    painter->setPen(QColor(255, 255, 255, 255));
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawText(textRect, alignment, crop->strText);
    painter->restore();
}

namespace {

// Written and read on the GUI thread.
SubtitlePainter &installedPainter()
{
    static SubtitlePainter painter = PaintCropSubtitle;
    return painter;
}

} // namespace

void SetSubtitlePainter(SubtitlePainter painter)
{
    installedPainter() = painter ? std::move(painter) : SubtitlePainter(PaintCropSubtitle);
}

const SubtitlePainter &GetSubtitlePainter()
{
    return installedPainter();
}
