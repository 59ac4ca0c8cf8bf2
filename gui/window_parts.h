// The parts of the window that the docks reach through the dock host, which
// cannot name the classes above it: the central preview, the presets dock
// with its tiles and the variant browser. The classes themselves live in
// docks/, and the main window builds them directly. Also the records the
// window shares with the docks and tool windows.
#pragma once

#include <QGroupBox>
#include <QPixmap>
#include <QSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "gui/HDRDockWidget.h"
#include "gui/HDRInfoDialog.h"

class CPostProcessing;
class CShortcutManager;
class HDRPositionPicker;
class QDialog;
class QToolBar;

// ---------------------------------------------------------- central preview

// The central image preview. The base does nothing by itself: every operation
// is a no-op until the real preview overrides it.
class CImagePreviewBase : public QWidget
{
    Q_OBJECT
public:
    explicit CImagePreviewBase(QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags()) : QWidget(parent, flags) {}

    // Shows a picture; the scroll position stays when its size is unchanged.
    virtual void setImage(const QPixmap &pixmap) { Q_UNUSED(pixmap); }
    // true: the project counts as changed (save action, change counter,
    // title); always clears the refresh-pending flag.
    virtual void markChanged(bool modified) { Q_UNUSED(modified); }
    virtual void setRefreshPending(bool pending) { Q_UNUSED(pending); }
    virtual bool isHdrRefreshNeeded() const { return false; }
    // Zoom and scroll positions around an operation that replaces the picture.
    virtual void saveViewState() {}
    virtual void restoreViewState() {}
    // The histogram view mark; a change fits the view to the window first.
    virtual void setHistogramShown(bool shown) { Q_UNUSED(shown); }
    virtual bool isHistogramShown() const { return false; }
    // Fits to the window and checks the fit button.
    virtual void fitToScreenChecked() { fitToScreenClicked(); }
    virtual bool isFitChecked() const { return false; }
    virtual void setFitChecked(bool on) { Q_UNUSED(on); }
    // The frame around the picture: the picture's own border colour (ambient)
    // or the theme background.
    virtual void updateFrameColor(bool ambient) { Q_UNUSED(ambient); }
    virtual void hidePreviewModeButton() {}
    virtual void showPreviewModeButton() {}
    // Shows the button again with the session's preview flag, fit unchecked.
    void resetPreviewModeButton() { showPreviewModeButton(); }
    virtual bool isPreviewModeChecked() const { return false; }
    virtual void setPreviewModeChecked(bool on) { Q_UNUSED(on); }
    // "Zusatzfunktionen ein-/ausblenden" (stored in "window.ini").
    virtual bool isAdditionalChecked() const { return true; }
    virtual void setAdditionalChecked(bool on) { Q_UNUSED(on); }
    // The zoom slider's value in percent.
    virtual int zoomPercent() const { return 100; }
    // The caption over the picture during real-time slider playback.
    virtual void setPlaybackCaption(const QString &caption) { Q_UNUSED(caption); }
    // The caption of the radius slider painted last; kept, shown nowhere.
    void setRadiusCaption(const QString &caption) { m_strRadiusCaption = caption; }
    QString radiusCaption() const { return m_strRadiusCaption; }

public slots:
    virtual void zoomInClicked() {}
    virtual void zoomOutClicked() {}
    virtual void fitToScreenClicked() {}
    virtual void actualSizeClicked() {}
    virtual void clearImage() {}
    // true: the picture before processing, false: the current one again.
    virtual void OnSwapImage(bool source) { Q_UNUSED(source); }

signals:
    void showLimitsClicked();
    void showHeatmapClicked();
    void geometryClicked();
    void alignScrollClicked();
    void alignRotateClicked();
    void alignZoomClicked();
    void alignDetailClicked();
    void alignMikroClicked();
    // The preview-mode button was toggled (the main window's previewModeToggled).
    void SigPreviewModeToggled(bool on);
    // The geometry tool buttons and the save button (the main window's
    // OnImageCrop, Mirror, Flip, RotateLeft, RotateRight, saveResultImage).
    void SigImageCrop();
    void SigMirror();
    void SigFlip();
    void SigRotateLeft();
    void SigRotateRight();
    void SigSaveResultImage();

private:
    QString m_strRadiusCaption;
};

// --------------------------------------------------------------- histogram

// The five curve choices of a histogram, in the order the drawing routine takes them.
struct SHistogramChannels
{
    bool luminance = true;
    bool red = true;
    bool green = true;
    bool blue = true;
    bool cumulative = false;
};

// ------------------------------------------------------------ presets dock

// One tile of the presets dock: a preset with its thumbnail. What the main
// window reads and writes of a tile after it computed with the tile's preset.
class CPresetTileBase : public QGroupBox
{
    Q_OBJECT
public:
    explicit CPresetTileBase(QWidget *parent) : QGroupBox(parent) {}

    // The tile's own preset (owned by the tile).
    virtual CPostProcessing *preset() const = 0;
    // The tile whose preset produced the main image now shown.
    virtual void setApplied(bool applied) = 0;
    virtual bool isApplied() const = 0;
    // Shows the thumbnail working buffer's picture; a null picture keeps the old one.
    virtual void updatePreviewPixmap() = 0;
    // The modified marker: on while the preset in memory differs from its file.
    virtual void setResetEnabled(bool enabled) = 0;
};

// The presets dock. The base does nothing by itself; the real dock overrides
// every operation.
class CPresetsDockBase : public HDRDockWidget
{
    Q_OBJECT
public:
    CPresetsDockBase(const QString &title, QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags())
        : HDRDockWidget(title, parent, flags)
    {
    }
    void getInfoText(QString *) override {}

    // Stops the thumbnail timer and lets a running thumbnail end.
    virtual void stopPreviewCalculation() {}
    // Restarts the thumbnail timer (interval in ms).
    virtual void startPreviewTimer(int milliseconds) { Q_UNUSED(milliseconds); }
    // True while a thumbnail is computed (events processed then must not
    // start work on the image).
    virtual bool isCalculatingPreview() const { return false; }
    // Recomputes the thumbnails and applies the selected preset again; with
    // previewsLater only the selected one at once, the rest by the timer.
    virtual void refreshPresets(bool previewsLater) { Q_UNUSED(previewsLater); }
    virtual CPresetTileBase *getHighlightedPresetGroupBox() const { return nullptr; }
    // New project: thumbnails cleared, every preset read again from its file.
    virtual void clearPreviews() {}
    virtual void ResetAllPresets() {}

public slots:
    virtual void resetLabelHighlights() {}
    virtual void resetCalculatedStates() {}

signals:
    // Apply the tile's preset to the main image.
    void updatePostProcessing(CPostProcessing *preset, CPresetTileBase *tile);
    // thumbnail true: compute the tile's thumbnail; false: the main image.
    void updatePostProcessing(CPostProcessing *preset, CPresetTileBase *tile, bool thumbnail);
    void combineClicked();
};

// ---------------------------------------------------------- variant browser

// The variant browser: a modal grid of up to 512 8-bit RGB thumbnails of one
// image. The caller sets images, count, marked index and captions, runs
// exec() and reads the chosen index. The base chooses nothing.
class CAlgorithmBrowserBase : public HDRInfoDialog
{
    Q_OBJECT
public:
    explicit CAlgorithmBrowserBase(QWidget *parent) : HDRInfoDialog(parent) {}

    virtual void createShortcuts(CShortcutManager *manager) { Q_UNUSED(manager); }
    // rgb: width x height x 3 bytes, rows unpadded, owned by the caller and
    // valid until exec() returns.
    virtual void setVariantImage(uchar *rgb, unsigned index, int width, int height)
    {
        Q_UNUSED(rgb);
        Q_UNUSED(index);
        Q_UNUSED(width);
        Q_UNUSED(height);
    }
    virtual void setVariantCount(int count) { Q_UNUSED(count); }
    virtual void setSelectedVariant(int index) { Q_UNUSED(index); }
    virtual void setVariantNames(const QStringList &captions) { Q_UNUSED(captions); }
    // The chosen index; -1 none, -2 closed for a new project.
    virtual int getChosenVariant() const { return -1; }
    virtual void closeForNewProject() { reject(); }
};

// ------------------------------------------------------ compare window

// What the full-resolution compare window shows and renders: the caller sets
// the titles (null: the defaults), the original and its processed version
// (which may be larger) and the start centre; the window fills the rest for
// its renderer. The window does not own the images.
struct SSRCompareData
{
    QString pszTitle;           // null: "Compare view"
    QString pszOriginalTitle;   // null: the default caption
    QString pszProcessedTitle;  // null: the default caption
    const quint16 *pOriginal = nullptr;  // RGB48
    int iOriginalWidth = 0;
    int iOriginalHeight = 0;
    const quint16 *pProcessed = nullptr; // RGB48
    int iProcessedWidth = 0;
    int iProcessedHeight = 0;
    unsigned int *pView = nullptr;       // ARGB32 output, iViewWidth per row
    int iViewWidth = 0;
    int iViewHeight = 0;
    int iSplit = 0;                      // first output column of the second part
    float fTop = 0.0f;                   // the part shown, relative (side by side: horizontally doubled)
    float fLeft = 0.0f;
    float fBottom = 0.0f;
    float fRight = 0.0f;
    int iDisplayMode = 0;                // 0..3
    int iSampling = 0;                   // 1 interpolating, else nearest pixel
    float fCentreX = 0.5f;               // start centre, relative
    float fCentreY = 0.5f;
};
