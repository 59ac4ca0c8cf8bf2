// The crop window's subtitle row.
#include "tools/CCropSubtitleControls.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <iostream>

#include "gui/CPushButton.h"
#include "gui/control_setters.h"
#include "gui/drawing_helpers.h"
#include "gui/theme_icons.h"
#include "tools/CCropWindow.h"

namespace {

// The heading markup makes Qt show the tip as rich text, which it also wraps at a readable width;
// plain text would stay on one line.
QString wrapTip(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

// Builds one button of a group. It has to be checkable, since an exclusive QButtonGroup shows its
// choice through the checked state.
QPushButton *iconButton(QWidget *parent, const char *icon, const QString &tip)
{
    auto *button = new QPushButton(parent);
    button->setCheckable(true);
    button->setFixedSize(26, 26);
    button->setIcon(GUI::ThemeIcon(icon));
    button->setToolTip(wrapTip(tip));
    return button;
}

} // namespace

// Builds the row from left to right. Each control writes its value straight into
// CCropWindow::CropData() through its slot and then asks for a redraw with SigUpdate. In window
// mode 1 the row is only hidden: its widgets still exist, because CCropWindow::Reset calls
// ResetView in both modes.
CCropSubtitleControls::CCropSubtitleControls(CCropWindow *window) : QWidget(window), m_pWindow(window)
{
    auto *layout = new QHBoxLayout(this);
    auto *caption = new QLabel(tr("Texteingabe"), this);
    caption->setFixedWidth(90);
    layout->addWidget(caption);
    m_pText = new QLineEdit(this);
    // The window has fixed its own size before it creates this row, so width() is already final
    // here: a 1536 pixel window gives a 768 pixel field.
    m_pText->setFixedSize(std::max(1, window ? window->width() / 2 : 200), 26);
    m_pText->setMaxLength(1000);
    m_pText->setToolTip(wrapTip(tr("tooltip Crop Window SubTitle")));
    // textChanged also fires on setText and clear, not just on typing, so code that fills the
    // field reaches OnSubTitleChanged unless it blocks the signals.
    connect(m_pText, &QLineEdit::textChanged, this, &CCropSubtitleControls::OnSubTitleChanged);
    layout->addWidget(m_pText);
    layout->addStretch(1);

    m_pBackground = new GUI::CPushButton(this);
    m_pBackground->setCheckable(true);
    m_pBackground->setFixedSize(26, 26);
    m_pBackground->setIcon(GUI::ThemeIcon(QStringLiteral("CropTextBackground")));
    m_pBackground->setToolTip(wrapTip(tr("tooltip Crop Window Background")));
    connect(m_pBackground, &QPushButton::toggled, this, &CCropSubtitleControls::OnBackgroundChanged);
    layout->addWidget(m_pBackground);
    layout->addSpacerItem(new QSpacerItem(GUI::LayoutSpacing(50), 1, QSizePolicy::Maximum, QSizePolicy::Minimum));

    m_pSizeGroup = new QButtonGroup(this);
    m_pSizeGroup->setExclusive(true);
    // The ids are the eTextSize values themselves: OnSizeChanged stores the id in the record and
    // SetFromData finds the button by it.
    m_pSizeGroup->addButton(iconButton(this, "CropTextSmall", tr("tooltip Crop Window Font Small")), 0);
    m_pSizeGroup->addButton(iconButton(this, "CropTextMedium", tr("tooltip Crop Window Font Normal")), 1);
    m_pSizeGroup->addButton(iconButton(this, "CropTextLarge", tr("tooltip Crop Window Font Large")), 2);
    for (QAbstractButton *b : m_pSizeGroup->buttons())
        layout->addWidget(b);
    // idPressed comes from a press and not from setChecked, so showing a stored size does not
    // write the record again.
    connect(m_pSizeGroup, &QButtonGroup::idPressed, this, &CCropSubtitleControls::OnSizeChanged);
    layout->addSpacerItem(new QSpacerItem(GUI::LayoutSpacing(50), 1, QSizePolicy::Maximum, QSizePolicy::Minimum));

    m_pPositionGroup = new QButtonGroup(this);
    m_pPositionGroup->setExclusive(true);
    m_pPositionGroup->addButton(iconButton(this, "CropTextBottom", tr("tooltip Crop Window Position Bottom")), 0);
    m_pPositionGroup->addButton(iconButton(this, "CropTextTop", tr("tooltip Crop Window Position Top")), 1);
    for (QAbstractButton *b : m_pPositionGroup->buttons())
        layout->addWidget(b);
    connect(m_pPositionGroup, &QButtonGroup::idPressed, this, &CCropSubtitleControls::OnPositionChanged);

    if (window && window->WindowMode() == 1)
        hide();
}

// Shows a record in the row. A changed text passes through OnSubTitleChanged and so also lands in
// CropData(). An id without a button makes group->button() return null, and that group then keeps
// its current choice.
void CCropSubtitleControls::SetFromData(const SCropData &data)
{
    m_pText->setText(data.strText);
    const auto check = [](QButtonGroup *group, int id) {
        if (QAbstractButton *b = group->button(id))
            GUI::SetChecked(b, true, true);
    };
    check(m_pPositionGroup, data.bIsBottom ? 0 : 1);
    check(m_pSizeGroup, data.eTextSize);
    GUI::SetChecked(m_pBackground, data.bHasBackground, true);
}

// Empties the text field but keeps the text in the record, and sets the other controls from the
// record.
void CCropSubtitleControls::ResetView()
{
    // With signals on, clear() would run OnSubTitleChanged and wipe strText.
    // CCropWindow::showEvent relies on the text surviving: it resets first and then fills the
    // field from the record.
    const bool blocked = m_pText->blockSignals(true);
    m_pText->clear();
    m_pText->blockSignals(blocked);
    const SCropData &data = CCropWindow::CropData();
    GUI::SetChecked(m_pBackground, data.bHasBackground, true);
    if (QAbstractButton *b = m_pPositionGroup->button(data.bIsBottom ? 0 : 1))
        GUI::SetChecked(b, true, true);
    if (QAbstractButton *b = m_pSizeGroup->button(data.eTextSize))
        GUI::SetChecked(b, true, true);
}

void CCropSubtitleControls::OnSubTitleChanged(QString strSubTitle)
{
    CCropWindow::CropData().strText = strSubTitle;
    emit SigUpdate(3);
}

void CCropSubtitleControls::OnBackgroundChanged(bool bState)
{
    std::cout << "CCropSubtitleControls::OnBackgroundChanged(): " << int(bState) << std::endl;
    CCropWindow::CropData().bHasBackground = bState;
    emit SigUpdate(3);
}

// An id outside the small to large range leaves the stored size alone; the redraw is requested
// either way.
void CCropSubtitleControls::OnSizeChanged(int iButtonId)
{
    std::cout << "CCropSubtitleControls::OnSizeChanged(): " << iButtonId << std::endl;
    if (iButtonId >= SCropData::eTXT_SMALL && iButtonId <= SCropData::eTXT_LARGE)
        CCropWindow::CropData().eTextSize = iButtonId;
    emit SigUpdate(3);
}

// Id 0 is bottom and 1 is top, as set in the constructor and used by SetFromData. Another id
// changes nothing in the record.
void CCropSubtitleControls::OnPositionChanged(int iButtonId)
{
    std::cout << "CCropSubtitleControls::OnPositionChanged(): " << iButtonId << std::endl;
    if (iButtonId == 0)
        CCropWindow::CropData().bIsBottom = true;
    else if (iButtonId == 1)
        CCropWindow::CropData().bIsBottom = false;
    emit SigUpdate(3);
}
