// The post-processing dock: construction in its fixed steps, the catalogue
// files, the chain taken over from the main window, the sections' expanded
// states and the end of the dock.
#include "docks/HDRPostProcessingDockWidget.h"
#include "session/session.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QListWidgetItem>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cstring>
#include <future>
#include <iostream>
#include <system_error>

#include "engine/engine_settings.h"
#include "gui/CComboBox.h"
#include "gui/HDRCollapsible.h"
#include "gui/HDRSlider.h"
#include "gui/main_window_services.h"
#include "gui/dock_host.h"
#include "pipeline/CPostProcessing.h"
#include "pipeline/pp_catalogue.h"
#include "platform/ini_writer.h"

namespace {

HDRPostProcessingDockWidget *s_pDock = nullptr;
QString s_sProgramCatalogue = QStringLiteral(":/operators/PPOperators.xml");

// One console line per step: a blank, whole milliseconds, the step text.
void logStepTime(double start, const char *text)
{
    std::cout << " " << int(MP_GetElapsedTime(start)) << text << std::endl;
}

} // namespace

void _QRadarLabel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    emit clicked();
}

template <typename Step>
void HDRPostProcessingDockWidget::timedStep(const char *name, Step step)
{
    const double start = MP_GetTime();
    step();
    logStepTime(start, name);
}

HDRPostProcessingDockWidget::HDRPostProcessingDockWidget(const QString &title, QWidget *parent, CSession *session,
                                                         IDockHost *host, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags), m_pSession(session ? session : new CSession(this)), m_pHost(host)
{
    StartProgramCatalogueRead();
    // 1. The title bar, the zeroed clipboard, the structure values, the main
    // layout and the trend values.
    timedStep(" ms - Clear Data", [this] {
        m_pTitleBarWidget = new QWidget(this);
        m_pTitleBarWidget->setFixedWidth(width() - 10);
        m_pTitleBarLayout = new QVBoxLayout(m_pTitleBarWidget);
        setTitleBarWidget(m_pTitleBarWidget);
        std::memset(m_GeometryClipboard, 0, sizeof(m_GeometryClipboard));
        for (auto &values : m_fStructureValues)
            for (float &v : values)
                v = 1.0f;
        m_pMainLayout = m_pContentLayout;
        m_pMainLayout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        m_pMainLayout->setSizeConstraint(QLayout::SetFixedSize);
        m_pMainLayout->setSpacing(5);
        m_pMainLayout->setContentsMargins(9, 11, 7, 11);
        s_pDock = this;
        for (SOptimizerTrend &trend : m_OptimizerTrends)
            trend.value = 0.5f;
    });
    timedStep(" ms - SetupOptimizerTrends", [this] {
        for (SOptimizerTrend &trend : m_OptimizerTrends)
            trend.offset = trend.savedOffset;
    });
    timedStep(" ms - InitializeEditingMode", [this] { InitializeEditingMode(); });
    timedStep(" ms - InitializeExportArea", [this] { InitializeExportArea(); });
    timedStep(" ms - InitializeRadarLabel", [this] { InitializeRadarLabel(); });
    AddSeparator();
    timedStep(" ms - InitializeExpertInfoArea", [this] { InitializeExpertInfoArea(); });
    timedStep(" ms - InitializeTonemappingPostprocessList", [this] { InitializeTonemappingPostprocessList(); });
    timedStep(" ms - InitializeGreyConversion", [this] { InitializeGreyConversion(); });
    timedStep(" ms - InitializeFilmtypes", [this] { InitializeFilmtypes(); });
    timedStep(" ms - InitializeMultipleTonemapping", [this] { InitializeMultipleTonemapping(); });
    // The separators of the optional areas exist only with their areas.
    timedStep(" ms - InitializeImageInfoArea", [this] {
        InitializeImageInfoArea();
        if (m_pImageInfoSection)
            m_pImageInfoSeparator = AddSeparator();
    });
    timedStep(" ms - InitializeQualityInfoArea", [this] {
        InitializeQualityInfoArea();
        if (m_pQualityInfoSection)
            m_pQualityInfoSeparator = AddSeparator();
    });
    timedStep(" ms - InitializeQualityArea", [this] {
        InitializeQualityArea();
        if (m_pQualitySection)
            m_pQualitySeparator = AddSeparator();
    });
    timedStep(" ms - InitializeStructureDetection", [this] { InitializeStructureDetection(); });
    timedStep(" ms - InitializeOptimizerArea", [this] { InitializeOptimizerArea(); });
    // 16 is not logged.
    InitializeCombinedRAWSelectiveStencilArea();
    if (m_pCombinedSection)
        m_pCombinedSeparator = AddSeparator();
    timedStep(" ms - InitializeColorTones", [this] { InitializeColorTones(); });
    timedStep(" ms - InitializeSelectivePainter", [this] { InitializeSelectivePainter(); });
    timedStep(" ms - InitializeStencilPainter", [this] {
        InitializeStencilPainter();
        if (m_pStencilPainterSection)
            m_pStencilPainterSection->hide();
        if (m_pSelectivePainterSection)
            m_pSelectivePainterSection->hide();
    });
    timedStep(" ms - InitializeWebAnimArea", [this] { InitializeWebAnimArea(); });
    timedStep(" ms - InitializeFilterStack", [this] { InitializeFilterStack(); });
    timedStep(" ms - AddEffectsToStackedWidget", [this] { ReadProgramCatalogue(); });
    timedStep(" ms - Addons AddEffectsToStackedWidget", [this] { ReadAddonCatalogues(); });
    timedStep(" ms - AddEffectsToListWidgets", [this] { AddEffectsToListWidgets(); });
    timedStep(" ms - RecalcExpertInfoArea", [this] { RecalcExpertInfoArea(); });
    timedStep(" ms - updateListHeader", [this] { updateListHeader(); });
    updateFilterTMList();
    timedStep(" ms - SetDynamicStyleSheets", [this] { SetDynamicStyleSheets(); });
    timedStep(" ms - ResetAllFilterButtons", [this] { ResetAllFilterButtons(); });
    timedStep(" ms - SetupDockWidgetByMode", [this] { SetupDockWidgetByMode(); });
    // The dock shows the session's live chain and passes its edits on.
    connect(m_pSession, &CSession::postProcessingChanged, this, &HDRPostProcessingDockWidget::showPostProcessing);
    connect(m_pSession, &CSession::chainChanged, this, &HDRPostProcessingDockWidget::updateCurrentPostProcessing);
    // Edits made through the session elsewhere show in the list and pages.
    connect(m_pSession, &CSession::chainChanged, this, [this](CSession::ChainChange change, int op, int row) {
        if (change == CSession::ChainChange::Operators || change == CSession::ChainChange::Switch)
            followChainList();
        else if (change == CSession::ChainChange::Control && row < 0)
            followOperatorReset(op);
        else if (change == CSession::ChainChange::Control)
            showGeometryControl(op, row);
    });
    // After each run the radar shows the new result; a new series or merge
    // makes the quality of the original be measured again.
    connect(m_pSession, &CSession::chainUpdated, this, [this] {
        UpdateRadarLabel(-1.0f, -1.0f);
        if (m_bChainFollowPending)
            followChainList();
    });
    connect(m_pSession, &CSession::merged, this, [this] { m_bQualityRemeasure = true; });
    connect(m_pSession, &CSession::seriesChanged, this, [this] { m_bQualityRemeasure = true; });
    if (m_pSession->postProcessing())
        showPostProcessing();
    followChainSettingsEdits();
}

HDRPostProcessingDockWidget::~HDRPostProcessingDockWidget()
{
    // An item that a catalogue list holds goes with the list; the others are
    // deleted here.
    for (QListWidgetItem *item : m_vCatalogueItems)
        if (!item->listWidget())
            delete item;
    m_vCatalogueItems.clear();
    if (s_pDock == this)
        s_pDock = nullptr;
}

HDRPostProcessingDockWidget *HDRPostProcessingDockWidget::instance() { return s_pDock; }

void HDRPostProcessingDockWidget::SetProgramCataloguePath(const QString &path) { s_sProgramCatalogue = path; }

QString HDRPostProcessingDockWidget::programCataloguePath() { return s_sProgramCatalogue; }

// ----------------------------------------------------------- catalogue files

bool HDRPostProcessingDockWidget::IsPlainCatalogueName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

// The program's catalogue file, read; the error is reported by the step
// that takes the entries, in its place among the console lines.
struct SCatalogueRead
{
    SPPCatalogueFile file;
    std::future<void> done;

    void run(const QString &path) { file = PP_LoadCatalogueFile(path); }
};

void HDRPostProcessingDockWidget::StartProgramCatalogueRead()
{
    // Parsing the file takes about as long as the steps before the pages, so
    // it runs beside them. The entries are touched by one thread at a time:
    // the reader until the step waits for it, then the step.
    auto read = std::make_shared<SCatalogueRead>();
    const QString path = s_sProgramCatalogue;
    try {
        read->done = std::async(std::launch::async, [raw = read.get(), path] { raw->run(path); });
    } catch (const std::system_error &) {
        return;  // no thread to spare: the step reads the file itself
    }
    m_pCatalogueRead = std::move(read);
}

void HDRPostProcessingDockWidget::ReadProgramCatalogue()
{
    std::shared_ptr<SCatalogueRead> read = std::move(m_pCatalogueRead);
    if (read) {
        read->done.get();
    } else {
        read = std::make_shared<SCatalogueRead>();
        read->run(s_sProgramCatalogue);
    }
    if (read->file.malformed())
        std::cout << "ERROR in PPOperators.xml: " << read->file.error.toStdString() << std::endl;
    // After a parse error the entries are those read before it.
    AddEffectsToStackedWidget(read->file.entries);
}

void HDRPostProcessingDockWidget::ReadAddonCatalogues()
{
    if (!m_pHost)
        return;
    for (int slot = 0; slot < 128; ++slot) {
        const QString name = m_pHost->addonPPXml(unsigned(slot));
        if (name.isEmpty() || !m_pHost->isAddonAccepted(unsigned(slot)))
            continue;
        // A name from an add-on's package must not reach outside "Addons/xml/".
        if (!IsPlainCatalogueName(name)) {
            std::cout << "ERROR in Addon XML name: " << name.toStdString() << " is not a plain file name"
                      << std::endl;
            continue;
        }
        ReadAddonCatalogue(m_pHost->settingsPath() + QStringLiteral("Addons/xml/") + name);
    }
}

void HDRPostProcessingDockWidget::ReadAddonCatalogue(const QString &path)
{
    const SPPCatalogueFile file = PP_LoadCatalogueFile(path);
    if (!file.opened)
        return;
    if (file.malformed())
        std::cout << "ERROR in " << path.toStdString() << ": " << file.error.toStdString() << std::endl;
    else
        std::cout << "Addon XML " << path.toStdString() << " successful" << std::endl;
    AddEffectsToStackedWidget(file.entries);
}

// Nothing is built in these steps; their lines report an empty step's time.
void HDRPostProcessingDockWidget::InitializeExpertInfoArea() {}
void HDRPostProcessingDockWidget::RecalcExpertInfoArea() {}

void HDRPostProcessingDockWidget::SetDynamicStyleSheets()
{
    if (!m_pHost)
        return;
    for (QPushButton *button : m_pExportButtons)
        if (button)
            m_pHost->setGreenButtonStyle(button);
    if (m_pExportCancelButton)
        m_pHost->setRedButtonStyle(m_pExportCancelButton);
    if (m_pQualityAutoButton)
        m_pHost->setGreenButtonStyle(m_pQualityAutoButton);
}

// --------------------------------------------------------------- life cycle

void HDRPostProcessingDockWidget::getInfoText(QString *out)
{
    m_sInfoText = tr("HDRPostProcessingDockWidget ostrel VERSION_NORMAL") + QStringLiteral("</br>");
    if (out)
        *out = m_sInfoText;
}

// The dock's project section: pp_dock_project.cpp.

void HDRPostProcessingDockWidget::setSettingsPath(const QString &folder) { m_sSettingsPath = folder; }

bool HDRPostProcessingDockWidget::isKernelAvailable(const QString &kernel) const
{
    return m_KnownKernels.contains(kernel, Qt::CaseInsensitive);
}

int HDRPostProcessingDockWidget::getFilmTypeIndex() const
{
    return m_pFilmTypeComboBox ? m_pFilmTypeComboBox->currentData(Qt::UserRole).toInt() : 0;
}

void HDRPostProcessingDockWidget::setCurrentPostProcessing(CPostProcessing *chain)
{
    m_pSession->replacePostProcessing(chain);
}

void HDRPostProcessingDockWidget::showPostProcessing()
{
    CPostProcessing *chain = m_pSession->postProcessing();
    if (chain)
        m_sTitle = chain->GetDisplayName();
    setActive(false);
    m_pCurrentPostProcessing = chain;
    if (chain) {
        if (m_pGreyScaleColorSlider)
            chain->SetGreyScaleColor(m_pGreyScaleColorSlider->getValueRelative());
        if (m_pGreyScaleIntensitySlider)
            chain->SetGreyScaleSaturation(m_pGreyScaleIntensitySlider->getValueRelative());
        chain->SetFilmType(getFilmTypeIndex());
    }

    // Rows are rebuilt with the list's signals blocked: a row must not load a
    // page before its chain element is the one at its row (and the chain is
    // already complete here).
    m_pStackList->blockSignals(true);
    m_pStackList->clear();
    m_pStackList->blockSignals(false);
    m_vCheckStates.clear();
    if (chain && !m_vCatalogueItems.empty()) {
        const std::vector<SPPOperator> &ops = chain->Operators();
        for (size_t i = 0; i < ops.size(); ++i) {
            QListWidgetItem *item = m_vCatalogueItems[size_t(findOperatorIndex(ops[i].uiId))];
            addOperator(item, i + 1 == ops.size());
        }
        for (int row = 0; row < m_pStackList->count() && size_t(row) < ops.size(); ++row) {
            QListWidgetItem *item = m_pStackList->item(row);
            chain->Operators()[size_t(row)].name = item->text();
            if (!ops[size_t(row)].bActive) {
                m_pStackList->blockSignals(true);
                item->setCheckState(Qt::Unchecked);
                m_pStackList->blockSignals(false);
            }
        }
    }
    adaptPickersToChain();
    selectOperator(0);
    updateListHeader();
}

// ------------------------------------------------------- collapsible states

std::vector<std::pair<const char *, HDRCollapsible *>> HDRPostProcessingDockWidget::collapsibleSections() const
{
    return {
        {"PostProcessingDock/ToneMapping", m_pTonemappingSection},
        {"PostProcessingDock/PostProcess", m_pPostProcessSection},
        {"PostProcessingDock/Radar", m_pRadarSection},
        {"PostProcessingDock/StencilPainter", m_pStencilPainterSection},
        {"PostProcessingDock/SelectivePainter", m_pSelectivePainterSection},
        {"PostProcessingDock/ColorTones", m_pColorTonesSection},
        {"PostProcessingDock/CombinedRAWSelectiveStencil", m_pCombinedSection},
        {"PostProcessingDock/ImageInfo", m_pImageInfoSection},
        {"PostProcessingDock/QualityInfo", m_pQualityInfoSection},
        {"PostProcessingDock/Quality", m_pQualitySection},
    };
}

// Keys that are missing, and sections that were not built, stay as they are.
void HDRPostProcessingDockWidget::restoreCollapsibles()
{
    QSettings ini(m_sSettingsPath + QStringLiteral("collapsibles.ini"), QSettings::IniFormat);
    for (const auto &[key, section] : collapsibleSections()) {
        const QString name = QString::fromLatin1(key);
        if (section && ini.contains(name))
            section->setExpanded(ini.value(name).toBool());
    }
    UpdateColorTonesControls();
}

// Written when the main window closes; sections that were not built are left out.
void HDRPostProcessingDockWidget::saveCollapsibles()
{
    WriteIniAtomically(m_sSettingsPath + QStringLiteral("collapsibles.ini"), [this](QSettings &ini) {
        for (const auto &[key, section] : collapsibleSections())
            if (section)
                ini.setValue(QString::fromLatin1(key), section->isExpanded());
    });
}


