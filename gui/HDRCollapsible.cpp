// Collapsible section.
#include "gui/HDRCollapsible.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

#include "gui/style_sheets.h"
#include "gui/theme_icons.h"

namespace {

// Implements a group box whose content folds away under a clickable header. Content is added
// through addWidget, addLayout, addSpacing and addSeparator, which also note what has to vanish on
// folding. A click on the header reaches collapseClicked and then setExpanded, which shows or
// hides the noted widgets, adjusts margins and arrow and emits collapse(). setCollapsible(false)
// opens the section and locks it open until it is switched back.
const QMargins kExpandedMargins(11, 2, 11, 11);
// Only the bottom margin shrinks, from 11 to 2, so the header does not move when the section
// folds.
const QMargins kCollapsedMargins(11, 2, 11, 2);

QPixmap arrowPixmap(const QString &name)
{
    return GUI::ThemeIcon(name).pixmap(16, QIcon::Normal, QIcon::Off);
}

} // namespace

HDRCollapsibleHeader::HDRCollapsibleHeader(QWidget *parent) : QWidget(parent) {}

// Reacts to the press, not the release, and to any mouse button.
void HDRCollapsibleHeader::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    emit clicked();
}

HDRCollapsible::HDRCollapsible(QWidget *parent) : QGroupBox(parent)
{
    m_pContentLayout = new QVBoxLayout(this);
    m_pContentLayout->setAlignment(Qt::AlignTop);
    m_pContentLayout->setSpacing(0);
    m_pContentLayout->setContentsMargins(kExpandedMargins);

    auto *headerRow = new QHBoxLayout();
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(0);
    headerRow->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pHeader = new HDRCollapsibleHeader(this);
    m_pHeader->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pContentLayout->addWidget(m_pHeader);
    m_pHeader->setLayout(headerRow);
    connect(m_pHeader, &HDRCollapsibleHeader::clicked, this, &HDRCollapsible::collapseClicked);

    m_pArrowLabel = new QLabel(m_pHeader);
    m_pArrowLabel->setPixmap(arrowPixmap(QStringLiteral("CollapsableArrowUp")));
    m_pArrowLabel->setFixedSize(22, 22);
    m_pArrowLabel->setAlignment(Qt::AlignCenter);
    m_pTitleLabel = new QLabel(m_pHeader);
    m_pTitleLabel->setAlignment(Qt::AlignCenter);
    m_pTitleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Needs m_pTitleLabel, so it can only follow the label's creation.
    setTitleStyle(true);
    // The empty counterpart of the arrow keeps the title centred, up to 22
    // pixels wide: a title that needs more takes them.
    m_pRightLabel = new QLabel(m_pHeader);
    m_pRightLabel->setFixedHeight(22);
    m_pRightLabel->setMaximumWidth(22);
    m_pRightLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pRightLabel->setAlignment(Qt::AlignRight);
    headerRow->addWidget(m_pArrowLabel);
    headerRow->addWidget(m_pTitleLabel);
    headerRow->addWidget(m_pRightLabel);

    // Noted for hiding, so a folded section shows the header alone.
    addSeparator(5, true, true);
}

HDRCollapsible::~HDRCollapsible() = default;

void HDRCollapsible::setTitleStyle(bool collapsible)
{
    // The hover colour hints at the click only while the header folds.
    GUI::SetThemedStyleSheet(m_pTitleLabel,
                             collapsible ? QStringLiteral("QLabel { font-size: STYLE_FONTSIZEHEADLINE; font-weight: "
                                                          "bold; } QLabel:hover { color: #STYLE_TEXTCOLOR-4; }")
                                         : QStringLiteral("QLabel { font-size: STYLE_FONTSIZEHEADLINE; font-weight: "
                                                          "bold; } QLabel:hover { color: #STYLE_TEXTCOLOR-1; }"));
}

// Writes to the header's label, not to the group box's own title. QGroupBox::setTitle is not
// virtual, so a call through a QGroupBox pointer would miss this version.
void HDRCollapsible::setTitle(const QString &text)
{
    m_pTitleLabel->setText(QStringLiteral(" ") + text);
}

// The tip then appears over the title only, not over the whole content. Call it after setToolTip;
// a call with no new tip set clears the title's.
void HDRCollapsible::moveToolTipToHeader()
{
    m_pTitleLabel->setToolTip(toolTip());
    setToolTip(QString());
}

// With add false the widget is only noted for hiding, for one that sits in some other layout. Its
// visibility is not touched here: a widget added to a folded section follows at the next
// setExpanded. Noted widgets must live as long as the section uses them, since setExpanded calls
// them unchecked.
void HDRCollapsible::addWidget(QWidget *widget, bool add, bool hide)
{
    if (!widget)
        return;
    if (add)
        m_pContentLayout->addWidget(widget, 0);
    if (hide)
        m_HideWidgets.append(widget);
}

void HDRCollapsible::addHideWidget(QWidget *widget)
{
    if (widget)
        m_HideWidgets.append(widget);
}

// Hiding a layout only takes away its margins; the widgets in it have to be noted separately with
// addHideWidget. The margins are remembered as they are now, so set them before this call.
void HDRCollapsible::addLayout(QLayout *layout, bool hide)
{
    if (!layout)
        return;
    m_pContentLayout->addLayout(layout, 0);
    if (hide) {
        // Both lists grow together, because setExpanded pairs them by index.
        m_HiddenLayouts.append(layout);
        m_LayoutMargins.append(layout->contentsMargins());
    }
}

void HDRCollapsible::addSpacing(int height, bool add, bool hide)
{
    // A widget instead of a layout spacing, because setExpanded can hide only widgets.
    auto *spacer = new QWidget(this);
    addWidget(spacer, add, hide);
    spacer->setFixedHeight(height);
    GUI::SetThemedStyleSheet(spacer, QStringLiteral("background: transparent;"));
}

// Line and gap are two widgets: a spacing of 5 takes 7 pixels in all, and 0 gives the line alone.
void HDRCollapsible::addSeparator(int spacing, bool add, bool hide)
{
    auto *line = new QWidget(this);
    addWidget(line, add, hide);
    line->setFixedHeight(2);
    GUI::SetThemedStyleSheet(line, QStringLiteral("border: 1px outset #STYLE_BACKGROUND+3;"));
    if (spacing >= 1)
        addSpacing(spacing, add, hide);
}

// Does not stop when the state is unchanged, so a repeated call also reaches widgets added since
// the last one.
void HDRCollapsible::setExpanded(bool expanded)
{
    if (!m_bCollapsible)
        return;
    for (QWidget *w : m_HideWidgets)
        w->setVisible(expanded);
    for (int i = 0; i < m_HiddenLayouts.size(); ++i)
        m_HiddenLayouts[i]->setContentsMargins(expanded ? m_LayoutMargins[i] : QMargins(0, 0, 0, 0));
    m_bExpanded = expanded;
    refreshArrow();
    m_pContentLayout->setContentsMargins(expanded ? kExpandedMargins : kCollapsedMargins);
    // Sent last, so handlers find the new state complete, and on opening as well as on folding.
    emit collapse();
}

void HDRCollapsible::collapseClicked()
{
    if (m_bCollapsible)
        setExpanded(!m_bExpanded);
}

// Changes only the arrow picture; the section neither folds nor emits collapse().
void HDRCollapsible::setChanged(bool changed)
{
    if (changed == m_bChanged)
        return;
    m_bChanged = changed;
    refreshArrow();
}

void HDRCollapsible::refreshArrow()
{
    // Folded and changed, for example, gives "CollapsableArrowDown_Changed"; the theme needs all
    // four names.
    QString name = m_bExpanded ? QStringLiteral("CollapsableArrowUp") : QStringLiteral("CollapsableArrowDown");
    if (m_bChanged)
        name += QStringLiteral("_Changed");
    m_pArrowLabel->setPixmap(arrowPixmap(name));
}

void HDRCollapsible::setCollapsible(bool collapsible)
{
    // Also protects the remembered state: a second call with false would otherwise store the
    // forced open state over it.
    if (collapsible == m_bCollapsible)
        return;
    if (!collapsible) {
        m_bRememberedExpanded = m_bExpanded;
        // Has to run before the flag is cleared, because setExpanded does nothing on a section
        // that is not collapsible. The other branch sets the flag first for the same reason. A
        // folded section thus opens here and folds again when it is made collapsible once more.
        setExpanded(true);
        m_bCollapsible = false;
        m_pArrowLabel->hide();
        setTitleStyle(false);
    } else {
        m_bCollapsible = true;
        setExpanded(m_bRememberedExpanded);
        m_pArrowLabel->show();
        setTitleStyle(true);
    }
}
