// Colour-marked check box.
#include "gui/CCheckBox.h"

#include <QSignalBlocker>

#include "gui/style_sheets.h"

namespace GUI {

// Reports state changes and colours the indicator while the state is not neutral. User toggles
// arrive through toggled, program changes through SetChecked, and both compare with the last
// reported state. The colour, marking and style setters only store their values, so UpdateStyle
// must follow them.
CCheckBox::CCheckBox(QWidget *parent) : QCheckBox(parent)
{
    setChecked(false);
    connect(this, &QCheckBox::toggled, this, &CCheckBox::Toggled);
    UpdateStyle();
}

CCheckBox::~CCheckBox() = default;

bool CCheckBox::IsNeutral() const
{
    return m_bColorMarking && isChecked() == m_bNeutralState;
}

QString CCheckBox::BuildIndicatorStyle() const
{
    QString style = QStringLiteral("QCheckBox::indicator:checked { background: COLOR_TAG; }"
                                   "QCheckBox::indicator:unchecked { background: COLOR_TAG; }");
    return style.replace(QStringLiteral("COLOR_TAG"), m_Color.name(QColor::HexRgb));
}

void CCheckBox::UpdateStyle()
{
    // Starting from the base style each time lets the marking disappear again.
    QString style = m_sBaseStyle;
    if (m_bColorMarking && isChecked() != m_bNeutralState)
        style += BuildIndicatorStyle();
    SetStyleSheetIfChanged(this, style);
}

void CCheckBox::Toggled(bool)
{
    UpdateStyle();
    if (isChecked() != m_bLastReported) {
        // Stored before the signal, so a handler that sets the state again compares with the new
        // one.
        m_bLastReported = isChecked();
        emit SigValueChanged();
    }
}

void CCheckBox::SetChecked(bool checked, bool silent)
{
    {
        const QSignalBlocker blocker(this);
        setChecked(checked);
    }
    if (isChecked() != m_bLastReported) {
        // Updated even when silent: after a silent check, the user's uncheck still counts as a
        // change.
        m_bLastReported = isChecked();
        if (!silent)
            emit SigValueChanged();
    }
    UpdateStyle();
}

} // namespace GUI
