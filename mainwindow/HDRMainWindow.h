// The program's main window: the central object that start-up builds after
// the engine, OpenCL and the language are set up, reachable through
// g_pMainWindow. It registers the services that lower layers use of it.
#pragma once

#include <QMainWindow>
#include <QString>

class QLabel;

class HDRMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // errorFlag: start-up's OpenCL result; arguments: the command-line text
    // (files to open); operatingSystem: the system's name.
    HDRMainWindow(int errorFlag, const QString &arguments, const QString &operatingSystem,
                  QWidget *parent = nullptr);
    ~HDRMainWindow() override;

    // The per-user settings folder, ending in "/".
    QString getSettingsPath() const { return m_sSettingsPath; }

    // The text with every STYLE_... tag of the current colour scheme replaced:
    // colours become six hexadecimal digits (the text writes the "#"), radii
    // and font sizes their pixel sizes. The argument is not changed.
    QString replaceStyleSheetPlaceholders(const QString &text) const;

public slots:
    void receiveMessage(QString message);

private:
    QString m_sSettingsPath;
    QLabel *m_pCentralLabel = nullptr;
};

// The one main window; null until its constructor starts. GUI thread only.
extern HDRMainWindow *g_pMainWindow;
