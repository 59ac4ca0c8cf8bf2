// The shortcut manager lent to the tool windows at start-up, so that every
// window binds its keys from the one list.
#pragma once

#include <QStringList>

class CAlgorithmBrowserBase;
class CCropWindow;
class CGeometryPainter;
class CRawModule;
class CShortcutManager;
class CSRCompareWindow;
class CStencilPainter;
class HDRHistoryView;
class HDRShortcutWindow;
class QWidget;

// The windows that borrow the manager; null entries are skipped.
struct SShortcutBorrowers
{
    CGeometryPainter *geometryPainter = nullptr;
    CStencilPainter *stencilPainter = nullptr;
    HDRHistoryView *historyWindow = nullptr;
    CRawModule *rawModule = nullptr;
    CAlgorithmBrowserBase *algorithmBrowser = nullptr;
    CCropWindow *cropWindow = nullptr;
    CCropWindow *seriesCropWindow = nullptr;
    QWidget *selectivePainter = nullptr;  // a CSelectivePainter, or null
    CSRCompareWindow *compareWindow = nullptr;
    // Comes last, so that its list holds every binding.
    HDRShortcutWindow *shortcutWindow = nullptr;
};

// Lets each borrower create its shortcuts; the object names of the windows
// it was lent to, in that order (the shortcut list window is not named).
QStringList LendShortcutManager(CShortcutManager *manager, const SShortcutBorrowers &borrowers);
