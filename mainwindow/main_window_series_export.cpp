// The window's series-export slots hand over to the series export
// (series_export_controller.cpp); here the window hands it its parts.
#include "mainwindow/HDRMainWindow.h"
#include "formats/image_file_writer.h"
#include "mainwindow/main_window_builder.h"
#include "mainwindow/result_sending_controller.h"
#include "mainwindow/series_export_controller.h"

// Builds a short-lived controller for each series command and lends it the window's abilities as
// callbacks, so the controller reaches dialogs, paths, image writers and the external editor
// without knowing the window's members. The two static functions are replaceable hooks that belong
// to the class, not to one window. Both commands go through the same parts builder, so a changed
// callback affects both of them.
std::function<QString(QWidget *, const QString &, const QString &, const QString &, QString *)>
    HDRMainWindow::s_getSaveFileName;
std::function<int()> HDRMainWindow::s_askSeriesCount;

SSeriesExportParts CMainWindowBuilder::seriesExportParts(HDRMainWindow &w)
{
    // The members are filled by position, so the order here must follow the struct's declaration.
    // The lambdas hold the window by reference and must not be called after it is gone.
    return SSeriesExportParts{
        &w,
        *w.m_pSession,
        HDRMainWindow::s_askSeriesCount,
        [&w](QWidget *button) { w.setRedButtonStyle(button); },
        [&w](const QString &styleTemplate) { return w.replaceStyleSheetPlaceholders(styleTemplate); },
        [&w](const QString &key) { return w.getLastDialogPath(key); },
        [&w](const QString &path, const QString &key, bool strip) { w.setLastDialogPath(path, key, strip); },
        [&w](const QString &wanted) { return w.dialogStartFolder(wanted); },
        [&w](const QString &caption, const QString &suggested, const QString &filters, QString *selected) {
            return w.askSaveFileName(caption, suggested, filters, selected);
        },
        [&w](bool on) { w.previewModeToggled(on); },
        [&w](int *width, int *height) { return w.getDisplayImageBuffer(width, height); },
        [&w](const QString &name, const quint16 *buffer, int width, int height) {
            // The values 100 and false, the empty string and the null pointer are fixed here; the
            // controller chooses only name, buffer and size.
            return w.writeImageFile(name, buffer, 100, false, width, height, QString(), nullptr);
        },
        [&w](const QString &name, const quint16 *image, const quint16 *weightMap, const qint16 *deghostMap, int width,
             int height, bool withAlpha, const QString &metadataSourceFile) {
            return w.writeExposureImageFile(name, image, weightMap, deghostMap, width, height, withAlpha,
                                            metadataSourceFile);
        },
        [&w](int icon, const QString &title, const QString &text, const QString &yes, const QString &no) {
            return w.showMessageBox(icon, title, text, yes, no);
        },
        [&w](const QStringList &files) { w.m_pResultSending->openInExternalEditor(files); },
    };
}

void HDRMainWindow::createExposureSeries(const QString &givenPath)
{
    // The controller is a temporary that ends with this statement, so nothing it holds carries
    // over from one command to the next.
    CSeriesExportController(CMainWindowBuilder::seriesExportParts(*this)).createSeries(givenPath);
}

void HDRMainWindow::exportExposureSeries(const QString &givenPath)
{
    CSeriesExportController(CMainWindowBuilder::seriesExportParts(*this)).exportSeries(givenPath);
}
