// The program's main window: the central object that start-up builds after
// the engine, OpenCL and the language are set up, reachable through
// g_pMainWindow. It registers the services that lower layers use of it.
#pragma once

#include <QMainWindow>
#include <QString>

class QLabel;
struct FIBITMAP;
struct SCropData;
enum class ImageWriteStatus;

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

    // ---- Result output (image_file_writer.cpp, grey_image_save.cpp) --------
    // Writes the RGB48 image (width x height, top row first; not changed) in
    // the format the file name's ending asks for, cropped and subtitled when
    // crop is given, with the metadata of metadataSourceFile. jpegQuality 1..99
    // is used as given, anything else takes the options' quality. Progress and
    // errors go to progress stage 4; the status says how it ended.
    ImageWriteStatus writeImageFile(const QString &fileName, const quint16 *buffer, int jpegQuality,
                                    bool hdrFromSeries, int width, int height, const QString &metadataSourceFile,
                                    const SCropData *crop);
    // The batch's fused float image (FIT_RGBF; the caller keeps it).
    ImageWriteStatus writeFloatImageFile(const QString &fileName, FIBITMAP *floatBitmap);
    // One exposure as an RGBA TIFF whose alpha is its HDR weight.
    ImageWriteStatus writeExposureImageFile(const QString &fileName, const quint16 *image, const quint16 *weightMap,
                                            const qint16 *deghostMap, int width, int height, bool withAlpha,
                                            const QString &metadataSourceFile);
    static void setImageResolution(FIBITMAP *bitmap, int dotsPerInch);
    static void setMetadataText(int model, FIBITMAP *bitmap, const char *key, const char *value);
    static void setProgramMetadata(FIBITMAP *bitmap);

    // Save the current series' depth map or a painter mask as a grey image.
    void saveDepthMap();
    void saveMask(int width, int height, const quint16 *mask);

    // The folder memory of the file dialogs ("lastsaveformat.ini").
    QString getLastDialogPath(const QString &key) const;
    void setLastDialogPath(const QString &path, const QString &key, bool stripFileName);

public slots:
    void receiveMessage(QString message);

private:
    QString m_sSettingsPath;
    QLabel *m_pCentralLabel = nullptr;
};

// The one main window; null until its constructor starts. GUI thread only.
extern HDRMainWindow *g_pMainWindow;
