// The catalogue lists of the post-processing dock (tone mapping and
// post-processing effects), the blend-mode combo, and the ways a row enters
// the stack: showing a chain, adding a new operator, copying one.
#include "docks/HDRPostProcessingDockWidget.h"
#include "session/session.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QListWidgetItem>
#include <QMenu>
#include <QPushButton>

#include <algorithm>
#include <cstring>

#include "engine/engine_settings.h"
#include "gui/CComboBox.h"
#include "gui/HDRPositionPicker.h"
#include "gui/HDRSlider.h"
#include "gui/style_sheets.h"
#include "gui/theme_icons.h"
#include "pipeline/CPostProcessing.h"

// ------------------------------------------------------------ catalogue lists

void HDRPostProcessingDockWidget::AddEffectsToListWidgets()
{
    // Each type word names one group of catalogue items. "tonemapping" fills the tone-mapping
    // list, and whatever other word occurs goes to the effects list, so a type word added later
    // lands there without a change here.
    for (const QString &word : m_TypeWords) {
        // Sorted by the lower-cased names, compared by UTF-16 code units (no
        // collator: the order is the same in every locale). A stable sort of
        // the items themselves keeps two equal names in catalogue order and
        // puts each item into its list once.
        QList<QListWidgetItem *> items = m_ItemsByType.value(word);
        // items is a local copy of the map's value, so sorting it leaves the order held in
        // m_ItemsByType alone. "Bloom" and "bloom" compare as equal here and stay in the sequence
        // in which the catalogue delivered them.
        std::stable_sort(items.begin(), items.end(), [](const QListWidgetItem *a, const QListWidgetItem *b) {
            return QString::compare(a->text().toLower(), b->text().toLower()) < 0;
        });
        QListWidget *list = word == QLatin1String("tonemapping") ? static_cast<QListWidget *>(m_pTonemappingList)
                                                                  : static_cast<QListWidget *>(m_pPostProcessList);
        // Without a target widget the group is skipped and its items stay with m_ItemsByType
        // alone.
        if (!list)
            continue;
        // addItem hands ownership to the list widget while m_ItemsByType still holds the same
        // pointers. Clearing or destroying the list deletes the items, and the pointers in the map
        // must not be used after that.
        for (QListWidgetItem *item : items)
            list->addItem(item);
    }
}

// Appends the blend modes to whatever the combo already holds, since nothing is cleared first. A
// second call on the same combo would therefore show every row twice.
void HDRPostProcessingDockWidget::fillLayerModeComboBox(GUI::CComboBox *combo)
{
    if (!combo)
        return;
    // Rows in menu order with the engine's blend-mode number as item data; a
    // separator follows the rows marked true. The combo's current entry is
    // turned into a blend mode through the data, never the row index.
    static const struct
    {
        // QT_TR_NOOP just marks the text for the translation tools. The lookup happens through
        // tr() when the row is added, so a filled combo keeps the language that was active at that
        // moment.
        const char *key;
        // The numbers 0 to 47 each occur once, but not in ascending order, because the rows are
        // grouped for the menu. A new row needs a number of its own that the engine knows, and the
        // array size has to grow with it.
        int mode;
        bool separatorAfter;
    } modes[48] = {
        {QT_TR_NOOP("Blendmode Normal"), 0, false},
        {QT_TR_NOOP("Blendmode Aufhellen"), 1, false},
        {QT_TR_NOOP("Blendmode Abdunkeln"), 2, false},
        {QT_TR_NOOP("Blendmode Durchschnitt"), 4, true},
        {QT_TR_NOOP("Blendmode Addieren"), 45, false},
        {QT_TR_NOOP("Blendmode begrenzt Addieren"), 46, false},
        {QT_TR_NOOP("Blendmode Differenz Addieren"), 47, true},
        {QT_TR_NOOP("Blendmode Multiplizieren"), 3, false},
        {QT_TR_NOOP("Blendmode Länge"), 5, false},
        {QT_TR_NOOP("Blendmode Doppelte Stärke"), 6, false},
        {QT_TR_NOOP("Blendmode Kubisch"), 26, false},
        {QT_TR_NOOP("Blendmode Euklidisch"), 27, false},
        {QT_TR_NOOP("Blendmode Überblenden"), 30, true},
        {QT_TR_NOOP("Blendmode Differenz"), 7, false},
        {QT_TR_NOOP("Blendmode Negation"), 8, false},
        {QT_TR_NOOP("Blendmode Ausschluss"), 10, false},
        {QT_TR_NOOP("Blendmode Invers Addieren"), 31, true},
        {QT_TR_NOOP("Blendmode Negativ Multiplizieren"), 9, false},
        {QT_TR_NOOP("Blendmode Weiches Licht"), 12, false},
        {QT_TR_NOOP("Blendmode Hartes Licht"), 13, false},
        {QT_TR_NOOP("Blendmode Lineares Licht"), 18, false},
        {QT_TR_NOOP("Blendmode Strahlendes Licht"), 19, false},
        {QT_TR_NOOP("Blendmode Lichtpunkt"), 20, true},
        {QT_TR_NOOP("Blendmode Farbig abwedeln"), 14, false},
        {QT_TR_NOOP("Blendmode Farbig nachbelichten"), 15, false},
        {QT_TR_NOOP("Blendmode Linear abwedeln"), 16, false},
        {QT_TR_NOOP("Blendmode Linear nachbelichten"), 17, true},
        {QT_TR_NOOP("Blendmode Reflektieren"), 22, false},
        {QT_TR_NOOP("Blendmode Leuchten"), 23, false},
        {QT_TR_NOOP("Blendmode Farbe expandieren"), 28, false},
        {QT_TR_NOOP("Blendmode Farbe komprimieren"), 29, false},
        {QT_TR_NOOP("Blendmode Harte Mischung"), 21, true},
        {QT_TR_NOOP("Blendmode Quadratische Division"), 11, false},
        {QT_TR_NOOP("Blendmode Phoenix"), 24, false},
        {QT_TR_NOOP("Blendmode Division"), 25, true},
        {QT_TR_NOOP("Blendmode tiefe Schatten"), 43, false},
        {QT_TR_NOOP("Blendmode Schatten dominieren"), 32, false},
        {QT_TR_NOOP("Blendmode Mitteltöne dominieren"), 33, false},
        {QT_TR_NOOP("Blendmode Lichter dominieren"), 34, false},
        {QT_TR_NOOP("Blendmode helle Lichter"), 44, true},
        {QT_TR_NOOP("Blendmode Graustufen dominieren"), 35, false},
        {QT_TR_NOOP("Blendmode Farben dominieren"), 36, true},
        {QT_TR_NOOP("Blendmode Rotkanal"), 37, false},
        {QT_TR_NOOP("Blendmode Grünkanal"), 38, false},
        {QT_TR_NOOP("Blendmode Blaukanal"), 39, true},
        {QT_TR_NOOP("Blendmode kein Rotkanal"), 40, false},
        {QT_TR_NOOP("Blendmode kein Grünkanal"), 41, false},
        {QT_TR_NOOP("Blendmode kein Blaukanal"), 42, false},
    };
    for (const auto &m : modes) {
        // Separators occupy rows of their own, which is why index and mode drift apart: mode 4
        // sits in row 3, its separator is row 4, and the next entry, in row 5, carries mode 45.
        combo->addItem(QIcon(), tr(m.key), m.mode);
        if (m.separatorAfter)
            combo->insertSeparator(combo->count());
    }
}

// --------------------------------------------------------------- new instances

SPPOperator HDRPostProcessingDockWidget::newOperatorInstance(int k) const
{
    // Builds a chain element from catalogue entry k with every parameter at its default. An index
    // outside the catalogue gives back a default-constructed operator without parameters, so
    // callers check hasCatalogueIndex first if they must not add such an element.
    SPPOperator op;
    if (!hasCatalogueIndex(k))
        return op;
    const SPPOperator &def = m_vDefinitions[size_t(k)];
    op.kernel = def.kernel;
    op.uiId = def.uiId;
    op.name = def.name;
    op.eType = def.eType;
    // A new element starts switched on, whatever the definition says about its own active state.
    op.bActive = true;
    op.iprecalcSmooth = def.iprecalcSmooth;
    op.bReadBWPoint = def.bReadBWPoint;
    op.bCalcBW = def.bCalcBW;
    op.bCalcGradation = def.bCalcGradation;
    op.bPano = false;  // a catalogue-only property

    const SOperatorPage &page = operatorPage(k);
    // Parameters have no names and are told apart by kind and position. Walking kPPRowOrder fixes
    // their sequence: a page with two sliders and one combo yields two slider parameters side by
    // side and one combo parameter, placed as that table orders the kinds. Changing the order here
    // would assign the values to other controls.
    for (int kind : kPPRowOrder) {
        if (kind == eSLIDER) {
            for (HDRSlider *slider : page.sliders) {
                SPPParameter p(eSLIDER);
                // This takes the slider's default and not its current value, because the page may
                // at this moment be showing the settings of another element in the stack.
                p.pfValues[0] = slider->getDefaultValueRelative();
                op.parameters.push_back(p);
            }
        } else if (kind == eCOMBO) {
            // The page's combos merely supply the count. Their current entries are not read, so
            // each new layer starts as a normal blend at full opacity.
            for (size_t i = 0; i < page.combos.size(); ++i) {
                SPPParameter p(eCOMBO);
                p.pfValues[0] = 0.0f;    // blend mode 0, normal
                p.pfValues[1] = 100.0f;  // opacity in percent
                op.parameters.push_back(p);
            }
        } else {
            // Every kind in kPPRowOrder other than slider and combo is taken for a picker kind,
            // and the returned pointer is dereferenced untested. A kind added to that table
            // therefore needs a picker list on the page, even if the list is empty.
            for (HDRPositionPicker *picker : *page.pickersOfKind(kind)) {
                SPPParameter p(kind);
                // The picker writes straight into the parameter's value array, so a picker with
                // several coordinates still produces a single parameter.
                picker->getDefaultValues(p.pfValues);
                op.parameters.push_back(p);
            }
        }
    }
    return op;
}

// ------------------------------------------------------------- adding to the stack

QListWidgetItem *HDRPostProcessingDockWidget::addOperator(QListWidgetItem *item, bool select)
{
    // Works on the visible list alone and leaves the chain untouched. The source may be a
    // catalogue item or a row of the stack itself, as both carry the same text, id and background.
    if (!item || !m_pStackList)
        return nullptr;
    auto *row = new QListWidgetItem(item->text());
    // The user role holds the operator's id, not its catalogue index. findOperatorIndex turns it
    // into an index whenever the row is used later.
    row->setData(Qt::UserRole, item->data(Qt::UserRole));
    row->setBackground(item->background());
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(Qt::Checked);
    // The row is complete before it joins the list. Setting the check state afterwards would make
    // the list report an item change, as if the user had clicked the box.
    m_pStackList->addItem(row);

    // With select false the selection and the page stack stay as they are, while the layer
    // decorations are brought up to date in both cases.
    if (select) {
        selectOperator(m_pStackList->count() - 1);
        updatePageStackVisibility();
    }
    UpdateLayerDecorations();
    return row;
}

QListWidgetItem *HDRPostProcessingDockWidget::addOperator(QListWidgetItem *item)
{
    return addOperator(item, true);
}

// Takes the instance by value and moves it into the session, so it is used up afterwards. Callers
// must have checked item and m_pStackList beforehand: the chain grows before addOperator could
// refuse the row, and a refusal at that point would leave an element without a row.
QListWidgetItem *HDRPostProcessingDockWidget::appendInstance(SPPOperator instance, QListWidgetItem *item)
{
    // Row i shows chain element i: the instance goes in first, then its row.
    ownChainEdit([&] { m_pSession->addOperator(std::move(instance)); });
    QListWidgetItem *row = addOperator(item, true);
    updateListHeader();
    return row;
}

// Leads from a catalogue item to a new element at the end of the stack: id from the item, index
// from the id, default instance from the index, then chain and row through appendInstance. Null
// means that nothing was added, neither to the chain nor to the list.
QListWidgetItem *HDRPostProcessingDockWidget::addNewOperator(QListWidgetItem *item)
{
    // Without a chain (or a catalogue) there is nothing to add to: no row
    // may appear without its chain element.
    if (!item || !m_pCurrentPostProcessing || !m_pStackList || catalogueSize() == 0)
        return nullptr;
    // An item without an id reads as 0 here. Whether an id is known is decided by the index test
    // that follows, not by the id itself.
    const int k = findOperatorIndex(item->data(Qt::UserRole).toUInt());
    if (!hasCatalogueIndex(k))
        return nullptr;
    return appendInstance(newOperatorInstance(k), item);
}

// Here item is a row of the stack, whereas addNewOperator expects one from the catalogue. The copy
// is appended at the end and not behind its source: copying row 1 of a three-element chain creates
// row 3.
QListWidgetItem *HDRPostProcessingDockWidget::copyOperator(QListWidgetItem *item)
{
    if (!item || !m_pCurrentPostProcessing || !m_pStackList || catalogueSize() == 0)
        return nullptr;
    // The row number doubles as the chain index. An item from another list gives -1, and a row
    // beyond the chain's end has no element to copy, so both end in null.
    const int row = m_pStackList->row(item);
    const std::vector<SPPOperator> &chain = m_pCurrentPostProcessing->Operators();
    if (row < 0 || size_t(row) >= chain.size())
        return nullptr;
    const int k = findOperatorIndex(item->data(Qt::UserRole).toUInt());
    if (!hasCatalogueIndex(k))
        return nullptr;
    // The catalogue's header (active, catalogue name) with the source's
    // parameters, kind and payload, in their order.
    SPPOperator copy = newOperatorInstance(k);
    // The parameters replace the defaults just built, and they are copied before appendInstance
    // runs. chain refers to the live vector, whose elements may move when one is added.
    copy.parameters = chain[size_t(row)].parameters;
    return appendInstance(std::move(copy), item);
}

// The tooltip belongs to the list as a whole, so it has to be replaced each time the mouse enters
// another item. An item that is not in the catalogue leaves the previous text in place.
void HDRPostProcessingDockWidget::listItemEntered(QListWidgetItem *item)
{
    if (!item || catalogueSize() == 0)
        return;
    const int k = findOperatorIndex(item->data(Qt::UserRole).toUInt());
    if (!hasCatalogueIndex(k))
        return;
    // One handler can serve several lists, so the list comes from the signal's sender. In a direct
    // call sender() is null, and the item's own list is used instead.
    QListWidget *list = qobject_cast<QListWidget *>(sender());
    if (!list)
        list = item->listWidget();
    if (!list)
        return;
    // The text is looked up under the key "tooltip " followed by the operator's kernel name, so
    // renaming a kernel also requires a new key in the catalogue texts.
    list->setToolTip(GUI::ToolTipText(catalogueText(QStringLiteral("tooltip ") + m_vDefinitions[size_t(k)].kernel)));
}

bool HDRPostProcessingDockWidget::isCategoryFilterChecked(int category) const
{
    // The category buttons stand in filter order: all, enhance (code 1) ...
    // artistic (6), mask (7), panorama, none.
    if (category < 1 || category > 7)
        return false;
    // Since the "all" button occupies index 0, a category code is also its button's index. A
    // button that has not been built counts as unchecked.
    const QPushButton *button = m_pCategoryButtons[category];
    return button && button->isChecked();
}

// ------------------------------------------------------ tone-mapping list widget

HDRTonemappingListWidget::HDRTonemappingListWidget(QWidget *parent) : QListWidget(parent)
{
    // The action is created once and belongs to the list, not to the short-lived menus that
    // display it. The post-processing list below puts the same action into its own menu.
    m_pAddAct = new QAction(GUI::ThemeIcon("KontextMenuTMadd"), tr("hinzufügen"), this);
    connect(m_pAddAct, &QAction::triggered, this, &HDRTonemappingListWidget::contextClick);
}

void HDRTonemappingListWidget::contextClick()
{
    // sender() identifies the action only while a signal is being delivered, so calling this slot
    // directly emits nothing.
    if (sender() == m_pAddAct)
        emit contextItemAdd(m_pContextItem);
}

void HDRTonemappingListWidget::contextMenuEvent(QContextMenuEvent *event)
{
    // The item under the mouse is kept in a member because the slot that needs it receives no
    // argument. A click on empty space yields null, and then no menu opens.
    m_pContextItem = itemAt(event->pos());
    if (m_pContextItem) {
        QMenu menu(this);
        menu.addAction(m_pAddAct);
        // exec() returns after the menu has closed, and the chosen action fires before that.
        // contextClick therefore still finds the item stored above.
        menu.exec(event->globalPos());
    }
    QAbstractScrollArea::contextMenuEvent(event);
}

// -------------------------------------------------- post-processing list widget

HDRPostProcessListWidget::HDRPostProcessListWidget(HDRPostProcessingDockWidget *dock)
    : HDRTonemappingListWidget(dock), m_pDock(dock)
{
    // acts holds the addresses of the member pointers so that one loop can create all ten actions.
    // Its order must match keys below, entry by entry, or actions would get each other's texts.
    QAction **acts[] = {&m_pFilterAllAct,      &m_pFilterEnhanceAct, &m_pFilterGeometryAct, &m_pFilterExposureAct,
                        &m_pFilterColorizeAct, &m_pFilterSmoothAct,  &m_pFilterArtisticAct, &m_pFilterMaskAct,
                        &m_pFilterPanoramaAct, &m_pFilterNoneAct};
    static const char *const keys[] = {
        QT_TR_NOOP("m_pFilterAllAct"),      QT_TR_NOOP("m_pFilterEnhanceAct"), QT_TR_NOOP("m_pFilterGeometryAct"),
        QT_TR_NOOP("m_pFilterExposureAct"), QT_TR_NOOP("m_pFilterColorizeAct"), QT_TR_NOOP("m_pFilterSmoothAct"),
        QT_TR_NOOP("m_pFilterArtisticAct"), QT_TR_NOOP("m_pFilterMaskAct"),     QT_TR_NOOP("m_pFilterPanoramaAct"),
        QT_TR_NOOP("m_pFilterNoneAct")};
    for (int i = 0; i < 10; ++i) {
        *acts[i] = new QAction(tr(keys[i]), this);
        connect(*acts[i], &QAction::triggered, this, &HDRPostProcessListWidget::contextClick);
    }
    // These two icons are fixed. The category actions receive theirs in contextMenuEvent each time
    // the menu opens, because they depend on the filter state.
    m_pFilterAllAct->setIcon(GUI::ThemeIcon("FilterListAllActive"));
    m_pFilterNoneAct->setIcon(GUI::ThemeIcon("FilterListAllInActive"));
}

void HDRPostProcessListWidget::contextClick()
{
    // The list changes no filter itself: each filter action is passed on as a signal of its own,
    // and hiding or showing items is left to whoever receives it.
    QObject *from = sender();
    if (from == m_pAddAct)
        emit contextItemAdd(m_pContextItem);
    if (from == m_pFilterAllAct)
        emit contextFilterAll();
    else if (from == m_pFilterEnhanceAct)
        emit contextFilterEnhance();
    else if (from == m_pFilterGeometryAct)
        emit contextFilterGeometry();
    else if (from == m_pFilterExposureAct)
        emit contextFilterExposure();
    else if (from == m_pFilterColorizeAct)
        emit contextFilterColorize();
    else if (from == m_pFilterSmoothAct)
        emit contextFilterSmooth();
    else if (from == m_pFilterArtisticAct)
        emit contextFilterArtistic();
    else if (from == m_pFilterMaskAct)
        emit contextFilterMask();
    else if (from == m_pFilterPanoramaAct)
        emit contextFilterPanorama();
    else if (from == m_pFilterNoneAct)
        emit contextFilterNone();
}

void HDRPostProcessListWidget::contextMenuEvent(QContextMenuEvent *event)
{
    // Unlike in the base class, empty space still opens a menu, since the filters need no item.
    // The add entry is then left out, so contextItemAdd is not emitted with a null item from this
    // menu.
    m_pContextItem = itemAt(event->pos());
    QMenu menu(this);
    if (m_pContextItem) {
        menu.addAction(m_pAddAct);
        menu.addSeparator();
    }
    menu.addAction(m_pFilterAllAct);
    menu.addAction(m_pFilterNoneAct);
    menu.addSeparator();
    // The category entries show the state of the dock's filter buttons at
    // the moment of the click. (No panorama entry: the dock's panorama
    // button carries that filter.)
    const struct
    {
        QAction *act;
        // The code handed to isCategoryFilterChecked, which answers for 1 to 7. Other codes would
        // show the inactive icon whatever their button says.
        int category;
        const char *iconOn;
        const char *iconOff;
    } entries[] = {
        {m_pFilterMaskAct, eMASK, "FilterListMaskActive", "FilterListMaskInActive"},
        {m_pFilterEnhanceAct, eENHANCE, "FilterListEnhanceActive", "FilterListEnhanceInActive"},
        {m_pFilterGeometryAct, eGEOMETRY, "FilterListGeometryActive", "FilterListGeometryInActive"},
        {m_pFilterExposureAct, eEXPOSURE, "FilterListLuminanceActive", "FilterListLuminanceInActive"},
        {m_pFilterColorizeAct, eCOLOR_CATEGORY, "FilterListColorActive", "FilterListColorInActive"},
        {m_pFilterSmoothAct, eSMOOTH, "FilterListSmoothActive", "FilterListSmoothInActive"},
        {m_pFilterArtisticAct, eARTWORK, "FilterListArtisticActive", "FilterListArtisticInActive"},
    };
    for (const auto &e : entries) {
        // Without a dock every category shows as inactive. The actions outlive the menu, so both
        // icon states have to be set: an icon from the previous opening would otherwise remain.
        const bool on = m_pDock && m_pDock->isCategoryFilterChecked(e.category);
        e.act->setIcon(GUI::ThemeIcon(on ? e.iconOn : e.iconOff));
        menu.addAction(e.act);
    }
    menu.exec(event->globalPos());
    QAbstractScrollArea::contextMenuEvent(event);
}
