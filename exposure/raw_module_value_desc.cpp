// The RAW adjustment value descriptors: registration of their values and the
// spin-box and check-box tables.
#include "exposure/raw_module_value_desc.h"

#include "engine/helper_types.h"
#include "exposure/raw_module_content_registry.h"

// Connects descriptors to the content registry and fills the two small control tables.
// RegisterValue is specialised per value kind, so a float descriptor reaches the active float list
// and a bool descriptor the active bool list through the same virtual call. Building the tables
// registers nothing; that takes a separate call on a descriptor.
template <>
void SRawModuleValueDesc<SRawModuleData::EValueFloat>::RegisterValue() const
{
    SRawModuleContentRegistry::Append(SRawModuleContentRegistry::Instance().activeFloatValues, m_eValue);
}

template <>
void SRawModuleValueDesc<SRawModuleData::EValueBool>::RegisterValue() const
{
    SRawModuleContentRegistry::Append(SRawModuleContentRegistry::Instance().activeBoolValues, m_eValue);
}

float SRawModuleValueFloatDesc::GetDefaultRelative() const
{
    // For example, a spin box with default 255 in 0 to 255 yields 1.
    return Helper::ToRelative(m_iMin, m_iMax, m_iDefault);
}

CRawModuleSpinBoxDescContainer::CRawModuleSpinBoxDescContainer()
{
    const QString toolTip = tr("tooltip Raw Adjust Window Weißabgleich Farbe");
    const struct
    {
        int id;
        SRawModuleData::EValueFloat value;
        const char *styleSheet;
    } rows[] = {
        {1, SRawModuleData::eWHITEBALANCE_RED,
         "QSpinBox { border-style: solid; border-width: 2px; border-color: red; }"},
        {2, SRawModuleData::eWHITEBALANCE_GREEN,
         "QSpinBox { border-style: solid; border-width: 2px; border-color: green; }"},
        {3, SRawModuleData::eWHITEBALANCE_BLUE,
         "QSpinBox { border-style: solid; border-width: 2px; border-color: blue; }"},
    };
    // All three colours start at the top of their range and have no size limit; only id, value and
    // frame colour vary.
    for (const auto &row : rows)
        Append(SRawModuleSpinBoxDesc(SRawModuleValueFloatDesc(row.id, -1, row.value, 0, 255, 255),
                                     QLatin1String(row.styleSheet), toolTip));
}

CRawModuleCheckBoxDescContainer::CRawModuleCheckBoxDescContainer()
{
    // The 20 goes into m_iReserved and has no effect on the default, which is the true before it.
    Append(SRawModuleCheckBoxDesc(SRawModuleValueBoolDesc(71, -1, SRawModuleData::eDISTORTION_AUTOFIT, true), 20,
                                  tr("Automatisch einpassen"), tr("tooltip Raw Adjust Window DistortionAutofit")));
    Append(SRawModuleCheckBoxDesc(SRawModuleValueBoolDesc(82, -1, SRawModuleData::ePANORAMA_MODE, false), 15,
                                  tr("360-Grad Panorama-Modus"), tr("tooltip Raw Adjust Window PanoramaMode")));
}
