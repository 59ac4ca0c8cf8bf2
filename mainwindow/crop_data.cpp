// The subtitle painter of the image writer.
#include "mainwindow/crop_data.h"

#include <QPaintDevice>
#include <QPainter>

#include "tools/CCropLabel.h"

// Prints a crop record's subtitle by spanning a rectangle over the painter's whole device and
// handing it to the crop view's drawing routine. The painter in use lives in one function-local
// static, which the setter replaces and the getter returns by reference.
void PaintCropSubtitle(QPainter *painter, const SCropData *crop)
{
    if (!painter || !crop || !painter->device())
        return;
    Helper::CClampedRect rect;
    const int w = painter->device()->width();
    const int h = painter->device()->height();
    rect.SetRanges(0, w, 0, h);
    rect.Set(0, 0, w, h);
    CCropLabel::DrawSubtitle(painter, rect, *crop, false);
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
    // An empty function is swapped for the default here, so the installed painter can always be
    // called.
    installedPainter() = painter ? std::move(painter) : SubtitlePainter(PaintCropSubtitle);
}

const SubtitlePainter &GetSubtitlePainter()
{
    return installedPainter();
}
