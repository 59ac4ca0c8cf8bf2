// Writing the series to image files: a series of exposures made from the
// shown picture (then offered to the external editor), and the exposures of
// the open series as RGBA TIFFs. The window's series-export slots hand over
// to it.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>

class CSession;
class QWidget;
enum class ImageWriteStatus;

// The parts of the window the series export works with.
struct SSeriesExportParts
{
    // The parent of the count box.
    QWidget *window;
    CSession &session;

    // Where the window must act.
    // The count box's choice (0 three, 1 five, 2 nine files; -1 cancelled)
    // when a test replaces the box; unset: the box asks.
    std::function<int()> askSeriesCount;
    std::function<void(QWidget *button)> setRedButtonStyle;
    std::function<QString(const QString &styleTemplate)> replaceStyleSheetPlaceholders;
    std::function<QString(const QString &key)> lastDialogPath;
    std::function<void(const QString &path, const QString &key, bool stripFileName)> setLastDialogPath;
    std::function<QString(const QString &wanted)> dialogStartFolder;
    std::function<QString(const QString &caption, const QString &suggested, const QString &filters,
                          QString *selectedFilter)>
        askSaveFileName;
    // Switches the session between the reduced copy and full size.
    std::function<void(bool on)> previewModeToggled;
    // The shown RGB48 picture, null when there is none.
    std::function<const quint16 *(int *width, int *height)> displayImage;
    // The window's image writers (see HDRMainWindow::writeImageFile and
    // writeExposureImageFile).
    std::function<ImageWriteStatus(const QString &fileName, const quint16 *buffer, int width, int height)>
        writeImage;
    std::function<ImageWriteStatus(const QString &fileName, const quint16 *image, const quint16 *weightMap,
                                   const qint16 *deghostMap, int width, int height, bool withAlpha,
                                   const QString &metadataSourceFile)>
        writeExposureImage;
    std::function<bool(int icon, const QString &title, const QString &text, const QString &yes, const QString &no)>
        showMessageBox;
    std::function<void(const QStringList &files)> openInExternalEditor;
};

class CSeriesExportController
{
    // The boxes keep the window's wording and translations.
    Q_DECLARE_TR_FUNCTIONS(HDRMainWindow)

public:
    explicit CSeriesExportController(SSeriesExportParts parts);

    // An empty path asks for the file name (the count is asked first).
    void createSeries(const QString &givenPath);
    void exportSeries(const QString &givenPath);

private:
    // The 0..2 choice of the count box, -1 when cancelled.
    int askCount();
    // The chosen file name (empty when cancelled); a given one is kept.
    QString askPath(const QString &givenPath);

    SSeriesExportParts m_parts;
};
