// Hide capsules: show one of several controls in the same place, or none,
// while keeping the space. Page 0 is a blank transparent page; control i is
// page i + 1. The controls are owned through the stack.
#pragma once

#include <QList>
#include <QPushButton>
#include <QStackedWidget>

#include <iostream>

#include "engine/helper_types.h"
#include "gui/CSlider.h"

namespace GUI {

template <typename T>
class CHideCapsuleBase : public QStackedWidget
{
public:
    explicit CHideCapsuleBase(QWidget *parent = nullptr) : QStackedWidget(parent)
    {
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_TranslucentBackground);
    }

    // The index is not checked here.
    virtual void SetObjectEnabled(int index, bool enabled) = 0;
    virtual bool IsObjectEnabled(int index) = 0;

    // Adds the control as a page and returns its index; -1 for null. The first
    // control gives the capsule and its blank page their size constraints.
    int AddObject(T *control)
    {
        if (!control)
            return -1;
        if (!m_Objects.contains(control)) {
            if (count() == 0) {
                setSizePolicy(control->sizePolicy());
                setMinimumSize(control->minimumSize());
                setMaximumSize(control->maximumSize());
                QWidget *blank = new QWidget(this);
                blank->setAttribute(Qt::WA_NoSystemBackground);
                blank->setAttribute(Qt::WA_TranslucentBackground);
                blank->setSizePolicy(control->sizePolicy());
                blank->setMinimumSize(control->minimumSize());
                blank->setMaximumSize(control->maximumSize());
                addWidget(blank);
            }
            m_Objects.append(control);
            control->setVisible(true);
            addWidget(control);
        }
        return int(m_Objects.indexOf(control));
    }

    // Enables only object index and turns to its page; an invalid index turns
    // to the blank page.
    void ShowObject(int index)
    {
        for (int i = 0; i < m_Objects.size(); ++i) {
            const bool enable = i == index;
            if (IsObjectEnabled(i) != enable)
                SetObjectEnabled(i, enable);
        }
        const int page = Helper::IsValidIndex(index, int(m_Objects.size())) ? index + 1 : 0;
        if (currentIndex() != page)
            setCurrentIndex(page);
    }

    T *GetObject(int index) const
    {
        if (!Helper::IsValidIndex(index, int(m_Objects.size()))) {
            std::cout << "GUI::CHideCapsuleBase::GetObject() -> Index out of range!" << std::endl;
            return nullptr;
        }
        return m_Objects[index];
    }

protected:
    QList<T *> m_Objects;
};

class CSliderHideCapsule : public CHideCapsuleBase<CSlider>
{
public:
    explicit CSliderHideCapsule(QWidget *parent = nullptr);
    void SetObjectEnabled(int index, bool enabled) override;
    bool IsObjectEnabled(int index) override;
};

class CPushButtonHideCapsule : public CHideCapsuleBase<QPushButton>
{
public:
    explicit CPushButtonHideCapsule(QWidget *parent = nullptr);
    void SetObjectEnabled(int index, bool enabled) override;
    bool IsObjectEnabled(int index) override;
};

} // namespace GUI
