// The window's shared file dialogs: the folder a dialog opens in, the save
// dialog whose ending follows the chosen filter, and the folder rules of the
// image, curve and texture-database dialogs. All dialogs share one
// remembered folder ("lastDialogPath" in "lastsaveformat.ini").
#pragma once

#include <QString>

class COptionsModel;
class CSession;
class QWidget;

class CFileDialogs
{
public:
    // parent: the dialogs' parent; session: the photo being worked on;
    // options: the configured folders; settingsPath: where the folder memory lives.
    CFileDialogs(QWidget *parent, const CSession &session, const COptionsModel &options,
                 const QString &settingsPath);

    // The folder a file dialog opens in: wanted when that folder exists, else
    // fallback when it exists, else the folder of the photo being worked on,
    // else the home folder; never the program's own working folder.
    QString startFolder(const QString &wanted, const QString &fallback = QString()) const;
    // The save dialog (or the window's save seam); empty when cancelled.
    QString askSaveFileName(const QString &caption, const QString &suggested, const QString &filters,
                            QString *selectedFilter) const;
    // The remembered folder, replaced by the configured one (configuredKey),
    // else fallback; a plug-in host's sourcePath wins when it is not empty.
    // A chosen file's folder is remembered only while no folder is
    // configured, so that the dialog keeps opening there.
    QString askByFolderRules(bool save, const QString &caption, const QString &filter, const char *configuredKey,
                             const QString &fallback, const QString &sourcePath) const;

private:
    QWidget *m_pParent;
    const CSession &m_session;
    const COptionsModel &m_options;
    QString m_strSettingsPath;
};
