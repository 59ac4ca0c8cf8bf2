// A fixed-height gap in a group of the RAW adjustment panel. It stands in
// front of the controls that follow it in its group (its dependants) and is
// needed only while all of them are in use.
#pragma once

#include <QList>

#include "raw/CRawModuleControl.h"

class CRawModuleControls;

class CRawModuleControlSpacer : public CRawModuleControl<QWidget, SRawModuleSpacerDesc>
{
public:
    CRawModuleControlSpacer(QWidget *parent, int height, int groupIndex);

    void AddDependant(int serial) { m_Dependants.append(serial); }
    const QList<int> &GetDependants() const { return m_Dependants; }
    // Active unless a dependant found by its serial is inactive.
    void SetActive(const CRawModuleControls &controls);

private:
    QList<int> m_Dependants;
};
