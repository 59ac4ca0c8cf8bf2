// The full-resolution compare view (see the header).
#include "tools/CSuRe_Image.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/helper_types.h"
#include "engine/resampling.h"
#include "engine/views/compare_views.h"
#include "engine/views/display_conversion.h"
#include "gui/drawing_helpers.h"
#include "tools/CSRCompareWindow.h"
#include "tools/CSuRe_TopControls.h"

namespace {

// The renderers write opaque 0xFFRRGGBB words: read as RGB32 the pictures
// are drawn without a premultiplying pass.
constexpr QImage::Format kOpaqueFormat = QImage::Format_RGB32;

// Drops the upper byte; QColor built from a QRgb ignores alpha and is opaque.
QColor Rgb(int rgb) { return QColor(QRgb(unsigned(rgb) & 0xFFFFFFu)); }

QColor DarkColour() { return Rgb(MP_UI_GetBackgroundColor()).darker(300); }

void FillCheckerboard(unsigned int *pixels, int width, int height, int firstPercent, int secondPercent)
{
    // Full alpha is set by hand to match the opaque words that kOpaqueFormat expects.
    const unsigned int a = 0xFF000000u | (unsigned(MP_UI_GetScaledBackgroundColor(firstPercent)) & 0xFFFFFFu);
    const unsigned int b = 0xFF000000u | (unsigned(MP_UI_GetScaledBackgroundColor(secondPercent)) & 0xFFFFFFu);
    // Squares are 10 pixels wide: (12, 5) gives 1 + 0, odd, so colour b; (12, 13) gives 1 + 1,
    // even, so colour a.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = ((x / 10 + y / 10) & 1) ? b : a;
}

// The record in the renderer's layout.
int RenderRecord(const SSRCompareData &d)
{
    // Value initialisation zeroes whatever isn't set below. Callers treat any result other than 0
    // as a failure.
    SRCompareViewRecord r{};
    r.image1 = d.pOriginal;
    r.width1 = d.iOriginalWidth;
    r.height1 = d.iOriginalHeight;
    r.image2 = d.pProcessed;
    r.width2 = d.iProcessedWidth;
    r.height2 = d.iProcessedHeight;
    r.out = d.pView;
    r.outW = d.iViewWidth;
    r.outH = d.iViewHeight;
    r.split = d.iSplit;
    r.y0 = d.fTop;
    r.x0 = d.fLeft;
    r.y1 = d.fBottom;
    r.x1 = d.fRight;
    r.mode = d.iDisplayMode;
    r.interpolation = d.iSampling;
    return MP_UI_CalcSRCompareView(&r);
}

void DrawDividingLine(QPainter &painter, int x, int top, int bottom)
{
    // A line three pixels wide with a one-pixel core of another colour on top; the flat cap keeps
    // the wide line from reaching past its ends.
    painter.setPen(QPen(Rgb(MP_UI_GetLineColor(1)), 3, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(x, top, x, bottom);
    painter.setPen(QPen(Rgb(MP_UI_GetLineColor(2)), 1));
    painter.drawLine(x, top, x, bottom);
}

void DrawBevel(QPainter &painter, const QRect &r)
{
    GUI::DrawTwoToneFrame(&painter, r, QColor(Qt::gray), QColor(Qt::darkGray));
}

} // namespace

CSuRe_Image::CSuRe_Image(CSRCompareWindow *window) : GUI::CBaseLabel(window), m_pWindow(window) {}

CSuRe_Image::~CSuRe_Image() = default;

int CSuRe_Image::DisplayMode() const
{
    // Mode 1 stands in as long as the window has no top controls.
    return m_pWindow && m_pWindow->TopControls() ? m_pWindow->TopControls()->m_iDisplayMode : 1;
}

bool CSuRe_Image::SideBySide() const { return CSuRe_TopControls::IsSideBySide(DisplayMode()); }

int CSuRe_Image::PictureWidth() const
{
    // The view size counts both pictures in side-by-side modes: a processed width of 4000 gives a
    // view of 8000, and half of it is one picture.
    return SideBySide() ? m_ViewImageSize.width() / 2 : m_ViewImageSize.width();
}

int CSuRe_Image::PictureHeight() const { return m_ViewImageSize.height(); }

bool CSuRe_Image::IsRadarShown() const
{
    // Three things must hold: the radar has been rendered, Layout found enough of the picture
    // hidden, and the user has it switched on.
    const bool enabled = m_pWindow && m_pWindow->TopControls() && m_pWindow->TopControls()->m_bRadarEnabled;
    return !m_RadarImage.isNull() && m_bRadarAvailable && enabled;
}

void CSuRe_Image::Reset()
{
    // Only geometry, drag and magnifier state go back to their start values; pictures and buffers
    // stay until ReleasePictures.
    m_WidgetRect = m_ImageArea = m_VisibleBox = m_VisibleRect = QRect();
    m_RadarRect = m_RadarFrame = m_RadarHighlight = m_ZoomFrame = m_ZoomImageRect = QRect();
    m_ViewImageSize = m_VisibleSize = m_ZoomContentSize = QSize();
    m_ScrollOffset = QPoint();
    m_dCentreX = m_dCentreY = 0.5;
    std::fill(std::begin(m_adZoomSource), std::end(m_adZoomSource), 0.0);
    m_iZoomSplit = 0;
    m_iZoomDirX = m_iZoomDirY = 1;
    m_iDragMode = 0;
    m_PressPoint = m_LastPointer = QPoint();
    m_bRadarAvailable = false;
    m_bZoomShown = false;
}

void CSuRe_Image::ReleasePictures()
{
    // The images wrap the buffers' memory without owning it, so they are dropped before the
    // buffers are destroyed.
    m_BackgroundImage = m_ViewImage = m_RadarImage = m_ZoomImage = m_ZoomBackgroundImage = QImage();
    for (Helper::CARGB32Buffer *b : {&m_bufBackground, &m_bufView, &m_bufRadar, &m_bufZoom, &m_bufZoomBackground})
        b->Destroy();
}

void CSuRe_Image::Layout()
{
    // Derives the rectangles from the widget size, the view size and the scroll offset, and
    // changes neither of the last two. It must run again after any of the three changes.
    const int W = width(), H = height();
    const SSRCompareData &d = m_pWindow->data();
    m_WidgetRect = QRect(0, 0, W, H);
    const int A = std::max(0, W - 2 * kInset), B = std::max(0, H - 2 * kInset);
    m_ImageArea = QRect(kInset, kInset, A, B);
    // The magnifier content takes a fifth of the image area each way, so 1000 x 600 gives 200 x
    // 120.
    m_ZoomContentSize = QSize(Helper::Round(0.2f * float(A)), Helper::Round(0.2f * float(B)));
    const QSize radar = GUI::FitSizeToAspect(QSize(Helper::Round(float(A) / 4.0f), Helper::Round(float(B) / 4.0f)),
                                             QSize(d.iProcessedWidth, d.iProcessedHeight));
    const int mode = DisplayMode();
    // The radar sits at the lower right in modes 0 and 2 and at the lower left in the others.
    const int left = mode == 0 || mode == 2 ? W - kRadarDistance - radar.width() : kRadarDistance;
    m_RadarRect = QRect(left, H - kRadarDistance - radar.height(), radar.width(), radar.height());
    m_RadarFrame = m_RadarRect.adjusted(-kInset, -kInset, kInset, kInset);

    // The box is never larger than the view, so a small picture is centred in the image area
    // instead of being stretched.
    m_VisibleSize = QSize(std::min(m_ViewImageSize.width(), A), std::min(m_ViewImageSize.height(), B));
    m_VisibleSize = m_VisibleSize.expandedTo(QSize(0, 0));
    m_VisibleBox = QRect(kInset + (A - m_VisibleSize.width()) / 2, kInset + (B - m_VisibleSize.height()) / 2,
                         m_VisibleSize.width(), m_VisibleSize.height());
    // The whole view is placed at its scroll offset and cut to the box. In split modes the view
    // can be scrolled partly out of the box, which makes the visible rectangle smaller than the
    // box.
    const QRect view(m_VisibleBox.topLeft() + m_ScrollOffset, m_ViewImageSize);
    m_VisibleRect = view.intersected(m_VisibleBox);
    m_bRadarAvailable = false;
    if (!m_VisibleRect.isEmpty() && !m_ViewImageSize.isEmpty()) {
        const float rw = float(m_VisibleRect.width()) / float(m_ViewImageSize.width());
        const float rh = float(m_VisibleRect.height()) / float(m_ViewImageSize.height());
        // The smaller ratio decides: 900 of 1000 columns visible gives 0.9 and makes the radar
        // available, even if all rows are visible.
        m_bRadarAvailable = std::min(rw, rh) < 0.95f;
    }
}

void CSuRe_Image::ResetView(bool initialCentre)
{
    const SSRCompareData &d = m_pWindow->data();
    // Relies on an earlier Layout for the image area, which Update takes care of.
    if (m_ImageArea.isEmpty() || d.iProcessedWidth < 0 || d.iProcessedHeight < 0)
        return;
    m_ViewImageSize = QSize(SideBySide() ? 2 * d.iProcessedWidth : d.iProcessedWidth, d.iProcessedHeight);
    // CentreOn reads the visible size, which has to match the new view size first.
    Layout();
    // Without the initial flag the current relative centre is kept, so the same picture point
    // stays in the middle when the view width doubles for side-by-side.
    CentreOn(initialCentre ? d.fCentreX : m_dCentreX, initialCentre ? d.fCentreY : m_dCentreY);
}

void CSuRe_Image::CentreOn(double cx, double cy)
{
    const int w = PictureWidth(), h = PictureHeight();
    if (w <= 0 || h <= 0)
        return;
    const int vw = m_VisibleSize.width(), vh = m_VisibleSize.height();
    const bool side = SideBySide();
    const int px = Helper::Clamp(Helper::Round(float(cx * w)), 0, w);
    const int py = Helper::Clamp(Helper::Round(float(cy * h)), 0, h);
    // The place in the box where the chosen picture point should land: the middle, or the middle
    // of the left half when both pictures are side by side.
    const int refX = side ? vw / 4 : vw / 2, refY = vh / 2;
    // Split views may bring every column, the edges too, under the line.
    const int ox = Helper::Clamp(refX - px, vw / 2 - w, side ? 0 : vw / 2);
    // With 600 visible of 2000 rows the offset stays between -1400 and 0. A centre of 0.5 gives
    // 300 - 1000 = -700; a centre of 0 would give 300 and is held at 0.
    const int oy = Helper::Clamp(refY - py, vh - h, 0);
    m_ScrollOffset = QPoint(ox, oy);
    // The centre is worked out again from the clamped offset. In the example above a request for 0
    // is stored as 300/2000 = 0.15, so dragging against an edge doesn't build up movement that
    // would have to be undone first.
    m_dCentreX = double(refX - ox) / double(w);
    m_dCentreY = double(refY - oy) / double(h);
    // The visible rectangle and the radar's availability depend on the offset just set.
    Layout();
}

QRect CSuRe_Image::VisiblePicturePart() const
{
    if (m_VisibleRect.isEmpty())
        return QRect();
    // Turns widget coordinates into view coordinates: with an offset of -700 the box's left edge
    // is view column 700.
    const int x0 = m_VisibleRect.left() - (m_VisibleBox.left() + m_ScrollOffset.x());
    const int y0 = m_VisibleRect.top() - (m_VisibleBox.top() + m_ScrollOffset.y());
    const int width = SideBySide() ? m_VisibleRect.width() / 2 : m_VisibleRect.width();
    return QRect(x0, y0, width, m_VisibleRect.height());
}

bool CSuRe_Image::RenderBackgrounds()
{
    bool any = false;
    if (!m_ImageArea.isEmpty()) {
        m_bufBackground.Create(m_ImageArea.size());
        FillCheckerboard(m_bufBackground.GetData(), m_ImageArea.width(), m_ImageArea.height(), 50, 60);
        // The image only refers to the buffer, which therefore has to live as long as the image
        // does.
        m_BackgroundImage = QImage(reinterpret_cast<const uchar *>(m_bufBackground.GetData()), m_ImageArea.width(),
                                   m_ImageArea.height(), 4 * m_ImageArea.width(), kOpaqueFormat);
        any = true;
    }
    if (!m_ZoomContentSize.isEmpty()) {
        m_bufZoomBackground.Create(m_ZoomContentSize);
        FillCheckerboard(m_bufZoomBackground.GetData(), m_ZoomContentSize.width(), m_ZoomContentSize.height(), 35, 45);
        m_ZoomBackgroundImage =
            QImage(reinterpret_cast<const uchar *>(m_bufZoomBackground.GetData()), m_ZoomContentSize.width(),
                   m_ZoomContentSize.height(), 4 * m_ZoomContentSize.width(), kOpaqueFormat);
        any = true;
    }
    return any;
}

bool CSuRe_Image::RenderView()
{
    SSRCompareData &d = m_pWindow->Data();
    // With nothing visible or a picture missing, the record is left untouched and the last view
    // image stays.
    if (m_VisibleRect.isEmpty() || !d.pOriginal || !d.pProcessed || m_ViewImageSize.isEmpty())
        return false;
    const int vw = m_VisibleRect.width(), vh = m_VisibleRect.height();
    m_bufView.Create(QSize(vw, vh));
    const bool side = SideBySide();
    const int x0 = m_VisibleRect.left() - (m_VisibleBox.left() + m_ScrollOffset.x());
    const int y0 = m_VisibleRect.top() - (m_VisibleBox.top() + m_ScrollOffset.y());
    const float viewW = float(m_ViewImageSize.width()), viewH = float(m_ViewImageSize.height());
    // Side-by-side fractions are taken of a view twice as wide as one picture, so they are
    // doubled. With pictures 4000 wide, column 1000 gives 1000 / 8000 x 2 = 0.25 of one picture.
    const float stretch = side ? 2.0f : 1.0f;
    d.pView = m_bufView.GetData();
    d.iViewWidth = vw;
    d.iViewHeight = vh;
    const int centre = m_VisibleBox.left() + m_VisibleBox.width() / 2;
    // The split counts from the left edge of the rendered part, not of the box. With the box
    // centre at 410 and the visible part starting at 210 it is 200; if the part starts right of
    // the centre, it is held at 0.
    d.iSplit = Helper::Clamp(centre - m_VisibleRect.left(), 0, m_ViewImageSize.width() - 1);
    d.fLeft = float(x0) / viewW * stretch;
    d.fRight = float(x0 + vw) / viewW * stretch;
    d.fTop = float(y0) / viewH;
    d.fBottom = float(y0 + vh) / viewH;
    d.iDisplayMode = DisplayMode();
    d.iSampling = m_pWindow->TopControls()->m_iSampling == 1 ? 1 : 0;
    const int status = RenderRecord(d);
    // Cleared before the status is checked, so the shared record keeps no pointer to this label's
    // buffer, not even after a failure.
    d.pView = nullptr;
    if (status != 0)
        return false;
    m_ViewImage = QImage(reinterpret_cast<const uchar *>(m_bufView.GetData()), vw, vh, 4 * vw, kOpaqueFormat);
    // The visible part of the picture on the radar.
    const QRect part = VisiblePicturePart();
    // The divisor is held at 1 or more in case there is no picture size.
    const float sx = float(m_RadarRect.width()) / float(std::max(1, PictureWidth()));
    const float sy = float(m_RadarRect.height()) / float(std::max(1, PictureHeight()));
    const int l = Helper::Round(float(part.left()) * sx), t = Helper::Round(float(part.top()) * sy);
    // Both edges are rounded from picture positions and the width is their difference. On a radar
    // 200 wide for 4000 columns, a part from 1000 to 1800 becomes 50 to 90.
    const int r = Helper::Round(float(part.left() + part.width()) * sx);
    const int b = Helper::Round(float(part.top() + part.height()) * sy);
    m_RadarHighlight = QRect(m_RadarRect.left() + l, m_RadarRect.top() + t, r - l, b - t);
    return true;
}

bool CSuRe_Image::RenderRadar()
{
    const SSRCompareData &d = m_pWindow->data();
    if (m_RadarRect.isEmpty() || !d.pProcessed || d.iProcessedWidth < 1 || d.iProcessedHeight < 1)
        return false;
    const int rw = m_RadarRect.width(), rh = m_RadarRect.height();
    // Three 16-bit channels for each radar pixel.
    std::vector<uint16_t> scaled(std::size_t(rw) * std::size_t(rh) * 3);
    // The whole processed picture is scaled at 16 bits first, so only the small result needs
    // converting for display.
    MP_MT_zoomPreviewPicture(float(rw), float(rh), float(rw), float(d.iProcessedWidth), float(d.iProcessedHeight), 0.0f,
                             0.0f, float(d.iProcessedWidth), float(d.iProcessedHeight), d.pProcessed, scaled.data());
    m_bufRadar.Create(QSize(rw, rh));
    MP_UI_ConvertRGB48ToARGB32(rw, rh, scaled.data(), m_bufRadar.GetData());
    m_RadarImage = QImage(reinterpret_cast<const uchar *>(m_bufRadar.GetData()), rw, rh, 4 * rw, kOpaqueFormat);
    return true;
}

void CSuRe_Image::HideZoom()
{
    // The image itself is kept; paintEvent skips it because of the flag. The directions go back to
    // the lower right for the next appearance.
    m_bZoomShown = false;
    m_ZoomFrame = QRect();
    m_iZoomDirX = m_iZoomDirY = 1;
    m_iZoomSplit = 0;
}

bool CSuRe_Image::PlaceMagnifier()
{
    SSRCompareData &d = m_pWindow->Data();
    const QPoint p = m_LastPointer;
    // The radar covers the view, so the magnifier stays off while the pointer is on it.
    const bool overView = m_VisibleRect.contains(p) && !(IsRadarShown() && m_RadarRect.contains(p));
    const int cw = m_ZoomContentSize.width(), ch = m_ZoomContentSize.height();
    const int w = PictureWidth(), h = PictureHeight();
    // The source part is a third of the content, so content below 3 pixels leaves nothing to
    // magnify. A repaint is requested only if a magnifier was showing.
    if (!overView || cw < 3 || ch < 3 || w < 1 || h < 1 || !d.pOriginal || !d.pProcessed) {
        if (m_bZoomShown) {
            HideZoom();
            update();
        }
        return false;
    }
    const bool side = SideBySide();
    // The magnifier enlarges three times: content 200 wide takes 67 picture columns, drawn as 201
    // pixels.
    const int sw = std::max(1, Helper::Round(float(cw) / 3.0f)), sh = std::max(1, Helper::Round(float(ch) / 3.0f));
    // The picture point under the pointer.
    float px = float(p.x() - m_VisibleBox.left() - m_ScrollOffset.x());
    const float py = float(p.y() - m_VisibleBox.top() - m_ScrollOffset.y());
    if (side) {
        // Each half of the magnifier shows the left half of its part: the
        // point goes to the middle of that half.
        const int half = m_VisibleBox.width() / 2;
        float local = float(p.x() - m_VisibleBox.left());
        // A pointer over the right half is folded onto the left one, so both halves lead to the
        // same picture point.
        if (local >= float(half))
            local -= float(half);
        // The part is cw/3 wide and its left half is centred cw/12 from its left edge, while the
        // part's own centre lies at cw/6. Moving the part right by the difference, cw/12, puts the
        // point in the middle of the shown half: for 240 the part is 80 wide and moves by 20.
        px = local - float(m_ScrollOffset.x()) + float(cw) / 12.0f;
    }
    QRect part(Helper::Round(px - float(sw) / 2.0f), Helper::Round(py - float(sh) / 2.0f), sw, sh);
    int shiftX = 0, shiftY = 0;
    // Rows above the picture are cut off and the rest moves down by three pixels for each: a top
    // of -5 gives a shift of 15. The point under the pointer so keeps its place in the magnifier.
    if (part.top() < 0) {
        shiftY = -3 * part.top();
        part.setTop(0);
    }
    // QRect's bottom and right are inclusive, so the last valid row is h - 1.
    if (part.bottom() >= h)
        part.setBottom(h - 1);
    if (!side) {
        if (part.left() < 0) {
            shiftX = -3 * part.left();
            part.setLeft(0);
        }
        if (part.right() >= w)
            part.setRight(w - 1);
    } else {
        // Here the part is moved inside the picture instead of being cut, so its width survives at
        // the edges. Only a part wider than the picture is cut, after the left edge has been put
        // at 0.
        if (part.right() >= w)
            part.moveRight(w - 1);
        if (part.left() < 0)
            part.moveLeft(0);
        if (part.right() >= w)
            part.setRight(w - 1);
    }
    if (part.isEmpty()) {
        HideZoom();
        update();
        return false;
    }
    const QSize picture(3 * part.width(), 3 * part.height());
    if (side && picture.width() < cw)
        shiftX = (cw - picture.width()) / 2;
    m_ZoomImageRect = QRect(QPoint(shiftX, shiftY), picture);
    // The split is counted within the enlarged picture, so the shift is taken off: for content 200
    // wide shifted by 30, column 70 lies at the content's middle, 100.
    m_iZoomSplit = side ? picture.width() / 2 : cw / 2 - shiftX;
    m_adZoomSource[0] = double(part.left()) / double(w);
    m_adZoomSource[1] = double(part.top()) / double(h);
    // Left plus width gives the exclusive edge, one more than QRect::right().
    m_adZoomSource[2] = double(part.left() + part.width()) / double(w);
    m_adZoomSource[3] = double(part.top() + part.height()) / double(h);

    const int fw = cw + 13, fh = ch + 13;
    int left = p.x() - fw / 2, top = p.y() - fh / 2;
    if (m_pWindow->TopControls()->m_iZoomMode == 1) {
        const int W = width(), H = height();
        // In this mode the frame stands 20 pixels beside the pointer and changes sides only when
        // its current side gets tight. With fw = 213 and a widget 1000 wide it goes left once
        // fewer than 262 pixels remain on the right, and returns only when the pointer is less
        // than 262 from the left edge. The gap between the two limits prevents flickering.
        if (m_iZoomDirX > 0 && W - p.x() < fw + 49)
            m_iZoomDirX = -1;
        else if (m_iZoomDirX < 0 && p.x() < fw + 49)
            m_iZoomDirX = 1;
        if (m_iZoomDirY > 0 && H - p.y() < fh + 49)
            m_iZoomDirY = -1;
        else if (m_iZoomDirY < 0 && p.y() < fh + 49)
            m_iZoomDirY = 1;
        left = m_iZoomDirX > 0 ? p.x() + 20 : p.x() - 20 - fw;
        top = m_iZoomDirY > 0 ? p.y() + 20 : p.y() - 20 - fh;
    }
    m_ZoomFrame = QRect(left, top, fw, fh);
    m_bZoomShown = true;

    m_bufZoom.Create(picture);
    // Each half of a side-by-side magnifier shows the left half of the part.
    SSRCompareData z = d;
    // The target and range are set in a copy, so the record that RenderView filled for the main
    // view isn't changed.
    z.pView = m_bufZoom.GetData();
    z.iViewWidth = picture.width();
    z.iViewHeight = picture.height();
    z.iSplit = m_iZoomSplit;
    z.fLeft = float(m_adZoomSource[0]);
    z.fRight = float(m_adZoomSource[2]);
    z.fTop = float(m_adZoomSource[1]);
    z.fBottom = float(m_adZoomSource[3]);
    z.iDisplayMode = DisplayMode();
    z.iSampling = m_pWindow->TopControls()->m_iSampling == 1 ? 1 : 0;
    if (RenderRecord(z) != 0)
        return false;
    m_ZoomImage = QImage(reinterpret_cast<const uchar *>(m_bufZoom.GetData()), picture.width(), picture.height(),
                         4 * picture.width(), kOpaqueFormat);
    return true;
}

void CSuRe_Image::Update(quint32 flags)
{
    // Comes first so that the steps below work with the present widget size.
    Layout();
    bool changed = (flags & eUPDATE_REPAINT) != 0;
    // Resetting changes view size and offset, so it precedes all rendering. Hiding the magnifier
    // comes before placing it, so with both flags set it starts afresh at the last pointer
    // position.
    if (flags & eUPDATE_RESET_VIEW)
        ResetView((flags & eUPDATE_INITIAL_CENTRE) != 0);
    if (flags & eUPDATE_BACKGROUNDS)
        changed |= RenderBackgrounds();
    if (flags & eUPDATE_VIEW)
        changed |= RenderView();
    if (flags & eUPDATE_RADAR)
        changed |= RenderRadar();
    if (flags & eUPDATE_HIDE_ZOOM) {
        HideZoom();
        changed = true;
    }
    if (flags & eUPDATE_ZOOM)
        changed |= PlaceMagnifier();
    if (changed)
        update();
}

void CSuRe_Image::RadarToRelative(const QPoint &p, double *cx, double *cy) const
{
    // Positions outside the radar are held to its edges, so a radar drag may leave it.
    const int rw = std::max(1, m_RadarRect.width()), rh = std::max(1, m_RadarRect.height());
    *cx = std::clamp(double(p.x() - m_RadarRect.left()) / double(rw), 0.0, 1.0);
    *cy = std::clamp(double(p.y() - m_RadarRect.top()) / double(rh), 0.0, 1.0);
}

void CSuRe_Image::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    m_LastPointer = p;
    if (!m_ImageArea.contains(p))
        return;
    // The radar lies over the view and takes the press first. A press on its rim is swallowed, so
    // it starts no drag of the view beneath.
    if (IsRadarShown() && m_RadarFrame.contains(p)) {
        if (m_RadarRect.contains(p)) {
            double cx = 0, cy = 0;
            RadarToRelative(p, &cx, &cy);
            CentreOn(cx, cy);
            Update(eUPDATE_VIEW);
            // Drag mode 2 moves by the radar, 1 pans the view and 0 means no drag.
            m_iDragMode = 2;
        }
        return;
    }
    if (m_VisibleRect.contains(p)) {
        m_iDragMode = 1;
        m_PressPoint = p;
    }
}

void CSuRe_Image::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    const QPoint previous = m_LastPointer;
    m_LastPointer = p;
    quint32 flags = 0;
    if (m_iDragMode == 1) {
        const double w = std::max(1, PictureWidth()), h = std::max(1, PictureHeight());
        // Adds the pointer's movement since the last event, as a fraction of one picture: 40
        // pixels to the left on 4000 columns raises the centre by 0.01, so the picture follows the
        // pointer pixel by pixel.
        CentreOn(m_dCentreX + double(previous.x() - p.x()) / w, m_dCentreY + double(previous.y() - p.y()) / h);
        flags |= eUPDATE_VIEW;
    } else if (m_iDragMode == 2) {
        double cx = 0, cy = 0;
        RadarToRelative(p, &cx, &cy);
        CentreOn(cx, cy);
        flags |= eUPDATE_VIEW;
    }
    // The magnifier rests during a drag, and paintEvent doesn't draw it then either.
    if (m_pWindow->TopControls()->m_bZoomEnabled && m_iDragMode == 0)
        flags |= eUPDATE_ZOOM;
    if (flags)
        Update(flags);
}

void CSuRe_Image::mouseReleaseEvent(QMouseEvent *event)
{
    m_LastPointer = event->position().toPoint();
    quint32 flags = 0;
    if (m_iDragMode != 0) {
        m_iDragMode = 0;
        flags |= eUPDATE_VIEW;
    }
    // The drag mode is already 0 here, so the magnifier can return at the point of release.
    if (m_pWindow->TopControls()->m_bZoomEnabled)
        flags |= eUPDATE_ZOOM;
    if (flags)
        Update(flags);
}

void CSuRe_Image::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    // Double clicks on the radar or its rim don't recentre the view.
    if (!m_ImageArea.contains(p) || (IsRadarShown() && m_RadarFrame.contains(p)))
        return;
    CentreOn(0.5, 0.5);
    Update(eUPDATE_VIEW);
}

void CSuRe_Image::leaveEvent(QEvent *event)
{
    std::cout << "CSuRe_Image::leaveEvent()" << std::endl;
    if (m_pWindow->TopControls()->m_bZoomEnabled && m_bZoomShown) {
        HideZoom();
        update();
    }
    GUI::CBaseLabel::leaveEvent(event);
}

void CSuRe_Image::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QColor dark = DarkColour();
    // Covers the whole widget, since the layers above leave the border free.
    painter.fillRect(rect(), dark);
    if (!m_BackgroundImage.isNull() && !m_ImageArea.isEmpty())
        painter.drawImage(m_ImageArea.topLeft(), m_BackgroundImage);
    if (!m_ViewImage.isNull() && !m_VisibleRect.isEmpty()) {
        painter.drawImage(m_VisibleRect.topLeft(), m_ViewImage);
        // The same centre from which RenderView derives iSplit, so the line falls on the change
        // between the two pictures.
        const int x = m_VisibleBox.left() + m_VisibleBox.width() / 2;
        DrawDividingLine(painter, x, 0, height() - 1);
        DrawBevel(painter, rect().adjusted(0, 0, -1, -1));
    }
    if (IsRadarShown()) {
        painter.fillRect(m_RadarFrame, dark);
        painter.drawImage(m_RadarRect.topLeft(), m_RadarImage);
        painter.save();
        // Everything in the radar frame but the visible part is darkened: multiplying by 128
        // roughly halves each channel, so 200 becomes about 100.
        painter.setClipRegion(QRegion(m_RadarFrame).subtracted(QRegion(m_RadarHighlight)));
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        painter.fillRect(m_RadarFrame, QColor(128, 128, 128));
        // Removes the clip, which would otherwise cut off part of the white outline and the bevel.
        painter.restore();
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        GUI::DrawRectOutline(&painter, m_RadarHighlight, Qt::white);
        DrawBevel(painter, m_RadarFrame.adjusted(0, 0, -1, -1));
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    }
    const bool zoomOn = m_pWindow->TopControls()->m_bZoomEnabled;
    if (!m_ZoomImage.isNull() && zoomOn && m_bZoomShown && m_iDragMode == 0 && !m_ZoomFrame.isEmpty()) {
        painter.save();
        // Near the edges the magnifier frame can reach past the image area, and the clip keeps it
        // off the border.
        painter.setClipRect(m_ImageArea);
        painter.fillRect(m_ZoomFrame, dark);
        const QPoint content = m_ZoomFrame.topLeft() + QPoint(kInset, kInset);
        if (!m_ZoomBackgroundImage.isNull())
            painter.drawImage(content, m_ZoomBackgroundImage);
        // Where the source part was cut at a picture edge, the checkerboard beneath remains
        // visible.
        painter.drawImage(content + m_ZoomImageRect.topLeft(), m_ZoomImage);
        DrawDividingLine(painter, m_ZoomFrame.left() + m_ZoomFrame.width() / 2, m_ZoomFrame.top(),
                         m_ZoomFrame.bottom());
        DrawBevel(painter, m_ZoomFrame.adjusted(0, 0, -1, -1));
        painter.restore();
    }
}
