// The selective painter's mask panel and its scroll area.
#include "painter/sepa_mask_controls.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSignalMapper>
#include <QVBoxLayout>

#include <iostream>

#include "app/CShortcutManager.h"
#include "gui/CComboBox.h"
#include "gui/CPushButton.h"
#include "gui/CSlider.h"
#include "gui/HDRMessageBox.h"
#include "gui/dock_host.h"
#include "gui/security_query.h"
#include "gui/theme_icons.h"
#include "painter/CSelectivePainter.h"
#include "painter/sepa_type_pages.h"

namespace {

// The tags make Qt take the tooltip for rich text, which it wraps over several lines; plain text
// would stay on one long line. The text goes in unescaped, so markup in a translation takes
// effect.
QString WrapToolTip(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

QIcon ThemeIcon(const char *name)
{
    return GUI::ThemeIcon(name);
}

// A fully transparent colour still gives an icon with a pixmap, so a selector entry without the
// green mark keeps the same icon space as one with it.
QIcon FilledIcon(const QColor &colour)
{
    QPixmap pixmap(5, 5);
    pixmap.fill(colour);
    QIcon icon;
    icon.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
    return icon;
}

} // namespace

// ------------------------------------------------------------ scroll area

CSePa_ScrollArea::CSePa_ScrollArea(QWidget *parent) : GUI::CScrollArea(parent, true)
{
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &CSePa_ScrollArea::VerticalRangeChanged);
}

// A position saved under the old range may point at other content in the new one, so it is
// dropped. -1 lies below a scroll bar minimum of 0, which makes RestoreVisibleRegion() ignore it.
void CSePa_ScrollArea::VerticalRangeChanged(int, int)
{
    std::cout << "CSePa_ScrollArea::VerticalRangeChanged()" << std::endl;
    m_iSavedPosition = -1;
}

// QWidget::setEnabled() is not virtual, so a call through a plain QWidget pointer bypasses this
// method and saves no position.
void CSePa_ScrollArea::setEnabled(bool enabled)
{
    if (enabled == isEnabled())
        return;
    std::cout << "CSePa_ScrollArea::setEnabled(): " << (enabled ? 1 : 0) << std::endl;
    // Read before the widget is disabled: disabling a child that has the keyboard focus can pass
    // the focus on and scroll the content with it.
    if (!enabled)
        m_iSavedPosition = verticalScrollBar()->value();
    QWidget::setEnabled(enabled);
    RestoreVisibleRegion();
}

// Moves the bar back just when the saved position lies in the current range and differs from the
// present one. The position stays stored afterwards, until the next disabling or a change of range
// replaces it.
void CSePa_ScrollArea::RestoreVisibleRegion()
{
    std::cout << "CSePa_ScrollArea::RestoreVisibleRegion()" << std::endl;
    QScrollBar *bar = verticalScrollBar();
    if (m_iSavedPosition >= bar->minimum() && m_iSavedPosition <= bar->maximum() &&
        m_iSavedPosition != bar->value()) {
        bar->setValue(m_iSavedPosition);
        std::cout << "CSePa_ScrollArea::RestoreVisibleRegion() -> Vertical scroll position restored." << std::endl;
    }
}

// ------------------------------------------------------------ mask panel

const std::vector<int> &CSePa_MaskControls::StandardOrder()
{
    // Position in the selector to slot number, with each slot from 0 to 13 once. Position 1 shows
    // slot 12 (red eyes) and position 13 shows slot 6 (sharpen). FillSelector() reads it for the
    // Standard type alone.
    static const std::vector<int> order = {0, 12, 13, 1, 2, 5, 3, 4, 7, 8, 9, 10, 11, 6};
    return order;
}

// Turns a type and slot into the text of a selector entry. A type or slot out of range leaves the
// switch and gets the fallback text at the end, so the result is never empty by way of a bad
// index.
QString CSePa_MaskControls::SubTypeName(int type, int slot)
{
    // Indexed by slot, not by position in the selector. QT_TR_NOOP only marks the literals for the
    // translation tools; the look-up happens in tr() below, in the language set at that time.
    static const char *const standard[14] = {
        QT_TR_NOOP("mask_standard_originalblend"), QT_TR_NOOP("mask_standard_expose_pos"),
        QT_TR_NOOP("mask_standard_expose_neg"),    QT_TR_NOOP("mask_standard_colorize_pos"),
        QT_TR_NOOP("mask_standard_colorize_neg"),  QT_TR_NOOP("mask_standard_hueshift"),
        QT_TR_NOOP("mask_standard_sharpen"),       QT_TR_NOOP("mask_standard_blur"),
        QT_TR_NOOP("mask_standard_details_pos"),   QT_TR_NOOP("mask_standard_details_neg"),
        QT_TR_NOOP("mask_standard_contrast_pos"),  QT_TR_NOOP("mask_standard_contrast_neg"),
        QT_TR_NOOP("mask_standard_redeyes"),       QT_TR_NOOP("mask_standard_beauty")};
    switch (type) {
    case SePa::Standard:
        if (slot >= 0 && slot < 14)
            return tr(standard[slot]);
        break;
    case SePa::Composite:
        // The pattern is translated before the number goes in, so one catalogue entry serves all
        // slots. Slot 0 is shown as number 1.
        if (slot >= 0 && slot < SePa::SlotCount(type))
            return tr("mask_composite_%1").arg(slot + 1);
        break;
    case SePa::Texture:
        if (slot >= 0 && slot < SePa::SlotCount(type))
            return tr("mask_texture_%1").arg(slot + 1);
        break;
    case SePa::ThreeD: {
        // These names hang on the mask's id rather than its slot, so the slot is converted first.
        const int id = CSePa_MaskDescription::IndexToId(type, slot);
        if (id == 300)
            return tr("mask_3d_depth_map");
        if (id == 301)
            return QStringLiteral("mask_3d_test_map");
        break;
    }
    default: break;
    }
    return QStringLiteral("___UNKNOWN___");
}

// Builds the panel from top to bottom. The box gets its QVBoxLayout before the Build methods run,
// because they cast box->layout() to that type and append to it; their order is the order on
// screen.
CSePa_MaskControls::CSePa_MaskControls(CSelectivePainter *owner) : CSePa_ControlBase(owner)
{
    m_InactiveIcon = FilledIcon(QColor(0, 0, 0, 0));
    m_ActiveIcon = FilledIcon(Qt::green);

    setFixedWidth(300);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);

    auto *inner = new QWidget(this);
    auto *innerLayout = new QVBoxLayout(inner);
    // Ties the inner widget to its layout's size hint, so its height follows when ShowTypePage()
    // switches to a taller or shorter page.
    innerLayout->setSizeConstraint(QLayout::SetFixedSize);
    auto *box = new QGroupBox(tr("Mask control"), inner);
    box->setFixedWidth(270);
    new QVBoxLayout(box);
    innerLayout->addWidget(box);

    BuildTypeRow(box);
    box->layout()->addItem(new QSpacerItem(0, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    BuildMaskRow(box);
    BuildIntensityRow(box);
    BuildOperationRows(box);
    box->layout()->addItem(new QSpacerItem(0, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    BuildTypeStack(box);
    // Must come after BuildTypeStack(), which creates the two pages handed over here.
    m_pTypePages = new CSePa_TypePages(owner, TypePage(SePa::Composite), TypePage(SePa::Texture), this);
    connect(m_pTypePages, &CSePa_TypePages::SigUpdate, this, &CSePa_MaskControls::SigUpdate);
    connect(m_pTypePages, &CSePa_TypePages::SigSelectTexture, this, &CSePa_MaskControls::SigSelectTexture);
    // Last, because a scroll area wants the layout of its widget in place before setWidget(),
    // which also takes ownership of the widget.
    setWidget(inner);
}

void CSePa_MaskControls::TXT_OnSelect(int slot)
{
    m_pTypePages->TXT_OnSelect(slot);
}

// The icon may be null, as for the activate button, whose icon UpdateControls() picks by the
// mask's state. The tooltip arrives as an untranslated literal, marked by the caller, and is
// translated here.
QPushButton *CSePa_MaskControls::NewButton(const char *icon, const char *toolTip)
{
    auto *button = new GUI::CPushButton(this, true);
    button->setFixedSize(26, 26);
    if (icon)
        button->setIcon(ThemeIcon(icon));
    button->setToolTip(WrapToolTip(tr(toolTip)));
    return button;
}

void CSePa_MaskControls::BuildTypeRow(QGroupBox *box)
{
    // The first type with an enabled mask becomes the start type, unless m_iStartType already
    // holds a value from 0 to 3. The count must be complete before the buttons are made, as their
    // visibility depends on it.
    for (int type = 0; type < 4; ++type)
        if (CSePa_MaskDescription::CountEnabled(type) > 0) {
            ++m_iEnabledTypeCount;
            if (m_iStartType < 0 || m_iStartType > 3)
                m_iStartType = type;
        }
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    m_pTypeGroup = new QButtonGroup(this);
    m_pTypeGroup->setExclusive(true);
    static const struct {
        const char *icon;
        const char *tip;
    } types[4] = {{"SP_ModeEffects", QT_TR_NOOP("tooltip Selective Painter Window Type Select Standard")},
                  {"SP_ModeComposite", QT_TR_NOOP("tooltip Selective Painter Window Type Select Composite")},
                  {"SP_ModeTexture", QT_TR_NOOP("tooltip Selective Painter Window Type Select Texture")},
                  {"SP_Mode3D", QT_TR_NOOP("tooltip Selective Painter Window Type Select 3D")}};
    for (int type = 0; type < 4; ++type) {
        auto *button = new QPushButton(this);
        button->setFixedSize(26, 26);
        button->setCheckable(true);
        button->setChecked(false);
        button->setIcon(ThemeIcon(types[type].icon));
        button->setToolTip(WrapToolTip(tr(types[type].tip)));
        // With a single enabled type there is nothing to choose, so its button stays hidden too.
        // The button exists all the same, and SelectFirst() can check it.
        button->setVisible(m_iEnabledTypeCount >= 2 && CSePa_MaskDescription::CountEnabled(type) > 0);
        m_pTypeGroup->addButton(button, type);
        m_apTypeButtons[type] = button;
        row->addWidget(button);
    }
    row->addStretch(1);
    static_cast<QVBoxLayout *>(box->layout())->addLayout(row);
    // The button ids are the type numbers, so the id goes straight to OnTypeSelected(). A press on
    // the button that is already checked also arrives here and is turned away there, as the type
    // is unchanged.
    connect(m_pTypeGroup, &QButtonGroup::idPressed, this, qOverload<int>(&CSePa_MaskControls::OnTypeSelected));
}

void CSePa_MaskControls::BuildMaskRow(QGroupBox *box)
{
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    m_pActivate = NewButton(nullptr, QT_TR_NOOP("tooltip Selective Painter Window Activate Mask"));
    m_pActivate->setCheckable(true);
    m_pActivate->setChecked(false);
    row->addWidget(m_pActivate, 0, Qt::AlignLeft);
    m_pSelector = new GUI::CComboBox(this);
    m_pSelector->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    m_pSelector->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pSelector->setToolTip(WrapToolTip(tr("tooltip Selective Painter Window Subtype Selector")));
    row->addWidget(m_pSelector);
    m_pRemove = NewButton("SP_RemoveMask", QT_TR_NOOP("tooltip Selective Painter Window Remove Mask"));
    row->addWidget(m_pRemove, 0, Qt::AlignRight);
    static_cast<QVBoxLayout *>(box->layout())->addLayout(row);
    // clicked comes from a user's click or click(), not from setChecked(), so UpdateControls() can
    // set the state without starting OnActivate() and a new calculation.
    connect(m_pActivate, &QPushButton::clicked, this, &CSePa_MaskControls::OnActivate);
    // currentIndexChanged also fires when code changes the list, which is why FillSelector()
    // blocks the selector's signals while it works.
    connect(m_pSelector, &QComboBox::currentIndexChanged, this, &CSePa_MaskControls::OnSubTypeSelected);
    connect(m_pRemove, &QPushButton::clicked, this, &CSePa_MaskControls::OnRemove);
}

void CSePa_MaskControls::BuildIntensityRow(QGroupBox *box)
{
    auto *column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    m_pIntensity = new GUI::CSlider(this, tr("Intensity"), tr("-"), tr("+"));
    m_pIntensity->SetGrooveGradient(QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"));
    m_pIntensity->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    m_pIntensity->setToolTip(WrapToolTip(tr("tooltip Selective Painter Window Mask Intensity")));
    // The default intensity 1 at the top of its range 0..1.
    m_pIntensity->SetResetValueRelative(1.0f);
    column->addWidget(m_pIntensity);
    static_cast<QVBoxLayout *>(box->layout())->addLayout(column);
    connect(m_pIntensity, &GUI::CSlider::SigValueChanged, this, &CSePa_MaskControls::OnIntensity);
}

void CSePa_MaskControls::BuildOperationRows(QGroupBox *box)
{
    auto *rows = new QVBoxLayout();
    rows->setContentsMargins(0, 0, 0, 0);
    auto newRow = [rows] {
        auto *row = new QHBoxLayout();
        row->setContentsMargins(0, 0, 0, 0);
        rows->addLayout(row);
        return row;
    };

    QHBoxLayout *first = newRow();
    m_pUndo = NewButton("SP_Undo", QT_TR_NOOP("tooltip Selective Painter Window Undo"));
    first->addWidget(m_pUndo, 0, Qt::AlignLeft);
    first->addStretch(1);
    m_pInvert = NewButton("SP_MaskInvert", QT_TR_NOOP("tooltip Selective Painter Window Invert Mask"));
    first->addWidget(m_pInvert, 0, Qt::AlignRight);
    m_pClear = NewButton("SP_MaskClear", QT_TR_NOOP("tooltip Selective Painter Window Clear Mask"));
    first->addWidget(m_pClear, 0, Qt::AlignRight);

    // The order is a contract with OnOperation(), which takes index / 2 as the operation and an
    // odd index as strong. Index 3, the large dilate, becomes operation 1, strong. Moving a row
    // here changes what its button does.
    static const struct {
        const char *icon;
        const char *tip;
    } operations[6] = {{"SP_ErodeSmall", QT_TR_NOOP("tooltip Selective Painter Window Erode Mask Light")},
                       {"SP_ErodeLarge", QT_TR_NOOP("tooltip Selective Painter Window Erode Mask Strong")},
                       {"SP_DilateSmall", QT_TR_NOOP("tooltip Selective Painter Window Dilate Mask Light")},
                       {"SP_DilateLarge", QT_TR_NOOP("tooltip Selective Painter Window Dilate Mask Strong")},
                       {"SP_SmoothLight", QT_TR_NOOP("tooltip Selective Painter Window Smooth Mask Light")},
                       {"SP_SmoothStrong", QT_TR_NOOP("tooltip Selective Painter Window Smooth Mask Strong")}};
    QHBoxLayout *second = newRow();
    m_pOperations = new QSignalMapper(this);
    for (int i = 0; i < 6; ++i) {
        m_apOperations[i] = NewButton(operations[i].icon, operations[i].tip);
        // Light and strong side by side, the pairs apart.
        if (i == 2 || i == 4)
            second->addStretch(1);
        second->addWidget(m_apOperations[i], 0, i % 2 == 0 ? Qt::AlignRight : Qt::AlignLeft);
        connect(m_apOperations[i], &QPushButton::clicked, m_pOperations, qOverload<>(&QSignalMapper::map));
        m_pOperations->setMapping(m_apOperations[i], i);
    }
    connect(m_pOperations, &QSignalMapper::mappedInt, this, &CSePa_MaskControls::OnOperation);

    QHBoxLayout *third = newRow();
    third->addSpacing(32);
    m_pCopy = NewButton("SP_MaskCopy", QT_TR_NOOP("tooltip Selective Painter Window Copy Mask"));
    third->addWidget(m_pCopy, 0, Qt::AlignLeft);
    m_pPaste = NewButton("SP_MaskPaste", QT_TR_NOOP("tooltip Selective Painter Window Paste Mask"));
    third->addWidget(m_pPaste, 0, Qt::AlignLeft);
    third->addStretch(1);
    m_pSave = NewButton("SP_save_mask", QT_TR_NOOP("tooltip Selective Painter Window Save Mask"));
    third->addWidget(m_pSave, 0, Qt::AlignRight);
    m_pLoad = NewButton("SP_load_mask", QT_TR_NOOP("tooltip Selective Painter Window Load Mask"));
    third->addWidget(m_pLoad, 0, Qt::AlignRight);
    third->addSpacing(32);

    auto *layout = static_cast<QVBoxLayout *>(box->layout());
    layout->addSpacing(10);
    layout->addLayout(rows);
    connect(m_pUndo, &QPushButton::clicked, this, &CSePa_MaskControls::OnUndo);
    connect(m_pInvert, &QPushButton::clicked, this, &CSePa_MaskControls::OnInvert);
    connect(m_pClear, &QPushButton::clicked, this, &CSePa_MaskControls::OnClear);
    connect(m_pCopy, &QPushButton::clicked, this, &CSePa_MaskControls::OnCopy);
    connect(m_pPaste, &QPushButton::clicked, this, &CSePa_MaskControls::OnPaste);
    connect(m_pSave, &QPushButton::clicked, this, &CSePa_MaskControls::OnSave);
    connect(m_pLoad, &QPushButton::clicked, this, &CSePa_MaskControls::OnLoad);
}

// Page 0 of the stack is empty and type t sits on page t + 1, a shift ShowTypePage() relies on.
// The type pages start without controls; the constructor passes those for Composite and Texture on
// to CSePa_TypePages.
void CSePa_MaskControls::BuildTypeStack(QGroupBox *box)
{
    m_pTypeStack = new QStackedWidget(this);
    auto *empty = new QWidget(m_pTypeStack);
    empty->setObjectName(QStringLiteral("TypeControl"));
    new QVBoxLayout(empty);
    empty->layout()->setContentsMargins(0, 0, 0, 0);
    m_pTypeStack->addWidget(empty);
    for (int type = 0; type < 4; ++type) {
        auto *page = new QWidget(m_pTypeStack);
        page->setObjectName(QStringLiteral("TypeControl"));
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        m_apTypePages[type] = page;
        m_pTypeStack->addWidget(page);
    }
    m_pTypeStack->setCurrentIndex(0);
    static_cast<QVBoxLayout *>(box->layout())->addWidget(m_pTypeStack);
}

void CSePa_MaskControls::ShowTypePage(bool show)
{
    // Type 2 gives page 3. Page 0, the empty one, stands in when nothing is to be shown or no type
    // is chosen yet.
    const int page = show && m_iCurrentType >= 0 && m_iCurrentType < 4 ? m_iCurrentType + 1 : 0;
    if (page == m_pTypeStack->currentIndex())
        return;
    m_pTypeStack->setCurrentIndex(page);
    // Only the shown page takes height.
    for (int i = 0; i < m_pTypeStack->count(); ++i)
        m_pTypeStack->widget(i)->setSizePolicy(QSizePolicy::MinimumExpanding,
                                               i == page ? QSizePolicy::Maximum : QSizePolicy::Ignored);
    m_pTypeStack->adjustSize();
}

// The shortcut clicks the button instead of calling OnUndo(), so it does nothing while
// UpdateControls() has the undo button disabled.
void CSePa_MaskControls::CreateShortcuts(CShortcutManager *manager)
{
    if (!manager)
        return;
    if (QShortcut *s = manager->createShortcut(this, QStringLiteral("undo"), 0))
        connect(s, &QShortcut::activated, m_pUndo, &QAbstractButton::click);
}

void CSePa_MaskControls::showEvent(QShowEvent *event)
{
    // The window's opening has usually selected the start already; selecting
    // it again would only compute the whole picture a second time.
    const CSePa_MaskContainer &masks = m_pDialog->Painter().Masks();
    // The panel's type, the selector's entry and the model's selection must all agree. If one
    // differs, for instance because another mask was selected before the window was hidden, the
    // start is selected again.
    const bool atStart = m_iCurrentType == m_iStartType && m_pSelector->count() > 0 &&
                         m_pSelector->currentIndex() == 0 &&
                         masks.selected == CSePa_MaskDescription(m_iCurrentType,
                                                                 int(m_pSelector->itemData(0).toUInt()), true);
    if (!atStart)
        SelectFirst();
    CSePa_ScrollArea::showEvent(event);
}

// Checking the button does not emit idPressed, so the type is selected by a call of its own. That
// call is forced, because the start type may already be the current one while another entry is
// selected. Without an enabled type there is nothing to do.
void CSePa_MaskControls::SelectFirst()
{
    if (m_iStartType < 0 || m_iStartType > 3)
        return;
    m_apTypeButtons[m_iStartType]->setChecked(true);
    OnTypeSelected(m_iStartType, true);
}

// An unchanged type is ignored unless forced. FillSelector() announces the new type's first mask
// before SigUpdate goes out, so listeners hear of the selection ahead of the refresh.
void CSePa_MaskControls::OnTypeSelected(int index, bool force)
{
    if (index < 0 || index > 3 || (!force && index == m_iCurrentType))
        return;
    std::cout << "CSePa_MaskControls::OnTypeSelected() -> " << index << " - Forced: " << (force ? "Yes" : "No")
              << std::endl;
    m_iCurrentType = index;
    FillSelector();
    m_pTypePages->ClearThumbnail(index); // only Composite and Texture have one
    emit SigUpdate(16);
}

void CSePa_MaskControls::FillSelector()
{
    // clear() and the first addItem() each change the current index and would send
    // OnSubTypeSelected() intermediate selections. With the signals blocked, the explicit call at
    // the end announces the first entry once.
    const QSignalBlocker block(m_pSelector);
    m_pSelector->clear();
    const int slotCount = SePa::SlotCount(m_iCurrentType);
    m_pSelector->setMaxVisibleItems(slotCount);
    const std::vector<int> &order = StandardOrder();
    for (int k = 0; k < slotCount; ++k) {
        // The bound turns a slot count beyond the order's 14 entries into slot -1 instead of a
        // read past the end. The other types list their slots in plain order.
        const int slot = m_iCurrentType == SePa::Standard ? (k < int(order.size()) ? order[std::size_t(k)] : -1) : k;
        // The slot travels as item data because the item's position does not tell it: the Standard
        // order shuffles the slots, and disabled ones are left out.
        if (CSePa_MaskDescription::sIsEnabled(m_iCurrentType, CSePa_MaskDescription::IndexToId(m_iCurrentType, slot)))
            m_pSelector->addItem(QIcon(), SubTypeName(m_iCurrentType, slot), QVariant(uint(slot)));
    }
    if (m_pSelector->count() > 0) {
        m_pSelector->setCurrentIndex(0);
        OnSubTypeSelected(0);
    }
}

// Maps the item to its slot through the item data; with all Standard masks enabled, item 1 means
// slot 12. An index of -1, as an emptied selector reports, is ignored.
void CSePa_MaskControls::OnSubTypeSelected(int item)
{
    if (m_iCurrentType < 0 || m_iCurrentType > 3 || item < 0 || item >= m_pSelector->count())
        return;
    const CSePa_MaskDescription description(m_iCurrentType, int(m_pSelector->itemData(item).toUInt()), true);
    std::cout << "OCSePa_MaskControls::OnSubTypeSelected() -> Type: " << m_iCurrentType
              << "   Index: " << CSePa_MaskDescription::IdToIndex(description.type, description.id) << std::endl;
    emit SigSelected(description);
    emit SigStopPainting();
}

// The handlers below call this after changing the model and before SigUpdate(1), so that the
// display image is rebuilt from the new result and not from the previous one.
void CSePa_MaskControls::Recalculate()
{
    m_pDialog->Painter().CalcResult(nullptr);
}

void CSePa_MaskControls::OnActivate()
{
    const CSePa_MaskContainer &masks = m_pDialog->Painter().Masks();
    // The click has already toggled the button, so isChecked() is the wanted new state.
    m_pDialog->Painter().Records().setMaskActive(masks.selected, m_pActivate->isChecked());
    Recalculate();
    emit SigUpdate(1);
}

// Runs for each value the slider signals, and every run recalculates the result. The value is
// relative, 0 to 1, as the records keep it.
void CSePa_MaskControls::OnIntensity()
{
    const CSePa_MaskContainer &masks = m_pDialog->Painter().Masks();
    m_pDialog->Painter().Records().setMaskIntensity(masks.selected, m_pIntensity->GetValueRelative());
    Recalculate();
    emit SigUpdate(1);
}

void CSePa_MaskControls::OnRemove()
{
    CSePa_MaskContainer &masks = m_pDialog->Painter().Masks();
    if (!masks.IsEditing() || !masks.selected.IsValidSlot())
        return;
    // Masks with their own parameters lose those too, so the question differs. The flag is copied
    // here, before Reset() below touches the record it comes from, and the later branch matches
    // what the user agreed to.
    const bool own = masks.GetBuffer(masks.selected)->pParam->bOwnParams;
    const QString text = own ? tr("Soll die Maske inklusive aller Einstellungen gelöscht werden?")
                             : tr("Soll die untergeordnete Maske wirklich gelöscht werden?");
    if (!GUI::SecurityQuery(this, tr("Maske Löschen"), text, tr("Ja"), tr("Nein"), true, true))
        return;
    m_pTypePages->RemoveImage();
    m_pTypePages->ClearThumbnails();
    // Removing is final: the undo description is emptied, whereas OnClear() stores an undo copy
    // first. That is why this handler asks and OnClear() does not.
    masks.undo = CSePa_MaskDescription();
    masks.ClearSelectedMask();
    masks.GetBuffer(masks.selected)->pParam->Reset();
    if (own)
        masks.GetParam(masks.selected)->Clear();
    Recalculate();
    emit SigUpdate(1);
}

void CSePa_MaskControls::OnOperation(int i)
{
    if (i < 0 || i > 5)
        return;
    CSePa_MaskContainer &masks = m_pDialog->Painter().Masks();
    // The copy is taken before the operation, which changes the selected mask itself.
    masks.StoreUndo();
    // Erode, dilate, smooth; each light, then strong.
    if (!masks.PerformOnSelectedMask(i / 2, i % 2 == 1))
        return;
    Recalculate();
    emit SigUpdate(1);
}

void CSePa_MaskControls::OnUndo()
{
    // With nothing undone the result is still valid, so the calculation is skipped. Flags 0
    // request no new image, yet Update() refreshes the buttons whatever flags it gets.
    if (!m_pDialog->Painter().Masks().UndoSelectedMask()) {
        emit SigUpdate(0);
        return;
    }
    Recalculate();
    emit SigUpdate(1);
}

void CSePa_MaskControls::OnInvert()
{
    CSePa_MaskContainer &masks = m_pDialog->Painter().Masks();
    masks.StoreUndo();
    masks.InvertSelectedMask();
    Recalculate();
    emit SigUpdate(1);
}

// Empties the mask but leaves its record and parameters alone, in contrast to OnRemove(). The undo
// copy must precede the clearing, or it would hold the empty mask.
void CSePa_MaskControls::OnClear()
{
    CSePa_MaskContainer &masks = m_pDialog->Painter().Masks();
    masks.StoreUndo();
    masks.ClearSelectedMask();
    Recalculate();
    emit SigUpdate(1);
}

// The picture does not change, so nothing is recalculated; the refresh is for the paste button,
// which follows CanPaste().
void CSePa_MaskControls::OnCopy()
{
    m_pDialog->Painter().Masks().CopySelectedMask();
    emit SigUpdate(0);
}

void CSePa_MaskControls::OnPaste()
{
    CSePa_MaskContainer &masks = m_pDialog->Painter().Masks();
    masks.StoreUndo();
    // A refused paste leaves the result as it was, so the calculation is skipped.
    if (!masks.PasteToSelectedMask()) {
        emit SigUpdate(0);
        return;
    }
    Recalculate();
    emit SigUpdate(1);
}

void CSePa_MaskControls::OnSave()
{
    IDockHost *host = m_pDialog->Host();
    // The model supplies the size and the 16-bit mask, and the host does the writing, so the
    // painter needs no knowledge of file formats. Without a host nothing is saved.
    if (host)
        m_pDialog->Painter().Masks().SaveSelectedMask(
            [host](int width, int height, const quint16 *mask) { host->saveMaskImage(width, height, mask); });
    emit SigUpdate(0);
}

void CSePa_MaskControls::OnLoad()
{
    CSePa_MaskContainer &masks = m_pDialog->Painter().Masks();
    IDockHost *host = m_pDialog->Host();
    // Asked first: a cancelled choice keeps the undo copy of the last change.
    const QString path = host && masks.HasSelectedMask() ? host->openImageFileName() : QString();
    // Empty in three cases: there is no host, no mask is selected, or the user cancelled. Past
    // this point host is therefore not null, which the lambda below relies on.
    if (path.isEmpty()) {
        emit SigUpdate(0);
        return;
    }
    masks.StoreUndo();
    int result = 0;
    const bool loaded = masks.LoadToSelectedMask(
        path,
        [host](const QString &file, int width, int height, quint16 *target) {
            return host->loadImageToMask(file, width, height, target);
        },
        &result);
    if (!loaded) {
        ReportLoadFailure(path, result);
        emit SigUpdate(0);
        return;
    }
    Recalculate();
    emit SigUpdate(1);
}

// Turns the result code of a failed load into a message, written to the log and then shown in a
// modal box. A code without a text of its own appears as a number.
void CSePa_MaskControls::ReportLoadFailure(const QString &path, int result)
{
    QString reason;
    switch (result) {
    case -1: reason = tr("Die Datei ist kein lesbares Bild, oder der Speicher reicht nicht aus."); break;
    case -7: reason = tr("Die Maske hat keine Größe."); break;
    case -8: reason = tr("Es wurde kein Dateiname angegeben."); break;
    default: reason = tr("Unbekannter Fehler (%1).").arg(result); break;
    }
    // Both values go in with one arg() call, which replaces the markers in a single pass. Chained
    // calls would also replace a "%2" that happens to be part of the file name.
    const QString text = tr("Die Datei \"%1\" konnte nicht als Maske geladen werden: %2").arg(path, reason);
    std::cout << "CSePa_MaskControls::OnLoad() -> " << text.toStdString() << std::endl;
    HDRMessageBox box(this, QMessageBox::Warning, tr("Maske laden"), text, QString(), tr("Ok"));
    // A file name may contain characters such as < and >, which automatic detection could take for
    // markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Brings the panel in line with the model. The flags matter to the type pages alone; the icons,
// the buttons and the enabled state are refreshed on every call, so SigUpdate(0) is enough after a
// change of button states.
void CSePa_MaskControls::Update(quint32 flags)
{
    CSePa_MaskContainer &masks = m_pDialog->Painter().Masks();
    for (int i = 0; i < m_pSelector->count(); ++i) {
        const CSePa_MaskDescription d(m_iCurrentType, int(m_pSelector->itemData(i).toUInt()), true);
        // The slot is checked before GetBuffer() is asked for it; an entry without a valid slot
        // keeps its icon.
        if (d.IsValidSlot())
            m_pSelector->setItemIcon(i, masks.GetBuffer(d)->pParam->bActive ? m_ActiveIcon : m_InactiveIcon);
    }
    // Bit 16 reads the composite image and the texture again.
    m_pTypePages->Update(flags);
    UpdateControls();
    // The panel is locked while a mask is being picked in the image and while another page than
    // the first is open.
    setEnabled(m_pDialog->Painter().GetMode() != CSePa_Painter::Mode_PickMask && m_pDialog->CurrentPage() == 0);
}

// Derives the state of every button from the selected mask's record, so the handlers need not
// touch the buttons themselves.
void CSePa_MaskControls::UpdateControls()
{
    CSePa_MaskContainer &masks = m_pDialog->Painter().Masks();
    const CSePa_MaskDescription selected = masks.selected;
    // Copied out: the look-ups below may hand out the same fallback record.
    const SSePa_MaskBufferParam mask = *masks.GetBuffer(selected)->pParam;
    // A mask without parameters of its own depends on another record. The intensity slider and the
    // type page follow that owner, not the selected mask's own active flag.
    const bool ownerActive = masks.GetOwnParams(selected)->bActive;
    // Copying, saving, clearing and the six operations need content to work on, hence active and
    // occupied. Inverting asks for an active mask alone, as an empty one can be inverted to a full
    // one.
    const bool editable = mask.bActive && mask.bOccupied;

    m_pActivate->setChecked(mask.bActive);
    m_pActivate->setIcon(ThemeIcon(mask.bActive ? "SP_MaskActive" : "SP_MaskInActive"));
    m_pIntensity->SetValueRelative(mask.fIntensityRel, true);
    m_pIntensity->SetEnabled(ownerActive);
    m_pIntensity->setVisible(m_iCurrentType != SePa::ThreeD);
    m_pRemove->setEnabled(mask.bActive);
    for (int i = 0; i < m_pSelector->count(); ++i) {
        const CSePa_MaskDescription d(m_iCurrentType, int(m_pSelector->itemData(i).toUInt()), true);
        const bool own = masks.GetBuffer(d)->pParam->bOwnParams;
        // Entries with their own parameters can always be chosen. A dependent one becomes
        // selectable once its owner is active, as it has no settings to work with before.
        GUI::SetComboItemSelectable(m_pSelector, i, own || masks.GetOwnParams(d)->bActive);
    }
    ShowTypePage(ownerActive);
    m_pCopy->setEnabled(editable);
    m_pPaste->setEnabled(masks.CanPaste());
    m_pUndo->setEnabled(mask.bActive && masks.CanUndo());
    for (QPushButton *b : m_apOperations)
        b->setEnabled(editable);
    m_pInvert->setEnabled(mask.bActive);
    m_pClear->setEnabled(editable);
    // Always on, because OnLoad() checks for a host and a selected mask itself.
    m_pLoad->setEnabled(true);
    m_pSave->setEnabled(editable);
}
