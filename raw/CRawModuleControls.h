// The right-hand column of the RAW adjustment module below the category
// buttons: up to ten collapsible groups of controls built from the value
// descriptors, each bound to one value of the module's record. A change is
// written into the record and announced with SigUpdate(7); the panel shows
// the record again when asked with update bit 2. It also relays the picking
// signals between the preview and the pickers and owns the Escape shortcut
// that ends a pick.
#pragma once

#include <QColor>
#include <QList>
#include <QSize>

#include <functional>

#include "exposure/raw_module_data.h"
#include "gui/CScrollArea.h"
#include "raw/CRawModuleImage.h"

class CRawModuleCheckBox;
class CRawModuleControlBase;
class CRawModuleControlSpacer;
class CRawModuleCustomControl;
class CRawModuleGridControl;
class CRawModuleGroup;
class CRawModuleGroupData;
class CRawModuleRotatePicker;
class CRawModuleSlider;
class CRawModuleSpinBox;
class CRawModuleValueContainer;
class QShortcut;
class QVBoxLayout;

namespace GUI {
class CPushButton;
}

class CRawModuleControls : public GUI::CScrollArea
{
    Q_OBJECT
public:
    // values, groupData and data belong to the frame and outlive the panel;
    // data is the record every control edits.
    CRawModuleControls(QWidget *parent, const CRawModuleValueContainer *values, const CRawModuleGroupData *groupData,
                       SRawModuleData *data);
    ~CRawModuleControls() override;

    // The size of the current series' images (empty when there is none);
    // decides which controls are offered. Set once by the frame.
    void SetSeriesSizeSource(std::function<QSize()> source) { m_SeriesSize = std::move(source); }
    // The preview whose grid state and pick mode the panel reads; may be
    // null. The preview is given PreviewLinks() in turn.
    void SetPreview(CRawModuleImage *preview);
    // What the preview reads of the panel: the grid overlay (enabled only
    // while it is to be drawn), the horizon settings and the rotation slider.
    SRawModuleImageLinks PreviewLinks() const;

    // The record with every descriptor's default (relative values).
    const SRawModuleData &GetDefaults() const { return m_Defaults; }
    SRawModuleData *GetData() const { return m_pData; }

    // The first control with that descriptor id (sliders, spin boxes, check
    // boxes, custom controls, in that order); null when none.
    CRawModuleControlBase *FindControl(int id) const;
    CRawModuleControlBase *FindControlBySerial(int serial) const;
    CRawModuleGridControl *GetGridControl() const;
    CRawModuleRotatePicker *GetRotatePicker() const;

    // Factories: build the control for a descriptor id in a group, register
    // it as available and return it; null when no descriptor of the kind has
    // the id.
    CRawModuleSlider *CreateSlider(int id, int groupIndex);
    CRawModuleSpinBox *CreateSpinBox(int id, int groupIndex);
    CRawModuleCheckBox *CreateCheckBox(int id, int groupIndex);

    // Prepares a newly opened module: the active lists for the current
    // series, the custom controls, the active flags; all groups collapsed
    // and all of them selected.
    void Reset();
    // Shows the record's values (only while visible and with refresh set),
    // then the group visibility, changed marks and defaults buttons.
    void UpdateControls(bool refresh);
    // The record's current values become the sliders' and spin boxes' reset
    // targets.
    void SetResetValues();
    // Whether the preview is to draw the grid overlay.
    bool IsGridVisible() const;
    // Marks the controls whose ids are active items, and the spacers needed.
    void EnableControls();
    // At the next refresh, expand exactly the groups with changed values.
    void SetExpandChanged(bool on) { m_bExpandChanged = on; }

    int GetSelectedGroup() const { return m_iSelectedGroup; }
    const QList<CRawModuleGroup *> &GetGroups() const { return m_Groups; }
    // The group at index 0..9; null otherwise.
    CRawModuleGroup *GetGroup(int index) const;
    const QList<GUI::CPushButton *> &GetDefaultButtons() const { return m_DefaultButtons; }
    const QList<CRawModuleSlider *> &GetSliders() const { return m_Sliders; }
    const QList<CRawModuleSpinBox *> &GetSpinBoxes() const { return m_SpinBoxes; }
    const QList<CRawModuleCheckBox *> &GetCheckBoxes() const { return m_CheckBoxes; }
    const QList<CRawModuleCustomControl *> &GetCustomControls() const { return m_CustomControls; }
    const QList<CRawModuleControlSpacer *> &GetSpacers() const { return m_Spacers; }
    QShortcut *GetAbortShortcut() const { return m_pAbortShortcut; }

signals:
    void SigUpdate(quint32 flags);
    void SigPickColor(bool on);
    void SigSetColor(QColor colour);
    void SigPickRotate(bool on);
    void SigSetRotate(int value);

public slots:
    void OnUpdate(quint32 flags);
    void OnControlUpdated();
    void OnPickColor(bool on);
    void OnSetColor(QColor colour);
    void OnPickRotate(bool on);
    void OnSetRotate(int value);
    void OnGroupSelected(int index);
    void OnCollapseGroup();
    void OnGroupDefaults(int index);
    void OnAbort();

private:
    void BuildDefaults();
    void BuildGroups();
    void BuildControls();
    void BuildDefaultRows();
    CRawModuleCustomControl *CreateCustomControl(int id, int groupIndex);
    void ConnectControl(CRawModuleControlBase *control);
    void BuildActiveLists();
    // The preview's pick mode (0 without a preview) and whether its last
    // paint drew the grid.
    int PreviewMode() const;
    bool PreviewGridDrawn() const;

    const CRawModuleValueContainer *m_pValues;
    const CRawModuleGroupData *m_pGroupData;
    SRawModuleData *m_pData;
    SRawModuleData m_Defaults;
    CRawModuleImage *m_pPreview = nullptr;
    std::function<QSize()> m_SeriesSize;

    QVBoxLayout *m_pLayout = nullptr;
    QList<CRawModuleSlider *> m_Sliders;
    QList<CRawModuleSpinBox *> m_SpinBoxes;
    QList<CRawModuleCheckBox *> m_CheckBoxes;
    QList<CRawModuleCustomControl *> m_CustomControls;
    QList<CRawModuleGroup *> m_Groups;
    QList<GUI::CPushButton *> m_DefaultButtons;
    QList<QWidget *> m_Separators;
    QList<CRawModuleControlSpacer *> m_Spacers;
    int m_iSelectedGroup = -1;
    bool m_bVisibilityDirty = true;
    bool m_bExpandChanged = false;
    QShortcut *m_pAbortShortcut = nullptr;
};
