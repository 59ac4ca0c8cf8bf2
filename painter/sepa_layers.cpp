/*
 * Scales an image into the rows of a picture, split into bands that a private thread pool and the
 * calling thread draw at the same time. SePa_LayerBands() proposes the number of bands, and
 * SePa_ScaleIntoBands() returns once the last band is drawn.
 */
#include "painter/sepa_layers.h"

#include <QPainter>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace {

// The view's own pool: nothing else queues on it, so a paint never waits
// behind other work.
QThreadPool &layerPool()
{
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
        return p;
    }();
    return *pool;
}

void scaleRows(const QImage &image, const QRect &target, uchar *bits, qsizetype bytesPerLine, int width,
               QImage::Format format, int y0, int y1)
{
    QImage band(bits + y0 * bytesPerLine, width, y1 - y0, bytesPerLine, format);
    QPainter p(&band);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // The band's row 0 is row y0 of the whole picture, so the target moves up by y0.
    p.drawImage(target.translated(0, -y0), image);
}

} // namespace

int SePa_LayerBands(int rows)
{
    return std::max(1, std::min(layerPool().maxThreadCount() + 1, rows / 32));
}

void SePa_ScaleIntoBands(const QImage &image, const QRect &target, QImage &out, int bands)
{
    if (out.isNull())
        return;
    uchar *bits = out.bits();  // detached here, before any band starts
    const qsizetype bpl = out.bytesPerLine();
    const int width = out.width(), height = out.height();
    const QImage::Format format = out.format();
    bands = std::max(1, std::min(bands, height));
    QSemaphore done;
    int queued = 0;
    for (int b = 1; b < bands; ++b) {
        // 100 rows in 3 bands give 0-33, 33-66 and 66-100, without a gap.
        const int y0 = int(qint64(height) * b / bands), y1 = int(qint64(height) * (b + 1) / bands);
        const auto run = [&, y0, y1] { scaleRows(image, target, bits, bpl, width, format, y0, y1); };
        // With no thread free the caller draws the band itself, so queued counts just the releases
        // to wait for.
        if (layerPool().tryStart([&, run] {
                run();
                done.release();
            }))
            ++queued;
        else
            run();
    }
    scaleRows(image, target, bits, bpl, width, format, 0, int(qint64(height) / bands));
    done.acquire(queued);
}
