// Send-to: file name and folder, the verified write, and the detached start
// of the receiving program.
#include "mainwindow/result_sending_controller.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

#include <iostream>

#include "app/CSessionSettings.h"
#include "engine/engine_settings.h"
#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "gui/CComboBox.h"
#include "gui/window_parts.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/HDROptionsWindow.h"
#include "session/options_model.h"
#include "formats/image_file_writer.h"
#include "mainwindow/result_output_controller.h"
#include "platform/ini_writer.h"
#include "platform/private_folder.h"

namespace {

// Hands the result image on by writing it to a file and starting a program on it, or in filter
// mode by closing the window so that the waiting host can take the file. The send commands check
// the mode and pick a program, then meet in saveAndSend, which builds the name, writes through the
// result output controller and goes on only when the status is Ok. Files that are already on disk
// go to the editor without a write. The options and the sibling chooser may not exist yet, so they
// are tested at each use.
bool previewModeOn()
{
    // Without a session the preview counts as off.
    const CSessionSettings *session = CSessionSettings::instance();
    return session && session->previewMode;
}


} // namespace

// Only binds references to the window's members, so a member that is set or changed later is seen
// at its next use. The window has to outlive the controller.
CResultSendingController::CResultSendingController(SParts parts) : m_parts(std::move(parts)) {}

QString CResultSendingController::ExportFolder()
{
    // An empty cache location stays empty; appending to it would name a folder at the root of the
    // file system.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/OSTRELVantixExport");
}

QString CResultSendingController::DateTimeSuffix()
{
    // Resolution is one second: at 14:05:09 the suffix ends in "_140509".
    const QDateTime now = QDateTime::currentDateTime();
    return now.toString(QStringLiteral("_yyyyMMdd_HHmmss"));
}

// Plain text keeps a name that contains markup characters from being rendered as rich text.
void CResultSendingController::warn(const QString &text)
{
    // The texts name files, folders and programs.
    ShowWindowMessageBox(m_parts.output.outputWindow(), int(QMessageBox::Warning), HDRMainWindow::tr("Warnung"), text,
                         QString(), HDRMainWindow::tr("Ok"), Qt::PlainText);
}

// Filter mode is tested first, so program, useOriginalPath and extension have no effect there: the
// host dictates folder, name and format. Otherwise the file goes beside the original or into the
// private export folder.
bool CResultSendingController::saveAndSend(const QString &program, bool useOriginalPath, const QString &extension)
{
    CExposureSeries *series = m_parts.output.exposureSeries();
    QString baseName = series ? series->GetResultFileName(30) : QString();
    if (baseName.isEmpty())
        baseName = HDRMainWindow::tr("MyImage");
    QString folder;
    QString ending = extension;
    const bool filter = m_parts.window.isFilterPlugin();

    if (filter) {
        // The host waits for ExportPath/ExportImage; without a usable name the
        // work stays in the open window.
        if (m_parts.exportPath.isEmpty()) {
            warn(HDRMainWindow::tr(
                "Das Plugin hat keinen Exportordner genannt. Das Ergebnisbild wurde nicht zurückgegeben."));
            return false;
        }
        const QString image = m_parts.exportImage;
        // For "out.tif" the dot is at 3, giving the base "out" and the ending ".tif". The test
        // below refuses -1 (no dot) and 0 (nothing before the dot), since neither leaves a base
        // name.
        const int dot = int(image.lastIndexOf(QLatin1Char('.')));
        if (dot <= 0 || !FindImageFileFormat(image)) {
            warn(HDRMainWindow::tr("Das Plugin erwartet die Datei \"%1\" in einem Format, das nicht geschrieben "
                                   "werden kann. Das Ergebnisbild wurde nicht zurückgegeben.")
                     .arg(image));
            return false;
        }
        folder = QDir::fromNativeSeparators(m_parts.exportPath) + QStringLiteral("/");
        baseName = image.left(dot);
        ending = image.mid(dot);
    } else if (useOriginalPath) {
        // The hand-off's source path comes first; the master exposure's own path is used only when
        // that is empty.
        QString master = m_parts.sourcePath;
        if (master.isEmpty() && series && series->m_pMaster)
            master = series->m_pMaster->GetFilePath();
        master = QDir::fromNativeSeparators(master);
        // The slash stays on the folder: "D:/pics/a.tif" gives "D:/pics/", so the name can be
        // appended directly.
        folder = master.left(master.lastIndexOf(QLatin1Char('/')) + 1);
        std::cout << "MasterPath: " << folder.toStdString() << std::endl;
        // Each part brings its underscore only when it is set: prefix "web", name "img" and suffix
        // "v2" give "web_img_v2", while without a prefix it is "img_v2".
        const QString prefix = ProgramOptions().exportPrefix();
        const QString suffix = ProgramOptions().exportSuffix();
        if (!prefix.isEmpty())
            baseName = prefix + QStringLiteral("_") + baseName;
        if (!suffix.isEmpty())
            baseName += QStringLiteral("_") + suffix;
        std::cout << "MasterName: " << baseName.toStdString() << std::endl;
    } else {
        // A folder of this user alone: nobody else can plant or link files
        // there, and only its regular files are removed.
        const QString exportFolder = ExportFolder();
        QString why;
        // The folder has to pass this check before anything in it is removed or written; a refusal
        // ends the send with the reason shown.
        if (!Helper::EnsurePrivateFolder(exportFolder, &why)) {
            warn(HDRMainWindow::tr("Der Exportordner \"%1\" kann nicht verwendet werden: %2").arg(exportFolder, why));
            return false;
        }
        // Only names matching the two patterns go. An earlier export with another ending stays and
        // can still collide with the new name, which the existence test below handles.
        for (const QString &removed :
             Helper::RemoveRegularFiles(exportFolder, {QStringLiteral("*.ti*"), QStringLiteral("*.jp*")}))
            std::cout << "Remove File: " << removed.toStdString() << std::endl;
        folder = exportFolder + QStringLiteral("/");
    }

    // The name the file gets on disk (".tif32" is written as ".tif").
    const auto diskName = [](const QString &name) {
        // A name of no known format is kept as it is.
        const ImageFileFormat *format = FindImageFileFormat(name);
        return format ? ImageDiskFileName(name, *format) : name;
    };
    QString fileName = folder + baseName + ending;
    // The test needs the disk name: "a.tif32" lands as "a.tif", so looking for "a.tif32" would
    // miss the file that is about to be overwritten. In filter mode the host expects exactly its
    // own name, so no time suffix is added and an existing file is written over.
    if (!filter && QFileInfo::exists(diskName(fileName)))
        fileName = folder + baseName + DateTimeSuffix() + ending;

    QString written;
    const std::optional<ImageWriteStatus> status = m_parts.resultOutput->save(fileName, true, &written);
    // An empty optional also compares unequal to Ok, so a cancelled crop window ends here just
    // like a failed write.
    if (status != ImageWriteStatus::Ok) {
        warn(filter
                 ? HDRMainWindow::tr("Das Ergebnisbild konnte nicht geschrieben werden. Es wurde nicht zurückgegeben.")
                 : HDRMainWindow::tr(
                       "Das Ergebnisbild konnte nicht geschrieben werden. Es wurde kein Programm gestartet."));
        return false;
    }
    // From here on the name is the one on disk, so the receiving program is not given a ".tif32"
    // path that doesn't exist.
    fileName = diskName(fileName);
    m_parts.output.addStatisticValue(QStringLiteral("m_iImagesExported"), 1);

    if (filter) {
        // The host picks the file up once the program has ended.
        MP_UI_SetAskSaveProject(0);
        // The flag has to be set before close(), which runs the window's close handling before it
        // returns.
        m_parts.window.close();
        return true;
    }
    // The absolute path makes the argument independent of the started program's working directory.
    return startProgram(program, {QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath())});
}

// An empty program counts as a failed start and gets the same message. True means only that the
// process was launched, not that it could open the files.
bool CResultSendingController::startProgram(const QString &program, const QStringList &arguments)
{
    // No shell: every argument reaches the program as it is.
    const bool started = !program.isEmpty() && QProcess::startDetached(QDir::toNativeSeparators(program), arguments);
    if (!started)
        warn(HDRMainWindow::tr("Das Programm \"%1\" konnte nicht gestartet werden.").arg(program));
    return started;
}

// The path is read a second time after the choice has been applied; it is still empty when the
// user picked nothing, so callers must test the result.
QString CResultSendingController::editorProgramOrAsk(bool ask)
{
    HDROptionsWindow *options = m_parts.options;
    if (!options)
        return QString();
    QString program = ProgramOptions().selectedEditorPath();
    if (program.isEmpty() && ask) {
        options->selectExternalClicked();
        options->applyClicked();
        program = ProgramOptions().selectedEditorPath();
    }
    return program;
}

void CResultSendingController::sendToSelectedEditor()
{
    if (m_parts.window.isExampleProject()) {
        m_parts.output.showMessageBox(int(QMessageBox::Information), HDRMainWindow::tr("Export nicht möglich"),
                                      HDRMainWindow::tr("Beispielprojekte können nicht exportiert werden."), QString(),
                                      HDRMainWindow::tr("Ok"));
        return;
    }
    if (!m_parts.options)
        return;
    // Filter mode starts no program, so the user isn't asked for one there and an empty path
    // doesn't stop the send.
    const QString program = editorProgramOrAsk(!m_parts.window.isFilterPlugin());
    if (program.isEmpty() && !m_parts.window.isFilterPlugin())
        return;
    saveAndSend(program, ProgramOptions().useOriginalPath(), ProgramOptions().sendToSuffix());
}

// The refusal comes before the selection, so a refused command leaves the selected editor
// unchanged. The slot has to be selected before sending, because sendToSelectedEditor reads the
// path of the current selection.
void CResultSendingController::sendToEditor(int slot, bool refuseInFilterMode)
{
    if (refuseInFilterMode && m_parts.window.isFilterPlugin()) {
        m_parts.window.showFilterPluginModeInfo(5);
        return;
    }
    if (m_parts.options)
        m_parts.options->selectExternalEditor(unsigned(slot));
    sendToSelectedEditor();
}

void CResultSendingController::sendToSibling()
{
    if (m_parts.window.isFilterPlugin()) {
        m_parts.window.showFilterPluginModeInfo(5);
        return;
    }
    if (m_parts.window.isExampleProject()) {
        m_parts.output.showMessageBox(int(QMessageBox::Information), HDRMainWindow::tr("Export nicht möglich"),
                                      HDRMainWindow::tr("Beispielprojekte können nicht exportiert werden."), QString(),
                                      HDRMainWindow::tr("Ok"));
        return;
    }
    GUI::CComboBox *chooser = m_parts.siblingChooser;
    if (!chooser || chooser->count() < 1 || !m_parts.options)
        return;
    // The chooser's row is used directly as index into familyProducts, so both must keep the same
    // order. The index is -1 when no row is selected.
    const int index = chooser->currentIndex();
    if (index < 0 || index >= m_parts.familyProducts.size())
        return;
    saveAndSend(m_parts.familyProducts[index].application, ProgramOptions().useOriginalPath(),
                ProgramOptions().sendToSuffix());
}

void CResultSendingController::togglePreviewModeButton()
{
    if (m_parts.output.imagePreview())
        m_parts.output.imagePreview()->setPreviewModeChecked(!m_parts.output.imagePreview()->isPreviewModeChecked());
}

// Maps the host's name to an editor slot by comparing the whole string, case included, so a name
// that merely begins like another still gets its own slot. Any other host leaves slot at -1 and
// nothing happens. The preview mode is switched off during the send and put back afterwards.
void CResultSendingController::exportToPluginHost()
{
    const QString host = m_parts.importApplication;
    int slot = -1;
    if (host == QLatin1String("Photoshop"))
        slot = 1;
    else if (host == QLatin1String("Lightroom"))
        slot = 2;
    else if (host == QLatin1String("Photoshop Elements"))
        slot = 3;
    if (slot < 0)
        return;
    const bool wasPreview = previewModeOn();
    if (m_parts.output.imagePreview())
        m_parts.output.imagePreview()->saveViewState();
    if (wasPreview)
        togglePreviewModeButton();
    // Filter mode must not be refused here, since this is the way the host gets its file back. The
    // mode is compared again afterwards instead of toggled blindly, because it may have changed
    // during the send.
    sendToEditor(slot, false);
    // In filter mode the window has closed; it still exists.
    if (previewModeOn() != wasPreview)
        togglePreviewModeButton();
    if (m_parts.output.imagePreview())
        m_parts.output.imagePreview()->restoreViewState();
}

void CResultSendingController::openInExternalEditor(const QStringList &files)
{
    if (files.isEmpty())
        return;
    // Asks for an editor in filter mode too, unlike sendToSelectedEditor, because a program really
    // is started here.
    const QString program = editorProgramOrAsk(true);
    if (program.isEmpty())
        return;
    // Counted before the start, so a failed start is included.
    m_parts.output.addStatisticValue(QStringLiteral("m_iExposureSeriesExported"), 1);
    startProgram(program, files);
}

// Stores the name and not the row, so the choice survives a reordered list. With no family
// products nothing is written and the earlier choice stays in the file.
void CResultSendingController::storeSelectedSibling()
{
    GUI::CComboBox *chooser = m_parts.siblingChooser;
    if (!chooser || m_parts.familyProducts.isEmpty())
        return;
    const QString name = chooser->currentText();
    WriteIniAtomically(m_parts.output.getSettingsPath() + QStringLiteral("selectedexternal.ini"),
                       [&name](QSettings &settings) { settings.setValue(QStringLiteral("Selected"), name); });
}

void CResultSendingController::restoreSelectedSibling()
{
    GUI::CComboBox *chooser = m_parts.siblingChooser;
    if (!chooser)
        return;
    QSettings settings(m_parts.output.getSettingsPath() + QStringLiteral("selectedexternal.ini"), QSettings::IniFormat);
    if (!settings.contains(QStringLiteral("Selected")))
        return;
    // A stored name that is no longer in the list matches no row, and the chooser keeps its
    // current one.
    const QString stored = settings.value(QStringLiteral("Selected")).toString();
    for (int i = 0; i < chooser->count(); ++i)
        if (chooser->itemText(i) == stored)
            chooser->setCurrentIndex(i);  // the last match wins
}
