// The session's share of the selective painter's masks in projects.
#include <QSettings>

#include <iostream>

#include "session/session.h"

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
    const QSize image(project ? project->value(QStringLiteral("ExposureSeries/Width"), 0).toInt() : 0,
                      project ? project->value(QStringLiteral("ExposureSeries/Height"), 0).toInt() : 0);
    QString error;
    if (!m_maskRecords.loadProject(dataFolder, image, &error))
        std::cout << "CSession::readMaskRecords() -> " << error.toStdString() << std::endl;
}
