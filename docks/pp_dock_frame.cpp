// The post-processing dock's frame: the mode buttons, the list sections with
// their counting titles, the stack group with its hidden command buttons and
// wiring, separators, the radar, and the visibility of the sections by mode.
#include "docks/HDRPostProcessingDockWidget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "docks/_QPreviewLabel.h"
#include "engine/engine_settings.h"
#include "engine/views/display_conversion.h"
#include "exposure/CExposureSeries.h"
#include "gui/HDRCollapsible.h"
#include "gui/HDRSlider.h"
#include "gui/dock_host.h"
#include "gui/style_sheets.h"
#include "gui/theme_icons.h"
#include "session/session.h"
#include "pipeline/CPostProcessing.h"
#include "gui/window_parts.h"

namespace {

// The markup makes Qt treat the tip as rich text and wrap long lines. The text goes in unescaped,
// so a "<" or "&" in a translation is read as markup.
QString wrapToolTip(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

// The radar's view in pixels.
constexpr int kRadarWidth = 230;
// Both sizes serve the label and the image rendered for it, so the picture fits the label pixel
// for pixel.
constexpr int kRadarHeight = 172;

} // namespace

// --------------------------------------------------------------- mode bar

void HDRPostProcessingDockWidget::InitializeEditingMode()
{
    // Needs the title bar's widget and layout to exist. The buttons hold the mode themselves:
    // SetupDockWidgetByMode reads their checked states, which also works for the hidden expert
    // button. The start state set here takes effect only when that method runs.
    auto *row = new QHBoxLayout();
    m_pTitleBarLayout->addLayout(row);
    m_pFinishButton = new QPushButton(tr("Finalisieren Ostrel"), m_pTitleBarWidget);
    m_pExpertButton = new QPushButton(tr("Experte Ostrel"), m_pTitleBarWidget);
    for (QPushButton *button : {m_pFinishButton, m_pExpertButton}) {
        button->setCheckable(true);
        button->setFixedHeight(24);
        GUI::SetWidgetFontSize(button, 12);
        row->addWidget(button);
    }
    m_pFinishButton->setChecked(true);
    m_pExpertButton->setChecked(false);
    m_pExpertButton->setToolTip(wrapToolTip(tr("tooltip Expertenmodus Button")));
    m_pExpertButton->hide();
    connect(m_pFinishButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::modeButtonClicked);
    connect(m_pExpertButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::modeButtonClicked);
}

// Exactly one of the two stays checked: the one chosen.
void HDRPostProcessingDockWidget::modeButtonClicked()
{
    // sender() is only meaningful while a signal is calling this slot. A click on the button
    // already checked has just unchecked it, and the two calls below put it back: clicking the
    // active finish button gives expert = false and checks it again.
    const bool expert = sender() == m_pExpertButton;
    m_pExpertButton->setChecked(expert);
    m_pFinishButton->setChecked(!expert);
    SetupDockWidgetByMode();
}

// Does not depend on sender(), so code may call it directly. setChecked does not send clicked, so
// modeButtonClicked stays out of it and the set-up runs once.
void HDRPostProcessingDockWidget::finishModeButtonClicked()
{
    m_pExpertButton->setChecked(false);
    m_pFinishButton->setChecked(true);
    SetupDockWidgetByMode();
}

// A disabled flat button serves as the picture of a line. It is appended to the main layout, so
// the moment of the call decides its place; the returned pointer lets the caller hide it together
// with its section.
QPushButton *HDRPostProcessingDockWidget::AddSeparator()
{
    auto *separator = new QPushButton(this);
    separator->setIcon(GUI::ThemeIcon("Separator"));
    separator->setFixedHeight(10);
    separator->setEnabled(false);
    separator->setFlat(true);
    separator->setStyleSheet(QStringLiteral("QPushButton { border: 0px; background: transparent; }"));
    m_pMainLayout->addWidget(separator);
    return separator;
}

// ------------------------------------------------------------ list sections

void HDRPostProcessingDockWidget::InitializeTonemappingPostprocessList()
{
    // Sections appear in the order of the calls, since each is appended to the main layout. The
    // tool tip is set before it is moved to the header, the same pair of steps as in
    // SetRadarToolTip.
    auto makeSection = [this](const QString &title, const QString &toolTip) {
        auto *section = new HDRCollapsible(this);
        section->setTitle(title);
        section->setFixedWidth(258);
        m_pMainLayout->addWidget(section);
        section->setStyleSheet(QStringLiteral("padding-top: 0px;"));
        section->setToolTip(wrapToolTip(toolTip));
        section->moveToolTipToHeader();
        return section;
    };
    auto setUpList = [](QListWidget *list) {
        list->setFixedWidth(230);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    };

    m_pTonemappingSection = makeSection(tr("Tonemapping"), tr("tooltip Tonemapping groupBox"));
    m_pTonemappingList = new HDRTonemappingListWidget(this);
    m_pTonemappingSection->addWidget(m_pTonemappingList);
    setUpList(m_pTonemappingList);

    m_pPostProcessSection = makeSection(tr("Post-Processing Filter"), tr("tooltip Post-Processing Filter groupBox"));

    // Category buttons: all, mask, enhance, geometry, exposure, colorize,
    // smooth, artistic, panorama, none (the members keep filter order).
    m_pCategoryButtonRow = new QHBoxLayout();
    m_pCategoryButtonRow->setSpacing(0);
    m_pCategoryButtonRow->setContentsMargins(0, 0, 0, 0);
    // The index is the button's meaning: 0 is all, 9 is none, and the codes between also pick the
    // colour. InitializeFilterStack pairs its menu signals with the buttons by the same index, so
    // the numbering must not change on one side alone.
    for (int i = 0; i < 10; ++i) {
        auto *button = new QPushButton(this);
        button->setFixedSize(18, 18);
        if (i == 0 || i == 9) {
            button->setIcon(GUI::ThemeIcon(i == 0 ? "FilterListAllActive" : "FilterListAllInActive"));
        } else {
            // Buttons 1..8 are the type codes enhance .. mask, then panorama.
            const QColor c = operatorTypeColor(i);
            button->setCheckable(true);
            button->setStyleSheet(QString::asprintf("QPushButton { background: rgba(%i,%i,%i,%i); }", c.red(),
                                                    c.green(), c.blue(), c.alpha()));
        }
        // Qt calls the slots in the order of connection, so the filter is applied before the dock
        // is highlighted.
        connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::filterButtonClicked);
        connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::highlightDock);
        m_pCategoryButtons[i] = button;
    }
    // The order on screen differs from the index order: button 7, the mask, stands second, right
    // after "all". Only the layout uses this table, so the row can be rearranged without touching
    // the codes.
    const int rowOrder[10] = {0, 7, 1, 2, 3, 4, 5, 6, 8, 9};
    for (int i : rowOrder)
        m_pCategoryButtonRow->addWidget(m_pCategoryButtons[i]);
    m_pPostProcessSection->addLayout(m_pCategoryButtonRow);

    m_pPostProcessList = new HDRPostProcessListWidget(this);
    m_pPostProcessSection->addWidget(m_pPostProcessList);
    m_pPostProcessList->setFixedHeight(207);
    setUpList(m_pPostProcessList);
}

// Call this after entries are added, removed, hidden or checked, as nothing here updates by
// itself. For the two catalogue lists the title gives visible and total entries, so 12 entries
// with 5 hidden read " (7/12)"; for the stack it gives checked and total ones.
void HDRPostProcessingDockWidget::updateListHeader()
{
    auto counts = [](QListWidget *list) {
        int hidden = 0;
        for (int i = 0; i < list->count(); ++i)
            hidden += list->item(i)->isHidden() ? 1 : 0;
        return QStringLiteral(" (%1/%2)").arg(list->count() - hidden).arg(list->count());
    };
    if (m_pTonemappingSection)
        m_pTonemappingSection->setTitle(tr("Tonemapping") + counts(m_pTonemappingList));
    if (m_pPostProcessSection)
        m_pPostProcessSection->setTitle(tr("Post-Processing Filter") + counts(m_pPostProcessList));
    // The catalogue sections are built before the stack, so a call in between must stop here. The
    // group box is created before the list, hence a list that exists implies a group for the title
    // below.
    if (!m_pStackList)
        return;
    int checked = 0;
    const int rows = m_pStackList->count();
    for (int i = 0; i < rows; ++i)
        checked += m_pStackList->item(i)->checkState() == Qt::Checked ? 1 : 0;
    m_pChosenFiltersGroup->setTitle(tr("gewählte Filter") + QStringLiteral(" (%1/%2)").arg(checked).arg(rows));
    // 17.9 in single precision (17.899999618...), multiplied in double: ten
    // rows give 2 + 178 = 180, not 181 (a float product would round to 179).
    const int r = std::clamp(rows + 1, 1, std::max(1, m_iMaxStackRows));
    // r is one more than the number of entries, which leaves room for a free row below them. An
    // empty stack gives 2 + 17 = 19 pixels, nine entries give r = 10 and 180 pixels. At the limit
    // of 200 rows the height stops growing at 3581.
    m_pStackList->setFixedHeight(2 + int(double(17.9f) * r));
}

// Unhides all tonemappers and sizes the list to show them without scrolling, with 69 pixels as the
// least height. Three entries would need 51 and get 69, four need exactly 69, five get 87. The
// header comes last because it counts the hidden entries.
void HDRPostProcessingDockWidget::updateFilterTMList()
{
    int visible = 0;
    for (int i = 0; i < m_pTonemappingList->count(); ++i) {
        m_pTonemappingList->item(i)->setHidden(false);
        ++visible;
    }
    m_pTonemappingList->setFixedHeight(std::max(18 * visible - 3, 69));
    updateListHeader();
}

// Goes through click() so that the same slots run as for a press by the user. That works although
// InitializeFilterStack hides the button, because click() depends on the button being enabled, not
// on its being visible.
void HDRPostProcessingDockWidget::ResetAllFilterButtons()
{
    if (m_pCategoryButtons[0])
        m_pCategoryButtons[0]->click();
}

// Runs on the collapse signal of the effects section and sets the row's spacing and margins to the
// zeros it was built with.
void HDRPostProcessingDockWidget::removeFilterButtonMargins()
{
    if (!m_pCategoryButtonRow)
        return;
    m_pCategoryButtonRow->setSpacing(0);
    m_pCategoryButtonRow->setContentsMargins(0, 0, 0, 0);
}

// ---------------------------------------------------------- filter stack

void HDRPostProcessingDockWidget::InitializeFilterStack()
{
    // Must run after InitializeTonemappingPostprocessList, because the wiring below connects both
    // catalogue lists, the effects section and the ten category buttons created there.
    m_pChosenFiltersGroup = new QGroupBox(tr("gewählte Filter"), this);
    m_pChosenFiltersGroup->setMinimumWidth(258);
    m_pChosenFiltersGroup->setMaximumWidth(258);
    m_pMainLayout->addWidget(m_pChosenFiltersGroup);
    auto *groupLayout = new QVBoxLayout(m_pChosenFiltersGroup);
    groupLayout->setContentsMargins(11, 5, 11, 11);
    m_pChosenFiltersGroup->setToolTip(wrapToolTip(tr("tooltip gewählte Filter groupBox")));

    auto *buttonRow = new QHBoxLayout();
    groupLayout->addLayout(buttonRow);
    groupLayout->setSpacing(3);
    // The position in these tables is the command: 0 all on, 1 all up to the selected one, 2 only
    // the selected one, 3 all off. The context menu signals further down are tied to the buttons
    // by the same positions. QT_TR_NOOP only marks the tips for translation; tr() looks them up in
    // the loop.
    const char *icons[4] = {"StacklistAllActive", "StacklistUptothis", "StacklistOnlythis", "StacklistAllInActive"};
    const char *tips[4] = {QT_TR_NOOP("alle gewählten Filter aktivieren"),
                           QT_TR_NOOP("alle bis zum selektierten Filter einschalten"),
                           QT_TR_NOOP("nur selektierten Filter einschalten"),
                           QT_TR_NOOP("alle gewählten Filter deaktivieren")};
    for (int i = 0; i < 4; ++i) {
        auto *button = new QPushButton(this);
        button->setIcon(GUI::ThemeIcon(icons[i]));
        button->setToolTip(wrapToolTip(tr(tips[i])));
        button->setCheckable(false);
        button->setFixedSize(18, 18);
        buttonRow->addWidget(button);
        m_pStackButtons[i] = button;
    }

    m_pStackList = new _QListWidget(this);
    groupLayout->addWidget(m_pStackList);
    m_pStackList->setDragEnabled(true);
    // Dragging reorders the rows of this list itself, and orderChanged then calls
    // operatorOrderChanged. The rows and the chain must stay in step, because currentElement uses
    // the row as index into the chain's operators.
    m_pStackList->setDragDropMode(QAbstractItemView::InternalMove);
    m_iMaxStackRows = 200;
    // The height updateListHeader computes at the limit of 200 rows: 2 + int(17.8999996 * 200) = 2
    // + 3579. It holds until the first header update fits it to the actual entries.
    m_pStackList->setFixedHeight(3581);
    m_pStackList->setFixedWidth(230);
    m_pStackList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pStackList->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);

    // Catalogue lists: a double click or "hinzufügen" adds an operator.
    for (HDRTonemappingListWidget *list : {static_cast<HDRTonemappingListWidget *>(m_pTonemappingList),
                                           static_cast<HDRTonemappingListWidget *>(m_pPostProcessList)}) {
        // addNewOperator is overloaded, so qOverload has to name the variant that takes the list
        // item.
        connect(list, &QListWidget::itemDoubleClicked, this,
                qOverload<QListWidgetItem *>(&HDRPostProcessingDockWidget::addNewOperator));
        connect(list, &HDRTonemappingListWidget::contextItemAdd, this,
                qOverload<QListWidgetItem *>(&HDRPostProcessingDockWidget::addNewOperator));
        // The condition makes this connection once although the loop runs for both lists. Without
        // it each collapse would call the slot twice.
        if (list == m_pTonemappingList)
            connect(m_pPostProcessSection, &HDRCollapsible::collapse, this,
                    &HDRPostProcessingDockWidget::removeFilterButtonMargins);
    }
    // The effects list's menu presses the hidden category buttons, so that a
    // menu choice has exactly the button's effect.
    void (HDRPostProcessListWidget::*filterSignals[10])() = {
        &HDRPostProcessListWidget::contextFilterAll,      &HDRPostProcessListWidget::contextFilterEnhance,
        &HDRPostProcessListWidget::contextFilterGeometry, &HDRPostProcessListWidget::contextFilterExposure,
        &HDRPostProcessListWidget::contextFilterColorize, &HDRPostProcessListWidget::contextFilterSmooth,
        &HDRPostProcessListWidget::contextFilterArtistic, &HDRPostProcessListWidget::contextFilterMask,
        &HDRPostProcessListWidget::contextFilterPanorama, &HDRPostProcessListWidget::contextFilterNone,
    };
    // Signal i presses button i, so the table above must follow the button codes:
    // contextFilterMask stands at position 7 because the mask is button 7. The buttons can be
    // hidden since click() still works on them.
    for (int i = 0; i < 10; ++i) {
        connect(m_pPostProcessList, filterSignals[i], m_pCategoryButtons[i], &QPushButton::click);
        m_pCategoryButtons[i]->hide();
    }

    // The stack list's own signals reach the editing slots directly.
    connect(m_pStackList, &_QListWidget::itemContextRemoveAllClicked, this,
            &HDRPostProcessingDockWidget::removeAllOperators, Qt::DirectConnection);
    // A direct connection runs the slot inside the emit, before the list carries on with its own
    // handling. The slot therefore sees the list in the state the signal reports.
    connect(m_pStackList, &QListWidget::itemDoubleClicked, this, &HDRPostProcessingDockWidget::removeOperator,
            Qt::DirectConnection);
    connect(m_pStackList, &_QListWidget::itemContextRemoveClicked, this, &HDRPostProcessingDockWidget::removeOperator,
            Qt::DirectConnection);
    connect(m_pStackList, &_QListWidget::itemContextCopyClicked, this, &HDRPostProcessingDockWidget::copyOperator,
            Qt::DirectConnection);
    connect(m_pStackList, &_QListWidget::itemContextResetClicked, this, &HDRPostProcessingDockWidget::resetOperator,
            Qt::DirectConnection);
    // Qt sends itemChanged for any change to an item's data, such as its icon or text, not only
    // for the check mark, and also when code makes the change. Code that alters stack items must
    // expect this slot to run in the middle of it.
    connect(m_pStackList, &QListWidget::itemChanged, this, &HDRPostProcessingDockWidget::operatorItemChanged,
            Qt::DirectConnection);
    // Qt reports row -1 when the list has no current item, for example after it is emptied.
    connect(m_pStackList, &QListWidget::currentRowChanged, this, &HDRPostProcessingDockWidget::selectOperator,
            Qt::DirectConnection);
    connect(m_pStackList, &_QListWidget::orderChanged, this, &HDRPostProcessingDockWidget::operatorOrderChanged,
            Qt::DirectConnection);
    // The signal names do not tell the command, the button's position does: contextFilterAllToggle
    // switches on everything up to the selected filter, and contextFilterAllSingle only the
    // selected one.
    connect(m_pStackList, &_QListWidget::contextFilterAllActivate, m_pStackButtons[0], &QPushButton::click);
    connect(m_pStackList, &_QListWidget::contextFilterAllToggle, m_pStackButtons[1], &QPushButton::click);
    connect(m_pStackList, &_QListWidget::contextFilterAllSingle, m_pStackButtons[2], &QPushButton::click);
    connect(m_pStackList, &_QListWidget::contextFilterAllDeactivate, m_pStackButtons[3], &QPushButton::click);
    for (QPushButton *button : m_pStackButtons) {
        connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::choosenFilterButtonClicked);
        connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::highlightDock);
        button->hide();
    }
    for (QListWidget *list : {static_cast<QListWidget *>(m_pTonemappingList),
                              static_cast<QListWidget *>(m_pPostProcessList),
                              static_cast<QListWidget *>(m_pStackList)}) {
        connect(list, &QListWidget::itemClicked, this, &HDRPostProcessingDockWidget::highlightDock);
        // Without mouse tracking Qt would send itemEntered only while a mouse button is held down,
        // and listItemEntered would miss plain hovering.
        list->setMouseTracking(true);
        connect(list, &QListWidget::itemEntered, this, &HDRPostProcessingDockWidget::listItemEntered);
    }

    auto *optionRow = new QHBoxLayout();
    groupLayout->addLayout(optionRow);
    m_pPanoramaCheckBox = new QCheckBox(tr("360 Grad Panorama mode"), this);
    m_pPanoramaCheckBox->setToolTip(wrapToolTip(tr("tooltip 360 Grad Panorama mode")));
    optionRow->addWidget(m_pPanoramaCheckBox, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // clicked is used instead of toggled, so code can set the box to match a state without
    // starting a recomputation.
    connect(m_pPanoramaCheckBox, &QCheckBox::clicked, this, &HDRPostProcessingDockWidget::panoramaModeClicked);
    m_pRadiusDisplayButton = new QPushButton(this);
    m_pRadiusDisplayButton->setIcon(GUI::ThemeIcon("RadiusDisplay"));
    m_pRadiusDisplayButton->setToolTip(wrapToolTip(tr("Tooltip Radiusanzeige ein/aus")));
    m_pRadiusDisplayButton->setCheckable(true);
    m_pRadiusDisplayButton->setChecked(false);
    m_pRadiusDisplayButton->setFixedSize(18, 18);
    m_pRadiusDisplayButton->setEnabled(true);
    optionRow->addWidget(m_pRadiusDisplayButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    connect(m_pRadiusDisplayButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::radiusDisplayClicked);
    m_pPanoramaCheckBox->hide();
    m_pRadiusDisplayButton->hide();

    m_pPageStack = new QStackedWidget(this);
    m_pMainLayout->addWidget(m_pPageStack);
    // A page is built before it becomes current; one made current otherwise
    // (the stack's first page) is built here.
    connect(m_pPageStack, &QStackedWidget::currentChanged, this, [this](int k) {
        // Page numbers in this stack are catalogue indexes. The check is needed because Qt passes
        // -1 when the stack has no current page. Calling operatorPage is enough, its result is not
        // used.
        if (hasCatalogueIndex(k))
            operatorPage(k);
    });
}

// The order matters: the engine gets the mode first, then the series recalculates its HDR image
// under it, and the run comes last so that it starts from that new image. Without a session or
// series only the mode and the run remain.
void HDRPostProcessingDockWidget::panoramaModeClicked()
{
    MP_UI_SetPanoramaMode(m_pPanoramaCheckBox->isChecked() ? 1 : 0);
    if (m_pSession)
        if (CExposureSeries *series = m_pSession->series())
            series->CalcHDR(false);
    requestRun();
}

// Unlike the panorama mode this leaves the HDR image alone; the flag and a new run are enough.
void HDRPostProcessingDockWidget::radiusDisplayClicked()
{
    MP_UI_SetRadiusDisplay(m_pRadiusDisplayButton->isChecked() ? 1 : 0);
    requestRun();
}

// The film type runs after the chain unless the pre button is checked
// (without the panel: after).
void HDRPostProcessingDockWidget::SetFilmTypPrePost()
{
    // The placement is stored even when no film type is chosen, so a type picked later finds it in
    // the engine. With an index of 0 or below the placement changes no result, and the method ends
    // before asking for a run.
    MP_UI_SetFilmTypPrePost(m_pFilmTypePreButton && m_pFilmTypePreButton->isChecked() ? 0 : 1);
    if (getFilmTypeIndex() <= 0)
        return;
    // The presets dock's preview calculation is stopped before the run is requested, and its
    // presets are refreshed only afterwards. Without the host or that dock the run is still
    // requested.
    if (m_pHost && m_pHost->presetsDock())
        m_pHost->presetsDock()->stopPreviewCalculation();
    requestRun();
    if (m_pHost && m_pHost->presetsDock())
        m_pHost->presetsDock()->refreshPresets(true);
}

// ------------------------------------------------------------ dock modes

void HDRPostProcessingDockWidget::SetupDockWidgetByMode()
{
    // A widget that is not hidden is shown already, or shows with the dock:
    // showing it again would only polish it and all its children and lay them
    // out now (at construction, with the dock not shown yet), which the dock's
    // first show does anyway.
    auto show = [](QWidget *widget, bool visible) {
        // isHidden is asked rather than !isVisible because children of a dock not yet shown are
        // all invisible, and the shortcut would then never apply. Null entries are skipped, so a
        // panel that was not built needs no check at the calls.
        if (widget && !(visible && !widget->isHidden()))
            widget->setVisible(visible);
    };
    // The mode is read from the two buttons. Their click handlers keep exactly one checked; if
    // neither is checked or the buttons are missing, no section changes.
    const bool expert = m_pExpertButton && m_pExpertButton->isChecked();
    const bool finish = m_pFinishButton && m_pFinishButton->isChecked();
    // Panels built and kept hidden in both modes.
    QWidget *alwaysHidden[] = {m_pGreyConversionPanel, m_pFilmTypePanel, m_pLightEffectPanel, m_pStructurePanel,
                               m_pOptimizerPanel, m_pWebAnimGroup};
    // Sections of the finish mode, with their separators.
    QWidget *finishSections[] = {m_pColorTonesSection,   m_pImageInfoSection, m_pImageInfoSeparator,
                                 m_pQualityInfoSection,  m_pQualityInfoSeparator, m_pQualitySection,
                                 m_pQualitySeparator,    m_pCombinedSection, m_pCombinedSeparator};
    if (expert) {
        show(m_pTonemappingSection, true);
        show(m_pPostProcessSection, true);
        for (QWidget *w : alwaysHidden)
            show(w, false);
        for (QWidget *w : finishSections)
            show(w, false);
        show(m_pSelectivePainterSection, false);
        show(m_pChosenFiltersGroup, true);
        // The parameter pages make sense only with an operator in the stack. The count is read at
        // this moment, so an operator added later does not show the pages through this line.
        show(m_pPageStack, m_pStackList && m_pStackList->count() > 0);
    }
    // The selective painter section is not touched here: it keeps the visibility it had, while the
    // expert branch hides it.
    if (finish) {
        show(m_pTonemappingSection, false);
        show(m_pPostProcessSection, false);
        for (QWidget *w : alwaysHidden)
            show(w, false);
        for (QWidget *w : finishSections)
            show(w, true);
        show(m_pChosenFiltersGroup, false);
        show(m_pPageStack, false);
    }
}

// ---------------------------------------------------------- light effect

void HDRPostProcessingDockWidget::ApplyTonemappingMultipleMode()
{
    // The button's position is the mode, 0 to 2. If more than one were checked the last would win;
    // with none checked the engine keeps its mode.
    for (int i = 0; i < 3; ++i)
        if (m_pLightEffectButtons[i] && m_pLightEffectButtons[i]->isChecked())
            MP_UI_SetTonemappingMultipleMode(i);
}

// The reverse of ApplyTonemappingMultipleMode: the engine's mode is shown on the buttons. All are
// cleared first, so one at most stays checked. Modes 1 and 2 select their own button and any other
// value falls back to button 0.
void HDRPostProcessingDockWidget::ShowTonemappingMultipleMode()
{
    for (QPushButton *button : m_pLightEffectButtons)
        if (button)
            button->setChecked(false);
    const int mode = MP_UI_GetTonemappingMultipleMode();
    QPushButton *button = m_pLightEffectButtons[mode == 1 ? 1 : mode == 2 ? 2 : 0];
    if (button)
        button->setChecked(true);
}

// Hands the slider's relative value to the engine before asking for the run, which would otherwise
// use the old one. Without the slider the engine keeps its value and the run is still requested.
void HDRPostProcessingDockWidget::tonemappingEdgeProtectSliderClicked()
{
    if (m_pEdgeProtectSlider)
        MP_UI_SetTMEdgeProtect(m_pEdgeProtectSlider->getValueRelative());
    requestRun();
}

// ----------------------------------------------------------------- radar

void HDRPostProcessingDockWidget::InitializeRadarLabel()
{
    // The section is created first because SetRadarToolTip does nothing without it. The empty text
    // passed to it takes the place of the shortcut until a later call supplies one. The section is
    // collapsed at the end, after its contents are added.
    m_pRadarSection = new HDRCollapsible(this);
    m_pMainLayout->addWidget(m_pRadarSection);
    m_pRadarSection->setTitle(tr("Lupe"));
    m_pRadarSection->setFixedWidth(258);
    m_pRadarSection->setStyleSheet(QStringLiteral("padding-top: 0px;"));
    SetRadarToolTip(QString());
    // The window button and the spacer stay when the section collapses.
    m_pRadarWindowButton = new QPushButton(this);
    m_pRadarSection->addWidget(m_pRadarWindowButton, true, false);
    m_pRadarWindowButton->setToolTip(wrapToolTip(tr("Tooltip RadarWindow Button")));
    GUI::SetWidgetFontSize(m_pRadarWindowButton, 11);
    m_pRadarWindowButton->setIcon(GUI::ThemeIcon("RadarCompareWindow"));
    m_pRadarWindowButton->setText(QStringLiteral(" ") + tr("RadarWindow Button"));
    m_pRadarWindowButton->setFixedHeight(24);
    m_pRadarWindowButton->setCheckable(false);
    connect(m_pRadarWindowButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::RadarWindowButtonClicked);
    m_pRadarSpacer = new QLabel(this);
    m_pRadarSpacer->setFixedHeight(5);
    m_pRadarSection->addWidget(m_pRadarSpacer, true, false);
    m_pRadarLabel = new _QRadarLabel(this);
    m_pRadarLabel->setFixedSize(kRadarWidth, kRadarHeight);
    m_pRadarSection->addWidget(m_pRadarLabel);
    connect(m_pRadarLabel, &_QRadarLabel::clicked, this, &HDRPostProcessingDockWidget::RadarLabelClicked);
    ResetRadarState();
    m_pRadarSection->setExpanded(false);
}

// Puts the view back to the picture's centre, unlocked and in mode 0. It only sets the state; the
// label keeps its picture until UpdateRadarLabel runs.
void HDRPostProcessingDockWidget::ResetRadarState()
{
    m_iRadarMode = 0;
    m_fRadarX = m_fRadarY = 0.5f;
    m_bRadarLocked = false;
    m_fRadarLastX = m_fRadarLastY = 0.5f;
}

// Can be called again whenever the shortcut changes, as the text is built anew from the
// translation each time. replace leaves a translation without "%1" as it is, where arg() would
// print a warning.
void HDRPostProcessingDockWidget::SetRadarToolTip(const QString &shortcut)
{
    if (!m_pRadarSection)
        return;
    m_pRadarSection->setToolTip(wrapToolTip(tr("tooltip Radar groupBox").replace(QStringLiteral("%1"), shortcut)));
    m_pRadarSection->moveToolTipToHeader();
}

void HDRPostProcessingDockWidget::UpdateRadarLabel(float x, float y)
{
    // The refresh calls pass -1, -1 and keep the position.
    if (!m_bRadarLocked && x >= 0.0f && y >= 0.0f) {
        // The incoming position is multiplied by the preview divisor and limited to the picture,
        // since the view position runs from 0 to 1. With a divisor of 2, x = 0.3 becomes 0.6, and
        // x = 0.7 becomes 1.4 and is cut to 1.
        const float d = float(MP_UI_GetPreviewDivisor());
        m_fRadarX = std::clamp(d * x, 0.0f, 1.0f);
        m_fRadarY = std::clamp(d * y, 0.0f, 1.0f);
    }
    // The raw arguments are kept, also while locked, so that OnRadarLock can pass them in again
    // and have them scaled just once. After a refresh call they are -1, and passing those on keeps
    // the current position.
    m_fRadarLastX = x;
    m_fRadarLastY = y;
    if (!m_pHost)
        return;
    int bw = 0, bh = 0, aw = 0, ah = 0;
    // Either buffer may be null or of another size; renderRadar checks that, so the calls need no
    // test here.
    const quint16 *before = m_pHost->hdrImageBuffer(&bw, &bh);
    const quint16 *after = m_pHost->resultImageBuffer(&aw, &ah);
    renderRadar(before, bw, bh, after, aw, ah);
}

// Returns true only when a new picture was set. On false the label keeps showing the previous one.
bool HDRPostProcessingDockWidget::renderRadar(const quint16 *before, int beforeWidth, int beforeHeight,
                                              const quint16 *after, int afterWidth, int afterHeight)
{
    // Both pictures are read with one size: a before picture of another size
    // (a new series not yet processed) would be read past its end.
    if (!before || !after || !m_pRadarLabel || beforeWidth != afterWidth || beforeHeight != afterHeight ||
        afterWidth <= 0 || afterHeight <= 0)
        return false;
    // The pixels start uninitialised, so the call below has to fill the whole view. The format has
    // four bytes per pixel, hence the division by 4, which turns the line length into a stride in
    // pixels: 920 bytes make 230.
    QImage view(kRadarWidth, kRadarHeight, QImage::Format_ARGB32);
    MP_UI_CalcBeforeAfterDetailView(reinterpret_cast<uint32_t *>(view.bits()), kRadarWidth, kRadarHeight,
                                    int(view.bytesPerLine() / 4), m_fRadarX, m_fRadarY, afterWidth, afterHeight,
                                    before, after, m_iRadarMode, m_bRadarLocked ? 1 : 0);
    // The pixmap holds its own copy, so the local image may end with this method.
    m_pRadarLabel->setPixmap(QPixmap::fromImage(view));
    return true;
}

void HDRPostProcessingDockWidget::RadarLabelClicked()
{
    // Flips between 0 and 1, the start value being the 0 set by ResetRadarState. The negative
    // position in the next call redraws the same spot in the new mode.
    m_iRadarMode = 1 - m_iRadarMode;
    UpdateRadarLabel(-1.0f, -1.0f);
}

void HDRPostProcessingDockWidget::radarTypIndexChanged() { UpdateRadarLabel(-1.0f, -1.0f); }

void HDRPostProcessingDockWidget::OnRadarLock()
{
    // The lock reacts only while the dock is visible and the pointer is over the preview;
    // otherwise the call changes nothing.
    if (!isVisible() || !g_pPreviewLabel || !g_pPreviewLabel->isPointerInside())
        return;
    // The flag must flip before the update. On locking, the update then leaves the position alone
    // and just redraws with the locked state; on unlocking, the view jumps at once to the last
    // pointer position recorded during the lock.
    m_bRadarLocked = !m_bRadarLocked;
    UpdateRadarLabel(m_fRadarLastX, m_fRadarLastY);
}

