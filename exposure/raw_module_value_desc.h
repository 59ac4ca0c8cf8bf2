// Descriptors of the RAW adjustment values: per value the control that edits
// it (its descriptor id, the smallest image side it is offered from, its
// integer display range and default, its texts), and the containers that hold
// them, one per control kind. Plain records, immutable once a container is
// built; GUI thread only. QtCore only.
#pragma once

#include <QObject>
#include <QString>
#include <QVarLengthArray>

#include "exposure/raw_module_data.h"

// The root of every descriptor. A default-constructed descriptor is the null
// descriptor: its id and value match nothing. (No virtual destructor: the
// records are held and copied by value, never deleted through the base.)
struct SRawModuleValueDescBase
{
    int m_iId = -1;
    // Smallest image side in pixels from which the control is offered; -1 always.
    int m_iMinImageSize = -1;

    SRawModuleValueDescBase() = default;
    SRawModuleValueDescBase(int id, int minImageSize) : m_iId(id), m_iMinImageSize(minImageSize) {}

    // Enters the described value in the content registry's active list of its
    // kind; nothing for a descriptor without a value.
    virtual void RegisterValue() const {}
};

// The colour picker, the grid control and the rotate picker: an id, no value.
struct SRawModuleCustomControlDesc : SRawModuleValueDescBase
{
    using SRawModuleValueDescBase::SRawModuleValueDescBase;
};

// A gap in a group's content; carries the spacer id.
struct SRawModuleSpacerDesc : SRawModuleValueDescBase
{
    using SRawModuleValueDescBase::SRawModuleValueDescBase;
};

template <typename E>
struct SRawModuleValueDesc : SRawModuleValueDescBase
{
    E m_eValue = E(-1);

    SRawModuleValueDesc() = default;
    SRawModuleValueDesc(int id, int minImageSize, E value) : SRawModuleValueDescBase(id, minImageSize), m_eValue(value)
    {
    }

    // Appends m_eValue to the active values of its kind unless it is there.
    void RegisterValue() const override;
};

template <>
void SRawModuleValueDesc<SRawModuleData::EValueFloat>::RegisterValue() const;
template <>
void SRawModuleValueDesc<SRawModuleData::EValueBool>::RegisterValue() const;

// A float value shown as whole numbers m_iMin..m_iMax in steps of 1; the
// record keeps it as the relative position in that range.
struct SRawModuleValueFloatDesc : SRawModuleValueDesc<SRawModuleData::EValueFloat>
{
    int m_iMin = 0;
    int m_iMax = 0;
    int m_iDefault = 0;

    SRawModuleValueFloatDesc() = default;
    SRawModuleValueFloatDesc(int id, int minImageSize, SRawModuleData::EValueFloat value, int min, int max,
                             int defaultValue)
        : SRawModuleValueDesc(id, minImageSize, value), m_iMin(min), m_iMax(max), m_iDefault(defaultValue)
    {
    }

    // The default as a relative position in [0, 1]; 0 for an empty range.
    float GetDefaultRelative() const;
};

struct SRawModuleValueBoolDesc : SRawModuleValueDesc<SRawModuleData::EValueBool>
{
    int32_t m_bDefault = 0;

    SRawModuleValueBoolDesc() = default;
    SRawModuleValueBoolDesc(int id, int minImageSize, SRawModuleData::EValueBool value, bool defaultValue)
        : SRawModuleValueDesc(id, minImageSize, value), m_bDefault(defaultValue ? 1 : 0)
    {
    }

    bool GetDefault() const { return m_bDefault != 0; }
};

struct SRawModuleSliderDesc : SRawModuleValueFloatDesc
{
    // Stop list of the groove's horizontal gradient, low end at 0.
    QString m_sGradient;
    // Caption and the texts at the low and high end, translated.
    QString m_sLabel;
    QString m_sMinText;
    QString m_sMaxText;
    // Shown after the number ("K", "%", "‰", "'" or empty); not translated.
    QString m_sUnit;
    QString m_sToolTip;

    SRawModuleSliderDesc() = default;
    SRawModuleSliderDesc(const SRawModuleValueFloatDesc &value, const QString &gradient, const QString &label,
                         const QString &minText, const QString &maxText, const QString &unit, const QString &toolTip)
        : SRawModuleValueFloatDesc(value), m_sGradient(gradient), m_sLabel(label), m_sMinText(minText),
          m_sMaxText(maxText), m_sUnit(unit), m_sToolTip(toolTip)
    {
    }
};

struct SRawModuleSpinBoxDesc : SRawModuleValueFloatDesc
{
    // Style sheet of the spin box's frame.
    QString m_sStyleSheet;
    QString m_sToolTip;

    SRawModuleSpinBoxDesc() = default;
    SRawModuleSpinBoxDesc(const SRawModuleValueFloatDesc &value, const QString &styleSheet, const QString &toolTip)
        : SRawModuleValueFloatDesc(value), m_sStyleSheet(styleSheet), m_sToolTip(toolTip)
    {
    }
};

struct SRawModuleCheckBoxDesc : SRawModuleValueBoolDesc
{
    // A number the table carries with each check box; nothing reads it.
    int m_iReserved = 0;
    QString m_sLabel;
    QString m_sToolTip;

    SRawModuleCheckBoxDesc() = default;
    SRawModuleCheckBoxDesc(const SRawModuleValueBoolDesc &value, int reserved, const QString &label,
                           const QString &toolTip)
        : SRawModuleValueBoolDesc(value), m_iReserved(reserved), m_sLabel(label), m_sToolTip(toolTip)
    {
    }
};

// The descriptors of one control kind in table order, and the null
// descriptor that answers an index outside the table. The tables stay within
// the inline room, so filling them allocates nothing for the array itself.
template <typename T>
class CRawModuleDescContainer : public QObject
{
public:
    int GetCount() const { return int(m_descs.size()); }
    // The descriptor at index, or the null descriptor outside 0..count-1.
    const T &GetDesc(int index) const { return index >= 0 && index < m_descs.size() ? m_descs[index] : m_null; }
    // The first descriptor, in table order, whose id is id; null when none.
    const T *FindDesc(int id) const
    {
        for (const T &desc : m_descs)
            if (desc.m_iId == id)
                return &desc;
        return nullptr;
    }

protected:
    CRawModuleDescContainer() : QObject(nullptr) {}
    void Append(const T &desc) { m_descs.append(desc); }

private:
    T m_null;
    QVarLengthArray<T, 256> m_descs;
};

// The three white-balance colour spin boxes (ids 1 to 3).
class CRawModuleSpinBoxDescContainer : public CRawModuleDescContainer<SRawModuleSpinBoxDesc>
{
    Q_OBJECT
public:
    CRawModuleSpinBoxDescContainer();
};

// The auto-fit (id 71) and panorama-mode (id 82) check boxes.
class CRawModuleCheckBoxDescContainer : public CRawModuleDescContainer<SRawModuleCheckBoxDesc>
{
    Q_OBJECT
public:
    CRawModuleCheckBoxDescContainer();
};
