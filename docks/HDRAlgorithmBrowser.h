// The "Varianten-Browser": a zoomable, pannable grid of up to 512 thumbnails
// of one image, each made with another setting. A click marks a variant, the
// right button held shows the marked one in a cell's place, a double-click
// or the select key chooses one and closes.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "gui/window_parts.h"

class QPushButton;
class QShortcut;
class QTimer;
class historyviewQLabel;
class algorithmviewQScrollArea;

class HDRAlgorithmBrowser : public CAlgorithmBrowserBase
{
    Q_OBJECT
public:
    static constexpr int kMaxVariants = 512;

    explicit HDRAlgorithmBrowser(QWidget *parent);

    void createShortcuts(CShortcutManager *manager) override;
    void setVariantImage(uchar *rgb, unsigned index, int width, int height) override;
    // Clamped to 0..512.
    void setVariantCount(int count) override;
    // An index at or beyond the count marks nothing.
    void setSelectedVariant(int index) override;
    // A missing caption reads as empty.
    void setVariantNames(const QStringList &captions) override;
    int getChosenVariant() const override { return m_iChosenIndex; }
    void closeForNewProject() override;

    // The grid for n variants in either orientation (columns, rows).
    static QSize gridFor(int count, bool portrait);

    // What the frames and slots work on (read by the tests).
    int columns() const { return m_iColumns; }
    int rows() const { return m_iRows; }
    int variantCount() const { return m_iVariantCount; }
    int markedIndex() const { return m_iMarkedIndex; }
    int hoveredIndex() const { return m_iHoveredIndex; }
    float zoomTarget() const { return m_fZoomTarget; }
    float maximumZoom() const { return m_fMaxZoom; }
    QSize viewSize() const { return QSize(m_iViewWidth, m_iViewHeight); }
    algorithmviewQScrollArea *scrollArea() const { return m_pScrollArea; }
    historyviewQLabel *canvas() const { return m_pCanvas; }
    QTimer *frameTimer() const { return m_pFrameTimer; }
    // Whether index still refers to a caller's image.
    bool hasVariantImage(int index) const;

public slots:
    void calcView();
    void exitClicked();
    void doubleClick();
    void wheelZoom(qint32 delta);
    void cursorDrag(qint32 dx, qint32 dy);
    void mousePressed(qint32 x, qint32 y);
    void mouseReferenceReleased(qint32 x, qint32 y);
    void shortcutZoomIn();
    void shortcutZoomOut();
    void shortcutMoveLeft();
    void shortcutMoveRight();
    void shortcutMoveUp();
    void shortcutMoveDown();
    void shortcutToStart();
    void shortcutToCenter();
    void shortcutSelect();
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    algorithmviewQScrollArea *m_pScrollArea = nullptr;
    historyviewQLabel *m_pCanvas = nullptr;
    QPushButton *m_pCloseButton = nullptr;
    QTimer *m_pFrameTimer = nullptr;
    int m_iViewWidth = 0, m_iViewHeight = 0;
    int m_iColumns = 1, m_iRows = 1;
    float m_fFrameInterval = 1.0f;  // milliseconds
    int m_iVariantCount = 0;
    // 8-bit RGB, 3 bytes per pixel, rows unpadded; the caller's, forgotten
    // when exec() returns.
    uchar *m_variantImages[kMaxVariants] = {};
    int m_variantWidths[kMaxVariants] = {};
    int m_variantHeights[kMaxVariants] = {};
    float m_growFactors[kMaxVariants] = {};
    int m_iHoveredIndex = -1;
    int m_iChosenIndex = -1;  // -1 none, -2 closed for a new project
    int m_iMarkedIndex = 0;
    QStringList m_captions;
    float m_fZoomTarget = 1.0f, m_fPanXTarget = 0.5f, m_fPanYTarget = 0.5f;
    float m_fZoom = 1.0f, m_fPanX = 0.5f, m_fPanY = 0.5f;
    float m_fMaxZoom = 2.2f;
    float m_fMarginX = 0.1f, m_fMarginY = 0.1f;
    QShortcut *m_shortcuts[9] = {};
};
