// The three descriptor tables of the RAW adjustment module, built together
// when the module is created. QtCore only.
#pragma once

#include <QObject>

#include "exposure/raw_module_slider_descs.h"
#include "exposure/raw_module_value_desc.h"

class CRawModuleValueContainer : public QObject
{
    Q_OBJECT
public:
    explicit CRawModuleValueContainer(QObject *parent = nullptr);

    const CRawModuleSliderDescContainer &GetSliderDescs() const { return m_sliders; }
    const CRawModuleSpinBoxDescContainer &GetSpinBoxDescs() const { return m_spinBoxes; }
    const CRawModuleCheckBoxDescContainer &GetCheckBoxDescs() const { return m_checkBoxes; }

private:
    // Built in this order, destroyed in the reverse one.
    CRawModuleSliderDescContainer m_sliders;
    CRawModuleSpinBoxDescContainer m_spinBoxes;
    CRawModuleCheckBoxDescContainer m_checkBoxes;
};
