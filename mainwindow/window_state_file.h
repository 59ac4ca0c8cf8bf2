// The main window's saved geometry and dock layout in "window.ini": kept with
// a layout version and a checksum, so that a damaged file is recognised and
// the window starts with its default layout instead of handing Qt bytes it
// cannot cope with; and the restored frame kept on the screens there are.
#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>

#include <functional>

class CImagePreviewBase;
class QAction;
class QMainWindow;
class QWidget;

class QSettings;
class QString;

// The version handed to QMainWindow::saveState/restoreState and stored
// beside the bytes.
constexpr int kWindowLayoutVersion = 1;

struct SSavedWindowState
{
    QByteArray geometry;  // QWidget::saveGeometry
    QByteArray state;     // QMainWindow::saveState
};

// Stores both byte arrays with the version and their checksum.
void WriteSavedWindowState(QSettings &settings, const SSavedWindowState &saved);
// The stored bytes when version and checksum match; empty arrays otherwise
// (also for a file from before the checksum, and when none is stored).
SSavedWindowState ReadSavedWindowState(const QSettings &settings);

// Whether state has the structure QMainWindow::saveState writes for this
// window's kind of layout (dock areas, then tool bar lines; no floating tab
// groups), with every count, index, area, size and position inside sane
// bounds and nothing after it. QMainWindow::restoreState trusts the bytes it
// is handed: a dock area number outside its table, say, is used as an index.
bool IsMainWindowStateSound(const QByteArray &state, int version);

// Marks a start in progress; a start that finds the mark still set did not
// finish the last time (it crashed while restoring the window, say).
void SetWindowStartPending(QSettings &settings, bool pending);
bool IsWindowStartPending(const QSettings &settings);

// The frame moved and shrunk as needed to lie on one of the available screen
// areas (the one it overlaps most, else the first). An empty list keeps it.
QRect ClampFrameToScreens(const QRect &frame, const QList<QRect> &available);

// The main window's parts whose layout, sizes and check marks window.ini
// keeps, and the default layout (counted as no reset) for a saved one that
// cannot be restored.
struct SWindowStateParts
{
    QMainWindow *window = nullptr;
    QWidget *presetsDock = nullptr;
    QWidget *info = nullptr;
    QWidget *infoStart = nullptr;
    QAction *showInfo = nullptr;
    QAction *showExif = nullptr;
    QAction *showHistogram = nullptr;
    QAction *showHistogramMenu = nullptr;
    QAction *compare = nullptr;
    QAction *timeline = nullptr;
    CImagePreviewBase *preview = nullptr;
    std::function<void()> restoreDefault;
};

// Writes the window's state to path (save), or restores it from there: the
// geometry and dock layout only when they are intact and the last start got
// past restoring them, then the docks' sizes and the actions' check marks.
void SaveWindowState(const SWindowStateParts &parts, const QString &path, bool save);
