// The geometry painter's bottom panel: reset, add, invert, duplicate, delete
// and select areas, the mask's display mode with its strength menu, finish.
#pragma once

#include <QList>
#include <QPoint>

#include "gui/section_frames.h"

class CGeometryPainter;
class CShortcutManager;
class QButtonGroup;
class QPushButton;
class QShortcut;
namespace GUI {
class CContextMenuPushButton;
}

class CGePaBottomControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    enum EButton { eADD_POS, eADD_NEG, eINVERT, eDUPLICATE, eDELETE, eINVERT_ALL, eSHOW_NONE, eSHOW_SINGLE, eSHOW_ALL,
                   eSELECT_NEXT, eSELECT_PREVIOUS, eBUTTONS };

    explicit CGePaBottomControls(CGeometryPainter *painter);

    int DisplayMode() const { return m_iDisplayMode; }
    float DisplayStrength() const { return m_fDisplayStrength; }
    // Resets the display to mode 0 with the "none" button checked.
    void ResetDisplay();
    void UpdateEnabled();
    void CreateShortcuts(CShortcutManager *manager);
    const QList<QShortcut *> &Shortcuts() const { return m_Shortcuts; }
    QPushButton *Button(int which) const;
    QPushButton *ResetButton() const { return m_pReset; }
    QPushButton *FinishButton() const { return m_pFinish; }
    // The strength menu's three values, in its order.
    static const float kStrengths[3];
    // The index of the menu entry shown checked for a strength (-1 when none).
    static int CheckedStrengthEntry(float strength);
    // Tests pick an entry here instead of running the menu (-1: run it).
    static int s_menuAnswer;

signals:
    void SigUpdate();
    void SigUpdateGeometry();

public slots:
    void OnAddPos();
    void OnAddNeg();
    void OnSelectOther(int next);
    void OnInvertSelected();
    void OnDuplicateSelected();
    void OnDeleteSelected();
    void OnInvertAll();
    void OnDisplayGeometriesChanged(int id);
    void OnContextmenu(int id, QPoint globalPos);

private:
    CGeometryPainter *m_pPainter;
    bool m_bShortcutsCreated = false;
    float m_fDisplayStrength = 0.5f;
    int m_iDisplayMode = 0;
    QPushButton *m_pReset = nullptr;
    QPushButton *m_pFinish = nullptr;
    QPushButton *m_apButtons[eBUTTONS] = {};
    QButtonGroup *m_pDisplayGroup = nullptr;
    QList<QShortcut *> m_Shortcuts;
};
