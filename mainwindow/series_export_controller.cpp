// Writing a series to image files: a synthetic bracketed series of 3, 5 or 9
// tone-curve copies of the shown image, and the exposures of the loaded series.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>

#include "app/CSessionSettings.h"
#include "app/HDRProgressThread.h"
#include "engine/engine_settings.h"
#include "engine/progress_stages.h"
#include "exposure/CExposureSeries.h"
#include "gui/HDRMessageBox.h"
#include "formats/image_file_writer.h"
#include "mainwindow/series_export.h"
#include "mainwindow/series_export_controller.h"
#include "session/session.h"

namespace {

// Looks the text up in the CExposureSeries context, while tr() in the controller uses
// HDRMainWindow. The argument here is a variable, which lupdate cannot extract, so callers mark
// their literals with QT_TRANSLATE_NOOP and the same context.
QString trSeries(const char *text) { return QCoreApplication::translate("CExposureSeries", text); }

const QString kSeriesSaveFilter = QStringLiteral("TIF 8-Bit (*.tif);;TIFF 16-Bit (*.tiff)");

// Switches the session to full size for the export when it works on the
// reduced copy, and back afterwards.
class FullSizeScope
{
public:
    // Switches only when preview mode is on and the scaling factor is below 1: a factor of 0.5
    // calls the toggle with false, while 1.0 leaves the session alone and the destructor then has
    // nothing to undo.
    explicit FullSizeScope(const std::function<void(bool)> &previewModeToggled) : m_toggle(previewModeToggled)
    {
        const CSessionSettings *session = CSessionSettings::instance();
        if (session && session->previewMode && MP_UI_GetExposureSeriesScalingFactor() < 1.0f) {
            m_toggle(false);
            m_bToggled = true;
        }
    }
    ~FullSizeScope()
    {
        // Undoes only a switch made by this object. As a destructor it also covers the early
        // returns in createSeries.
        if (m_bToggled)
            m_toggle(true);
    }

private:
    // Held by reference, so the function passed in has to outlive the scope; both callers pass a
    // member of m_parts. A temporary would dangle by the time the destructor calls it.
    const std::function<void(bool)> &m_toggle;
    bool m_bToggled = false;
};

} // namespace

// Puts the number, padded to two digits, before the extension. In "C:/a.b/shot" the last slash is
// at 6 and the last dot at 4, so there is no extension and the result for 2 is "C:/a.b/shot_02".
// With neither slash nor dot both positions are -1, which takes the same branch.
QString SeriesFileName(const QString &chosen, int k)
{
    // Base and extension are split in the file name only: a dot in a folder
    // name is no extension.
    const int slash = int(std::max(chosen.lastIndexOf(QLatin1Char('/')), chosen.lastIndexOf(QLatin1Char('\\'))));
    const int dot = int(chosen.lastIndexOf(QLatin1Char('.')));
    const QString number = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
    if (dot <= slash)
        return chosen + QStringLiteral("_") + number;
    // One arg call with all three strings replaces the markers in a single pass. Chained calls
    // would also replace a %2 that happens to be in the chosen name.
    return QStringLiteral("%1_%2.%3").arg(chosen.left(dot), number, chosen.mid(dot + 1));
}

// The caller's table must hold all 65536 entries. An exponent above 1 darkens the picture and a
// positive one below 1 brightens it.
void BuildExposureCurve(float exponent, quint16 *table)
{
    // Single precision throughout, as the examples ask: 32768 with exponent 4
    // gives 4096, with 0.25 gives 55108, and exponent 1 may come out one low.
    const float step = 1.0f / 65535.0f;
    for (int j = 0; j < 65536; ++j) {
        const float value = std::pow(float(j) * step, exponent);
        // The cap comes before the conversion because a float beyond the range of quint16 has no
        // defined result when cast.
        table[j] = quint16(std::min(65535.0f, std::trunc(value * 65535.0f)));
    }
}

CSeriesExportController::CSeriesExportController(SSeriesExportParts parts) : m_parts(std::move(parts)) {}

// The result is the row of kinds that createSeries uses. Cancelling or closing the box matches
// none of the three buttons, so choice keeps its initial -1.
int CSeriesExportController::askCount()
{
    int choice = -1;
    if (m_parts.askSeriesCount) {
        choice = m_parts.askSeriesCount();
    } else {
        QMessageBox box(m_parts.window);
        box.setWindowTitle(HDRMessageBox::defaultTitle());
        box.setIcon(QMessageBox::Question);
        box.setText(trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Belichtungsreihe erzeugen")));
        box.setInformativeText(trSeries(
            QT_TRANSLATE_NOOP("CExposureSeries", "Wie viele Belichtungen soll die Belichtungsreihe beinhalten?")));
        QPushButton *three = box.addButton(trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Drei (-2, 0 EV, +2)")),
                                           QMessageBox::ActionRole);
        QPushButton *five = box.addButton(trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Fünf (-2 .. 0 EV .. +2)")),
                                          QMessageBox::ActionRole);
        QPushButton *nine = box.addButton(trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Neun (-4 .. 0 EV .. +4)")),
                                          QMessageBox::ActionRole);
        QPushButton *cancel =
            box.addButton(trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Abbrechen")), QMessageBox::RejectRole);
        m_parts.setRedButtonStyle(cancel);
        box.setStyleSheet(m_parts.replaceStyleSheetPlaceholders(QStringLiteral(
            "QLabel { color: #STYLE_TEXTCOLOR; } QMessageBox { background-color: #STYLE_BACKGROUND; } QPushButton { "
            "min-width:160px; min-height: 20px;  background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: "
            "0 #STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); border: 1px solid qlineargradient(x1: 0, y1: 0, "
            "x2: 0, y2: 1, stop: 0 #STYLE_BORDERCOLOR+1, stop: 1 #STYLE_BORDERCOLOR+3); border-radius: "
            "STYLE_BORDERRADIUS-1; color: #STYLE_TEXTCOLOR+1; } QPushButton:hover { background-color: "
            "qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_MAINCOLOR-2, stop: 1 #STYLE_MAINCOLOR-2); "
            "border-radius: STYLE_BORDERRADIUS-1; border: 1px solid #STYLE_MAINCOLOR+3; }")));
        const QPoint centre = m_parts.window->geometry().center();
        box.move(centre.x() - 340, centre.y() - 50);
        box.exec();
        if (box.clickedButton() == three)
            choice = 0;
        else if (box.clickedButton() == five)
            choice = 1;
        else if (box.clickedButton() == nine)
            choice = 2;
    }
    return choice;
}

// A given path comes back unchanged, with no dialog and no change to the remembered folder.
// Cancelling returns before setLastDialogPath, so the remembered folder is kept then too.
QString CSeriesExportController::askPath(const QString &givenPath)
{
    QString path = givenPath;
    if (path.isEmpty()) {
        const QString folder = m_parts.dialogStartFolder(m_parts.lastDialogPath(QStringLiteral("lastDialogPath")));
        QString name = m_parts.session.series()->GetResultFileName(30);
        if (name.isEmpty())
            name = tr("MyImage");
        QString selected = QStringLiteral("TIFF 16-Bit (*.tiff)");
        const QString caption = tr("Belichtungsreihe exportieren");
        const QString suggested = folder + QStringLiteral("/") + name;
        path = m_parts.askSaveFileName(caption, suggested, kSeriesSaveFilter, &selected);
        if (path.isEmpty())
            return path;
        m_parts.setLastDialogPath(path, QStringLiteral("lastDialogPath"), true);
    }
    return path;
}

void CSeriesExportController::createSeries(const QString &givenPath)
{
    if (!m_parts.session.series())
        return;
    const int choice = askCount();
    // Each file's exponent is the previous one times factor, starting at first. Three files get 4,
    // 1 and 0.25; five get 4, 2, 1, 0.5 and 0.25; nine run from 16 down to 0.0625. The series thus
    // goes from dark to bright, with the nearly unchanged picture in the middle.
    static const struct
    {
        int files;
        float first, factor;
    } kinds[] = {{3, 4.0f, 0.25f}, {5, 4.0f, 0.5f}, {9, 16.0f, 0.5f}};
    // Also stops an out-of-range value from askSeriesCount before it can index past kinds.
    if (choice < 0 || choice > 2)
        return;

    const QString path = askPath(givenPath);
    if (path.isEmpty())
        return;

    // Comes after both questions, so cancelling either one causes no switch, and before
    // displayImage is asked for the picture. It lasts until the function returns, so the switch
    // back follows the question about the editor.
    FullSizeScope fullSize(m_parts.previewModeToggled);
    QStringList written;
    {
        // The inner block ends the progress object before the question box opens.
        HDRProgressThread progress(1, 0);
        HDRProgressThread::addStage(MP_STAGE_CREATE_SERIES, true);
        HDRProgressThread::setTitle(QCoreApplication::translate("ProgressWindowTitle", "Belichtungsreihe erzeugen"));
        HDRProgressThread::reportText(MP_STAGE_CREATE_SERIES, tr("Belichtungsreihe wird erzeugt."), 0);
        int w = 0, h = 0;
        const quint16 *shown = m_parts.displayImage(&w, &h);
        if (!shown || w <= 0 || h <= 0)
            return;
        // Three values per pixel, multiplied as size_t: 30000 x 30000 x 3 is 2.7 billion, more
        // than a 32-bit int holds.
        const size_t values = size_t(w) * size_t(h) * 3;
        quint16 *output = static_cast<quint16 *>(std::malloc(values * sizeof(quint16)));
        quint16 *table = static_cast<quint16 *>(std::malloc(65536 * sizeof(quint16)));
        if (!output || !table) {
            // Without the output image every file would be the unchanged picture.
            std::free(output);
            std::free(table);
            HDRProgressThread::reportText(
                MP_STAGE_CREATE_SERIES,
                QCoreApplication::translate("IExposure", "Es steht nicht genug Arbeitsspeicher zur Verfügung."), 2);
            return;
        }
        float exponent = kinds[choice].first;
        const int n = kinds[choice].files;
        for (int i = 0; i < n; ++i) {
            const QString name = SeriesFileName(path, i + 1);
            BuildExposureCurve(exponent, table);
            // Reads from the shown picture for every file, not from output, so the curves do not
            // build up from one file to the next.
            for (size_t v = 0; v < values; ++v)
                output[v] = table[shown[v]];
            // Only files that were written are offered to the editor.
            if (m_parts.writeImage(name, output, w, h) == ImageWriteStatus::Ok)
                written << QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath());
            std::cout << "Exportiere " << name.toStdString() << std::endl;
            HDRProgressThread::reportProgress(MP_STAGE_CREATE_SERIES, float(i + 1) / float(n));
            exponent *= kinds[choice].factor;
        }
        std::free(output);
        std::free(table);
        HDRProgressThread::reportProgress(MP_STAGE_CREATE_SERIES, 1.0f);
    }
    if (m_parts.showMessageBox(int(QMessageBox::Question), tr("Automatisch öffnen"),
                               tr("Soll die erzeugte Belichtungsreihe in Ihrem externen Editor geöffnet werden?"),
                               tr("Ja"), tr("Nein")))
        m_parts.openInExternalEditor(written);
}

void CSeriesExportController::exportSeries(const QString &givenPath)
{
    const CExposureSeries *series = m_parts.session.series();
    if (!series || series->m_exposures.isEmpty())
        return;
    const QString path = askPath(givenPath);
    if (path.isEmpty())
        return;
    FullSizeScope fullSize(m_parts.previewModeToggled);
    const QString master = series->m_pMaster ? series->m_pMaster->GetFilePath() : QString();
    // Declared after fullSize, so it is destroyed first and the progress ends before the session
    // switches back.
    HDRProgressThread progress(1, 0);
    HDRProgressThread::addStage(MP_STAGE_WRITE_IMAGES, false);
    HDRProgressThread::reportText(MP_STAGE_WRITE_IMAGES, tr("Belichtungsreihe wird exportiert."), 0);
    HDRProgressThread::setTitle(QCoreApplication::translate("ProgressWindowTitle", "Belichtungsreihe exportieren"));
    HDRProgressThread::reportProgress(MP_STAGE_WRITE_IMAGES, 0.0f);
    const int count = series->m_exposures.size();
    for (int n = 0; n < count; ++n) {
        const CExposure *e = series->m_exposures[n];
        const QString name = SeriesFileName(path, n + 1);
        // One flag chooses image, maps and dimensions together, because a buffer read with the
        // other size's width and height would be misread or overrun. The choice is made per
        // exposure, so one without a full image falls back to its preview.
        const bool full = e->m_pImage != nullptr;
        m_parts.writeExposureImage(name, full ? e->m_pImage : e->m_pPreviewImage,
                                   full ? e->m_pWeightMap : e->m_pPreviewWeightMap,
                                   full ? e->m_pDeGhostMap : e->m_pPreviewDeGhostMap,
                                   full ? series->m_iWidth : series->m_iPreviewWidth,
                                   full ? series->m_iHeight : series->m_iPreviewHeight, true, master);
        std::cout << "Exportiere " << name.toStdString() << std::endl;
        HDRProgressThread::reportProgress(MP_STAGE_WRITE_IMAGES, float(n + 1) / float(count));
    }
    HDRProgressThread::reportProgress(MP_STAGE_WRITE_IMAGES, 1.0f);
    // The external editor opens the files once the options window names one.
}
