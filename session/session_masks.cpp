// The session's share of the selective painter's masks in projects.
#include <QSettings>

#include <atomic>
#include <iostream>

#include "exposure/CExposureSeries.h"
#include "session/session.h"

namespace {

// One pointer for the whole process, atomic so that threads may read and replace it. It does not
// keep the session alive: a session must leave before it is destroyed.
std::atomic<CSession *> g_paintingSession{nullptr};

} // namespace

CSession *CSession::paintingSession()
{
    return g_paintingSession.load();
}

void CSession::makePaintingSession()
{
    g_paintingSession.store(this);
}

// Clears the pointer only while it still names this session: if A leaves after B has taken over, B
// stays.
void CSession::leavePaintingSession()
{
    // A failed exchange writes the current pointer into its first argument, so it needs a variable
    // of its own.
    CSession *self = this;
    g_paintingSession.compare_exchange_strong(self, nullptr);
}

const quint16 *CSession::displayBuffer(const IExposure *image, const CExposureSeries *series, bool preview,
                                       int *width, int *height)
{
    *width = 0;
    *height = 0;
    if (!image || !series)
        return nullptr;
    const int w = preview ? series->m_iPreviewWidth : series->m_iWidth;
    const int h = preview ? series->m_iPreviewHeight : series->m_iHeight;
    const int iw = preview ? image->m_iPreviewWidth : image->m_iWidth;
    const int ih = preview ? image->m_iPreviewHeight : image->m_iHeight;
    const quint16 *buffer = preview ? image->m_pPreviewImage : image->m_pImage;
    // The image must match the series exactly: an 800 x 599 image in an 800 x 600 series gives
    // null, with width and height left at 0. The returned buffer still belongs to the image.
    if (!buffer || w <= 0 || h <= 0 || iw != w || ih != h)
        return nullptr;
    *width = w;
    *height = h;
    return buffer;
}

bool CSession::writeMaskRecords(const QString &dataFolder)
{
    QString error;
    if (m_maskRecords.saveProject(dataFolder, &error))
        return true;
    std::cout << "CSession::writeMaskRecords() -> " << error.toStdString() << std::endl;
    return false;
}

void CSession::readMaskRecords(QSettings *project, const QString &dataFolder)
{
    // The size comes from the project's own keys; with no project or no keys it is 0 x 0.
    const QSize image(project ? project->value(QStringLiteral("ExposureSeries/Width"), 0).toInt() : 0,
                      project ? project->value(QStringLiteral("ExposureSeries/Height"), 0).toInt() : 0);
    QString error;
    if (!m_maskRecords.loadProject(dataFolder, image, &error))
        std::cout << "CSession::readMaskRecords() -> " << error.toStdString() << std::endl;
}
