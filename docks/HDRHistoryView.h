// The "History Viewer": the recorded image sets and projects as an animated
// carousel of their thumbnails with reflections, an information overlay for
// the entry under the pointer and a timeline. A double-click chooses an
// entry; the main window opens it after exec() returns.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include "gui/HDRInfoDialog.h"

class CShortcutManager;
class CHistoryRecords;
class QPushButton;
class QShortcut;
class QTimer;
class historyviewQLabel;
class historyviewQScrollArea;
namespace GUI { class CComboBox; }

class HDRHistoryView : public HDRInfoDialog
{
    Q_OBJECT
public:
    static constexpr int kThumbnailSlots = 500;
    // Days of the age filter's items "heute" ... "alle".
    static constexpr int kDaysBack[6] = {0, 7, 30, 90, 365, 134217727};

    // records: the history records browsed (the session's); null lists none.
    explicit HDRHistoryView(QWidget *parent, const CHistoryRecords *records = nullptr);

    // Selects the group "HistoryViewer" and creates the browser's shortcuts.
    void createShortcuts(CShortcutManager *manager);
    // A new record of that kind: the next opening slides onto the newest entry.
    void resetViewPosition(bool projectFile);
    // The record file chosen before the dialog closed, empty when none.
    QString getSelectedEntry() const { return m_strChosenEntry; }

    // The cache slot holding the picture of path (loaded on a miss), -1 never.
    int loadThumbnail(const QString &path);
    // The last slot whose key is path, -1 when none.
    int findCachedThumbnail(const QString &path) const;
    void clearThumbnailCache();

    // A title longer than width / 14 characters keeps k characters of each
    // end around " ... ", k = max(3, (width / 14) / 2 - 2).
    static QString shortenTitle(const QString &title, int viewWidth);

    // What a frame and the slots work on (read by the tests).
    bool isProjectMode() const;
    float shownPosition() const { return isProjectMode() ? m_fShownProjects : m_fShownImages; }
    float targetPosition() const { return isProjectMode() ? m_fTargetProjects : m_fTargetImages; }
    float lastIndex() const { return isProjectMode() ? m_fLastProjects : m_fLastImages; }
    const QList<QString> &imageEntries() const { return m_imageEntries; }
    const QList<QString> &projectEntries() const { return m_projectEntries; }
    QString hoveredEntry() const { return m_strHoveredEntry; }
    QSize viewSize() const { return QSize(m_iViewWidth, m_iViewHeight); }
    historyviewQScrollArea *scrollArea() const { return m_pScrollArea; }
    historyviewQLabel *canvas() const { return m_pCanvas; }
    GUI::CComboBox *daysBackBox() const { return m_pDaysBackBox; }
    QPushButton *automaticButton() const { return m_pAutoButton; }
    QTimer *frameTimer() const { return m_pFrameTimer; }
    float frameInterval() const { return m_fFrameInterval; }

public slots:
    void calcView();
    void imageButtonClicked();
    void projectButtonClicked();
    void daysBackIndexChanged();
    void clearClicked();
    void exitClicked();
    void previousPage();
    void nextPage();
    void toStart();
    void toEnd();
    void toPrev();
    void toNext();
    void doubleClick();
    void wheelZoom(qint32 delta);
    void cursorDrag(qint32 dx, qint32 dy);
    void mousePressed(qint32 x, qint32 y);
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    const CHistoryRecords *m_pRecords = nullptr;  // not owned
    // The current mode's target position.
    float &target();
    void clampTargets();
    void applyAgeFilter(int days);
    void drawOverlay(uchar *buffer, const QString &entry, int index, int count);

    historyviewQScrollArea *m_pScrollArea = nullptr;
    historyviewQLabel *m_pCanvas = nullptr;
    QPushButton *m_pImageButton = nullptr;
    QPushButton *m_pProjectButton = nullptr;
    GUI::CComboBox *m_pDaysBackBox = nullptr;
    QPushButton *m_pClearButton = nullptr;
    QPushButton *m_pAutoButton = nullptr;
    QPushButton *m_pExitButton = nullptr;
    // Record files, oldest first: the filtered lists and every valid one.
    QList<QString> m_imageEntries, m_projectEntries;
    QList<QString> m_allImageEntries, m_allProjectEntries;
    QImage m_thumbnails[kThumbnailSlots];
    QString m_thumbnailKeys[kThumbnailSlots];  // empty: free slot
    int m_iNextReplacedSlot = 0;
    QString m_strHoveredEntry, m_strChosenEntry, m_strShownTitle;
    float m_fTitleOpacity = 0.0f;
    float m_fAutoPhase = 0.01f;
    QTimer *m_pFrameTimer = nullptr;
    int m_iViewWidth = 0, m_iViewHeight = 0;
    // Fractional indexes into the filtered lists; -1 shown: start at the newest.
    float m_fShownImages = -1.0f, m_fShownProjects = -1.0f;
    float m_fLastImages = -1.0f, m_fLastProjects = -1.0f;
    float m_fTargetImages = 0.0f, m_fTargetProjects = 0.0f;
    // left, top, right, bottom of the timeline's click area
    int m_timelineBand[4] = {0, 0, 0, 0};
    float m_fFrameInterval = 1.0f;  // milliseconds
    QShortcut *m_shortcuts[6] = {};
};
