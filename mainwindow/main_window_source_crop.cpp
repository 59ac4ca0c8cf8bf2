// Cropping the source images: the crop window's relative rectangle as pixels
// of the series (aspect ratio kept, at least 500 x 500), the crop of every
// exposure and the command around it.
#include <QAction>
#include <QMessageBox>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/HDRProgressThread.h"
#include "engine/engine_settings.h"
#include "engine/progress_stages.h"
#include "exposure/CExposureSeries.h"
#include "mainwindow/HDRMainWindow.h"
#include "tools/CCropWindow.h"
#include "gui/window_parts.h"
#include "mainwindow/crop_data.h"

std::function<bool(SCropData *)> HDRMainWindow::s_showSeriesCropWindow;

namespace {

const qint32 kMinimumCropSide = 500;

// Products and midpoints in single precision, truncated toward zero.
qint32 truncated(float value) { return qint32(std::trunc(value)); }

} // namespace

bool HDRMainWindow::showCropWindow(int windowMode, SCropData *crop)
{
    const auto &hook = windowMode == 1 ? s_showSeriesCropWindow : s_showResultCropWindow;
    if (hook)
        return hook(crop);
    CCropWindow *window = cropWindow(windowMode);
    if (!window)
        return windowMode != 1;
    const SCropWindowResult result = window->Show();
    if (result.iStatus != 0)
        return false;
    if (crop)
        *crop = result.sCropData;
    return true;
}

qint32 HDRMainWindow::CalcCropRectCoordsFromCropData(SCropData *crop, qint32 *leftOut, qint32 *rightOut,
                                                     qint32 *topOut, qint32 *bottomOut)
{
    qint32 left = 0, right = kMinimumCropSide, top = 0, bottom = kMinimumCropSide;
    qint32 status = -2;
    if (crop && exposureSeries()) {
        const qint32 W = exposureSeries()->m_iWidth;
        const qint32 H = exposureSeries()->m_iHeight;
        left = truncated(float(W) * crop->rRectCropRel.Left());
        right = truncated(float(W) * crop->rRectCropRel.Right());
        top = truncated(float(H) * crop->rRectCropRel.Top());
        bottom = truncated(float(H) * crop->rRectCropRel.Bottom());
        printf("Crop_f: %f, %f, %f, %f\n", crop->rRectCropRel.Left(), crop->rRectCropRel.Top(), crop->rRectCropRel.Right(),
               crop->rRectCropRel.Bottom());
        printf("Crop_i: %d, %d, %d, %d\n", left, top, right, bottom);
        const float t = crop->fAspectRatio;
        if (t > 0.0f) {
            const float w = float(right - left);
            const float h = float(bottom - top);
            const float cx = float(right + left) / 2.0f;
            const float cy = float(bottom + top) / 2.0f;
            if (MP_UI_GetDebugOutput())
                printf("Initial Ratio: %f\n", h > 0.0f ? w / h : 0.0f);
            if (std::fabs(t - 1.0f) < 0.001f) {
                if (w > h) {
                    left = truncated(cx - h / 2.0f);
                    right = truncated(cx + h / 2.0f);
                } else if (w < h) {
                    top = truncated(cy - w / 2.0f);
                    bottom = truncated(cy + w / 2.0f);
                }
            } else if (h > 0.0f && t < w / h) {
                left = truncated(cx - t * h / 2.0f);
                right = truncated(cx + t * h / 2.0f);
            } else if (h > 0.0f && t > w / h) {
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
            left = std::clamp(left, 0, W);
            right = std::clamp(right, 0, W);
            top = std::clamp(top, 0, H);
            bottom = std::clamp(bottom, 0, H);
            printf("Corrected: %d, %d, %d, %d - s(%d,%d)\n", left, top, right, bottom, W, H);
            if (MP_UI_GetDebugOutput() && bottom > top)
                printf("Final Ratio: %f\n", float(right - left) / float(bottom - top));
        }
        left = std::max(left, 0);
        right = std::min(right, W);
        top = std::max(top, 0);
        bottom = std::min(bottom, H);
        status = (right - left < kMinimumCropSide || bottom - top < kMinimumCropSide) ? -9 : 0;
        // A series under 500 on a side cannot reach the minimum: the loops
        // stop at the image's edges instead of running on.
        while (right - left < kMinimumCropSide && (left > 0 || right < W)) {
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

int HDRMainWindow::CropExposureSeriesFromCropData(SCropData *crop)
{
    if (!crop || !exposureSeries())
        return -2;
    qint32 left = 0, right = 0, top = 0, bottom = 0;
    const qint32 status = CalcCropRectCoordsFromCropData(crop, &left, &right, &top, &bottom);
    if (status == -2)
        return -2;
    if (status == -9)
        showMessageBox(int(QMessageBox::Warning), tr("Warnung"),
                       tr("Gewählter Ausschnitt unterschreitet die Mindestgröße. Ausschnitt wird anpasst")
                           .arg(kMinimumCropSide),
                       QString(), tr("Ok"));
    const int result = exposureSeries()->Resize(left, top, right, bottom, true);
    if (result != 0)
        return result;
    exposureSeries()->UpdateSyntheticExposures();
    if (m_pImagePreview)
        m_pImagePreview->hidePreviewModeButton();
    return 0;
}

void HDRMainWindow::OnImageCrop()
{
    if (isFilterPlugin()) {
        showFilterPluginModeInfo(0);
        return;
    }
    statisticValue("m_iOriginalImageCropOpened", 1);
    const bool postStage = postProcessingAct && postProcessingAct->isChecked();
    if (postStage)
        stopPresetPreviewTimer();
    SCropData crop;
    // Without a series crop window the command is cancelled.
    const bool accepted = showCropWindow(1, &crop);
    if (!accepted) {
        if (postStage)
            startPresetPreviewTimer(20);
        return;
    }
    int result = 0;
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::addStage(MP_STAGE_CROP, false);
        HDRProgressThread::setTitle(tr("Bilddaten werden zugeschnitten"));
        HDRProgressThread::reportProgress(MP_STAGE_CROP, 0.0f);
        qint32 left = 0, right = 0, top = 0, bottom = 0;
        CalcCropRectCoordsFromCropData(&crop, &left, &right, &top, &bottom);
        const float W = exposureSeries() ? float(exposureSeries()->m_iWidth) : 0.0f;
        const float H = exposureSeries() ? float(exposureSeries()->m_iHeight) : 0.0f;
        HDRProgressThread::reportProgress(MP_STAGE_CROP, 0.01f);
        result = CropExposureSeriesFromCropData(&crop);
        HDRProgressThread::reportProgress(MP_STAGE_CROP, 0.5f);
        // The painter's masks follow at their own size, relative to the image.
        if (result == 0 && W > 0.0f && H > 0.0f) {
            if (ISelectivePainterModel *painter = selectivePainterModel())
                painter->Crop(QRectF(float(left) / W, float(top) / H, float(right - left) / W, float(bottom - top) / H));
        }
        HDRProgressThread::reportProgress(MP_STAGE_CROP, 1.0f);
    }
    // A failed crop was reported by the series; painter data and view stay.
    if (result == 0)
        geometryClicked();
}
