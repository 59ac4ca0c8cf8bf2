// The few services of the window that composes the docks and tool windows,
// handed to them at construction: the window's style templates, its parts
// they work with, the images it shows and its add-on catalogue. The edited
// work itself (undo points, history records, the project, the merge) they
// read and change through the session, not through this interface. Each service answers here
// as with no window (nothing styled, shown or found; the compare window
// closed under control); a dock built without a host (null) behaves the same.
#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class CAlgorithmBrowserBase;
class CImagePreviewBase;
class CPresetsDockBase;
class QWidget;
struct SSRCompareData;

class IDockHost
{
public:
    virtual ~IDockHost() = default;

    // ---- The window ----------------------------------------------------------
    // The window itself: the parent of the tool windows the docks open.
    virtual QWidget *hostWindow() const { return nullptr; }
    // The per-user settings folder, ending in "/".
    virtual QString settingsPath() const { return {}; }
    // The central preview and the presets dock; null while not built.
    virtual CImagePreviewBase *imagePreview() const { return nullptr; }
    virtual CPresetsDockBase *presetsDock() const { return nullptr; }
    // The algorithm browser (variants side by side); null while not built.
    virtual CAlgorithmBrowserBase *algorithmBrowser() const { return nullptr; }

    // ---- Tool windows ----------------------------------------------------------
    // Each runs modally over the window (one instance each, built at first use).
    // The stencil painter on an RGB48 image; true when accepted. Its
    // corrections are the session's.
    virtual bool showStencilPainter(const quint16 *image, int width, int height) { return false; }
    // The selective painter on the current image; true when accepted.
    virtual bool showSelectivePainter() { return false; }
    // The compare window: 0 accepted, 1 rejected, 2 closed under control.
    virtual int showCompareWindow(const SSRCompareData &data) { return 2; }
    // The geometry painter on the areas of control row of operator op of the
    // session's live chain, edited through the session; false only when
    // closed under control.
    virtual bool hasGeometryPainter() const { return false; }
    virtual bool showGeometryPainter(int op, int row, const QString &caption) { return false; }

    // ---- Style -----------------------------------------------------------------
    // The text with every STYLE_... tag of the current colour scheme replaced.
    virtual QString replaceStyleSheetPlaceholders(const QString &styleTemplate) const { return styleTemplate; }
    virtual void setAccentButtonStyle(QWidget *button) {}
    virtual void setGreenButtonStyle(QWidget *button) {}
    virtual void setRedButtonStyle(QWidget *button) {}

    // ---- Images shown ----------------------------------------------------------
    // RGB48 buffers of the merged HDR image and of the post-processed result
    // at the display size; null (0 x 0) when there is none. Owned by the window.
    virtual const quint16 *hdrImageBuffer(int *width, int *height) { return nullptr; }
    virtual const quint16 *resultImageBuffer(int *width, int *height) { return nullptr; }
    // The image the preview shows now (the result, or the merge before the
    // post-processing stage) at the display size; null (0 x 0) when none.
    virtual const quint16 *displayImageBuffer(int *width, int *height) { return nullptr; }
    // The unprocessed master image at the display size; null (0 x 0) when none.
    virtual const quint16 *masterImageBuffer(int *width, int *height) { return nullptr; }
    // Writes an RGB48 image as the path's type asks (JPEG quality 100); false
    // when it could not be written (the writer reports it).
    virtual bool writeImageFile(const QString &path, const quint16 *rgb48, int width, int height) { return false; }
    // Masks as grey pictures: asks for an image file to open (empty when
    // cancelled); loads one scaled to width x height as the mean of red, green
    // and blue into target (0, or an engine status code: -1 unreadable, -2 no
    // buffer, -7 bad size, -8 no path); asks where to save a mask and writes it.
    virtual QString openImageFileName() { return {}; }
    virtual int loadImageToMask(const QString &path, int width, int height, quint16 *target) { return -2; }
    virtual void saveMaskImage(int width, int height, const quint16 *mask) {}
    // The last folder of the file dialogs ("lastDialogPath").
    virtual QString lastDialogPath() const { return {}; }
    // The picture before processing and the current one, for the preview.
    virtual QPixmap sourcePixmap() { return {}; }
    virtual QPixmap currentPixmap() { return {}; }

    // ---- Statistics, folders -------------------------------------------------------
    virtual void addStatisticValue(const QString &key, int value) {}
    // The start folder of the preset file dialogs: the options' preset folder,
    // else the last dialog folder; empty without a window.
    virtual QString presetDialogFolder() const { return {}; }

    // ---- Add-ons ---------------------------------------------------------------
    virtual bool isAddonAccepted(unsigned slot) const { return false; }
    // The add-on's operator catalogue file and its preset prefix; empty when none.
    virtual QString addonPPXml(unsigned slot) const { return {}; }
    virtual QString addonPresets(unsigned slot) const { return {}; }
};
