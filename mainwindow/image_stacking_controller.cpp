// Image stacking from the "Datei" menu: the kind box, the file and save
// dialogs and the final question; the stacking itself is CImageStacker's.
#include "mainwindow/image_stacking_controller.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include <utility>

#include "app/HDRProgressThread.h"
#include "engine/engine_settings.h"
#include "exposure/image_stacking.h"
#include "gui/HDRMessageBox.h"
#include "mainwindow/HDROptionsWindow.h"
#include "mainwindow/HDRMainWindow.h"
#include "formats/image_file_writer.h"

namespace {

const char *const kLastDialogPathKey = "lastDialogPath";

// Looks the text up at run time. QT_TRANSLATE_NOOP at the calls only marks the literals for
// lupdate, which could not see them through this parameter; both must name the same context, or
// the untranslated German text appears.
QString trSeries(const char *text) { return QCoreApplication::translate("CExposureSeries", text); }

} // namespace

// Runs the whole command in one call. Cancelling the kind box, the file dialog or the save dialog
// ends it silently, while a failed stacking or a failed write ends it with a warning.
void CImageStackingController::run()
{
    // 1. The kind of frames.
    int kind = 0;
    // When this hook is set, its answer replaces the box and must pass the same check below as a
    // clicked button.
    if (HDRMainWindow::s_askStackKind) {
        kind = HDRMainWindow::s_askStackKind();
    } else {
        QMessageBox box;
        box.setWindowTitle(HDRMessageBox::defaultTitle());
        box.setIcon(QMessageBox::Question);
        box.setText(trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Bildsequenz stapeln")));
        box.setInformativeText(
            trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Welche Art von Bildern wollen Sie stapeln?")));
        QPushButton *darks =
            box.addButton(trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Darkframes")), QMessageBox::ActionRole);
        QPushButton *flats =
            box.addButton(trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Flatframes")), QMessageBox::ActionRole);
        QPushButton *lights =
            box.addButton(trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Lightframes")), QMessageBox::ActionRole);
        // As the only button with RejectRole it is also what Escape triggers. It matches none of
        // the comparisons after exec, so kind keeps its 0.
        QPushButton *cancel =
            box.addButton(trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Abbrechen")), QMessageBox::RejectRole);
        m_parts.window.setRedButtonStyle(cancel);
        // The STYLE_ words are theme placeholders and no valid style sheet values, so they must be
        // replaced before Qt parses the text.
        box.setStyleSheet(m_parts.window.replaceStyleSheetPlaceholders(QStringLiteral(
            "QLabel { color: #STYLE_TEXTCOLOR; } QMessageBox { background-color: #STYLE_BACKGROUND; } QPushButton { "
            "min-width:150px; min-height: 30px;  background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: "
            "0 #STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); border: 1px solid qlineargradient(x1: 0, y1: 0, "
            "x2: 0, y2: 1, stop: 0 #STYLE_BORDERCOLOR+1, stop: 1 #STYLE_BORDERCOLOR+3); border-radius: "
            "STYLE_BORDERRADIUS-1; color: #STYLE_TEXTCOLOR+1; } QPushButton:hover { background-color: "
            "qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_MAINCOLOR-2, stop: 1 #STYLE_MAINCOLOR-2); "
            "border-radius: STYLE_BORDERRADIUS-1; border: 1px solid #STYLE_MAINCOLOR+3; }")));
        box.exec();
        if (box.clickedButton() == darks)
            kind = STACK_DARK;
        else if (box.clickedButton() == flats)
            kind = STACK_FLAT;
        else if (box.clickedButton() == lights)
            kind = STACK_LIGHT;
    }
    // Ends the command before any file dialog opens or a folder is remembered. From here on a kind
    // that is neither dark nor flat can be taken as light, as the caption below does.
    if (kind != STACK_DARK && kind != STACK_FLAT && kind != STACK_LIGHT)
        return;

    // 2. The frames.
    const QString lastDialogPathKey = QString::fromLatin1(kLastDialogPathKey);
    // The last used folder is only the default: a folder set under paths/single replaces it, and
    // the pictures folder is handed on as the fallback.
    QString folder = m_parts.output.getLastDialogPath(lastDialogPathKey);
    const QString singleImageFolder = m_parts.output.optionsFolder("paths/single");
    if (!singleImageFolder.isEmpty())
        folder = singleImageFolder;
    folder =
        m_parts.output.dialogStartFolder(folder, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    const QString caption = kind == STACK_DARK   ? HDRMainWindow::tr("DARKframes auswählen")
                            : kind == STACK_FLAT ? HDRMainWindow::tr("FLATframes auswählen")
                                                 : HDRMainWindow::tr("LIGHTframes auswählen");
    QString filter;
    const QString &imageFilter = m_parts.imageLoadFilter;
    QStringList files = HDRMainWindow::s_getOpenFileNames
                            ? HDRMainWindow::s_getOpenFileNames(&m_parts.window, caption, folder, imageFilter, &filter)
                            : QFileDialog::getOpenFileNames(&m_parts.window, caption, folder, imageFilter, &filter);
    if (files.isEmpty())
        return;
    if (m_parts.output.optionsFolder("paths/series").isEmpty())
        m_parts.output.setLastDialogPath(files.first(), lastDialogPathKey, true);
    // Makes the stacker's input independent of the order in which the dialog returns the files.
    // The comparison goes character by character, so img10.tif comes before img2.tif.
    files.sort(Qt::CaseSensitive);

    // 3. and 4. The stacking, under the progress window.
    CImageStacker stacker(kind, m_parts.window.importOptions());
    // The weights go through the options window when there is one, otherwise straight to the
    // engine. Capturing this is enough, because the stacker is local and gone before run returns.
    stacker.SetLuminanceWeightsSink([this](float r, float g, float b) {
        if (HDROptionsWindow *options = m_parts.window.optionsWindow())
            options->setLuminanceWeights(r, g, b);
        else
            MP_UI_SetLuminanceWeights(r, g, b);
    });
    // Declared outside the block so that it outlives the progress object, which must end before
    // the boxes and dialogs below open.
    SStackingResult result;
    {
        HDRProgressThread progress(1, m_parts.window.progressShowDelay());
        result = stacker.Run(files);
    }
    if (!result.image) {
        // The log closes with the progress window: the box keeps the reasons.
        QString text = HDRMainWindow::tr("Es konnte kein gestapeltes Bild erzeugt werden.");
        if (!result.skipped.isEmpty())
            text += QStringLiteral("\n\n") + result.skipped.join(QLatin1Char('\n'));
        const QString title = trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Bildsequenz stapeln"));
        m_parts.output.showMessageBox(int(QMessageBox::Warning), title, text, QString(), HDRMainWindow::tr("Ok"));
        return;
    }

    // 7. The master image: name, target and writer.
    QString resultFolder = m_parts.output.getLastDialogPath(lastDialogPathKey);
    // The remembered folder was read again above, not reused from step 2, because choosing the
    // frames may have changed it. A configured results folder still wins over it.
    const QString configuredResultFolder = m_parts.output.optionsFolder("paths/results");
    if (!configuredResultFolder.isEmpty())
        resultFolder = configuredResultFolder;
    const QString name = CImageStacker::ProposedName(result.firstFramePath, result.frames, kind);
    // The ending carries the bit depth: .tif stands for 8 bits and .tiff for 16, so the two are
    // not interchangeable.
    const QString saveFilter = QStringLiteral("TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;TIFF 16-Bit (*.tiff);;"
                                              "PNG 16-Bit (*.png)");
    // Repeats its entry in saveFilter letter for letter, since file dialogs match the preselected
    // filter by its text.
    QString selected = QStringLiteral("TIFF 16-Bit (*.tiff)");
    const QString saveCaption = HDRMainWindow::tr("gestapeltes Bild speichern");
    const QString suggested = resultFolder + QStringLiteral("/") + name;
    // The dialog adds the chosen filter's ending: the writer goes by it.
    const QString target = m_parts.output.askSaveFileName(saveCaption, suggested, saveFilter, &selected);
    if (target.isEmpty())
        return;
    // With a results folder configured, the chosen target leaves the memory alone, which the open
    // dialog for the frames shares under the same key.
    if (configuredResultFolder.isEmpty())
        m_parts.output.setLastDialogPath(target, lastDialogPathKey, true);
    const ImageWriteStatus status = m_parts.output.writeImageFile(target, result.image.get(), 100, false, result.width,
                                                                  result.height, result.firstFramePath, nullptr);
    // The writer was lent the pixels through get(), so result still owns them. Releasing them here
    // keeps the stacked image out of memory while the boxes below wait and while loadImage reads
    // the written file.
    result.image.reset();
    if (status != ImageWriteStatus::Ok) {
        m_parts.output.showMessageBox(int(QMessageBox::Warning), HDRMainWindow::tr("gestapeltes Bild speichern"),
                                      HDRMainWindow::tr("Das gestapelte Bild konnte nicht gespeichert werden."),
                                      QString(), HDRMainWindow::tr("Ok"));
        return;
    }

    // 9. Only a file that was written is offered.
    if (m_parts.output.showMessageBox(int(QMessageBox::Question), HDRMainWindow::tr("Gestapeltes Bild einladen"),
                                      HDRMainWindow::tr("Wollen Sie das gestapelte Ergebnisbild einladen?"),
                                      HDRMainWindow::tr("Ja"), HDRMainWindow::tr("Nein")))
        m_parts.window.loadImage(target, true);
}
