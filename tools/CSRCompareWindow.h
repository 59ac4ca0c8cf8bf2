// The compare window: an original beside its processed version. For now a
// plain modal window with both pictures; the views come with the tool window.
#pragma once

#include <functional>

#include "gui/CDialog.h"
#include "gui/window_parts.h"

class CSRCompareWindow : public GUI::CDialog
{
    Q_OBJECT
public:
    explicit CSRCompareWindow(QWidget *parent = nullptr);

    // Copies the record and runs the window modally.
    GUI::CDialog::EReturnValue Show(const SSRCompareData &data);

    // The record of the last opening (its images are not kept past Show).
    const SSRCompareData &data() const { return m_sData; }

    // Tests answer the window here instead of running it modally (empty: run it).
    static std::function<GUI::CDialog::EReturnValue(CSRCompareWindow &)> s_modalAnswer;

private:
    SSRCompareData m_sData;
};
