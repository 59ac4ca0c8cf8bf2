// Image stacking from the "Datei" menu: the kind box, the file and save
// dialogs and the final question; the stacking itself is CImageStacker's.
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <utility>

#include "app/HDRProgressThread.h"
#include "engine/engine_settings.h"
#include "exposure/image_stacking.h"
#include "gui/HDRMessageBox.h"
#include "mainwindow/HDROptionsWindow.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/image_file_writer.h"

std::function<int()> HDRMainWindow::s_askStackKind;

namespace {

const char *const kLastDialogPathKey = "lastDialogPath";

QString trSeries(const char *text) { return QCoreApplication::translate("CExposureSeries", text); }

} // namespace

void HDRMainWindow::loadAndStackImages()
{
    if (isFilterPlugin()) {
        showFilterPluginModeInfo(1);
        return;
    }
    if (exposureSeries() && !newProject())
        return;
    holdMessages(true);
    stackImageSequence();
    holdMessages(false);
}

void HDRMainWindow::stackImageSequence()
{
    // 1. The kind of frames.
    int kind = 0;
    if (s_askStackKind) {
        kind = s_askStackKind();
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
        QPushButton *cancel =
            box.addButton(trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Abbrechen")), QMessageBox::RejectRole);
        setRedButtonStyle(cancel);
        box.setStyleSheet(replaceStyleSheetPlaceholders(QStringLiteral(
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
    if (kind != STACK_DARK && kind != STACK_FLAT && kind != STACK_LIGHT)
        return;

    // 2. The frames.
    const QString lastDialogPathKey = QString::fromLatin1(kLastDialogPathKey);
    QString folder = getLastDialogPath(lastDialogPathKey);
    const QString singleImageFolder = optionsFolder("paths/single");
    if (!singleImageFolder.isEmpty())
        folder = singleImageFolder;
    folder = dialogStartFolder(folder, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    const QString caption = kind == STACK_DARK   ? tr("DARKframes auswählen")
                            : kind == STACK_FLAT ? tr("FLATframes auswählen")
                                                 : tr("LIGHTframes auswählen");
    QString filter;
    QStringList files = s_getOpenFileNames
                            ? s_getOpenFileNames(this, caption, folder, m_strImageLoadFilter, &filter)
                            : QFileDialog::getOpenFileNames(this, caption, folder, m_strImageLoadFilter, &filter);
    if (files.isEmpty())
        return;
    if (optionsFolder("paths/series").isEmpty())
        setLastDialogPath(files.first(), lastDialogPathKey, true);
    files.sort(Qt::CaseSensitive);

    // 3. and 4. The stacking, under the progress window.
    CImageStacker stacker(kind, importOptions());
    stacker.SetLuminanceWeightsSink([this](float r, float g, float b) {
        if (m_pOptionsWindow)
            m_pOptionsWindow->setLuminanceWeights(r, g, b);
        else
            MP_UI_SetLuminanceWeights(r, g, b);
    });
    SStackingResult result;
    {
        HDRProgressThread progress(1, progressShowDelay());
        result = stacker.Run(files);
    }
    if (!result.image) {
        // The log closes with the progress window: the box keeps the reasons.
        QString text = tr("Es konnte kein gestapeltes Bild erzeugt werden.");
        if (!result.skipped.isEmpty())
            text += QStringLiteral("\n\n") + result.skipped.join(QLatin1Char('\n'));
        const QString title = trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Bildsequenz stapeln"));
        showMessageBox(int(QMessageBox::Warning), title, text, QString(), tr("Ok"));
        return;
    }

    // 7. The master image: name, target and writer.
    QString resultFolder = getLastDialogPath(lastDialogPathKey);
    const QString configuredResultFolder = optionsFolder("paths/results");
    if (!configuredResultFolder.isEmpty())
        resultFolder = configuredResultFolder;
    const QString name = CImageStacker::ProposedName(result.firstFramePath, result.frames, kind);
    const QString saveFilter = QStringLiteral("TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;TIFF 16-Bit (*.tiff);;"
                                              "PNG 16-Bit (*.png)");
    QString selected = QStringLiteral("TIFF 16-Bit (*.tiff)");
    const QString saveCaption = tr("gestapeltes Bild speichern");
    const QString suggested = resultFolder + QStringLiteral("/") + name;
    // The dialog adds the chosen filter's ending: the writer goes by it.
    const QString target = askSaveFileName(saveCaption, suggested, saveFilter, &selected);
    if (target.isEmpty())
        return;
    if (configuredResultFolder.isEmpty())
        setLastDialogPath(target, lastDialogPathKey, true);
    const ImageWriteStatus status = writeImageFile(target, result.image.get(), 100, false, result.width,
                                                   result.height, result.firstFramePath, nullptr);
    result.image.reset();
    if (status != ImageWriteStatus::Ok) {
        showMessageBox(int(QMessageBox::Warning), tr("gestapeltes Bild speichern"),
                       tr("Das gestapelte Bild konnte nicht gespeichert werden."), QString(), tr("Ok"));
        return;
    }

    // 9. Only a file that was written is offered.
    if (showMessageBox(int(QMessageBox::Question), tr("Gestapeltes Bild einladen"),
                       tr("Wollen Sie das gestapelte Ergebnisbild einladen?"), tr("Ja"), tr("Nein")))
        loadImage(target, true);
}
