// The shared file dialogs and their folder rules.
#include "mainwindow/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "mainwindow/grey_image_save.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/dialog_folder_memory.h"
#include "session/options_model.h"
#include "session/session.h"

namespace {

// Decides where file dialogs open and asks the user for a file name. askByFolderRules combines the
// configured and the remembered folder, lets startFolder replace one that does not exist, shows
// the save or open dialog and stores the chosen folder under this key. The class keeps no dialog
// state of its own; the memory lives in the ini file.
const QString kLastDialogPath = QStringLiteral("lastDialogPath");

} // namespace

// Session and options are held by reference and must outlive this object; they are read anew for
// each dialog.
CFileDialogs::CFileDialogs(QWidget *parent, const CSession &session, const COptionsModel &options,
                           const QString &settingsPath)
    : m_pParent(parent), m_session(session), m_options(options), m_strSettingsPath(settingsPath)
{
}

QString CFileDialogs::startFolder(const QString &wanted, const QString &fallback) const
{
    // A folder that is set but no longer exists, such as one on a removed drive, is passed over
    // like an empty one.
    for (const QString &folder : {wanted, fallback})
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    const CExposureSeries *series = m_session.series();
    if (series && !series->m_exposures.isEmpty()) {
        const QString photoFolder = QFileInfo(series->m_exposures.first()->GetFilePath()).absolutePath();
        if (QFileInfo(photoFolder).isDir())
            return photoFolder;
    }
    return QDir::homePath();
}

QString CFileDialogs::askSaveFileName(const QString &caption, const QString &suggested, const QString &filters,
                                      QString *selectedFilter) const
{
    if (HDRMainWindow::s_getSaveFileName)
        return HDRMainWindow::s_getSaveFileName(m_pParent, caption, suggested, filters, selectedFilter);
    // Qt's own dialog adds no ending on Linux: the default suffix follows the
    // chosen filter, so that the overwrite question sees the full name.
    QFileDialog dialog(m_pParent, caption, suggested, filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    // The ending comes with its dot, which is cut off: ".jpg" becomes the suffix "jpg".
    auto followFilter = [&dialog](const QString &filter) { dialog.setDefaultSuffix(FilterEnding(filter).mid(1)); };
    // The signal reports only later changes, so the filter selected at the start has to be applied
    // by hand.
    followFilter(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, followFilter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // The caller's filter is updated only after acceptance; a cancelled dialog leaves it as it
    // was.
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().first();
}

QString CFileDialogs::askByFolderRules(bool save, const QString &caption, const QString &filter,
                                       const char *configuredKey, const QString &fallback,
                                       const QString &sourcePath) const
{
    const QString configured = m_options.folderOf(configuredKey);
    const QString remembered = GetLastDialogPath(m_strSettingsPath, kLastDialogPath);
    // The configured folder replaces the remembered one before either is checked, so if it is
    // missing the fallback comes next, not the remembered folder.
    QString folder = startFolder(configured.isEmpty() ? remembered : configured, fallback);
    if (!sourcePath.isEmpty())
        folder = sourcePath;
    QString path;
    if (save) {
        // A copy, because the dialog writes the chosen filter into it; the choice is not passed on
        // to the caller.
        QString selected = filter;
        path = askSaveFileName(caption, folder, filter, &selected);
    } else {
        path = HDRMainWindow::s_getOpenFileName
                   ? HDRMainWindow::s_getOpenFileName(m_pParent, caption, folder, filter, nullptr)
                   : QFileDialog::getOpenFileName(m_pParent, caption, folder, filter);
    }
    // The path may be empty after a cancel, and storing that would wipe the remembered folder.
    if (!path.isEmpty() && configured.isEmpty())
        SetLastDialogPath(m_strSettingsPath, path, kLastDialogPath, true);
    return path;
}
