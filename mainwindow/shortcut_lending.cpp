// Lending the shortcut manager to the tool windows.
#include "mainwindow/shortcut_lending.h"

#include "app/CShortcutManager.h"
#include "app/HDRShortcutWindow.h"
#include "docks/HDRHistoryView.h"
#include "painter/CSelectivePainter.h"
#include "painter/CStencilPainter.h"
#include "raw/CRawModule.h"
#include "tools/CCropWindow.h"
#include "tools/CGeometryPainter.h"
#include "tools/CSRCompareWindow.h"
#include "gui/window_parts.h"

// Each borrower's name is recorded just before its shortcuts are created, so the result follows
// the lending order. Null entries add no name.
QStringList LendShortcutManager(CShortcutManager *manager, const SShortcutBorrowers &borrowers)
{
    QStringList order;
    // Serves only the windows whose method is spelled createShortcuts. The other borrowers use
    // CreateShortcuts, SetShortcuts or SetUpShortcuts and so need their own blocks.
    const auto lend = [&order, manager](auto *window) {
        if (window) {
            order << window->objectName();
            window->createShortcuts(manager);
        }
    };
    if (borrowers.geometryPainter) {
        order << borrowers.geometryPainter->objectName();
        borrowers.geometryPainter->CreateShortcuts(manager);
    }
    if (borrowers.stencilPainter) {
        order << borrowers.stencilPainter->objectName();
        borrowers.stencilPainter->CreateShortcuts(manager);
    }
    lend(borrowers.historyWindow);
    if (borrowers.rawModule) {
        order << borrowers.rawModule->objectName();
        borrowers.rawModule->SetShortcuts(manager);
    }
    lend(borrowers.algorithmBrowser);
    for (CCropWindow *crop : {borrowers.cropWindow, borrowers.seriesCropWindow}) {
        if (crop) {
            order << crop->objectName();
            crop->SetUpShortcuts(manager);
        }
    }
    // The field is a plain QWidget, and qobject_cast gives null for null as well as for a widget
    // of another class; both are skipped without a name.
    if (auto *selectivePainter = qobject_cast<CSelectivePainter *>(borrowers.selectivePainter)) {
        order << selectivePainter->objectName();
        selectivePainter->SetShortcuts(manager);
    }
    if (borrowers.compareWindow) {
        order << borrowers.compareWindow->objectName();
        borrowers.compareWindow->CreateShortcuts(manager);
    }
    // Moving this above any of the lending would build the list before that window's bindings
    // exist.
    if (borrowers.shortcutWindow)
        borrowers.shortcutWindow->buildShortcutList(manager);
    return order;
}
