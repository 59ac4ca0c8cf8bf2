// One exposure series of the batch window's list: a checkable group box with
// a row of thumbnails of its images, a preview of the fused and
// post-processed result, an enlarged picture on hover and a context menu
// that opens, deactivates or removes the series and moves single images
// between series. Also the two thumbnail labels it shows.
#pragma once

#include <QGroupBox>
#include <QString>

#include <memory>
#include <vector>

#include "exposure/CExposureSeries.h"
#include "gui/HDRExposureLabel.h"

class CExposure;
class CExposureBatch;
class CPostProcessing;
class QAction;
class QMenu;

// A thumbnail: its picture scaled into the label, nothing else painted.
class _HDRExposureLabel : public HDRExposureLabel
{
public:
    explicit _HDRExposureLabel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The preview of a series; a double click asks to open it.
class HDRPreviewLabel : public _HDRExposureLabel
{
    Q_OBJECT
public:
    explicit HDRPreviewLabel(QWidget *parent = nullptr);

signals:
    void SigDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// What the previews are computed with; the batch window sets it before a
// preview pass (the operator dock's current operator and a copy of the
// chosen post-processing preset), so the previews never read its docks.
struct SBatchPreviewSettings
{
    QString hdrKernel;
    // MP_MAX_PARAMETER x MP_MAX_PARAMETERSETS values; empty: all zero.
    std::vector<float> hdrParameters;
    // Null: the preview shows the fused image as it is. May share a preset a
    // dock shows (a non-owning pointer): a preview leaves its series and
    // force flag as it found them.
    std::shared_ptr<CPostProcessing> preset;
};

class HDRBatchExposureWidget : public QGroupBox
{
    Q_OBJECT
public:
    // Thumbnail slots of the row; a larger series shows its first images.
    static constexpr int kThumbnailSlots = 15;

    explicit HDRBatchExposureWidget(bool browserMode);
    ~HDRBatchExposureWidget() override;

    // Refreshes the thumbnails (unforced only at the step the image count
    // calls for), the fusion and the preview picture, then the title. An
    // image cut from this widget keeps its mark (the disabled label that
    // s_pCutLabel names) on the slot it moves to; the cut ends when it no
    // longer has a slot.
    void refreshThumbnails(bool force);
    // The series' result name; in automatic grouping (s_iMatchMode 0)
    // followed by "_" and the first file's ending.
    void updateTitle();
    // Takes the image into the series (the series owns it then); false when
    // the series refused it (it stays with the caller) or there is no series.
    bool addExposure(CExposureBatch *image);
    // Takes the image shown by label out of the series; returns it, or null
    // when it was deleted (deleteIt) or the label shows no image.
    CExposure *takeExposure(QLabel *label, bool deleteIt);
    // Rebuilds the file list from the series (kept after releaseSeries).
    void updateFileList();
    VecSExp fileList() const { return m_vFiles; }
    // Deletes the series; the file list stays.
    void releaseSeries();
    // The likeness of image to the series, 0 without a series.
    float similarityTo(CExposure *image);
    // The preview label or the thumbnail slot (of an image) that is object.
    QLabel *findLabel(QObject *object) const;
    // Recomputes the preview (fusion only with recalculateHdr) in a session of
    // its own; only for a visible widget with images.
    void updatePreview(bool recalculateHdr);
    // The preview settings' HDR operator into the series, then its fusion at
    // the current size (only when something changed).
    void applyHdrOperator();
    // The preview settings' preset on the fused image: at preview size on the
    // thumbnail working buffer, at full size on the main one.
    void applyPostProcessingPreset();

    CExposureSeries *series() const { return m_pSeries; }
    // Images of the series, 0 without one.
    int imageCount() const;
    QLabel *thumbnailLabel(int slot) const;
    HDRPreviewLabel *previewLabel() const { return m_pPreviewLabel; }
    bool isBrowserMode() const { return m_bBrowserMode; }
    // The label under the pointer when the context menu last opened.
    QLabel *selectedLabel() const { return m_pSelectedLabel; }

    // Fills menu with the entries the widget's state allows for a menu
    // opened at globalPos (also chooses the selected thumbnail).
    void fillContextMenu(QMenu *menu, const QPoint &globalPos);

    QAction *m_pActOpen = nullptr;
    QAction *m_pActDeactivate = nullptr;
    QAction *m_pActRemoveSeries = nullptr;
    QAction *m_pActNewSeries = nullptr;
    QAction *m_pActCut = nullptr;
    QAction *m_pActPaste = nullptr;
    QAction *m_pActRemoveImage = nullptr;

    // Set by the batch window once it has connected the signals: enables the
    // full context menu, the hover picture and the double click.
    bool m_bConnected = false;

    // State shared by the batch window and all its series widgets; GUI thread.
    static int s_iMatchMode;                        // grouping mode, 0 automatic
    static int s_iPostProcessingPreset;             // the presets dock tile chosen for the batch
    static HDRBatchExposureWidget *s_pCutSource;    // the widget an image was cut from
    static QLabel *s_pCutLabel;                     // the cut image's thumbnail
    static QLabel *s_pHoverLabel;                   // the enlarged picture (no parent)
    static QLabel *s_pHoverTarget;                  // the label it enlarges
    static bool s_bContextMenuOpen;
    static SBatchPreviewSettings s_previewSettings;
    // The hover label, created on first use (or by createHoverLabel);
    // deleteHoverLabel frees it.
    static QLabel *hoverLabel();
    static void createHoverLabel() { hoverLabel(); }
    static void deleteHoverLabel();
    // Empties and hides the hover label and forgets its target.
    static void clearHover();
    static void clearCut();

signals:
    void openSeriesAsProject();
    void removeSeries();
    void createNewSeries(HDRExposureLabel *label);
    void cutExposure(HDRExposureLabel *label);
    void pasteExposure();
    void removeExposure(HDRExposureLabel *label);

public slots:
    void contextMenuClicked();
    void labelEntered();
    void labelLeft();
    void OnPreviewDoubleClicked();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // The slot of a thumbnail label that shows an image, else -1.
    int slotOf(const QObject *label) const;
    QString styled(const QString &text) const;

    std::vector<QLabel *> m_vThumbnails;
    // The image each slot shows since its last refresh (null: none).
    std::vector<CExposure *> m_vSlotImages;
    HDRPreviewLabel *m_pPreviewLabel = nullptr;
    CExposureSeries *m_pSeries = nullptr;
    VecSExp m_vFiles;
    QLabel *m_pSelectedLabel = nullptr;
    bool m_bBrowserMode = false;
};
