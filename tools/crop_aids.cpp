// Composition aids and subtitle layout of the crop view.
#include "tools/crop_aids.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

#include "gui/drawing_helpers.h"
#include "tools/CCropLabel.h"

using Helper::CClampedRect;

namespace {

// Works out where the crop view's composition aids and subtitle go, then paints them. The geometry
// functions depend only on the crop, the settings and the values passed in; the CCropLabel
// functions feed their results to a QPainter. A spiral is drawn by picking an orientation, cutting
// the crop into steps and turning each step into an arc rectangle. The view state carries the
// orientation from one drawing to the next, so a nearly square crop does not flip back and forth.
// Without a state, each drawing decides afresh.
const int kMaxSpiralDepth = 32;
const int kSmallestSpiralPart = 5;
const int kCenterMarkMinimum = 96;

// Corners are inclusive, so a part is r - l + 1 pixels wide and one with l == r still has a
// column.
struct SQuad
{
    int l, t, r, b;
};

// Cuts q at the fraction x of its width and returns one side. Both sides contain the cut column c,
// so neighbouring parts share an edge: 0..100 cut at 0.25 gives 0..25 and 25..100. Clamping c
// keeps the cut inside q.
SQuad splitX(const SQuad &q, float x, bool keepLeft)
{
    const int c = Helper::Clamp(q.l + Helper::Round(float(std::max(0, q.r - q.l)) * x), q.l, q.r);
    return keepLeft ? SQuad{q.l, q.t, c, q.b} : SQuad{c, q.t, q.r, q.b};
}

SQuad splitY(const SQuad &q, float x, bool keepTop)
{
    const int c = Helper::Clamp(q.t + Helper::Round(float(std::max(0, q.b - q.t)) * x), q.t, q.b);
    return keepTop ? SQuad{q.l, q.t, q.r, c} : SQuad{q.l, c, q.r, q.b};
}

QRect toRect(const SQuad &q)
{
    return QRect(QPoint(q.l, q.t), QPoint(q.r, q.b));
}

} // namespace

// The two fractions mirror each other, so the lines lie symmetrically, but x1 is not always the
// left one: a width of 400 with f = 0.75 gives x1 at 300 and x2 at 100. The clamp keeps lines at
// least a tenth of the side away from the border.
SCropLines CropHelperLines(const CClampedRect &crop, float f)
{
    const float r1 = Helper::Clamp(f, 0.1f, 0.9f);
    const float r2 = Helper::Clamp(1.0f - f, 0.1f, 0.9f);
    const int w = std::max(0, crop.Right() - crop.Left());
    const int h = std::max(0, crop.Bottom() - crop.Top());
    SCropLines lines;
    lines.x1 = crop.Left() + Helper::Round(float(w) * r1);
    lines.x2 = crop.Left() + Helper::Round(float(w) * r2);
    lines.y1 = crop.Top() + Helper::Round(float(h) * r1);
    lines.y2 = crop.Top() + Helper::Round(float(h) * r2);
    return lines;
}

// Dividing by 2.0 keeps the half for qRound; an integer division would drop it before rounding.
QPoint CropCenter(const CClampedRect &crop)
{
    return QPoint(qRound((crop.Left() + crop.Right()) / 2.0), qRound((crop.Top() + crop.Bottom()) / 2.0));
}

bool CropCenterMarkShown(const CClampedRect &crop, const SCropData &data)
{
    if (!data.bCenterEnabled)
        return false;
    const int smaller = std::min(std::abs(crop.Right() - crop.Left()), std::abs(crop.Bottom() - crop.Top()));
    return data.eHelper == SCropData::eHELPER_NONE || smaller >= kCenterMarkMinimum;
}

// A known orientation needs a clear change to switch: at q = 0.97 a previous 0 stays 0 and a
// previous 1 stays 1. Any other previous value, such as -1, has no history and is decided at
// exactly 1.0, a square counting as 0.
int CropSpiralOrientation(int previous, float q)
{
    if (previous == 0)
        return q < 0.95f ? 1 : 0;
    if (previous == 1)
        return q > 1.05f ? 0 : 1;
    return q < 1.0f ? 1 : 0;
}

// Each pass cuts the remaining rectangle into an arc part and a rest, and goes on with the rest.
// Unflipped, the arc part is taken from the left, top, right and bottom in turn. With f = 0.25,
// orientation 0 and a crop of 0..400 both ways, the arc parts are x 0..300, then y 0..300 of what
// is left, then x 325..400, then y 325..400.
QList<SCropSpiralStep> CropSpiralSteps(const CClampedRect &crop, const SCropData &data, int orientation)
{
    QList<SCropSpiralStep> steps;
    const float f = data.fHelperRatio;
    if (f <= 0.0f || crop.Right() - crop.Left() <= 0 || crop.Bottom() - crop.Top() <= 0)
        return steps;
    const float r1 = Helper::Clamp(f, 0.1f, 0.9f);
    const float r2 = Helper::Clamp(1.0f - f, 0.1f, 0.9f);
    const bool fx = data.bFlipHelperX, fy = data.bFlipHelperY;
    SQuad q{crop.Left(), crop.Top(), crop.Right(), crop.Bottom()};
    int k = orientation;
    for (int depth = 0; depth < kMaxSpiralDepth; ++depth) {
        // Ends the spiral once the smaller side is under five pixels; the depth limit bounds the
        // loop independently of the sizes.
        if (q.r < q.l || q.b < q.t || std::min(q.r - q.l + 1, q.b - q.t + 1) < kSmallestSpiralPart)
            break;
        SQuad a, b;
        int offset = 0;
        // The arc part gets the share 1 - f in every case. The cut fraction switches between r2
        // and r1 because it is measured from the left or top, even when the arc part lies on the
        // right or bottom.
        switch (k) {
        case 0:
            a = splitX(q, fx ? r1 : r2, !fx);
            b = splitX(q, fx ? r1 : r2, fx);
            break;
        case 1:
            a = splitY(q, fy ? r1 : r2, !fy);
            b = splitY(q, fy ? r1 : r2, fy);
            break;
        case 2:
            a = splitX(q, fx ? r2 : r1, fx);
            b = splitX(q, fx ? r2 : r1, !fx);
            break;
        default:
            a = splitY(q, fy ? r2 : r1, fy);
            b = splitY(q, fy ? r2 : r1, !fy);
            break;
        }
        // A flip also moves the arc's centre to the mirrored corner. Flipping x swaps kinds 0 and
        // 1 and kinds 2 and 3; flipping y swaps 0 and 3 and 1 and 2; both together are a half
        // turn. The sum can leave 0..3 (k = 0 with -1 means 3), hence the wrap below.
        if (fx && fy)
            offset = 2;
        else if (fx)
            offset = (k == 0 || k == 2) ? 1 : -1;
        else if (fy)
            offset = (k == 0 || k == 2) ? -1 : 1;
        if (a.l > a.r || a.t > a.b)
            break;
        SCropSpiralStep step;
        step.arcPart = toRect(a);
        step.rest = toRect(b);
        step.arcKind = Helper::WrapToRange(k + offset, 0, 3);
        steps << step;
        k = Helper::WrapToRange(k + 1, 0, 3);
        q = b;
    }
    return steps;
}

// The quarter arc belongs to an ellipse twice as wide and high as the part, shifted so that its
// centre falls on the corner named by n. For a part of 0..9 both ways and n = 0 the result is
// 0..18, centred on 9.
QRect CropSpiralArcRect(const QRect &a, int n, int *startDegrees)
{
    const int w = a.right() - a.left() + 1;
    const int h = a.bottom() - a.top() + 1;
    static const int kDx[4] = {0, -1, -1, 0};
    static const int kDy[4] = {0, 0, -1, -1};
    // Angles run counter-clockwise from three o'clock. With the centre at the bottom-right corner
    // the part is the upper left quadrant, so its arc starts at 90.
    static const int kStart[4] = {90, 0, 270, 180};
    n = Helper::WrapToRange(n, 0, 3);
    QRect r(a.left() + kDx[n] * w, a.top() + kDy[n] * h, 2 * w, 2 * h);
    r.setRight(r.right() - 1);
    r.setBottom(r.bottom() - 1);
    if (startDegrees)
        *startDegrees = kStart[n];
    return r;
}

// The text size scales with the smaller side, and a smaller divisor gives larger text: 1200 x 800
// with divisor 40 gives 20 points and a margin of 40.
SCropSubtitleLayout CropSubtitleLayout(const CClampedRect &rect, const SCropData &data, int deviceWidth,
                                       int deviceHeight)
{
    SCropSubtitleLayout layout;
    const int w = rect.Right() - rect.Left();
    const int h = rect.Bottom() - rect.Top();
    // The range check also protects the index into kDivisors below.
    if (w <= 0 || h <= 0 || data.eTextSize < SCropData::eTXT_SMALL || data.eTextSize > SCropData::eTXT_LARGE)
        return layout;
    static const float kDivisors[3] = {40.0f, 30.0f, 20.0f};
    layout.draw = true;
    layout.pointSize = std::max(0.01f, float(std::min(w, h)) / kDivisors[data.eTextSize]);
    layout.margin = std::max(1, h / 20);
    layout.textRect = QRect(rect.Left(), rect.Top() + layout.margin, std::min(w, deviceWidth),
                            std::min(h - 2 * layout.margin, deviceHeight));
    layout.alignment = Qt::AlignHCenter | (data.bIsBottom ? Qt::AlignBottom : Qt::AlignTop);
    return layout;
}

// ------------------------------------------------------------- drawing

void CCropLabel::DrawAids(QPainter *painter, const CClampedRect &crop, const SCropData &data)
{
    DrawAidsInto(painter, crop, data, m_pState);
}

// state may be null; the spiral then uses local lists and remembers no orientation.
void CCropLabel::DrawAidsInto(QPainter *painter, const CClampedRect &crop, const SCropData &data,
                              SCropViewState *state)
{
    if (!painter)
        return;
    painter->save();
    if (CropCenterMarkShown(crop, data)) {
        painter->setPen(QPen(Qt::lightGray, 1, Qt::SolidLine));
        GUI::DrawShadowedCircle(painter, CropCenter(crop), 6, 2);
    }
    const float f = data.fHelperRatio;
    if (data.eHelper == SCropData::eHELPER_LINES && f > 0.0f) {
        const SCropLines l = CropHelperLines(crop, f);
        painter->setPen(QPen(Qt::lightGray, 1, Qt::DashLine));
        GUI::DrawShadowedLine(painter, QLine(l.x1, crop.Top(), l.x1, crop.Bottom()), 1);
        GUI::DrawShadowedLine(painter, QLine(l.x2, crop.Top(), l.x2, crop.Bottom()), 1);
        GUI::DrawShadowedLine(painter, QLine(crop.Left(), l.y1, crop.Right(), l.y1), 1);
        GUI::DrawShadowedLine(painter, QLine(crop.Left(), l.y2, crop.Right(), l.y2), 1);
    } else if (data.eHelper == SCropData::eHELPER_SPIRAL && crop.Right() - crop.Left() > 0 &&
               crop.Bottom() - crop.Top() > 0) {
        int orientation = state ? state->iSpiralOrientation : -1;
        orientation = CropSpiralOrientation(
            orientation, float(crop.Right() - crop.Left()) / float(crop.Bottom() - crop.Top()));
        QList<int> localX, localY;
        QList<int> &drawnX = state ? state->aiDrawnX : localX;
        QList<int> &drawnY = state ? state->aiDrawnY : localY;
        if (state)
            state->iSpiralOrientation = orientation;
        // The lists may still hold the previous drawing's coordinates, which would suppress lines
        // that have to be painted again.
        drawnX.clear();
        drawnY.clear();
        const QPen gridPen(Qt::gray, 1, Qt::DotLine);
        const QPen arcPen(Qt::lightGray, 1, Qt::DashLine);
        // Neighbouring parts share edges, and drawing a dotted line again could fill its gaps.
        // Edges are compared by coordinate alone, not by their extent, so the first edge at a
        // coordinate decides which stretch is drawn.
        const auto grid = [&](const QRect &r) {
            painter->setPen(gridPen);
            const int l = r.left(), t = r.top(), rr = r.right(), b = r.bottom();
            if (!drawnY.contains(t)) {
                painter->drawLine(l, t, rr, t);
                drawnY << t;
            }
            if (!drawnX.contains(rr)) {
                painter->drawLine(rr, t, rr, b);
                drawnX << rr;
            }
            if (!drawnY.contains(b)) {
                painter->drawLine(rr, b, l, b);
                drawnY << b;
            }
            if (!drawnX.contains(l)) {
                painter->drawLine(l, b, l, t);
                drawnX << l;
            }
        };
        for (const SCropSpiralStep &step : CropSpiralSteps(crop, data, orientation)) {
            // The rest goes first, so where both parts have an edge at the same coordinate, the
            // stretch of the rest is the one drawn.
            grid(step.rest);
            grid(step.arcPart);
            int start = 0;
            const QRect arc = CropSpiralArcRect(step.arcPart, step.arcKind, &start);
            painter->setPen(arcPen);
            GUI::DrawShadowedRectArc(painter, arc, start, 90, 1);
        }
    }
    painter->restore();
}

// The layout needs the device's size, so a painter without a device draws nothing.
void CCropLabel::DrawSubtitle(QPainter *painter, const CClampedRect &rect, const SCropData &data, bool withBackground)
{
    if (!painter || !painter->device())
        return;
    const SCropSubtitleLayout layout =
        CropSubtitleLayout(rect, data, painter->device()->width(), painter->device()->height());
    if (!layout.draw)
        return;
    painter->save();
    QFont font(data.strFontName);
    font.setPointSizeF(layout.pointSize);
    font.setStyleStrategy(QFont::NoAntialias);
    painter->setFont(font);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setRenderHint(QPainter::TextAntialiasing, false);
    if (withBackground && !data.strText.isEmpty() && data.bHasBackground) {
        // Measured with the same font, rectangle and alignment as the drawing below, so that the
        // box fits the text. The padding grows with the font: at 20 points it is 7 left, 5 right,
        // 4 above and 3 below, cut off at rect.
        const QRect b = QFontMetrics(font).boundingRect(layout.textRect, layout.alignment, data.strText);
        const float s = layout.pointSize;
        const int x0 = std::max(rect.Left(), b.left() - Helper::Round(0.35f * s));
        const int x1 = std::min(rect.Right(), b.right() + Helper::Round(0.25f * s));
        const int y0 = std::max(rect.Top(), b.top() - Helper::Round(0.2f * s));
        const int y1 = std::min(rect.Bottom(), b.bottom() + Helper::Round(0.15f * s));
        if (x1 >= x0 && y1 >= y0) {
            painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(64, 64, 64, 128));
            painter->drawRect(QRect(QPoint(x0, y0), QPoint(x1, y1)));
        }
    }
    painter->setPen(QColor(255, 255, 255, 255));
    // Source replaces the pixels instead of blending, so the text is opaque white even over the
    // half-transparent box, which must therefore be painted first.
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawText(layout.textRect, layout.alignment, data.strText);
    painter->restore();
}
