// The histogram label: drawn into a grow-only 32-bit buffer, shown as pixmap.
#include "raw/CRawModuleHistogramm.h"

#include <QImage>
#include <QPixmap>

#include <new>

#include "engine/views/histogram.h"
#include "gui/SThreadSafePixmap.h"

// Draws a histogram into a pixel buffer of its own and shows it as the label's pixmap. Clear and
// SetImage both size the buffer, let the engine fill it and then call ShowBuffer, which relies on
// a filled buffer.
CRawModuleHistogramm::CRawModuleHistogramm(QWidget *parent, int width, int height)
    : QLabel(parent), m_iWidth(width), m_iHeight(height)
{
    setFixedSize(qMax(width, 0), qMax(height, 0));
}

void CRawModuleHistogramm::ShowBuffer()
{
    // The image only wraps m_Buffer without copying. Rows have no padding: a width of 256 gives
    // 1024 bytes per row.
    const QImage picture(reinterpret_cast<const uchar *>(m_Buffer.GetData()), m_iWidth, m_iHeight, 4 * m_iWidth,
                         QImage::Format_ARGB32);
    SThreadSafePixmap request(&picture);
    QPixmap pixmap = request.pixmap;
    // The label lives on the GUI thread: without the main window's hand-off
    // the conversion is made here.
    if (pixmap.isNull())
        pixmap = QPixmap::fromImage(picture);
    setPixmap(pixmap);
}

void CRawModuleHistogramm::Clear()
{
    if (m_iWidth <= 0 || m_iHeight <= 0)
        return;
    try {
        m_Buffer.Create(std::size_t(m_iWidth) * std::size_t(m_iHeight));
    } catch (const std::bad_alloc &) {
        return;
    }
    // No source and a source size of 0 x 0 give the empty histogram.
    MP_UI_calcHistogram(nullptr, m_Buffer.GetData(), m_iWidth, 0, 0, m_iWidth, m_iHeight, 1, 1, 1, 1, 0, 1);
    ShowBuffer();
}

bool CRawModuleHistogramm::SetImage(const SImageRef &image)
{
    if (m_iWidth <= 0 || m_iHeight <= 0 || !image.IsValid())
        return false;
    try {
        m_Buffer.Create(std::size_t(m_iWidth) * std::size_t(m_iHeight));
    } catch (const std::bad_alloc &) {
        return false;
    }
    const int status = MP_UI_calcHistogram(image.m_pData, m_Buffer.GetData(), m_iWidth, image.m_iWidth,
                                           image.m_iHeight, m_iWidth, m_iHeight, 1, 1, 1, 1, 0, 1);
    // The buffer may have been written already, but the label shows its own pixmap, so leaving
    // before ShowBuffer keeps the old picture.
    if (status != 0)
        return false;
    ShowBuffer();
    return true;
}
