// The timeline dock: the undo points of the current project as a row of
// entries (thumbnail, date and time, load and delete buttons). Entry i always
// describes the undo folder "temp<i>" of the per-user folder: a deletion
// renumbers the folders behind it.
#pragma once

#include <QDockWidget>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVector>

#include <functional>

class CSession;
class IDockHost;
class QGroupBox;
class QHBoxLayout;
class HDRExposureLabel;
class QPushButton;
class QScrollArea;

class HDRTimelineDockWidget : public QDockWidget
{
    Q_OBJECT
public:
    // session: the work whose undo points (in its undo folder) the entries
    // stand for; host: the window the hover preview is centred on. Either
    // may be null. The dock follows the session's undo points and changes.
    HDRTimelineDockWidget(const QString &title, QWidget *parent, CSession *session = nullptr,
                          IDockHost *host = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    // The size of the hover preview of an undo point (0 x 0 until set).
    void setToolTipSize(const QSize &size) { m_toolTipSize = size; }

    // thumbnail: RGB48, width x height; folder: the undo point's number.
    void addEntry(const unsigned short *thumbnail, int width, int height, int folder, const QString &caption,
                  bool updateTitle);
    // Keeps the entries while a load from the dock runs (the flag drops).
    void clearEntries();
    // Removes the undo folder of that index and renumbers the later ones.
    // False when a folder could not be removed or renamed: the failure is
    // reported and the entries are read again from the folders on disk.
    bool deleteEntry(int index);
    void resetLabelHighlights();
    void highlightEntry(int index);
    void updateTitle();
    int entryCount() const { return m_vLabels.size(); }
    // How many of the oldest entries must go for the limits; -1 none.
    int entriesToRemove(int maxEntries, double minFreeGiB);
    void removeOldestEntries(int maxEntries, double minFreeGiB, int expected);

    // The newest undo folder's number, -1 with none.
    int lastIndex() const { return m_iLastIndex; }
    void setLastIndex(int index) { m_iLastIndex = index; }
    // True while an entry of the dock is being loaded.
    bool isLoadingEntry() const { return m_bLoadingEntry; }
    void setLoadingEntry(bool on) { m_bLoadingEntry = on; }

    // GiB of all undo folders, starting from -1: negative with no entries.
    double usedDiskSpace() const;
    bool isHighlighted(int index) const;
    QString entryCaption(int index) const;
    HDRExposureLabel *entryLabel(int index) const { return m_vLabels.value(index); }
    QPushButton *entryLoadButton(int index) const { return m_vLoadButtons.value(index); }
    QPushButton *entryDeleteButton(int index) const { return m_vDeleteButtons.value(index); }
    // The hover preview of the entry as it is shown now: its caption and the
    // picture of the folder the entry stands for at this moment (rich text);
    // empty for an entry without a thumbnail.
    QString entryToolTip(int index) const;
    // Replaces the entries by the undo folders on disk: temp0, temp1, ...
    // up to the first number without a folder.
    void rebuildEntriesFromDisk();

    // Tests replace these (empty: QToolTip::showText, and a warning box).
    static std::function<void(const QPoint &position, const QString &text, QWidget *widget)> s_showToolTip;
    static std::function<void(const QString &text)> s_showFileError;
    // Tests replace this too (empty: the folder tree is removed).
    static std::function<bool(const QString &folder)> s_removeFolder;

public slots:
    void labelEntered();
    void labelLeft();
    void loadButtonClicked();
    void deleteButtonClicked();
    void labelClicked();
    void labelDoubleClicked();

signals:
    void SigClosed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    CSession *m_pSession = nullptr;  // not owned
    IDockHost *m_pHost = nullptr;    // not owned
    QSize m_toolTipSize;
    int m_iLastIndex = -1;
    bool m_bLoadingEntry = false;
    // Free GiB on the per-user folder's drive; -1 when the query fails.
    double freeDiskSpace() const;
    QString undoFolder(int number) const;
    void setHighlighted(int index, bool on);
    void removeAllEntryWidgets();
    // Loads the entry at index (as the load button does); saves the current
    // state first when more than minChanges changes are unsaved.
    void loadEntry(int index, int minChanges);
    // Reports a folder that could not be removed or renamed.
    void reportFileError(const QString &folder);

    QString m_strBaseTitle;
    QHBoxLayout *m_pEntryLayout = nullptr;
    QScrollArea *m_pScrollArea = nullptr;
    QWidget *m_pContent = nullptr;
    QVector<HDRExposureLabel *> m_vLabels;
    QVector<QPushButton *> m_vLoadButtons;
    QVector<QPushButton *> m_vDeleteButtons;
    QVector<QGroupBox *> m_vGroupBoxes;
    QVector<QString> m_vToolTips;
};
