// The HDR operator dock: construction in its fixed order, the operator
// catalogue, the operator list with its context menu, the preset table and
// the preset, operator, parameter and smoothing slots.
#include "docks/HDROperatorDockWidget.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QListWidgetItem>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>
#include <iostream>
#include <utility>

#include "docks/_QLabel.h"
#include "gui/CComboBox.h"
#include "gui/HDRSlider.h"
#include "gui/main_window_services.h"
#include "gui/theme_icons.h"
#include "pipeline/SPPOperator.h"
#include "session/session.h"

// Turns a catalogue of HDR operators into a list, a page of sliders for each listed operator, a
// preset combo and a smoothing combo, and keeps these in step with the session. The list row is
// the shared key: the same number indexes the slider table, the page stack and the first column of
// the preset table. Choosing a preset writes the sliders and then selects the row; a change by
// hand goes the other way, and presetCheck drops a preset that no longer matches. These paths end
// by handing the state to the session and emitting operatorUpdated. The constructor's order
// matters, since later steps use the row count and widgets of earlier ones.
HDROperatorDockWidget *g_pHDROperatorDock = nullptr;
// Empty until assigned, and calling an empty std::function throws, so test it first.
std::function<bool(const QString &, const QString &)> HDROperatorDockWidget::s_askQuestion;

namespace {

QString s_sCatalogueFile;

constexpr int kSlots = HDROperatorDockWidget::kParameterRows;
constexpr int kSets = HDROperatorDockWidget::kParameterSets;

// The heading tags make Qt treat the tooltip as rich text. The text goes in unescaped, so markup
// inside a translation takes effect.
QString tooltipHtml(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

// Catalogue texts are looked up under their own context. A text without a translation comes back
// unchanged, so a new operator still shows its catalogue name.
QString trCatalogue(const QString &text)
{
    return QCoreApplication::translate("HDROperators.xml", text.toUtf8().constData());
}

// Operator row, then the relative values of slots 0..4. Row 0 is the empty
// selection; combo entry k uses row k + 1. Sorted by operator row, so the
// presets offered for n listed operators are a prefix of the table.
#define ENTROPY(r) {r, 0.01f, 0.5f, 0.0f, 0.5f, 0.0f}, {r, 0.01f, 0.5f, 0.0f, 0.5f, 0.1f}, \
                   {r, 0.01f, 0.5f, 0.0f, 0.5f, 0.2f}, {r, 0.01f, 0.5f, 0.1f, 0.5f, 0.5f}
// The last column is slot 4, the one the smoothing combo shows. Its values 0.25 and 0.5 match
// fixed entries of that combo, while 1.0 matches none and is shown as "individuell".
#define LUMENTR(r) {r, 0.01f, 0.5f, 0.0f, 0.5f, 0.25f}, {r, 0.01f, 0.5f, 0.0f, 0.5f, 0.5f}, \
                   {r, 0.01f, 0.5f, 0.1f, 0.5f, 1.0f}
// The variants differ only in slot 4; slot 0 stays at 0.75.
#define FOCUSMSE(r) {r, 0.75f, 0.0f, 0.0f, 0.0f, 0.25f}, {r, 0.75f, 0.0f, 0.0f, 0.0f, 0.5f}, \
                    {r, 0.75f, 0.0f, 0.0f, 0.0f, 1.0f}
// As above, but slots 0 and 1 share the weight at 0.5 each.
#define FOCUSPMSE(r) {r, 0.5f, 0.5f, 0.0f, 0.0f, 0.25f}, {r, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f}, \
                     {r, 0.5f, 0.5f, 0.0f, 0.0f, 1.0f}
// Here slot 0 rises along with slot 4: 0, 0.05, 0.1 against 0.05, 0.1, 0.2.
#define DETAILMEDIAN(r) {r, 0.0f, 0.6f, 0.0f, 0.0f, 0.05f}, {r, 0.05f, 0.6f, 0.0f, 0.0f, 0.1f}, \
                        {r, 0.1f, 0.6f, 0.0f, 0.0f, 0.2f}

// Combo entry 3 reads row 4, the third variant of operator 1: 0.01, 0.5, 0, 0.5, 0.2. The size is
// fixed by kPresetCount, so a row left out would be filled with zeros at the end and read as a
// preset of operator 0, while a surplus row does not compile. Adding or moving a row means doing
// the same in kPresetKeys, because the two are matched by position only.
const float kPresetTable[HDROperatorDockWidget::kPresetCount + 1][6] = {
    {-1, 0, 0, 0, 0, 0},
    {0, 0.01f, 0.0f, 0.2f, 0.5f, 0.0f},
    ENTROPY(1),
    ENTROPY(2),
    {3, 0.01f, 0.2f, 0.0f, 0.5f, 0.25f}, {3, 0.01f, 0.2f, 0.0f, 0.5f, 0.5f}, {3, 0.01f, 0.2f, 0.1f, 0.5f, 1.0f},
    LUMENTR(4),
    LUMENTR(5),
    LUMENTR(6),
    LUMENTR(7),
    LUMENTR(8),
    LUMENTR(9),
    ENTROPY(10),
    LUMENTR(11),
    LUMENTR(12),
    {13, 0.01f, 0.5f, 0.0f, 0.5f, 0.0f}, {13, 0.01f, 0.5f, 0.0f, 0.5f, 0.25f},
    {13, 0.01f, 0.5f, 0.0f, 0.5f, 0.5f}, {13, 0.01f, 0.5f, 0.1f, 0.5f, 0.75f},
    {14, 0.01f, 0.5f, 0.0f, 0.5f, 0.25f}, {14, 0.01f, 0.5f, 0.0f, 0.5f, 0.5f},
    {14, 0.01f, 0.5f, 0.0f, 0.5f, 0.75f}, {14, 0.01f, 0.5f, 0.1f, 0.5f, 1.0f},
    FOCUSMSE(15),
    FOCUSMSE(16),
    FOCUSPMSE(17),
    FOCUSPMSE(18),
    FOCUSMSE(19),
    FOCUSMSE(20),
    FOCUSMSE(21),
    FOCUSMSE(22),
    DETAILMEDIAN(23),
    DETAILMEDIAN(24),
};

#undef ENTROPY
#undef LUMENTR
#undef FOCUSMSE
#undef FOCUSPMSE
#undef DETAILMEDIAN

// The text keys of the 78 presets in table order: the average, then the
// families of operator rows 1..24, each with its variants (scharf, normal,
// weich, sehr weich; scharf, weich, sehr weich; or scharf, normal, weich).
const char *const kPresetKeys[] = {
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Durchschintt"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Entropie scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Entropie normal"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Entropie weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Entropie sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset LumDist scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset LumDist normal"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset LumDist weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset LumDist sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Farbmix scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Farbmix weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Farbmix sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset LumEntr scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset LumEntr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset LumEntr sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset LumRGB scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset LumRGB weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset LumRGB sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset linLum scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset linLum weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset linLum sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset logLum scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset logLum weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset logLum sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset quadLum scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset quadLum weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset quadLum sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Sat scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Sat weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Sat sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset absDist scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset absDist normal"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset absDist weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset absDist sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Detail scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Detail weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Detail sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset rgbDetail scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset rgbDetail weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset rgbDetail sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset RGBabsDist scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset RGBabsDist normal"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset RGBabsDist weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset RGBabsDist sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset MaxEntropie scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset MaxEntropie normal"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset MaxEntropie weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset MaxEntropie sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset FocusStackMSE scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset FocusStackMSE weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset FocusStackMSE sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset FocusStackMCE scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset FocusStackMCE weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset FocusStackMCE sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset FocusStackPMSE scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset FocusStackPMSE weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset FocusStackPMSE sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset FocusStackPMCE scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset FocusStackPMCE weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset FocusStackPMCE sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset FocusStackRGB scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset FocusStackRGB weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset FocusStackRGB sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset FocusStackVar scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset FocusStackVar weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset FocusStackVar sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset FocusStackLin scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset FocusStackLin weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset FocusStackLin sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset FocusStackLum scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset FocusStackLum weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset FocusStackLum sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset DetailRemoveMedian scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset DetailRemoveMedian normal"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset DetailRemoveMedian weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset DetailRevealLUM scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset DetailRevealLUM normal"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset DetailRevealLUM weich"),
};

// Returns the untranslated keys, since QT_TRANSLATE_NOOP only marks them for the translation
// tools. The lookup happens in buildPresetGroup, which needs a key for each preset it adds.
QStringList presetKeys()
{
    QStringList keys;
    for (const char *key : kPresetKeys)
        keys << QString::fromLatin1(key);
    return keys;
}

const QString kDividerLine = QStringLiteral("------------------------------------");

} // namespace

// ------------------------------------------------------------ operator list

_QListWidgetWithContextMenu::_QListWidgetWithContextMenu(QWidget *parent) : QListWidget(parent)
{
    // Created once and owned by the list, so it outlives the short-lived menus it is added to.
    m_pResetAction = new QAction(GUI::ThemeIcon(QStringLiteral("KontextMenuToDefault")),
                                 tr("zurücksetzen"), this);
    connect(m_pResetAction, &QAction::triggered, this, &_QListWidgetWithContextMenu::contextClick);
}

void _QListWidgetWithContextMenu::contextMenuEvent(QContextMenuEvent *event)
{
    // Remembered for contextClick, which gets no item from the action. A click on empty space
    // gives null and opens no menu.
    m_pContextItem = itemAt(event->pos());
    if (m_pContextItem) {
        QMenu menu(this);
        menu.addAction(m_pResetAction);
        // Blocks until the menu closes.
        menu.exec(event->globalPos());
    }
    QListWidget::contextMenuEvent(event);
}

void _QListWidgetWithContextMenu::contextClick()
{
    // Reacts only when called through the action's signal; the item sent is the one stored when
    // the menu was opened.
    if (sender() == m_pResetAction)
        emit itemContextResetClicked(m_pContextItem);
}

// ------------------------------------------------------------ construction

void HDROperatorDockWidget::setCatalogueFile(const QString &path)
{
    // Takes effect at the next readCatalogue, so call it before the dock is constructed. An empty
    // path selects the catalogue in the program's Qt resources.
    s_sCatalogueFile = path;
}

HDROperatorDockWidget *HDROperatorDockWidget::instance()
{
    return g_pHDROperatorDock;
}

// Maps a combo index to its table row and never returns null. Entry 0 gives row 1; -1, which a
// combo reports when nothing is selected, and any index out of range give row 0, whose operator is
// -1. Callers therefore test the first column instead of the index.
const float *HDROperatorDockWidget::presetRow(int entry)
{
    if (entry < -1 || entry >= kPresetCount)
        return kPresetTable[0];
    return kPresetTable[entry + 1];
}

// Builds all controls, hides all but the presets group, and only then connects to the session. A
// new control has to be created before the first step that touches it: resetAllParameters, for
// example, uses the list, the sliders, both combos and the sigmoid slider.
HDROperatorDockWidget::HDROperatorDockWidget(const QString &title, QWidget *parent, CSession *session,
                                             IDockHost *host, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags), m_pHost(host), m_pSession(session)
{
    // Ties the content widget to the layout's size hint, so it shrinks when groups are hidden.
    m_pContentLayout->setSizeConstraint(QLayout::SetFixedSize);
    m_pContentLayout->setSpacing(5);
    m_pContentLayout->setContentsMargins(9, 11, 7, 11);

    // 1. The catalogue.
    const std::vector<SPPCatalogueEntry> operators = readCatalogue();
    // 2.-3. Export buttons and the fusion group.
    buildExportButtons();
    buildFusionGroup();
    // 4. The operator list, first pass.
    m_pOperatorList = new _QListWidgetWithContextMenu();
    // Sets m_iOperatorCount, which sizes the slider table below. It also selects the first item,
    // which runs no slot yet because the list is connected later, in buildParameterGroup.
    listOperators(operators);
    // 5. Slider table, presets group, the list.
    m_sliders.assign(size_t(m_iOperatorCount), std::vector<HDRSlider *>(kSlots, nullptr));
    buildPresetGroup();
    // 6.-7. Smoothing, parameters (second pass).
    buildSmoothingGroup();
    // Creates the page stack that buildParameterPages fills, so these two calls cannot be swapped.
    buildParameterGroup();
    buildParameterPages(operators);
    applyParameterPageStyle();
    // 8. De-ghosting, depth map, dynamics.
    buildDeGhostGroup();
    buildDepthMapGroup();
    buildDynamicsGroup();
    m_pFusionGroupBox->hide();
    m_pDeGhostGroupBox->hide();
    m_pDepthMapGroupBox->hide();
    m_pDynamicRangeLabel->hide();
    m_pDynamicsGroupBox->hide();
    updateSigmoidCurve();

    // 9. The visible part: the presets group only.
    m_pPresetComboBox->setFixedWidth(width() - 40);
    // Although hidden, the list still holds the current operator: presets select its row and
    // currentRow reads it back.
    m_pOperatorList->hide();
    m_pSmoothingGroupBox->hide();
    m_pParameterGroupBox->hide();
    setFixedHeight(90);
    // Only the presets group shows: nothing to scroll, and the title bar
    // leaves no room for a scroll bar beside it.
    m_pScrollArea->setFrameShape(QFrame::NoFrame);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    {
        // This silences only the dock's own signals, so operatorUpdated reaches nobody during the
        // reset. The child widgets still signal, which lets the page, the titles and the combos
        // follow the selected row.
        const bool blocked = blockSignals(true);
        resetAllParameters();
        blockSignals(blocked);
    }
    if (m_pSession) {
        // A session that has its operator already keeps it; a fresh one
        // takes the controls' defaults.
        QStringList kernels;
        // One kernel per list row, in row order, so a position in this list is also an operator
        // row.
        for (int row = 0; row < m_iOperatorCount; ++row)
            kernels << m_pOperatorList->item(row)->data(Qt::UserRole).toString();
        // Read before the listing is handed over, so that call cannot affect the answer. Settings
        // equal to a default-constructed object count as fresh.
        const bool fresh = m_pSession->hdrOperatorSettings() == SHdrOperatorSettings();
        m_pSession->setHdrOperatorListing(kernels);
        if (fresh)
            takeIntoSession();
        else
            showSessionOperator();
        // The function captures this dock, so the destructor has to take it back before the object
        // is gone.
        m_pSession->setHdrOperatorResolver(
            [this](const SHdrOperatorSettings &stored) { return resolveStoredOperator(stored); });
        // Connected last, so nothing done above comes back through this slot.
        connect(m_pSession, &CSession::hdrOperatorChanged, this, &HDROperatorDockWidget::showSessionOperator);
    }
    g_pHDROperatorDock = this;
    m_pContentWidget->adjustSize();
}

HDROperatorDockWidget::~HDROperatorDockWidget()
{
    // Cleared only if it still points here; a dock constructed later has put its own address in
    // it.
    if (g_pHDROperatorDock == this)
        g_pHDROperatorDock = nullptr;
    if (m_pSession) {
        // Replaces the resolver with an empty function, so the session keeps no call into a
        // destroyed dock.
        m_pSession->setHdrOperatorResolver({});
        m_pSession->setHdrOperatorListing({});
    }
}

void HDROperatorDockWidget::getInfoText(QString *out)
{
    if (out)
        *out = tr("HDROperatorDockWidget ostrel");
}

std::vector<SPPCatalogueEntry> HDROperatorDockWidget::readCatalogue()
{
    const QString path = s_sCatalogueFile.isEmpty() ? QStringLiteral(":/operators/HDROperators.xml") : s_sCatalogueFile;
    SPPCatalogueFile file = PP_LoadHDRCatalogueFile(path);
    // No file: no operators. A parse fault is reported; the operators read
    // before it are kept.
    if (file.malformed())
        std::cout << "ERROR in HDROperators.xml: " << file.error.toStdString() << std::endl;
    // A member of a local object is not moved automatically on return; without std::move the whole
    // vector would be copied.
    return std::move(file.entries);
}

// Adds a row for each catalogue entry that passes the filter and counts it. Rows close up over
// entries left out: with A, B, C and B not listed, A is row 0 and C is row 1. buildParameterPages
// applies the same filter, and the two must stay identical or sliders would belong to the wrong
// operator.
void HDROperatorDockWidget::listOperators(const std::vector<SPPCatalogueEntry> &operators)
{
    for (const SPPCatalogueEntry &op : operators) {
        if (!PP_IsListedHDROperator(op))
            continue;
        ++m_iOperatorCount;
        auto *item = new QListWidgetItem(trCatalogue(op.name));
        // The visible text is translated, so the kernel name is stored beside it as the
        // language-independent identity.
        item->setData(Qt::UserRole, op.kernel);
        m_pOperatorList->addItem(item);
        if (m_iOperatorCount == 1)
            m_pOperatorList->setCurrentItem(item);
    }
    const int rowHeight = m_iOperatorCount > 0 ? m_pOperatorList->sizeHintForRow(0) : 0;
    // Leaves room for one row more than is listed: 25 operators at 17 pixels give 17 * 26 = 442.
    // An empty list gets the minimum of 8.
    m_pOperatorList->setFixedHeight(qMax(8, rowHeight) * (m_iOperatorCount + 1));
}

void HDROperatorDockWidget::buildPresetGroup()
{
    m_pPresetGroupBox = new QGroupBox(tr("HDR Presets"));
    // As high as the title and the combo below it need: the title reaches
    // below the top padding of the theme's group boxes.
    m_pPresetGroupBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_pPresetGroupBox->setToolTip(tooltipHtml(tr("tooltip HDRPreset Groupbox")));
    auto *layout = new QVBoxLayout(m_pPresetGroupBox);
    layout->setContentsMargins(4, 8, 4, 5);
    m_pPresetComboBox = new GUI::CComboBox();
    m_pPresetComboBox->setMaxVisibleItems(41);
    m_pPresetComboBox->setMinimumWidth(245);
    layout->addWidget(m_pPresetComboBox);
    m_pContentLayout->addWidget(m_pPresetGroupBox);
    m_pContentLayout->addWidget(m_pOperatorList);

    // Only presets of listed operators are offered. With three operators, rows 0 to 2, these are
    // the first nine: one for row 0 and four each for rows 1 and 2. As nothing is skipped in
    // between, the combo index stays equal to k, which presetRow relies on.
    const QStringList keys = presetKeys();
    for (int k = 0; k < kPresetCount; ++k)
        if (int(kPresetTable[k + 1][0]) < m_pOperatorList->count())
            m_pPresetComboBox->addItem(tr(keys[k].toUtf8().constData()));
    // Comes before the connection on purpose: comboBoxIndexChanged would otherwise run while the
    // slider pages and the smoothing combo do not exist.
    ResetPreset();
    connect(m_pPresetComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HDROperatorDockWidget::comboBoxIndexChanged);
}

void HDROperatorDockWidget::buildSmoothingGroup()
{
    // Group title and combo entries are left empty here; updateSmoothingCombo fills both, as they
    // depend on the current operator.
    m_pSmoothingGroupBox = new QGroupBox(QString());
    m_pSmoothingGroupBox->setFixedHeight(50);
    m_pSmoothingGroupBox->setToolTip(tooltipHtml(tr("tooltip HDRSmoothing Groupbox")));
    auto *layout = new QVBoxLayout(m_pSmoothingGroupBox);
    layout->setContentsMargins(4, 1, 4, 5);
    m_pSmoothingComboBox = new GUI::CComboBox();
    m_pSmoothingComboBox->setMinimumWidth(245);
    layout->addWidget(m_pSmoothingComboBox);
    m_pContentLayout->addWidget(m_pSmoothingGroupBox);
    // currentIndexChanged also fires for changes made by code, which is why updateSmoothingCombo
    // blocks the combo while refilling it.
    connect(m_pSmoothingComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HDROperatorDockWidget::smoothingSelected);
}

void HDROperatorDockWidget::buildParameterGroup()
{
    m_pParameterGroupBox = new QGroupBox(QString());
    auto *layout = new QVBoxLayout(m_pParameterGroupBox);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pPageStack = new QStackedWidget();
    layout->addWidget(m_pPageStack);
    m_pContentLayout->addWidget(m_pParameterGroupBox);

    // Page index and list row are the same number. Slots run in the order they were connected, so
    // the page is switched before operatorSelected does its work.
    connect(m_pOperatorList, &QListWidget::currentRowChanged, m_pPageStack, &QStackedWidget::setCurrentIndex);
    connect(m_pOperatorList, &QListWidget::currentRowChanged, this, &HDROperatorDockWidget::operatorSelected);
    connect(m_pOperatorList, &QListWidget::itemDoubleClicked, this, &HDROperatorDockWidget::itemDoubleClicked);
    // The context menu's reset and a double click share one slot.
    connect(m_pOperatorList, &_QListWidgetWithContextMenu::itemContextResetClicked, this,
            &HDROperatorDockWidget::itemDoubleClicked);
    // Qt emits itemEntered without a pressed button only when mouse tracking is on; the tooltips
    // per operator depend on it.
    m_pOperatorList->setMouseTracking(true);
    connect(m_pOperatorList, &QListWidget::itemEntered, this, &HDROperatorDockWidget::listItemEntered);
}

void HDROperatorDockWidget::buildParameterPages(const std::vector<SPPCatalogueEntry> &operators)
{
    // Counts listed operators only, and so equals the list row of the current entry.
    int n = 0;
    for (const SPPCatalogueEntry &op : operators) {
        if (!PP_IsListedHDROperator(op))
            continue;
        auto *page = new QWidget();
        auto *layout = new QVBoxLayout(page);
        layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        m_pPageStack->addWidget(page);

        const std::vector<SPPCatalogueElement> &parameters = op.elements;
        const int m = int(parameters.size());
        // A slider's slot is its parameter's document position; the block has
        // room for 11 of them only.
        for (int j = kSlots; j < m; ++j)
            if (parameters[size_t(j)].visible)
                std::cout << "HDROperators.xml: parameter " << j << " of operator " << op.kernel.toStdString()
                          << " skipped (at most " << kSlots << " parameters)" << std::endl;
        // The outer loop runs over display positions, the inner one over document positions, so
        // sliders appear by their order value but are stored by slot. With orders 2, 0, 1 the page
        // shows slots 1, 2, 0, while m_sliders keeps them at 0, 1, 2. Equal orders appear in
        // document order, and an order outside 0 to m - 1 gets no slider.
        for (int o = 0; o < m; ++o) {
            for (int j = 0; j < qMin(m, kSlots); ++j) {
                const SPPCatalogueElement &p = parameters[size_t(j)];
                // A parameter passed over here leaves a null pointer in its slot, so users of the
                // table have to test each pointer.
                if (!p.visible || p.order != o || p.kind != eSLIDER)
                    continue;
                auto *slider = new HDRSlider(page, trCatalogue(p.name), trCatalogue(p.low), trCatalogue(p.high),
                                             p.unit, p.min, p.max, 5, p.grating, false, trCatalogue(p.style), false);
                m_sliders[size_t(n)][size_t(j)] = slider;
                layout->addWidget(slider);
                slider->setToolTip(tooltipHtml(trCatalogue(p.tooltip)));
                // Value and default are set before the connection, so building the pages does not
                // trigger parameterSliderValueChanged. The default is what resetToDefault returns
                // to later.
                slider->setValueRelative(p.defaultValue);
                slider->setDefaultValueRelative(p.defaultValue);
                connect(slider, &HDRSlider::valueUpdated, this, &HDROperatorDockWidget::parameterSliderValueChanged);
            }
        }
        ++n;
    }
}

void HDROperatorDockWidget::applyParameterPageStyle()
{
    // The tags are only style-sheet text once the main window fills them.
    if (!HaveMainWindow())
        return;
    m_pPageStack->setStyleSheet(ReplaceStyleTags(QStringLiteral(
        "QWidget { background-color: transparent; } QToolTip { background: qlineargradient(x1: 0, y1: 0, x2: 0, "
        "y2: 1, stop: 0 #STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); color: #STYLE_TEXTCOLOR+1; font: 11px; "
        "font-family: \"Arial\"; border-style: outset; border: 1px solid; border-color: #STYLE_MAINCOLOR+1; "
        "border-radius: STYLE_BORDERRADIUS; }")));
}

// ------------------------------------------------------ operators and presets

int HDROperatorDockWidget::currentRow() const
{
    // Gives -1 when nothing is selected; parameterSlider answers that with null, so callers can
    // pass it on unchecked.
    const int row = m_pOperatorList ? m_pOperatorList->currentRow() : -1;
    return row >= 0 && row < m_iOperatorCount ? row : -1;
}

// Null covers both an index out of range and a slot without a slider, so one pointer test is
// enough for callers, even with the -1 of the empty preset.
HDRSlider *HDROperatorDockWidget::parameterSlider(int row, int slot) const
{
    if (row < 0 || row >= m_iOperatorCount || slot < 0 || slot >= kSlots)
        return nullptr;
    return m_sliders[size_t(row)][size_t(slot)];
}

// Returns the stored kernel name, not the translated text, and an empty string when no operator is
// selected.
QString HDROperatorDockWidget::getCurrentOperatorKernel() const
{
    const QListWidgetItem *item = m_pOperatorList ? m_pOperatorList->currentItem() : nullptr;
    return item ? item->data(Qt::UserRole).toString() : QString();
}

// The caller provides room for kSlots * kSets floats. Each slot owns kSets consecutive values and
// only the first is written: slot 2 goes to index 2 * kSets. The others stay 0, as do slots
// without a slider and, with no operator selected, the whole block.
void HDROperatorDockWidget::getOperatorParameters(float *block) const
{
    std::memset(block, 0, sizeof(float) * kSlots * kSets);
    const int row = currentRow();
    for (int i = 0; i < kSlots; ++i)
        if (const HDRSlider *slider = parameterSlider(row, i))
            block[i * kSets] = slider->getValueRelative();
}

// Works silently: each slider's signals are blocked, so a page of sliders does not cause one
// update per slider. The caller has to bring the combos and the session up to date afterwards.
void HDROperatorDockWidget::resetOperatorParameters(int row)
{
    if (row < 0 || row >= m_iOperatorCount)
        return;
    for (HDRSlider *slider : m_sliders[size_t(row)]) {
        if (!slider)
            continue;
        const QSignalBlocker blocker(slider);
        slider->resetToDefault();
    }
}

void HDROperatorDockWidget::resetAllParameters()
{
    for (int row = 0; row < m_iOperatorCount; ++row)
        resetOperatorParameters(row);
    // Row 1 is the operator of the preset that ResetPreset picks; row 0 is taken only when it is
    // the sole one. The sliders are reset first, so the preset check run by a row change compares
    // the default values.
    if (m_iOperatorCount > 0)
        m_pOperatorList->setCurrentRow(m_iOperatorCount > 1 ? 1 : 0);
    m_pSigmoidSlider->resetToDefault();
    updateSigmoidCurve();
    // Needed here as well, because selecting a row that is already current emits no signal and
    // operatorSelected would not run.
    takeIntoSession();
}

// Entry 3 is the third variant of operator row 1. Two listed operators already give five entries,
// but a single one gives only entry 0, and the selection is then cleared.
void HDROperatorDockWidget::ResetPreset()
{
    std::cout << kDividerLine.toStdString() << std::endl
              << "HDROperatorDockWidget::ResetPreset()" << std::endl
              << kDividerLine.toStdString() << std::endl;
    // With fewer than four entries index 3 does not exist: no current entry.
    m_pPresetComboBox->setCurrentIndex(3 < m_pPresetComboBox->count() ? 3 : -1);
}

// True also when no preset is selected or the preset belongs to another operator than the current
// one: entry 3 with row 2 selected counts as modified. Slots without a slider are ignored.
bool HDROperatorDockWidget::isPresetModified() const
{
    const float *preset = presetRow(m_pPresetComboBox->currentIndex());
    const int r = int(preset[0]);
    bool modified = false;
    for (int i = 0; i < 5; ++i)
        if (const HDRSlider *slider = parameterSlider(r, i))
            if (preset[i + 1] != slider->getValueRelative())
                modified = true;
    return r >= 0 && r == currentRow() ? modified : true;
}

void HDROperatorDockWidget::presetCheck()
{
    if (!isPresetModified())
        return;
    // Without the blocker, going to entry 0 would run comboBoxIndexChanged, which loads that
    // preset's values and moves the list to row 0, discarding the user's change.
    const QSignalBlocker blocker(m_pPresetComboBox);
    m_pPresetComboBox->setCurrentIndex(0);
}

// Rebuilds the smoothing combo from the current operator and its slider in slot 4. Entry 0,
// "individuell", becomes current as soon as it is added to the empty combo and stays so unless a
// fixed value matches. Row 0 gets that entry only, in a disabled combo.
void HDROperatorDockWidget::updateSmoothingCombo()
{
    static const float values[4] = {0.0f, 0.25f, 0.5f, 0.75f};
    static const char *const texts[4] = {
        QT_TRANSLATE_NOOP("HDROperatorDockWidget", "scharf"), QT_TRANSLATE_NOOP("HDROperatorDockWidget", "normal"),
        QT_TRANSLATE_NOOP("HDROperatorDockWidget", "weich"), QT_TRANSLATE_NOOP("HDROperatorDockWidget", "sehr weich")};
    const QListWidgetItem *item = m_pOperatorList->currentItem();
    m_pSmoothingGroupBox->setTitle((item ? item->text() : QString()) + QStringLiteral(" ") + tr("Glättung"));
    // Keeps clearing and refilling from reaching smoothingSelected as if the user had made a
    // choice.
    const QSignalBlocker blocker(m_pSmoothingComboBox);
    m_pSmoothingComboBox->clear();
    m_pSmoothingComboBox->addItem(tr("individuell"), -1.0f);
    const int row = currentRow();
    if (row > 0) {
        m_pSmoothingComboBox->setEnabled(true);
        for (int i = 0; i < 4; ++i)
            m_pSmoothingComboBox->addItem(tr(texts[i]), values[i]);
        if (const HDRSlider *slider = parameterSlider(row, 4)) {
            // A value of 0.5 selects index 3, "weich", since index 0 is taken. A value of 0.2 is
            // 0.05 away from the nearest fixed value, so "individuell" stays.
            const float s = slider->getValueRelative();
            for (int i = 0; i < 4; ++i)
                if (std::fabs(s - values[i]) < 0.01f) {
                    m_pSmoothingComboBox->setCurrentIndex(i + 1);
                    break;
                }
        }
    } else {
        m_pSmoothingComboBox->setEnabled(false);
    }
}

void HDROperatorDockWidget::comboBoxIndexChanged(int index)
{
    // Row numbers are stored as floats in the table; values this small convert exactly.
    const int r = int(presetRow(index)[0]);
    // The empty selection, or a preset whose operator is not listed.
    if (r < 0 || r >= m_iOperatorCount)
        return;
    const float *preset = presetRow(index);
    // The sliders are written before the row is selected, so that presetCheck, run through
    // operatorSelected, already finds the preset's values.
    for (int i = 0; i < 5; ++i)
        if (HDRSlider *slider = parameterSlider(r, i))
            slider->setValueRelative(preset[i + 1]);
    m_pOperatorList->setCurrentRow(r);
    // These steps are repeated here because a preset of the operator already selected causes no
    // row change. When the row does change, operatorUpdated can go out more than once for one
    // choice.
    updateSmoothingCombo();
    takeIntoSession();
    emit operatorUpdated();
}

void HDROperatorDockWidget::operatorSelected(int row)
{
    Q_UNUSED(row);
    // Picking another operator by hand leaves the preset's own row, so the preset combo falls back
    // to entry 0 here.
    presetCheck();
    updateSmoothingCombo();
    const QListWidgetItem *item = m_pOperatorList->currentItem();
    m_pParameterGroupBox->setTitle(item ? item->text() : QString());
    takeIntoSession();
    emit operatorUpdated();
}

void HDROperatorDockWidget::parameterSliderValueChanged()
{
    presetCheck();
    updateSmoothingCombo();
    // The session takes the values before the signal goes out, so listeners find it updated.
    takeIntoSession();
    emit operatorUpdated();
}

// Resets the row of the given item, which need not be the current one. A null item resets nothing,
// but the update below still runs.
void HDROperatorDockWidget::itemDoubleClicked(QListWidgetItem *item)
{
    if (item)
        resetOperatorParameters(m_pOperatorList->row(item));
    // Called directly because the reset keeps the sliders from signalling.
    parameterSliderValueChanged();
}

void HDROperatorDockWidget::smoothingSelected(int index)
{
    const int row = currentRow();
    // Entry 0 carries -1 as its data, which is a marker and must not reach the slider. Index 3,
    // for example, writes 0.5.
    if (index <= 0 || row < 0)
        return;
    // Only where the operator has a slider in slot 4.
    if (HDRSlider *slider = parameterSlider(row, 4))
        slider->setValueRelative(m_pSmoothingComboBox->itemData(index).toFloat());
    {
        // The preset is dropped without comparing values, and blocked for the same reason as in
        // presetCheck.
        const QSignalBlocker blocker(m_pPresetComboBox);
        m_pPresetComboBox->setCurrentIndex(0);
    }
    takeIntoSession();
    emit operatorUpdated();
}

void HDROperatorDockWidget::listItemEntered(QListWidgetItem *item)
{
    if (!item)
        return;
    // The tooltip belongs to the whole list and is exchanged whenever the pointer enters another
    // item. Its key is built from the kernel name, and a kernel without a translation shows the
    // key itself.
    m_pOperatorList->setToolTip(
        tooltipHtml(trCatalogue(QStringLiteral("tooltip ") + item->data(Qt::UserRole).toString())));
}
