// The horizon tool of the RAW adjustment panel.
#include "raw/CRawModuleRotatePicker.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QScreen>
#include <QSignalBlocker>

#include <cstdio>

#include "exposure/raw_module_content_registry.h"
#include "gui/CPushButton.h"
#include "gui/style_sheets.h"
#include "gui/theme_icons.h"
#include "raw/CRawModuleControls.h"
#include "raw/CRawModuleSlider.h"

namespace {

// Puts a horizon toggle, the rotation slider and an angle toggle into one row and turns their
// changes into signals. The angle state lives in m_bShowAngle, not in its button: Reset() changes
// the member and UpdateFromValues() carries it to the button, so the second has to follow the
// first. OnPickRotate() and OnSetRotate() also let other code set the toggle and the slider.
GUI::CPushButton *newToggle(QWidget *parent, const QString &icon, const QString &toolTip)
{
    auto *button = new GUI::CPushButton(parent);
    button->setFlat(true);
    button->setCheckable(true);
    button->setChecked(false);
    button->setFixedSize(22, 22);
    button->setIcon(GUI::ThemeIcon(icon));
    button->setToolTip(GUI::ToolTipText(toolTip));
    return button;
}

QWidget *gap(QWidget *parent, int width)
{
    auto *w = new QWidget(parent);
    w->setFixedWidth(width);
    return w;
}

} // namespace

CRawModuleRotatePicker::CRawModuleRotatePicker(CRawModuleControls *controls, int groupIndex)
    : CRawModuleCustomControl(controls, kRawModuleRotatePickerId, groupIndex)
{
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    m_pHorizonButton = newToggle(this, QStringLiteral("RAWhorizon"),
                                 tr("tooltip Raw Adjust Window Verzeichnung Drehung Picker"));
    layout->addWidget(m_pHorizonButton, 0, Qt::AlignLeft);
    connect(m_pHorizonButton, &QPushButton::toggled, this, &CRawModuleRotatePicker::OnPickRotate);

    layout->addWidget(gap(this, 15), 0, Qt::AlignLeft);

    // The slider comes from the panel, which may return null; the row is then built without it,
    // and OnSetRotate() tests for that.
    m_pRotateSlider = controls ? controls->CreateSlider(kRawModuleRotateSliderId, groupIndex) : nullptr;
    if (m_pRotateSlider) {
        layout->addWidget(m_pRotateSlider);
        connect(m_pRotateSlider, &GUI::CSlider::SigValueChanged, this, &CRawModuleRotatePicker::OnControlUpdated);
    }

    layout->addWidget(gap(this, 15), 0, Qt::AlignRight);

    m_pShowAngleButton = newToggle(this, QStringLiteral("RAWShowAngle"),
                                   tr("tooltip Raw Adjust Window Verzeichnung Drehung Picker Rotate-Circle"));
    layout->addWidget(m_pShowAngleButton, 0, Qt::AlignRight);
    connect(m_pShowAngleButton, &QPushButton::toggled, this, &CRawModuleRotatePicker::OnRotateCircle);
}

// Both sides must exceed the limit: 2560 x 1440 gives 3, while 1920 x 1200 and 2560 x 1080 give 1.
// The invalid QSize that Reset() passes without a screen also gives 1.
int CRawModuleRotatePicker::LineWidthForScreen(const QSize &screen)
{
    return screen.width() > 1920 && screen.height() > 1080 ? 3 : 1;
}

void CRawModuleRotatePicker::Reset()
{
    m_bShowAngle = true;
    const QScreen *screen = QGuiApplication::primaryScreen();
    m_iLineWidth = LineWidthForScreen(screen ? screen->geometry().size() : QSize());
}

void CRawModuleRotatePicker::UpdateFromValues()
{
    if (m_pShowAngleButton->isChecked() != m_bShowAngle) {
        // Without the blocker, toggled would run OnRotateCircle() and ask for an update although
        // nobody clicked.
        const QSignalBlocker blocker(m_pShowAngleButton);
        m_pShowAngleButton->setChecked(m_bShowAngle);
    }
}

void CRawModuleRotatePicker::OnControlUpdated()
{
    emit SigControlUpdate();
}

void CRawModuleRotatePicker::OnPickRotate(bool on)
{
    // When the button itself was toggled the states agree already. This matters for calls from
    // elsewhere, which only bring the button in line.
    if (m_pHorizonButton->isChecked() != on) {
        const QSignalBlocker blocker(m_pHorizonButton);
        m_pHorizonButton->setChecked(on);
    }
    // Only a toggle of the button is passed on, so a receiver that calls this slot to switch the
    // button gets no signal back.
    if (sender() == m_pHorizonButton)
        emit SigPickRotate(on);
}

void CRawModuleRotatePicker::OnSetRotate(int value)
{
    if (m_pRotateSlider)
        m_pRotateSlider->SetValue(value, true);
    // Emitted even when there is no slider, so the caller can rely on the notice.
    emit SigControlUpdate();
}

void CRawModuleRotatePicker::OnRotateCircle(bool on)
{
    std::printf("CRawModuleRotatePicker::OnRotateCircle: %s\n", on ? "true" : "false");
    std::fflush(stdout);
    m_bShowAngle = on;
    emit SigUpdate(4);
}
