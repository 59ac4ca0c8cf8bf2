// The row of category buttons above the RAW adjustment panel: "all groups"
// and one button per group that holds controls; a button shows its group
// alone, framed while the group has changed values.
#pragma once

#include <QList>

#include "gui/section_frames.h"

class CRawModuleControls;
class CRawModuleGroupButton;
class QButtonGroup;

class CRawModuleSelector : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    explicit CRawModuleSelector(QWidget *parent);

    // Selects "all" and shows the buttons of the active groups.
    void Reset();
    // "All" stays visible; every other button only while its group is active.
    void EnableSelectors();
    // Frames the buttons of the groups the panel marks as changed.
    void UpdateChangedMarks(const CRawModuleControls *controls);

    const QList<CRawModuleGroupButton *> &GetButtons() const { return m_Buttons; }
    // The button of a group index (-1 for all); null when there is none.
    CRawModuleGroupButton *GetButton(int groupIndex) const;

signals:
    void SigGroupSelected(int index);

public slots:
    void OnSelection(int index);

private:
    QList<CRawModuleGroupButton *> m_Buttons;
    QButtonGroup *m_pButtonGroup = nullptr;
};
