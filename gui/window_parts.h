// The bases of the central preview, the docks and the tool windows that the
// main window composes: what the window calls on them and the signals it
// connects. The classes themselves live above (docks/, painter/, tools/),
// and the main window builds them directly.
#pragma once

#include <QDockWidget>
#include <QGroupBox>
#include <QPixmap>
#include <QSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "gui/HDRDockWidget.h"
#include "gui/HDRInfoDialog.h"

class CExposure;
class CExposureSeries;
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

// ------------------------------------------------------------------- docks

// The information dock (help texts as HTML) and the start-page dock.
class CInfoDockBase : public HDRDockWidget
{
    Q_OBJECT
public:
    CInfoDockBase(const QString &title, QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags())
        : HDRDockWidget(title, parent, flags)
    {
        setAllowedAreas(Qt::AllDockWidgetAreas);
        setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                    QDockWidget::DockWidgetFloatable);
    }
    void getInfoText(QString *) override {}

    virtual void setInfoText(const QString &html) { Q_UNUSED(html); }
    // The HTML the dock shows now.
    virtual QString infoText() const { return QString(); }
    // Start page: content centred, no scroll bars.
    virtual void setStartPageMode(bool on) { Q_UNUSED(on); }
    // The docked sizing (fixed width or height) on or off.
    virtual void setFixedSizeMode(bool on) { Q_UNUSED(on); }

signals:
    void closeClicked();
};

// The EXIF dock: the metadata sections of the exposure shown.
class CExifDockBase : public HDRDockWidget
{
    Q_OBJECT
public:
    CExifDockBase(const QString &title, QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags())
        : HDRDockWidget(title, parent, flags)
    {
    }
    void getInfoText(QString *) override {}

    // Reads the exposure's metadata (once) and shows its sections; null does nothing.
    virtual void updateExifInfo(CExposure *exposure) { Q_UNUSED(exposure); }
    // First two sections expanded, the rest collapsed.
    virtual void resetSections() {}

signals:
    void closeClicked();
};

// The five curve choices of a histogram, in the order the drawing routine takes them.
struct SHistogramChannels
{
    bool luminance = true;
    bool red = true;
    bool green = true;
    bool blue = true;
    bool cumulative = false;
};

// The histogram dock: the channel boxes and the small histogram picture that
// the main window draws for it.
class CHistogramDockBase : public HDRDockWidget
{
    Q_OBJECT
public:
    CHistogramDockBase(const QString &title, QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags())
        : HDRDockWidget(title, parent, flags)
    {
    }
    void getInfoText(QString *) override {}

    virtual SHistogramChannels channels() const { return SHistogramChannels(); }
    // The size of the picture label: the size the window draws at.
    virtual QSize histogramSize() const { return QSize(270, 160); }
    virtual void setHistogramPixmap(const QPixmap &pixmap) { Q_UNUSED(pixmap); }

signals:
    // A channel box changed: draw again.
    void updateHistogram();
    // The picture was clicked: show the large histogram in the preview.
    void showHistogram();
    void closeClicked();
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

// ----------------------------------------------------------- timeline dock

// The timeline dock: one entry per undo point, entry i describing the folder
// "temp<i>" of the per-user folder. The base keeps only the newest folder
// number and the loading flag; the real dock overrides every operation.
class CTimelineDockBase : public QDockWidget
{
    Q_OBJECT
public:
    CTimelineDockBase(const QString &title, QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags())
        : QDockWidget(title, parent, flags)
    {
    }

    // thumbnail: RGB48, width x height; folder: the undo point's number.
    virtual void addEntry(const unsigned short *thumbnail, int width, int height, int folder, const QString &caption,
                          bool updateTitle)
    {
        Q_UNUSED(thumbnail);
        Q_UNUSED(width);
        Q_UNUSED(height);
        Q_UNUSED(caption);
        Q_UNUSED(updateTitle);
        m_iLastIndex = folder;
    }
    // Keeps the entries while a load from the dock runs (the flag drops).
    virtual void clearEntries()
    {
        m_iLastIndex = -1;
        m_bLoadingEntry = false;
    }
    // Removes the undo folder of that index and renumbers the later ones.
    virtual void deleteEntry(int index) { Q_UNUSED(index); }
    virtual void resetLabelHighlights() {}
    virtual void highlightEntry(int index) { Q_UNUSED(index); }
    virtual void updateTitle() {}
    virtual int entryCount() const { return 0; }
    // How many of the oldest entries must go for the limits; -1 none.
    virtual int entriesToRemove(int maxEntries, double minFreeGiB)
    {
        Q_UNUSED(maxEntries);
        Q_UNUSED(minFreeGiB);
        return -1;
    }
    virtual void removeOldestEntries(int maxEntries, double minFreeGiB, int expected)
    {
        Q_UNUSED(maxEntries);
        Q_UNUSED(minFreeGiB);
        Q_UNUSED(expected);
    }

    int lastIndex() const { return m_iLastIndex; }
    void setLastIndex(int index) { m_iLastIndex = index; }
    bool isLoadingEntry() const { return m_bLoadingEntry; }
    void setLoadingEntry(bool on) { m_bLoadingEntry = on; }

signals:
    void SigClosed();

protected:
    int m_iLastIndex = -1;
    bool m_bLoadingEntry = false;
};

// ------------------------------------------------------------ exposure dock

// The exposure dock: the series' first exposure with its thumbnails and
// controls, and the hidden weight-preset selector. The base does nothing by
// itself; the real dock overrides every operation.
class CExposureDockBase : public HDRDockWidget
{
    Q_OBJECT
public:
    CExposureDockBase(const QString &title, QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags())
        : HDRDockWidget(title, parent, flags)
    {
    }
    void getInfoText(QString *) override {}

    // refreshOnly: only the thumbnails of the exposure shown; otherwise the
    // panel and the title are rebuilt. Null or an empty series empties it.
    virtual void setExposureSeries(CExposureSeries *series, bool refreshOnly)
    {
        Q_UNUSED(series);
        Q_UNUSED(refreshOnly);
    }
    // When the series holds an exposure: the dock forgets that it shows one.
    virtual void resetExposureDisplayFlag(CExposureSeries *series) { Q_UNUSED(series); }
    virtual void scrollToTop() {}

public slots:
    // Selects a weight preset without applying it.
    virtual void ResetPresetToIndex(int index) { Q_UNUSED(index); }
    virtual void resetLabelHighlights() {}

signals:
    // A weight preset was chosen in the (hidden) selector: apply it.
    void weightPresetChosen(int preset);
    // The exposure panel's edits (the main window's slots of the same names);
    // weight and exposure value relative 0..1.
    void activateExposure(CExposure *exposure, bool active);
    void syntheticExposure(CExposure *exposure);
    void deleteExposure(CExposure *exposure);
    void displayExposureColour(CExposure *exposure);
    void displayExposureWeightmap(CExposure *exposure);
    void globalWeightChanged(CExposure *exposure, float weight);
    void synExposureValueChanged(CExposure *exposure, float value);
};

// ------------------------------------------------------ post-processing dock

// The post-processing dock. The base does nothing by itself; the real dock
// overrides every operation.
class CPostProcessingDockBase : public HDRDockWidget
{
    Q_OBJECT
public:
    CPostProcessingDockBase(const QString &title, QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags())
        : HDRDockWidget(title, parent, flags)
    {
    }
    void getInfoText(QString *) override {}

    // The per-user settings folder (ends with "/") holding "collapsibles.ini".
    virtual void setSettingsPath(const QString &folder) { Q_UNUSED(folder); }
    // The expanded states of the dock's sections, read at start, written at close.
    virtual void restoreCollapsibles() {}
    virtual void saveCollapsibles() {}
    // The chain the dock shows and edits (owned by its creator).
    virtual void setCurrentPostProcessing(CPostProcessing *chain) { Q_UNUSED(chain); }
    // Whether the dock's operator catalogue defines the kernel.
    virtual bool isKernelAvailable(const QString &kernel) const { Q_UNUSED(kernel); return false; }
    // The radar's before/after view at the pointer (relative 0..1); -1, -1
    // redraws at the last position.
    virtual void UpdateRadarLabel(float x, float y) { Q_UNUSED(x); Q_UNUSED(y); }
    virtual void ResetRadarState() {}
    virtual void SetRadarToolTip(const QString &shortcut) { Q_UNUSED(shortcut); }
    // Empties the loupe view (a new project).
    virtual void ClearRadarLabel() {}
    // A new project: the colour tones, the grey conversion and the film type
    // return to their start state without a recompute, so that no look of
    // the previous photograph reaches the next one.
    virtual void ResetLookSettings() {}
    // Shows every operator of the effects list again.
    virtual void ResetAllFilterButtons() {}
    // The image info area: field names only, or the current image's facts.
    virtual void ClearImageInfoArea() {}
    virtual void RecalcImageInfoArea() {}
    // The next run measures the original image again.
    virtual void SetQualityRemeasure(bool on) { Q_UNUSED(on); }
    // Every quality bar empty (and the original image measured again).
    virtual void ResetQualityInfoArea() {}
    // The quality sliders back at their defaults, the trends cleared.
    virtual void ResetQualitySliders() {}
    virtual void UpdateQualityTrendArrows() {}
    // The optimizer's trends and its file gone.
    virtual void resetOptimizer() {}
    // The selective painter's switch on again (the engine flag unchanged).
    virtual void CheckSelectivePainterSwitch() {}
    // Shows the export buttons of the host application (and cancel in mode "FILTER").
    virtual void setImportApplication(const QString &application, const QString &mode)
    {
        Q_UNUSED(application);
        Q_UNUSED(mode);
    }

public slots:
    // The magnifier-lock shortcut.
    virtual void OnRadarLock() {}

signals:
    // The current chain changed: recompute it.
    void updateCurrentPostProcessing();
    // A list or stack button was used: mark the dock as the active one.
    void highlightDock();
};

// ------------------------------------------------- history and variant browsers

// The history browser: a modal dialog over the records of the "History/"
// folder. The base lists nothing and chooses nothing.
class CHistoryViewBase : public HDRInfoDialog
{
    Q_OBJECT
public:
    explicit CHistoryViewBase(QWidget *parent) : HDRInfoDialog(parent) {}

    // Selects the group "HistoryViewer" and creates the browser's shortcuts.
    virtual void createShortcuts(CShortcutManager *manager) { Q_UNUSED(manager); }
    // A new record of that kind: the next opening slides onto the newest entry.
    virtual void resetViewPosition(bool projectFile) { Q_UNUSED(projectFile); }
    // The record file chosen before the dialog closed, empty when none.
    virtual QString getSelectedEntry() const { return QString(); }
};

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

// What the compare window shows: an original and its processed version (which
// may be larger), a title (null: "Compare view") and the start centre.
struct SSRCompareData
{
    const char16_t *pszTitle = nullptr;
    int reserved1 = 0;
    int reserved2 = 0;
    const quint16 *pOriginal = nullptr;  // RGB48
    int iOriginalWidth = 0;
    int iOriginalHeight = 0;
    const quint16 *pProcessed = nullptr; // RGB48
    int iProcessedWidth = 0;
    int iProcessedHeight = 0;
    int reserved[10] = {};
    float fCentreX = 0.5f;
    float fCentreY = 0.5f;
};

// ------------------------------------------------------- HDR operator dock

// The HDR operator dock: the weight operator and its parameter block that the
// series' merge runs, the HDR-dynamics value, and the de-ghosting controls that
// mirror the import options. The base offers no operator (empty kernel,
// all-zero block), dynamics 0.5, and every other operation does nothing; the
// real dock overrides them.
class CHDROperatorDockBase : public HDRDockWidget
{
    Q_OBJECT
public:
    // Floats in the parameter block: 11 rows of 256 (11,264 bytes).
    static constexpr int kParameterRows = 11;
    static constexpr int kParameterSets = 256;

    CHDROperatorDockBase(const QString &title, QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags())
        : HDRDockWidget(title, parent, flags)
    {
    }
    void getInfoText(QString *) override {}

    // The selected operator's kernel name; empty when none is selected.
    virtual QString getCurrentOperatorKernel() const { return QString(); }
    // Zeroes kParameterRows x kParameterSets floats at block, then writes the
    // selected operator's slider in slot i as float i x 256 (relative 0..1).
    virtual void getOperatorParameters(float *block) const
    {
        for (int i = 0; i < kParameterRows * kParameterSets; ++i)
            block[i] = 0.0f;
    }
    // The HDR-dynamics slider, relative 0..1 (0.5 neutral); setting it is silent.
    virtual float getHDRDynamics() const { return 0.5f; }
    virtual void setHDRDynamics(float relative) { Q_UNUSED(relative); }
    // Every operator's sliders to their defaults, row 1 selected (row 0 with one
    // operator), the dynamics slider to its default.
    virtual void resetAllParameters() {}
    // The preset combo to its default entry.
    virtual void ResetPreset() {}
    // New project: depth smoothing to its default, inversion off.
    virtual void resetDepthMap() {}
    // Copies the import options' de-ghosting into the dock.
    virtual void syncDeGhostSettings() {}
    // The dynamic-range label from the current series.
    virtual void updateDynamicRangeLabel() {}
    // The plug-in export buttons for the host application and plug-in mode.
    virtual void setImportApplication(const QString &application, const QString &mode)
    {
        Q_UNUSED(application);
        Q_UNUSED(mode);
    }
    // The style templates again after a theme change.
    virtual void applyParameterPageStyle() {}
    virtual void applyExportButtonStyles() {}

signals:
    // The choice changed: merge when the series' inputs changed.
    void operatorUpdated();
    // Merge again whatever changed.
    void operatorUpdatedForced();
};

// The selective painter's model as the main window drives it: it turns and
// crops its masks with the image and drops them for a new project.
class ISelectivePainterModel
{
public:
    virtual ~ISelectivePainterModel() = default;
    virtual void Clear() = 0;
    virtual void Mirror() = 0;
    virtual void Flip() = 0;
    virtual void RotateLeft() = 0;
    virtual void RotateRight() = 0;
    // The crop relative to the image (0..1); false, nothing changed, when it
    // does not fit the masks.
    virtual bool Crop(const QRectF &relative) = 0;
};
