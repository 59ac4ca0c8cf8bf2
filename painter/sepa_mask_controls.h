// The selective painter's mask panel: which mask of which type is worked
// on, its activation, intensity and removal, the whole-mask operations and,
// below them, one page of settings per mask type, in a scroll area that keeps
// its position while it is disabled.
#pragma once

#include <QColor>
#include <QIcon>
#include <QStackedWidget>

#include <vector>

#include "gui/CScrollArea.h"
#include "painter/sepa_panels.h"

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QSignalMapper;
class CSePa_TypePages;

// A bordered scroll area that puts its vertical position back when it is
// enabled again, unless the scroll range changed in between.
class CSePa_ScrollArea : public GUI::CScrollArea
{
    Q_OBJECT
public:
    explicit CSePa_ScrollArea(QWidget *parent);

    // Hides QWidget::setEnabled: nothing when the state stays; the position
    // is remembered on disabling and restored after.
    void setEnabled(bool enabled);
    void RestoreVisibleRegion();
    // The remembered position (-1 none).
    int SavedPosition() const { return m_iSavedPosition; }

public slots:
    void VerticalRangeChanged(int min, int max);

private:
    int m_iSavedPosition = -1;
};

class CSePa_MaskControls : public CSePa_ControlBase<CSePa_ScrollArea>
{
    Q_OBJECT
public:
    explicit CSePa_MaskControls(CSelectivePainter *owner);

    // Selects the start type and its first mask, as each opening does.
    void SelectFirst();
    // Derives every value and enabling from the model; flags as the window's.
    void Update(quint32 flags);
    void UpdateControls();
    void CreateShortcuts(CShortcutManager *manager);

    // The selector's text of a mask slot ("___UNKNOWN___" for none).
    static QString SubTypeName(int type, int slot);
    // Standard masks in the selector's order.
    static const std::vector<int> &StandardOrder();

    int CurrentType() const { return m_iCurrentType; }
    int StartType() const { return m_iStartType; }
    int EnabledTypeCount() const { return m_iEnabledTypeCount; }
    // The settings page of a mask type (0..3; null otherwise): an empty page
    // with a vertical layout that the type's settings panel fills. The stack
    // shows it while the selected mask's owner is active.
    QWidget *TypePage(int type) const { return type >= 0 && type < 4 ? m_apTypePages[type] : nullptr; }
    QStackedWidget *TypeStack() const { return m_pTypeStack; }
    // The composite and texture pages inside the type stack.
    CSePa_TypePages *TypePages() const { return m_pTypePages; }

    GUI::CComboBox *Selector() const { return m_pSelector; }
    QPushButton *TypeButton(int type) const { return type >= 0 && type < 4 ? m_apTypeButtons[type] : nullptr; }
    QPushButton *ActivateButton() const { return m_pActivate; }
    GUI::CSlider *IntensitySlider() const { return m_pIntensity; }
    QPushButton *RemoveButton() const { return m_pRemove; }
    QPushButton *UndoButton() const { return m_pUndo; }
    QPushButton *OperationButton(int i) const { return i >= 0 && i < 6 ? m_apOperations[i] : nullptr; }
    QPushButton *InvertButton() const { return m_pInvert; }
    QPushButton *ClearButton() const { return m_pClear; }
    QPushButton *CopyButton() const { return m_pCopy; }
    QPushButton *PasteButton() const { return m_pPaste; }
    QPushButton *SaveButton() const { return m_pSave; }
    QPushButton *LoadButton() const { return m_pLoad; }

signals:
    void SigSelected(const CSePa_MaskDescription &description);
    void SigSelectTexture(int index);
    void SigOpenColorWheel(int index, QColor colour);
    void SigStopPainting();
    void SigUpdate(quint32 flags);

public slots:
    void OnTypeSelected(int index, bool force);
    void OnTypeSelected(int index) { OnTypeSelected(index, false); }
    void OnSubTypeSelected(int item);
    void OnImageEntered() {}
    void OnActivate();
    void OnIntensity();
    void OnRemove();
    void OnUndo();
    void OnOperation(int i);
    void OnInvert();
    void OnClear();
    void OnCopy();
    void OnPaste();
    void OnSave();
    void OnLoad();
    // A set texture picked in the selector, for the texture page.
    void TXT_OnSelect(int slot);

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_iEnabledTypeCount = 0;
    int m_iStartType = -1;
    int m_iCurrentType = -1;
    QIcon m_InactiveIcon;
    QIcon m_ActiveIcon;
    GUI::CComboBox *m_pSelector = nullptr;
    QPushButton *m_pActivate = nullptr;
    GUI::CSlider *m_pIntensity = nullptr;
    QPushButton *m_pRemove = nullptr;
    QPushButton *m_pUndo = nullptr;
    QPushButton *m_apOperations[6] = {};
    QPushButton *m_pInvert = nullptr;
    QPushButton *m_pClear = nullptr;
    QPushButton *m_pCopy = nullptr;
    QPushButton *m_pPaste = nullptr;
    QPushButton *m_pSave = nullptr;
    QPushButton *m_pLoad = nullptr;
    QSignalMapper *m_pOperations = nullptr;
    QStackedWidget *m_pTypeStack = nullptr;
    QWidget *m_apTypePages[4] = {};
    CSePa_TypePages *m_pTypePages = nullptr;
    QButtonGroup *m_pTypeGroup = nullptr;
    QPushButton *m_apTypeButtons[4] = {};

    void BuildTypeRow(QGroupBox *box);
    void BuildMaskRow(QGroupBox *box);
    void BuildIntensityRow(QGroupBox *box);
    void BuildOperationRows(QGroupBox *box);
    void BuildTypeStack(QGroupBox *box);
    QPushButton *NewButton(const char *icon, const char *toolTip);
    void FillSelector();
    // Page type + 1 when show, else the empty page 0.
    void ShowTypePage(bool show);
    // The effect of the whole image again after a change of the masks.
    void Recalculate();
    // Tells which picture could not be loaded as a mask, and why.
    void ReportLoadFailure(const QString &path, int result);
};
