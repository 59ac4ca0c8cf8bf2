// The part every control of the RAW adjustment panel carries besides its
// widget: whether it is in use for the current image, its creation number,
// its group and a copy of the descriptor it was built from.
#pragma once

#include <QWidget>

#include <utility>

#include "exposure/raw_module_value_desc.h"

class CRawModuleControlBase
{
public:
    // Takes the next creation number.
    explicit CRawModuleControlBase(int groupIndex);
    virtual ~CRawModuleControlBase() = default;

    // An inactive control refuses to become visible.
    bool IsActive() const { return m_bActive; }
    void SetActiveFlag(bool active) { m_bActive = active; }
    int GetSerial() const { return m_iSerial; }
    int GetGroupIndex() const { return m_iGroupIndex; }
    int GetId() const { return GetDescBase().m_iId; }
    int GetMinImageSize() const { return GetDescBase().m_iMinImageSize; }

    virtual const SRawModuleValueDescBase &GetDescBase() const = 0;
    virtual QWidget *GetWidget() = 0;

    // How many controls and spacers were created in this process so far.
    static int CreatedCount();

protected:
    // Logs why the control stays hidden.
    void LogHidden() const;

    bool m_bActive = true;
    int m_iSerial;
    int m_iGroupIndex;
};

// A widget class W bound to a descriptor of type D.
template <class W, class D>
class CRawModuleControl : public W, public CRawModuleControlBase
{
public:
    template <typename... Args>
    CRawModuleControl(const D &desc, int groupIndex, Args &&...widgetArgs)
        : W(std::forward<Args>(widgetArgs)...), CRawModuleControlBase(groupIndex), m_Desc(desc)
    {
    }

    const D &GetDesc() const { return m_Desc; }
    const SRawModuleValueDescBase &GetDescBase() const override { return m_Desc; }
    QWidget *GetWidget() override { return this; }

    void setVisible(bool visible) override
    {
        if (visible && !m_bActive) {
            LogHidden();
            W::setVisible(false);
            return;
        }
        W::setVisible(visible);
    }

protected:
    D m_Desc;
};
