// The timeline dock: the undo points of the current project as a row of
// entries (thumbnail, date and time, load and delete buttons). Entry i always
// describes the undo folder "temp<i>" of the per-user folder: a deletion
// renumbers the folders behind it.
#pragma once

#include <QString>
#include <QVector>

#include "gui/window_parts.h"

class IDockHost;
class QGroupBox;
class QHBoxLayout;
class HDRExposureLabel;
class QPushButton;
class QScrollArea;

class HDRTimelineDockWidget : public CTimelineDockBase
{
    Q_OBJECT
public:
    // host: the window whose undo points the entries stand for; may be null.
    HDRTimelineDockWidget(const QString &title, QWidget *parent, IDockHost *host = nullptr,
                          Qt::WindowFlags flags = Qt::WindowFlags());

    void addEntry(const unsigned short *thumbnail, int width, int height, int folder, const QString &caption,
                  bool updateTitle) override;
    void clearEntries() override;
    void deleteEntry(int index) override;
    void resetLabelHighlights() override;
    void highlightEntry(int index) override;
    void updateTitle() override;
    int entryCount() const override { return m_vLabels.size(); }
    int entriesToRemove(int maxEntries, double minFreeGiB) override;
    void removeOldestEntries(int maxEntries, double minFreeGiB, int expected) override;

    // GiB of all undo folders, starting from -1: negative with no entries.
    double usedDiskSpace() const;
    bool isHighlighted(int index) const;
    QString entryCaption(int index) const;

public slots:
    void loadButtonClicked();
    void deleteButtonClicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    IDockHost *m_pHost = nullptr;  // not owned
    // Free GiB on the per-user folder's drive; -1 when the query fails.
    double freeDiskSpace() const;
    QString undoFolder(int number) const;
    void setHighlighted(int index, bool on);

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
