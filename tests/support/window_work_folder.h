// The working folder of a main-window test: the CPU engine started, a fresh
// temporary folder made current, holding the program's system presets, and
// no project recovery offered while the test runs; the previous folder and
// the question come back afterwards.
#pragma once

#include <QDir>
#include <QString>

#include "mainwindow/HDRMainWindow.h"
#include "tests/common/test_env.h"
#include "tests/support/cpu_engine_once.h"

namespace TestEnv {

class WindowWorkFolder
{
public:
    explicit WindowWorkFolder(const QString &prefix) : m_previous(QDir::currentPath())
    {
        initCpuEngineOnce();
        m_path = makeTempDir(prefix);
        copySystemPresets(m_path);
        QDir::setCurrent(m_path);
        HDRMainWindow::s_askRecoverProject = [](QWidget *) { return false; };
    }
    ~WindowWorkFolder()
    {
        HDRMainWindow::s_askRecoverProject = nullptr;
        QDir::setCurrent(m_previous);
    }
    WindowWorkFolder(const WindowWorkFolder &) = delete;
    WindowWorkFolder &operator=(const WindowWorkFolder &) = delete;

    const QString &path() const { return m_path; }

private:
    QString m_previous;
    QString m_path;
};

} // namespace TestEnv
