// The window's save and print commands for the result image; the window's
// slots of the same names hand over to it.
#pragma once

#include <QString>

#include <optional>

class CExposureSeries;
class CImagePreviewBase;
class CPresetsDockBase;
class QWidget;
struct SCropData;
enum class ImageWriteStatus;

// What the save and print commands need of the window that runs them.
class IResultOutputWindow
{
public:
    virtual ~IResultOutputWindow() = default;

    // The parent of the message boxes.
    virtual QWidget *outputWindow() = 0;
    virtual CImagePreviewBase *imagePreview() const = 0;
    virtual CPresetsDockBase *presetsDock() const = 0;
    virtual CExposureSeries *exposureSeries() const = 0;
    // The result crop window; true with the record filled when accepted.
    virtual bool showCropWindow(int windowMode, SCropData *crop) = 0;
    // The session holds a live post-processing chain.
    virtual bool hasPostProcessing() const = 0;
    virtual bool isHdrStage() const = 0;
    virtual bool isPostProcessingStage() const = 0;
    // The post-processing dock is shown in the window (the crop window is
    // offered before a save then).
    virtual bool isPostProcessingDockShown() const = 0;
    // The per-user settings folder (ends with "/").
    virtual QString getSettingsPath() const = 0;
    virtual bool optionsChecked(const char *key) const = 0;
    virtual QString optionsFolder(const char *key) const = 0;
    virtual QString getLastDialogPath(const QString &key) const = 0;
    virtual void setLastDialogPath(const QString &path, const QString &key, bool stripFileName) = 0;
    virtual QString dialogStartFolder(const QString &wanted, const QString &fallback) const = 0;
    virtual QString askSaveFileName(const QString &caption, const QString &suggested, const QString &filters,
                                    QString *selectedFilter) = 0;
    // The file filter of the result dialog.
    virtual QString resultFileFilter() const = 0;
    virtual const quint16 *getHDRImageBuffer(int *width, int *height) = 0;
    virtual const quint16 *getDisplayImageBuffer(int *width, int *height) = 0;
    virtual ImageWriteStatus writeImageFile(const QString &fileName, const quint16 *buffer, int jpegQuality,
                                            bool hdrFromSeries, int width, int height,
                                            const QString &metadataSourceFile, const SCropData *crop) = 0;
    virtual void addStatisticValue(const QString &key, int value) = 0;
    virtual bool showMessageBox(int icon, const QString &title, const QString &text, const QString &yes,
                                const QString &no) = 0;
};

class CResultOutputController
{
public:
    explicit CResultOutputController(IResultOutputWindow &window);

    // The save command with its outcome: nothing when no file was chosen
    // (dialog or crop window cancelled), InvalidImage when there was no
    // image of the right size to save, else the writer's status. An empty
    // name asks for the file; sendTo words the preview question for send-to
    // and leaves the folder and format memories alone. writtenName (may be
    // null) receives the name handed to the writer.
    std::optional<ImageWriteStatus> save(const QString &fileName, bool sendTo, QString *writtenName);
    // Prints the displayed image at full size through the print dialog.
    void print();

private:
    // The preview's mode button, as a click would.
    void togglePreviewModeButton();
    // The presets' thumbnails pause while the result is written or printed.
    void stopThumbnailsForOutput(bool *stopped);
    void restartThumbnailsAfterOutput(bool stopped);

    IResultOutputWindow &m_window;
};
