// Shared set-up of the post-processing dock tests: a fixture catalogue made
// the dock's program catalogue for one test, and a dock built with its step
// lines kept out of the test output.
#pragma once

#include <QFile>
#include <QString>

#include <iostream>
#include <sstream>

#include "gui/dock_host.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "tests/common/test_env.h"

// Writes the catalogue into a fresh folder (ending with "/") and makes it the
// program catalogue until destroyed.
class ScopedProgramCatalogue
{
public:
    ScopedProgramCatalogue(const QByteArray &xml, const QString &tag)
        : m_folder(TestEnv::makeTempDir(tag) + QStringLiteral("/")),
          m_saved(HDRPostProcessingDockWidget::programCataloguePath())
    {
        const QString path = m_folder + QStringLiteral("catalogue.xml");
        QFile f(path);
        m_ok = f.open(QIODevice::WriteOnly) && f.write(xml) == xml.size();
        f.close();
        HDRPostProcessingDockWidget::SetProgramCataloguePath(path);
    }
    ~ScopedProgramCatalogue() { HDRPostProcessingDockWidget::SetProgramCataloguePath(m_saved); }
    bool ok() const { return m_ok; }
    QString folder() const { return m_folder; }

private:
    QString m_folder;
    QString m_saved;
    bool m_ok = false;
};

// A dock under parent with the window services of host; its console lines go
// to *log when given.
inline HDRPostProcessingDockWidget *BuildDockQuietly(QWidget *parent, QString *log = nullptr,
                                                     IDockHost *host = nullptr, CSession *session = nullptr)
{
    std::ostringstream captured;
    std::streambuf *old = std::cout.rdbuf(captured.rdbuf());
    auto *dock = new HDRPostProcessingDockWidget(QStringLiteral("Expertenmodus"), parent, session, host);
    std::cout.rdbuf(old);
    if (log)
        *log = QString::fromStdString(captured.str());
    return dock;
}
