// The crop window's top row.
#include "tools/CCropTopControls.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include <iostream>

#include "gui/CComboBox.h"
#include "gui/CPushButton.h"
#include "gui/control_setters.h"
#include "gui/drawing_helpers.h"
#include "gui/theme_icons.h"
#include "tools/CCropLabel.h"
#include "tools/CCropWindow.h"

namespace {

QString wrapTip(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

// Makes the box for one part of the ratio A:B. Its minimum, kMinPart, doubles as the value at
// which UpdateState shows dashes instead of a number.
QDoubleSpinBox *ratioBox(QWidget *parent)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setFixedHeight(22);
    box->setDecimals(2);
    box->setRange(CAspectRatio::kMinPart, CAspectRatio::kMaxPart);
    // With tracking on, valueChanged comes with each accepted keystroke, so the crop follows while
    // a number is still being typed.
    box->setKeyboardTracking(true);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setStyleSheet(QStringLiteral("QDoubleSpinBox::up-button { width: 0px; height: 0px; } "
                                      "QDoubleSpinBox::down-button { width: 0px; height: 0px; }"));
    return box;
}

} // namespace

// Builds the row with an empty preset list. How many presets are offered depends on the image, so
// SetUpAspectRatios fills the list later, when the window is shown.
CCropTopControls::CCropTopControls(CCropWindow *window) : GUI::CGlobalSectionFrame(window), m_pWindow(window)
{
    auto *layout = new QHBoxLayout(this);
    layout->addStretch(1);

    m_pResetButton = new QPushButton(this);
    m_pResetButton->setFixedSize(22, 22);
    m_pResetButton->setIcon(GUI::ThemeIcon("CropFormatReset"));
    m_pResetButton->setToolTip(wrapTip(tr("tooltip Crop Window Reset Aspect Ratio")));
    connect(m_pResetButton, &QPushButton::clicked, this, &CCropTopControls::OnAspectReset);
    layout->addWidget(m_pResetButton);

    m_pComboBox = new GUI::CComboBox(this);
    m_pComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    m_pComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pComboBox->setMaxVisibleItems(30);
    m_pComboBox->setToolTip(wrapTip(tr("tooltip Crop Window Aspect Ratio")));
    connect(m_pComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &CCropTopControls::OnAspectSelected);
    layout->addWidget(m_pComboBox);

    m_pSpinA = ratioBox(this);
    m_pSpinA->setToolTip(wrapTip(tr("tooltip Crop Window Aspect Ratio Value A")));
    layout->addWidget(m_pSpinA);
    m_pRatioLabel = new QLabel(QStringLiteral(":"), this);
    layout->addWidget(m_pRatioLabel);
    m_pSpinB = ratioBox(this);
    m_pSpinB->setToolTip(wrapTip(tr("tooltip Crop Window Aspect Ratio Value B")));
    layout->addWidget(m_pSpinB);
    // The argument names the box that was edited: its value is kept and the other one is adjusted
    // to it.
    connect(m_pSpinA, &QDoubleSpinBox::valueChanged, this, [this] { OnAspectValueChanged(0); });
    connect(m_pSpinB, &QDoubleSpinBox::valueChanged, this, [this] { OnAspectValueChanged(1); });

    layout->addSpacing(GUI::LayoutSpacing(75));
    m_pHelperGroup = new QButtonGroup(this);
    m_pHelperGroup->setExclusive(true);
    const char *const icons[4] = {"CropHelplines_None", "CropHelplines_GoldenerSchnitt", "CropHelplines_Drittel",
                                  "CropHelplines_GoldenSpiral"};
    // The position in both arrays becomes the button id: 0 none, 1 golden section, 2 thirds, 3
    // spiral. SetFromData and OnHelperChanged use the same numbers, so a new entry has to be added
    // in all of these places.
    const QString tips[4] = {tr("tooltip Crop Window Helplines None"),
                             tr("tooltip Crop Window Helplines GoldenerSchnitt"),
                             tr("tooltip Crop Window Helplines Drittel"),
                             tr("tooltip Crop Window Helplines GoldenSpiral")};
    for (int i = 0; i < 4; ++i) {
        auto *button = new QPushButton(this);
        button->setCheckable(true);
        button->setFixedSize(35, 26);
        button->setIcon(GUI::ThemeIcon(icons[i]));
        button->setToolTip(wrapTip(tips[i]));
        m_pHelperGroup->addButton(button, i);
        layout->addWidget(button);
    }
    // idPressed is not sent by setChecked, so SetFromData and ResetButtons can move the checked
    // button without changing the record's helper.
    connect(m_pHelperGroup, &QButtonGroup::idPressed, this, &CCropTopControls::OnHelperChanged);

    layout->addSpacing(GUI::LayoutSpacing(20));
    const auto flagButton = [this, layout](const char *icon, const QString &tip) {
        auto *button = new GUI::CPushButton(this);
        button->setCheckable(true);
        button->setFixedSize(26, 26);
        button->setIcon(GUI::ThemeIcon(icon));
        button->setToolTip(wrapTip(tip));
        layout->addWidget(button);
        return button;
    };
    m_pCenterButton = flagButton("CropHelpLines_Center", tr("tooltip Crop Window Center Marking"));
    m_pFlipXButton = flagButton("CropHelplines_flipX", tr("tooltip Crop Window Helplines GoldenSpiral FlipX"));
    m_pFlipYButton = flagButton("CropHelplines_flipY", tr("tooltip Crop Window Helplines GoldenSpiral FlipY"));
    // Unlike idPressed above, toggled is also sent when code changes the checked state.
    connect(m_pCenterButton, &QPushButton::toggled, this, &CCropTopControls::OnEnableCenter);
    connect(m_pFlipXButton, &QPushButton::toggled, this, &CCropTopControls::OnHelperFlipX);
    connect(m_pFlipYButton, &QPushButton::toggled, this, &CCropTopControls::OnHelperFlipY);
    layout->addStretch(1);
}

// Fills the preset list once and then returns early until MarkAspectRatiosNotSetUp is called. The
// window has to set bImageUsable first, since it decides how many presets are offered.
void CCropTopControls::SetUpAspectRatios()
{
    if (m_bAspectRatiosSetUp)
        return;
    std::cout << "CCropTopControls::SetUpAspectRatios()" << std::endl;
    const bool usable = m_pWindow->Label() && m_pWindow->Label()->State()->bImageUsable;
    // Adding the first item to an empty combo box selects it. Blocked signals keep that from
    // reaching OnAspectSelected while the list is half built.
    m_pComboBox->blockSignals(true);
    m_pComboBox->clear();
    m_aePresets.clear();
    m_aiComboIndex.clear();
    // Without a usable image only preset 0 is offered.
    const int offered = usable ? CAspectRatio::kPresetCount : 1;
    for (int e = 0; e < offered; ++e) {
        // A separator takes up a combo index of its own, so preset numbers and combo indexes drift
        // apart. If a group began at preset 3, the separator would get index 3 and the preset
        // index 4. m_aiComboIndex records the real index for the entry at the same place in
        // m_aePresets.
        if (CAspectRatio::StartsGroup(e))
            m_pComboBox->insertSeparator(m_pComboBox->count());
        m_pComboBox->addItem(QIcon(), CAspectRatio::DisplayText(e),
                             QVariant::fromValue(CAspectRatio::ERatios(e)));
        m_aePresets << CAspectRatio::ERatios(e);
        m_aiComboIndex << m_pComboBox->count() - 1;
    }
    m_pComboBox->blockSignals(false);
    std::cout << "CCropTopControls::SetUpAspectRatios(): " << m_pComboBox->count() << " Item(s) available."
              << std::endl;
    // Clears the selection that filling the list left behind. Otherwise choosing index 0 below
    // would be no change, no signal would come, and OnAspectSelected would not put the preset into
    // the record.
    GUI::SetCurrentIndex(m_pComboBox, -1, true);
    // A record loaded from a project keeps its preset (selected by
    // SetFromData); only a reset record takes the image aspect.
    if (!CCropWindow::IsRecordLoaded())
        m_pComboBox->setCurrentIndex(usable ? 1 : 0);
    m_bAspectRatiosSetUp = true;
}

// Shows a record in the row and ends by resetting the crop. A caller that wants the record's crop
// rectangle must therefore call SetCropFromRelative afterwards, as the window's showEvent and
// OnSessionCropChanged do.
void CCropTopControls::SetFromData(const SCropData &data)
{
    if (!m_aePresets.isEmpty()) {
        // A preset that is not on offer gives -1, and the current selection stays.
        const int at = m_aePresets.indexOf(data.cAspectRatio.m_eRatio);
        if (at >= 0 && m_aiComboIndex[at] < m_pComboBox->count())
            GUI::SetCurrentIndex(m_pComboBox, m_aiComboIndex[at], true);
    }
    int helper = -1;
    // The ratios are compared exactly, which works for values that OnHelperChanged assigned from
    // these same constants. Lines with another ratio leave helper at -1, and then no button is
    // checked.
    if (data.eHelper == SCropData::eHELPER_NONE)
        helper = 0;
    else if (data.eHelper == SCropData::eHELPER_LINES && data.fHelperRatio == SCropData::kGoldenSection)
        helper = 1;
    else if (data.eHelper == SCropData::eHELPER_LINES && data.fHelperRatio == SCropData::kThirds)
        helper = 2;
    else if (data.eHelper == SCropData::eHELPER_SPIRAL)
        helper = 3;
    if (helper >= 0) {
        m_pHelperGroup->button(helper)->setChecked(true);
    } else if (QAbstractButton *checked = m_pHelperGroup->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for that one call.
        m_pHelperGroup->setExclusive(false);
        checked->setChecked(false);
        m_pHelperGroup->setExclusive(true);
    }
    GUI::SetChecked(m_pCenterButton, data.bCenterEnabled, true);
    GUI::SetChecked(m_pFlipXButton, data.bFlipHelperX, true);
    GUI::SetChecked(m_pFlipYButton, data.bFlipHelperY, true);
    OnAspectReset();
}

// Brings the row's enabled states and ratio numbers in line with the record and the label. It
// reads both and writes neither.
void CCropTopControls::UpdateState(bool moveFocus)
{
    CCropLabel *label = m_pWindow->Label();
    const bool usable = label && label->State()->bImageUsable;
    const SCropData &data = CCropWindow::CropData();
    m_pComboBox->setEnabled(usable);
    // Resetting is offered only when the crop differs from the default rectangle.
    m_pResetButton->setEnabled(usable && label && !label->IsDefaultCrop());
    const CAspectRatio::ERatios e = data.cAspectRatio.m_eRatio;
    // Both free ratios have no numbers to edit; their boxes show dashes and are disabled.
    const bool numbers = e != CAspectRatio::eRATIO_FREE && e != CAspectRatio::eRATIO_FREE_AB_FIXED;
    QDoubleSpinBox *boxes[2] = {m_pSpinA, m_pSpinB};
    const float values[2] = {data.cAspectRatio.m_fA, data.cAspectRatio.m_fB};
    for (int i = 0; i < 2; ++i) {
        QDoubleSpinBox *box = boxes[i];
        // Unblocked, setValue would run OnAspectValueChanged, which would treat the shown number
        // as typed, change the preset selection and reset the crop.
        const bool blocked = box->blockSignals(true);
        if (numbers) {
            box->setAlignment(Qt::AlignLeft);
            box->setSpecialValueText(QString());
            box->setValue(values[i]);
            box->setEnabled(true);
        } else {
            box->setAlignment(Qt::AlignCenter);
            // Qt shows the special text only while the value equals the minimum, which is why
            // kMinPart is set right after it.
            box->setSpecialValueText(QStringLiteral("----"));
            box->setValue(CAspectRatio::kMinPart);
            box->setEnabled(false);
        }
        box->blockSignals(blocked);
    }
    m_pRatioLabel->setEnabled(numbers);
    // The flips belong to the spiral, so their buttons are active only with that helper.
    const bool spiral = data.eHelper == SCropData::eHELPER_SPIRAL;
    m_pFlipXButton->setEnabled(spiral);
    m_pFlipYButton->setEnabled(spiral);
    // Takes the focus away from the number boxes only; a focus elsewhere in the window is left
    // alone.
    if (moveFocus && usable && (m_pSpinA->hasFocus() || m_pSpinB->hasFocus()))
        m_pComboBox->setFocus(Qt::OtherFocusReason);
}

void CCropTopControls::ResetButtons()
{
    // Checking a group button sends no idPressed: the record's helper stays.
    m_pHelperGroup->button(0)->setChecked(true);
    // A button that was on sends toggled, so its slot clears the flag in the record and asks for a
    // redraw. One that is already off sends nothing.
    m_pCenterButton->setChecked(false);
    m_pFlipXButton->setChecked(false);
    m_pFlipYButton->setChecked(false);
}

// Index -1, an empty selection, is ignored. The preset is read from the item's data rather than
// computed from the index, so separators do not matter.
void CCropTopControls::OnAspectSelected(int iIdx)
{
    std::cout << "CCropTopControls::OnAspectSelected(): " << iIdx << std::endl;
    if (iIdx < 0 || iIdx >= m_pComboBox->count())
        return;
    m_pWindow->SetAspect(CAspectRatio::FromVariant(m_pComboBox->itemData(iIdx)));
}

// Keeps the edited part and moves the other so that A/B stays between the label's fMinRatio and
// fMaxRatio. With limits 0.5 and 2, typing A = 16 next to B = 4 clamps B to the range 8 to 32,
// giving 16:8. Typing B = 9 next to A = 30 clamps A to 4.5 to 18, giving 18:9.
void CCropTopControls::OnAspectValueChanged(int iIdx)
{
    std::cout << "CCropTopControls::OnAspectValueChanged(): " << iIdx << std::endl;
    CCropLabel *label = m_pWindow->Label();
    if (!label)
        return;
    const float minRatio = label->State()->fMinRatio;
    const float maxRatio = label->State()->fMaxRatio;
    // The limits are divisors below, so zero must not pass. Written as a negated comparison, the
    // test also rejects NaN.
    if (!(minRatio > 0.0f) || !(maxRatio > 0.0f))
        return;
    float a = float(m_pSpinA->value());
    float b = float(m_pSpinB->value());
    // Two decimals match what the boxes can show.
    if (iIdx == 0)
        b = Helper::RoundToDecimals(Helper::Clamp(b, a / maxRatio, a / minRatio), 2);
    else if (iIdx == 1)
        a = Helper::RoundToDecimals(Helper::Clamp(a, b * minRatio, b * maxRatio), 2);
    else
        return;
    if (m_pComboBox->currentIndex() != 2)
        GUI::SetCurrentIndex(m_pComboBox, 2, true);
    // The adjusted pair goes into the record; the boxes receive it from there in UpdateState, with
    // their signals blocked.
    m_pWindow->SetAspect(a, b);
}

// Resets the crop rectangle, not the chosen ratio. It serves the reset button and is also the last
// step of SetFromData.
void CCropTopControls::OnAspectReset()
{
    std::cout << "CCropTopControls::OnAspectReset()" << std::endl;
    if (m_pWindow->Label())
        m_pWindow->Label()->ResetCrop();
    emit SigUpdate(3);
}

// Translates a button id into the helper kind and its ratio. SetFromData does the reverse, so both
// must agree on the pairs.
void CCropTopControls::OnHelperChanged(int iButtonId)
{
    std::cout << "CCropTopControls::OnHelperChanged(): " << iButtonId << std::endl;
    SCropData &data = CCropWindow::CropData();
    switch (iButtonId) {
    case 1:
        data.eHelper = SCropData::eHELPER_LINES;
        data.fHelperRatio = SCropData::kGoldenSection;
        break;
    case 2:
        data.eHelper = SCropData::eHELPER_LINES;
        data.fHelperRatio = SCropData::kThirds;
        break;
    case 3:
        data.eHelper = SCropData::eHELPER_SPIRAL;
        data.fHelperRatio = SCropData::kGoldenSection;
        break;
    // Id 0 ends here as well. The ratio of -1 equals neither line constant.
    default:
        data.eHelper = SCropData::eHELPER_NONE;
        data.fHelperRatio = -1.0f;
        break;
    }
    emit SigUpdate(3);
}

// Runs on a click as well as on setChecked, for example from ResetButtons.
void CCropTopControls::OnEnableCenter(bool bState)
{
    std::cout << "CCropTopControls::OnEnableCenter(): " << int(bState) << std::endl;
    CCropWindow::CropData().bCenterEnabled = bState;
    emit SigUpdate(3);
}

// Changes only the flag; the drawing follows from the redraw that SigUpdate triggers.
void CCropTopControls::OnHelperFlipX(bool bState)
{
    std::cout << "CCropTopControls::OnHelperFlipX(): " << int(bState) << std::endl;
    CCropWindow::CropData().bFlipHelperX = bState;
    emit SigUpdate(3);
}

void CCropTopControls::OnHelperFlipY(bool bState)
{
    std::cout << "CCropTopControls::OnHelperFlipY(): " << int(bState) << std::endl;
    CCropWindow::CropData().bFlipHelperY = bState;
    emit SigUpdate(3);
}
