// Exclusive button group.
#include "gui/CButtonGroup.h"

#include <QAbstractButton>

#include <iostream>

#include "engine/helper_types.h"
#include "gui/control_setters.h"

namespace GUI {

// Keeps at most one button of the group checked and reports the choice by id. Entries stay in the
// order they were added, and selection works by index, with ids and senders looked up first. A
// user's click arrives through the clicked signal, which setChecked does not emit, so selecting
// from code does not come back as a click. The group holds plain pointers, so a button must
// outlive its use here.
CButtonGroup::CButtonGroup(bool allowNone, QObject *parent) : QObject(parent), m_bAllowNone(allowNone) {}

void CButtonGroup::AddButton(QAbstractButton *button, int id)
{
    if (!button || id < 0 || IndexOfButton(button) != -1 || IndexOfId(id) != -1)
        return;
    m_Entries.append({button, id});
    connect(button, &QAbstractButton::clicked, this, &CButtonGroup::OnButtonClicked);
}

int CButtonGroup::IndexOfButton(QObject *button) const
{
    for (int i = 0; i < m_Entries.size(); ++i)
        if (m_Entries[i].m_pButton == button)
            return i;
    return -1;
}

int CButtonGroup::IndexOfId(int id) const
{
    for (int i = 0; i < m_Entries.size(); ++i)
        if (m_Entries[i].m_iId == id)
            return i;
    return -1;
}

void CButtonGroup::Select(int index)
{
    for (const SEntry &e : m_Entries)
        SetChecked(e.m_pButton, false, true);
    if (Helper::IsValidIndex(index, int(m_Entries.size())))
        SetChecked(m_Entries[index].m_pButton, true, true);
}

// An unknown id gives index -1, which unchecks every button, even in a group that does not allow
// none; the signal still carries the id passed in.
void CButtonGroup::SetSelected(int id, bool silent)
{
    Select(IndexOfId(id));
    if (!silent)
        emit SigButtonPressed(id);
}

void CButtonGroup::SetEnabled(bool enabled)
{
    for (const SEntry &e : m_Entries)
        e.m_pButton->setEnabled(enabled);
}

void CButtonGroup::OnButtonClicked()
{
    // Called other than by a signal, sender() is null, and as null buttons are not added the
    // lookup gives -1.
    const int index = IndexOfButton(sender());
    if (index == -1)
        return;
    QAbstractButton *button = m_Entries[index].m_pButton;
    // The button has already toggled when clicked arrives, so clicking the checked one reads as
    // unchecked and gives -1.
    const int id = button->isChecked() ? m_Entries[index].m_iId : -1;
    std::cout << "CButtonGroup::OnButtonClicked(): " << id << std::endl;
    if (m_bAllowNone || id != -1) {
        Select(IndexOfId(id));
        emit SigButtonPressed(id);
        return;
    }
    std::cout << "CButtonGroup::OnButtonClicked(): -> Button cannot be disabled." << std::endl;
    // Undoes the toggle without a signal, as the selection has not changed.
    SetChecked(button, true, true);
}

} // namespace GUI
