// The session's crop record and painter records.
#include <QSettings>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/engine_settings.h"
#include "exposure/CExposureSeries.h"
#include "session/session.h"

namespace {
// Reading and writing share this group name; changing it would cut off the crop stored in existing
// projects.
const QString kCropGroup = QStringLiteral("CCropWindow");
} // namespace

// Emits even when the record equals the old one, and leaves m_bCropRecordLoaded as it is.
void CSession::setCropRecord(const SCropData &record)
{
    m_cropRecord = record;
    emit cropChanged();
}

// Also takes back the loaded mark that readCropRecord sets.
void CSession::resetCropRecord()
{
    m_cropRecord.Reset();
    m_bCropRecordLoaded = false;
    emit cropChanged();
}

void CSession::writeCropRecord(QSettings *project) const
{
    if (!project)
        return;
    project->beginGroup(kCropGroup);
    m_cropRecord.Save(project);
    project->endGroup();
}

void CSession::readCropRecord(QSettings *project)
{
    if (!project)
        return;
    project->beginGroup(kCropGroup);
    m_cropRecord.Load(project);
    project->endGroup();
    // Set after any read, so it tells that a project was read, not that it held a crop.
    m_bCropRecordLoaded = true;
    emit cropChanged();
}

namespace {

// Products and midpoints in single precision, truncated toward zero.
qint32 truncated(float value) { return qint32(std::trunc(value)); }

} // namespace

// Turns the relative crop into pixels of the series, fits it to the wanted aspect ratio and widens
// it to the minimum side. Returns 0, -9 if the rectangle was too small and had to grow, or -2
// without a crop or series, when the outputs hold the default square. Null outputs are skipped.
qint32 CSession::seriesCropRect(const SCropData *crop, qint32 *leftOut, qint32 *rightOut, qint32 *topOut,
                                qint32 *bottomOut) const
{
    qint32 left = 0, right = kMinimumCropSide, top = 0, bottom = kMinimumCropSide;
    qint32 status = -2;
    if (crop && m_pSeries) {
        const qint32 W = m_pSeries->m_iWidth;
        const qint32 H = m_pSeries->m_iHeight;
        // With a width of 6000, relative edges 0.25 and 0.75 become 1500 and 4500.
        left = truncated(float(W) * crop->rRectCropRel.Left());
        right = truncated(float(W) * crop->rRectCropRel.Right());
        top = truncated(float(H) * crop->rRectCropRel.Top());
        bottom = truncated(float(H) * crop->rRectCropRel.Bottom());
        printf("Crop_f: %f, %f, %f, %f\n", crop->rRectCropRel.Left(), crop->rRectCropRel.Top(), crop->rRectCropRel.Right(),
               crop->rRectCropRel.Bottom());
        printf("Crop_i: %d, %d, %d, %d\n", left, top, right, bottom);
        const float t = crop->fAspectRatio;
        // A ratio of 0 or less means a free crop: the fitting is skipped and only the limits below
        // apply.
        if (t > 0.0f) {
            const float w = float(right - left);
            const float h = float(bottom - top);
            const float cx = float(right + left) / 2.0f;
            const float cy = float(bottom + top) / 2.0f;
            if (MP_UI_GetDebugOutput())
                printf("Initial Ratio: %f\n", h > 0.0f ? w / h : 0.0f);
            if (std::fabs(t - 1.0f) < 0.001f) {
                // A square takes the shorter side around the centre: 3000 x 2000 centred at x 3000
                // becomes 2000 to 4000.
                if (w > h) {
                    left = truncated(cx - h / 2.0f);
                    right = truncated(cx + h / 2.0f);
                } else if (w < h) {
                    top = truncated(cy - w / 2.0f);
                    bottom = truncated(cy + w / 2.0f);
                }
            } else if (h > 0.0f && t < w / h) {
                // Too wide for the ratio: the height stays and the width shrinks to t * h. For t =
                // 1.5, height 2000 and 1000 to 5000 across, this gives 1500 to 4500.
                left = truncated(cx - t * h / 2.0f);
                right = truncated(cx + t * h / 2.0f);
            } else if (h > 0.0f && t > w / h) {
                // Too tall: the width stays and the height shrinks to w / t. For t = 2, width 2000
                // and 1000 to 3000 down, this gives 1500 to 2500.
                top = truncated(cy - w / (2.0f * t));
                bottom = truncated(cy + w / (2.0f * t));
            }
            // Back into the image without changing the size.
            if (left < 0) {
                right -= left;
                left = 0;
            }
            if (right > W) {
                left -= right - W;
                right = W;
            }
            if (top < 0) {
                bottom -= top;
                top = 0;
            }
            if (bottom > H) {
                top -= bottom - H;
                bottom = H;
            }
            // Moving one edge back can push the opposite one out when the rectangle is larger than
            // the image; here it is cut instead.
            left = std::clamp(left, 0, W);
            right = std::clamp(right, 0, W);
            top = std::clamp(top, 0, H);
            bottom = std::clamp(bottom, 0, H);
            printf("Corrected: %d, %d, %d, %d - s(%d,%d)\n", left, top, right, bottom, W, H);
            if (MP_UI_GetDebugOutput() && bottom > top)
                printf("Final Ratio: %f\n", float(right - left) / float(bottom - top));
        }
        // Needed for the free crop, which has skipped the corrections above.
        left = std::max(left, 0);
        right = std::min(right, W);
        top = std::max(top, 0);
        bottom = std::min(bottom, H);
        // Decided before the loops widen the rectangle, so -9 still tells the caller that the crop
        // asked for was too small.
        status = (right - left < kMinimumCropSide || bottom - top < kMinimumCropSide) ? -9 : 0;
        // A series under 500 on a side cannot reach the minimum: the loops
        // stop at the image's edges instead of running on.
        while (right - left < kMinimumCropSide && (left > 0 || right < W)) {
            // Grows a pixel on both sides per step, or on one side once the other is at the edge.
            // 1000 to 1400 becomes 950 to 1450, and 1000 to 1499 ends at 999 to 1500, one over the
            // minimum. The aspect ratio is not kept here.
            left = std::max(left - 1, 0);
            right = std::min(right + 1, W);
        }
        while (bottom - top < kMinimumCropSide && (top > 0 || bottom < H)) {
            top = std::max(top - 1, 0);
            bottom = std::min(bottom + 1, H);
        }
        fflush(stdout);
    }
    if (leftOut)
        *leftOut = left;
    if (rightOut)
        *rightOut = right;
    if (topOut)
        *topOut = top;
    if (bottomOut)
        *bottomOut = bottom;
    return status;
}

// Cuts the series itself. A status of -9 does not stop it: the widened rectangle is used. An error
// from Resize is passed on without a signal.
int CSession::cropSeries(const SCropData *crop, QRectF *relative)
{
    if (!crop || !m_pSeries)
        return -2;
    qint32 left = 0, right = 0, top = 0, bottom = 0;
    const qint32 status = seriesCropRect(crop, &left, &right, &top, &bottom);
    if (status == -2)
        return -2;
    // Taken before Resize, because the cut is reported relative to the uncropped size: 1500 to
    // 4500 of 6000 gives x 0.25 and width 0.5.
    const float W = float(m_pSeries->m_iWidth);
    const float H = float(m_pSeries->m_iHeight);
    const int result = m_pSeries->Resize(left, top, right, bottom, true);
    if (result != 0)
        return result;
    m_pSeries->UpdateSyntheticExposures();
    QRectF cut;
    if (W > 0.0f && H > 0.0f)
        cut = QRectF(float(left) / W, float(top) / H, float(right - left) / W, float(bottom - top) / H);
    if (relative)
        *relative = cut;
    emit seriesCropped(cut);
    return 0;
}
