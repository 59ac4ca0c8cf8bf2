// The batch window: controls, modes, show and leave, the folder dialogs, the
// series list, the search (handed to the batch grouper), the previews, the
// run and the re-sorting (handed to the batch library).
#include "tools/HDRBatchWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <iostream>

#include "app/HDRProgressThread.h"
#include "batch/batch_files.h"
#include "docks/HDRInfoDockWidget.h"
#include "docks/HDROperatorDockWidget.h"
#include "docks/HDRPresetGroupBox.h"
#include "docks/HDRPresetsDockWidget.h"
#include "engine/engine_settings.h"
#include "engine/params.h"
#include "exposure/CExposureBatch.h"
#include "exposure/series_services.h"
#include "formats/format_registry.h"
#include "gui/CComboBox.h"
#include "gui/HDRExposureLabel.h"
#include "gui/HDRMessageBox.h"
#include "gui/QLineEditExt.h"
#include "gui/dock_host.h"
#include "gui/text_widths.h"
#include "gui/theme_icons.h"
#include "pipeline/CPostProcessing.h"
#include "tools/HDRBatchExposureWidget.h"
#include "tools/HDRBatchPreviewsThread.h"

// If set, called instead of the system's folder dialog, with parent, caption and start folder. An
// empty result counts as a cancelled dialog.
std::function<QString(QWidget *, const QString &, const QString &)> HDRBatchWindow::s_getExistingDirectory;
// If set, receives title and text instead of a modal message box, both for the re-sorting warning
// and for the notices after a run.
std::function<void(const QString &, const QString &)> HDRBatchWindow::s_showWarning;

namespace {

// The whole run reports under this progress stage.
constexpr int kBatchStage = 11;

// The markup makes Qt treat the tool tip as rich text, which it wraps over several lines.
QString tooltip(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

// The label has no parent yet; the layout it is added to hands it to the group box. With an empty
// text it serves as the indent of a row.
QLabel *fixedLabel(const QString &text, int width)
{
    auto *label = new QLabel(text);
    label->setFixedWidth(width);
    return label;
}

void debugLine(const char *text)
{
    if (MP_UI_GetDebugOutput())
        std::cout << std::string(62, '-') << "\n" << text << std::endl;
}

// Refuses relative paths before looking at the disk, as they would be resolved against the working
// directory: a half-typed "pictures" must not start a search there.
bool isUsableFolder(const QString &path)
{
    if (path.isEmpty() || QDir::isRelativePath(path))
        return false;
    return QFileInfo(path).isDir();
}

} // namespace

// ---- Threads -------------------------------------------------------------------------

HDRBatchLoadThread::HDRBatchLoadThread(const QStringList &files, int matchMode)
    : m_files(files), m_grouper(matchMode)
{
}

HDRBatchLoadThread::~HDRBatchLoadThread()
{
    // run() works on the member grouper, so the thread has to end before the members are
    // destroyed.
    stop();
    wait();
}

void HDRBatchLoadThread::run()
{
    // The grouper reads the stop flag through the last function and reports progress through the
    // first. That one runs on this thread, so the window receives the signal queued on the GUI
    // thread.
    m_grouper.loadFiles(
        m_files, [this](int handled) { emit filesHandled(handled); }, {}, [this] { return m_bStop.load(); });
}

HDRBatchProcessThread::HDRBatchProcessThread(SBatchRunSettings settings, SBatchRunCallbacks callbacks)
{
    // The run calls these functions on the worker thread. They just emit signals, which reach the
    // window queued, so widgets are touched on the GUI thread alone.
    callbacks.seriesPassed = [this](int index) { emit removeBatchExposure(quint32(index)); };
    // The capture copies the caller's function before the assignment replaces it. Calling
    // callbacks.progress inside would not reach the original any more.
    callbacks.progress = [this, progress = callbacks.progress](float fraction) {
        if (progress)
            progress(fraction);
        emit progressed(fraction);
    };
    callbacks.seriesDone = [this](int processed, int checked, const QString &line) {
        emit seriesDone(processed, checked, line);
    };
    m_pRun = std::make_unique<CBatchRun>(std::move(settings), std::move(callbacks));
}

HDRBatchProcessThread::~HDRBatchProcessThread()
{
    // Cancels before waiting, otherwise the destructor would block until the whole batch is
    // through. m_pRun must outlive the thread.
    cancel();
    wait();
}

void HDRBatchProcessThread::cancel() { m_pRun->cancel(); }

bool HDRBatchProcessThread::isCancelled() const { return m_pRun->isCancelled(); }

// The result is written on the worker thread and is meant to be read after wait(), as
// batchProcessFinished does.
void HDRBatchProcessThread::run() { m_result = m_pRun->run(); }

// ---- Construction --------------------------------------------------------------------

HDRBatchWindow::HDRBatchWindow(QWidget *parent, HDROperatorDockWidget *operatorDock,
                               HDRPresetsDockWidget *presetsDock, const SBatchWindowEnvironment &environment)
    : HDRInfoDialog(parent), m_environment(environment), m_pOperatorDock(operatorDock),
      m_pPresetsDock(presetsDock)
{
    setWindowIcon(GUI::ThemeIcon(QStringLiteral("batch")));
    setWindowTitle(tr("Stapelverarbeitung"));
    setMouseTracking(true);
    m_strSeriesTitle = tr("Belichtungsreihen");

    auto *column = new QVBoxLayout();
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_pMainLayout->addLayout(column);

    // 1. Source.
    m_pSourceBox = new QGroupBox(tr("Quelldaten"));
    {
        auto *box = new QVBoxLayout(m_pSourceBox);
        auto *row = new QHBoxLayout();
        row->addWidget(fixedLabel(tr("Quellordner:"), 100));
        m_pSourceEdit = new GUI::QLineEditExt();
        m_pSourceEdit->setFixedSize(200, 24);
        // Both folder fields report to pathChanged. It evaluates the source folder and returns
        // early if that has not changed, so editing the target leaves the list alone.
        connect(m_pSourceEdit, &QLineEdit::textChanged, this, &HDRBatchWindow::pathChanged);
        row->addWidget(m_pSourceEdit);
        m_pSourceButton = new QPushButton(QStringLiteral("..."));
        m_pSourceButton->setFixedSize(64, 24);
        m_pSourceButton->setToolTip(tooltip(tr("Tooltip Quellpfad auswählen")));
        connect(m_pSourceButton, &QPushButton::clicked, this, &HDRBatchWindow::selectSource);
        row->addWidget(m_pSourceButton);
        row->addStretch(1);
        box->addLayout(row);

        row = new QHBoxLayout();
        row->addWidget(fixedLabel(tr("Zuordnung:"), 100));
        m_pMatchCombo = new GUI::CComboBox();
        m_pMatchCombo->setFixedWidth(200);
        m_pMatchCombo->setToolTip(tooltip(tr("Zuordnungsverfahren wählen")));
        // The number stored with an entry, not its position or text, becomes the match mode. The
        // entries are added before the connection below: the first one changes the current index
        // and would otherwise start a search.
        m_pMatchCombo->addItem(tr("Automatische Zuordnung"), 0);
        m_pMatchCombo->addItem(tr("Einzelbilder"), 1);
        m_pMatchCombo->addItem(tr("2-Bilder Gruppierung"), 2);
        m_pMatchCombo->addItem(tr("3-Bilder Gruppierung"), 3);
        m_pMatchCombo->addItem(tr("4-Bilder Gruppierung"), 4);
        m_pMatchCombo->addItem(tr("5-Bilder Gruppierung"), 5);
        m_pMatchCombo->addItem(tr("6-Bilder Gruppierung"), 6);
        m_pMatchCombo->addItem(tr("7-Bilder Gruppierung"), 7);
        m_pMatchCombo->addItem(tr("8-Bilder Gruppierung"), 8);
        m_pMatchCombo->addItem(tr("9-Bilder Gruppierung"), 9);
        connect(m_pMatchCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &HDRBatchWindow::matchModeSelected);
        row->addWidget(m_pMatchCombo);
        row->addStretch(1);
        box->addLayout(row);

        row = new QHBoxLayout();
        row->addWidget(fixedLabel(QString(), 100));
        m_pRecursiveCheckBox = new QCheckBox(tr("Unterverzeichnisse einbeziehen"));
        m_pRecursiveCheckBox->setToolTip(tooltip(tr("Checkbox rekursiv")));
        m_pRecursiveCheckBox->setChecked(false);
        // Connected to clicked, not toggled, so the setChecked(false) of a reset does not start
        // another search.
        connect(m_pRecursiveCheckBox, &QCheckBox::clicked, this, &HDRBatchWindow::recursiveClicked);
        row->addWidget(m_pRecursiveCheckBox);
        row->addStretch(1);
        box->addLayout(row);
    }
    column->addWidget(m_pSourceBox);

    // 2. Output.
    m_pOutputBox = new QGroupBox(tr("Ausgabedaten"));
    {
        auto *box = new QVBoxLayout(m_pOutputBox);
        auto *row = new QHBoxLayout();
        row->addWidget(fixedLabel(tr("Zielordner:"), 100));
        m_pTargetEdit = new GUI::QLineEditExt();
        m_pTargetEdit->setFixedSize(200, 24);
        connect(m_pTargetEdit, &QLineEdit::textChanged, this, &HDRBatchWindow::pathChanged);
        row->addWidget(m_pTargetEdit);
        m_pTargetButton = new QPushButton(QStringLiteral("..."));
        m_pTargetButton->setFixedSize(64, 24);
        m_pTargetButton->setToolTip(tooltip(tr("Tooltip Ausgabepfad auswählen")));
        connect(m_pTargetButton, &QPushButton::clicked, this, &HDRBatchWindow::selectTarget);
        row->addWidget(m_pTargetButton);
        row->addStretch(1);
        box->addLayout(row);

        row = new QHBoxLayout();
        m_pFormatLabel = fixedLabel(tr("Zielformat:"), 100);
        row->addWidget(m_pFormatLabel);
        m_pFormatCombo = new GUI::CComboBox();
        m_pFormatCombo->setFixedWidth(200);
        m_pFormatCombo->setToolTip(tooltip(tr("Speicherformat wählen")));
        row->addWidget(m_pFormatCombo);
        row->addStretch(1);
        box->addLayout(row);

        row = new QHBoxLayout();
        // An empty label that indents the check box to the column of the fields. The similar ones
        // further down are members because they have to disappear together with their rows.
        m_pResortSpacer = fixedLabel(QString(), 100);
        row->addWidget(m_pResortSpacer);
        m_pResortCheckBox = new QCheckBox(tr("Dateien auf Festplatte umsortieren"));
        m_pResortCheckBox->setToolTip(tooltip(tr("tooltip Dateien auf Festplatte umsortieren")));
        m_pResortCheckBox->setChecked(false);
        connect(m_pResortCheckBox, &QCheckBox::clicked, this, &HDRBatchWindow::resortOnlyClicked);
        row->addWidget(m_pResortCheckBox);
        row->addStretch(1);
        box->addLayout(row);

        row = new QHBoxLayout();
        m_pMaskLabel = fixedLabel(tr("Namensmaske:"), 100);
        row->addWidget(m_pMaskLabel);
        m_pMaskEdit = new GUI::QLineEditExt();
        m_pMaskEdit->setFixedWidth(200);
        m_pMaskEdit->setToolTip(tooltip(tr("tooltip Namensmaske LineEdit")));
        connect(m_pMaskEdit, &QLineEdit::textChanged, this, &HDRBatchWindow::resortMaskLineEditTextChanged);
        row->addWidget(m_pMaskEdit);
        m_pMaskResetButton = new QPushButton(GUI::ThemeIcon(QStringLiteral("BatchMaskReset")), QString());
        m_pMaskResetButton->setFlat(true);
        m_pMaskResetButton->setFixedSize(18, 18);
        m_pMaskResetButton->setToolTip(tooltip(tr("Tooltip RenameMask Reset Button")));
        connect(m_pMaskResetButton, &QPushButton::clicked, this, &HDRBatchWindow::resortMaskResetButtonClicked);
        row->addWidget(m_pMaskResetButton);
        m_pMaskDefaultButton =
            new QPushButton(GUI::ThemeIcon(QStringLiteral("BatchMaskDefault")), QString());
        m_pMaskDefaultButton->setFlat(true);
        m_pMaskDefaultButton->setFixedSize(18, 18);
        m_pMaskDefaultButton->setToolTip(tooltip(tr("Tooltip RenameMask Default Button")));
        connect(m_pMaskDefaultButton, &QPushButton::clicked, this, &HDRBatchWindow::resortMaskDefaultButtonClicked);
        row->addWidget(m_pMaskDefaultButton);
        row->addStretch(1);
        box->addLayout(row);

        row = new QHBoxLayout();
        m_pDeleteSpacer = fixedLabel(QString(), 100);
        row->addWidget(m_pDeleteSpacer);
        m_pDeleteOriginalsCheckBox = new QCheckBox(tr("Originaldateien löschen"));
        m_pDeleteOriginalsCheckBox->setToolTip(tooltip(tr("tooltip Originaldateien löschen")));
        m_pDeleteOriginalsCheckBox->setChecked(false);
        row->addWidget(m_pDeleteOriginalsCheckBox);
        row->addStretch(1);
        box->addLayout(row);

        row = new QHBoxLayout();
        m_pSubfolderSpacer = fixedLabel(QString(), 100);
        row->addWidget(m_pSubfolderSpacer);
        m_pSubfolderCheckBox = new QCheckBox(tr("Unterverzeichnis pro Sequenz anlegen"));
        m_pSubfolderCheckBox->setToolTip(tooltip(tr("tooltip Unterverzeichnis anlegen")));
        m_pSubfolderCheckBox->setChecked(true);
        row->addWidget(m_pSubfolderCheckBox);
        row->addStretch(1);
        box->addLayout(row);
    }
    column->addWidget(m_pOutputBox);

    // 3. Processing.
    m_pProcessingBox = new QGroupBox(tr("Verarbeitung"));
    {
        auto *box = new QVBoxLayout(m_pProcessingBox);
        m_pPanoramaCheckBox = new QCheckBox(tr("360 Grad Panorama mode"));
        m_pPanoramaCheckBox->setToolTip(tooltip(tr("tooltip 360 Grad Panorama mode")));
        connect(m_pPanoramaCheckBox, &QCheckBox::clicked, this, &HDRBatchWindow::panoramaModeClicked);
        box->addWidget(m_pPanoramaCheckBox);
        m_pOptimizerCheckBox = new QCheckBox(tr("automatische Bildoptimierung"));
        m_pOptimizerCheckBox->setToolTip(tooltip(tr("tooltip automatische Bildoptimierung")));
        connect(m_pOptimizerCheckBox, &QCheckBox::clicked, this, &HDRBatchWindow::optimizerModeClicked);
        box->addWidget(m_pOptimizerCheckBox);

        auto *row = new QHBoxLayout();
        QLabel *hdrLabel = fixedLabel(tr("HDR Voreinstellung:"), 160);
        hdrLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(hdrLabel);
        m_pHdrPresetCombo = new GUI::CComboBox();
        m_pHdrPresetCombo->setFixedWidth(200);
        m_pHdrPresetCombo->setToolTip(tooltip(tr("Batch HDR Preset")));
        m_pHdrPresetCombo->setMaxVisibleItems(15);
        // The entries are copied once, at construction, and later matched with the dock's list by
        // text. This happens before the connection below, so filling the box starts no previews.
        if (m_pOperatorDock && m_pOperatorDock->operatorList()) {
            QListWidget *list = m_pOperatorDock->operatorList();
            for (int i = 0; i < list->count(); ++i)
                m_pHdrPresetCombo->addItem(list->item(i)->text());
        }
        connect(m_pHdrPresetCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &HDRBatchWindow::operatorSelected);
        row->addWidget(m_pHdrPresetCombo);
        row->addStretch(1);
        box->addLayout(row);

        row = new QHBoxLayout();
        m_pPpPresetLabel = fixedLabel(tr("PP Voreinstellung Ostrel:"), 160);
        m_pPpPresetLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Gives both labels a common width, so the two boxes start at the same position in a
        // translation with longer texts as well.
        GUI::SetCommonWidthForText({hdrLabel, m_pPpPresetLabel}, 160);
        row->addWidget(m_pPpPresetLabel);
        m_pPpPresetCombo = new GUI::CComboBox();
        m_pPpPresetCombo->setFixedWidth(200);
        m_pPpPresetCombo->setToolTip(tooltip(tr("Batch PostProcessing Preset")));
        m_pPpPresetCombo->setMaxVisibleItems(15);
        connect(m_pPpPresetCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &HDRBatchWindow::presetSelected);
        row->addWidget(m_pPpPresetCombo);
        row->addStretch(1);
        box->addLayout(row);
    }
    column->addWidget(m_pProcessingBox);

    // 4. The series list.
    m_pSeriesBox = new QGroupBox(m_strSeriesTitle);
    m_pSeriesBox->setToolTip(tooltip(tr("Batch Belichtungsreihenbereich")));
    {
        auto *box = new QVBoxLayout(m_pSeriesBox);
        auto *row = new QHBoxLayout();
        row->setSpacing(40);
        m_pAllActiveButton = new QPushButton(tr("Button alle Reihen aktivieren"));
        m_pAllActiveButton->setToolTip(tooltip(tr("alle Reihen aktivieren")));
        m_pAllActiveButton->setFixedSize(200, 18);
        connect(m_pAllActiveButton, &QPushButton::clicked, this, &HDRBatchWindow::allActiveClicked);
        row->addWidget(m_pAllActiveButton);
        m_pAllInactiveButton = new QPushButton(tr("Button alle Reihen deaktivieren"));
        m_pAllInactiveButton->setToolTip(tooltip(tr("alle Reihen deaktivieren")));
        m_pAllInactiveButton->setFixedSize(200, 18);
        connect(m_pAllInactiveButton, &QPushButton::clicked, this, &HDRBatchWindow::allInactiveClicked);
        row->addWidget(m_pAllInactiveButton);
        m_pOnePicButton = new QPushButton(tr("Button 1-Bild Reihen entfernen"));
        m_pOnePicButton->setToolTip(tooltip(tr("1-Bild Reihen entfernen")));
        m_pOnePicButton->setFixedSize(200, 18);
        connect(m_pOnePicButton, &QPushButton::clicked, this, &HDRBatchWindow::onepicSeriesClicked);
        row->addWidget(m_pOnePicButton);
        box->addLayout(row);

        m_pSeriesScrollArea = new QScrollArea();
        m_pSeriesScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_pSeriesScrollArea->setMinimumWidth(802);
        m_pSeriesContent = new QWidget();
        m_pSeriesLayout = new QVBoxLayout(m_pSeriesContent);
        // New widgets are appended to the layout, and this direction shows the last one at the
        // top. The position in m_vSeriesWidgets therefore runs from the bottom of the list
        // upwards.
        m_pSeriesLayout->setDirection(QBoxLayout::BottomToTop);
        // Makes the content widget follow the size of its layout as series are added or hidden,
        // which is what the scroll area scrolls over.
        m_pSeriesLayout->setSizeConstraint(QLayout::SetFixedSize);
        m_pSeriesScrollArea->setWidget(m_pSeriesContent);
        box->addWidget(m_pSeriesScrollArea);
    }
    column->addWidget(m_pSeriesBox);

    // 5. Status.
    m_pStatusLabel = new QLabel();
    column->addWidget(m_pStatusLabel);
    m_pProgressBar = new QProgressBar();
    m_pProgressBar->setRange(0, 100);
    m_pProgressBar->setTextVisible(true);
    m_pProgressBar->setValue(0);
    m_pProgressBar->setEnabled(false);
    column->addWidget(m_pProgressBar);

    // 6. Buttons.
    {
        auto *row = new QHBoxLayout();
        m_pDefaultButton = new QPushButton(GUI::ThemeIcon(QStringLiteral("SetDefault")), QString());
        m_pDefaultButton->setFixedSize(34, 34);
        m_pDefaultButton->setToolTip(tooltip(tr("Stapelverarbeitung auf Standardwerte zurücksetzen")));
        connect(m_pDefaultButton, &QPushButton::clicked, this, &HDRBatchWindow::defaultClicked);
        row->addWidget(m_pDefaultButton);
        row->addStretch(1);
        m_pCancelButton = new QPushButton(tr("Abbrechen"));
        GUI::SetSizeForText(m_pCancelButton, 76, 34);
        m_pCancelButton->setToolTip(tooltip(tr("Stapelverarbeitung Abbrechen")));
        connect(m_pCancelButton, &QPushButton::clicked, this, &HDRBatchWindow::cancelClicked);
        row->addWidget(m_pCancelButton);
        m_pStartButton = new QPushButton(tr("Starten"));
        m_pStartButton->setFixedSize(76, 34);
        m_pStartButton->setToolTip(tooltip(tr("Stapelverarbeitung starten")));
        connect(m_pStartButton, &QPushButton::clicked, this, &HDRBatchWindow::startClicked);
        row->addWidget(m_pStartButton);
        m_pCloseBrowserButton = new QPushButton(tr("Batchbutton Beenden"));
        m_pCloseBrowserButton->setFixedSize(76, 34);
        m_pCloseBrowserButton->setToolTip(tooltip(tr("Browser beenden")));
        // Shares the slot of the cancel button: both close the window, and closing ends a batch
        // that is still running.
        connect(m_pCloseBrowserButton, &QPushButton::clicked, this, &HDRBatchWindow::cancelClicked);
        row->addWidget(m_pCloseBrowserButton);
        column->addLayout(row);
        if (IDockHost *host = m_environment.host) {
            host->setRedButtonStyle(m_pCancelButton);
            host->setAccentButtonStyle(m_pStartButton);
        }
    }

    HDRBatchExposureWidget::hoverLabel()->hide();
    addInfoPanel();
    m_vSeriesWidgets.reserve(4096);
    m_pMaskEdit->clear();
    // Both mode calls work on nearly every control created above, so they must stay at the end of
    // the constructor.
    setBrowserMode(false);
    setHDR32Mode(false);
}

HDRBatchWindow::~HDRBatchWindow()
{
    // The workers end first, while the widgets and the list that their results refer to still
    // exist. The series widgets follow, then the shared hover label, which has no parent to free
    // it.
    finishRunningBatch();
    stopLoadThreads();
    stopPreviews();
    clearSeriesWidgets();
    HDRBatchExposureWidget::deleteHoverLabel();
}

QLabel *HDRBatchWindow::hoverLabel() const { return HDRBatchExposureWidget::hoverLabel(); }

// Without a host the template comes back with its placeholders unreplaced.
QString HDRBatchWindow::styled(const QString &styleTemplate) const
{
    return m_environment.host ? m_environment.host->replaceStyleSheetPlaceholders(styleTemplate) : styleTemplate;
}

int HDRBatchWindow::matchMode() { return HDRBatchExposureWidget::s_iMatchMode; }

QString HDRBatchWindow::seriesTitle() const { return m_pSeriesBox->title(); }

QString HDRBatchWindow::statusText() const { return m_pStatusLabel->text(); }

// ---- Modes ---------------------------------------------------------------------------

void HDRBatchWindow::setBrowserMode(bool browser)
{
    // Stored first, because the height calculation at the end and the series widgets created later
    // read it.
    m_bBrowserMode = browser;
    setWindowTitle(browser ? tr("Bilddaten-Browser") : tr("Stapelverarbeitung"));
    m_pSourceEdit->setFixedWidth(browser ? 627 : 200);
    m_pProcessingBox->setVisible(!browser);
    m_pOutputBox->setVisible(!browser);
    m_pAllActiveButton->setVisible(!browser);
    m_pAllInactiveButton->setVisible(!browser);
    m_pOnePicButton->setVisible(!browser);
    m_pStatusLabel->setVisible(true);
    m_pDefaultButton->setVisible(!browser);
    m_pCancelButton->setVisible(!browser);
    m_pStartButton->setVisible(!browser);
    m_pCloseBrowserButton->setVisible(browser);
    adjustSeriesAreaHeight(false);
}

void HDRBatchWindow::setHDR32Mode(bool on)
{
    // The format box is not refilled here but when the window is shown, so the mode has to be set
    // before that.
    m_bHDR32Mode = on;
    m_pPpPresetLabel->setVisible(!on);
    m_pPpPresetCombo->setVisible(!on);
    updateResortControls();
}

void HDRBatchWindow::updateResortControls()
{
    // Re-sorting moves files and writes no results, so the format row and the mask, delete and
    // subfolder rows replace each other.
    const bool resort = m_pResortCheckBox->isChecked();
    m_pMaskLabel->setVisible(resort);
    m_pMaskEdit->setVisible(resort);
    m_pMaskResetButton->setVisible(resort);
    m_pMaskDefaultButton->setVisible(resort);
    m_pDeleteSpacer->setVisible(resort);
    m_pDeleteOriginalsCheckBox->setVisible(resort);
    m_pSubfolderSpacer->setVisible(resort);
    m_pSubfolderCheckBox->setVisible(resort);
    m_pFormatLabel->setVisible(!resort);
    m_pFormatCombo->setVisible(!resort);
}

void HDRBatchWindow::fillFormatCombo()
{
    m_pFormatCombo->clear();
    // The suffix is the entry's data and becomes the extension of the run; the visible label is
    // translated. Each suffix of these lists must be known to FindImageFileFormat, as its result
    // is used without a test.
    for (const QString &ending : FormatListSuffixes(m_bHDR32Mode ? EFormatList::Batch32 : EFormatList::Batch8And16))
        m_pFormatCombo->addItem(
            QCoreApplication::translate("HDRBatchWindow", FindImageFileFormat(ending)->batchLabel), ending);
    m_pFormatCombo->setCurrentIndex(0);
}

void HDRBatchWindow::adjustSeriesAreaHeight(bool minimal)
{
    // Without the function the height counts as 0 and the minimum applies. With a main window of
    // 1000 pixels the list gets 680 in browser mode and 560 otherwise; with 500 pixels it gets 265
    // and 120.
    const int h = m_environment.mainWindowHeight ? m_environment.mainWindowHeight() : 0;
    int listHeight;
    if (m_bBrowserMode)
        listHeight = std::max(265, h - 320);
    else
        listHeight = (minimal || h - 440 < 120) ? 120 : h - 440;
    m_pSeriesScrollArea->setFixedHeight(listHeight);
}

// ---- Folder dialogs -------------------------------------------------------------------

QString HDRBatchWindow::selectFolder(GUI::QLineEditExt *edit, const QString &caption, const QString &defaultFolder)
{
    // The start folder is the field's text, otherwise the given default, otherwise the last folder
    // used in a dialog.
    QString start = edit->text();
    if (start.isEmpty()) {
        if (m_environment.host)
            start = m_environment.host->lastDialogPath();
        if (!defaultFolder.isEmpty())
            start = defaultFolder;
    }
    const QString folder = s_getExistingDirectory
                               ? s_getExistingDirectory(this, caption, start)
                               : QFileDialog::getExistingDirectory(this, caption, start, QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return QString();
    // The remembered folder is changed only if no default folder is configured for this dialog.
    if (defaultFolder.isEmpty() && m_environment.setLastDialogPath)
        m_environment.setLastDialogPath(folder);
    // Empty first, so that the same folder is searched again.
    edit->setText(QString());
    edit->setText(folder);
    return folder;
}

void HDRBatchWindow::selectSource()
{
    selectFolder(m_pSourceEdit, tr("Quellpfad auswählen"),
                 m_environment.exposureSeriesPath ? m_environment.exposureSeriesPath() : QString());
}

void HDRBatchWindow::selectTarget()
{
    selectFolder(m_pTargetEdit, tr("Zielpfad auswählen"),
                 m_environment.resultPath ? m_environment.resultPath() : QString());
}

void HDRBatchWindow::prepare()
{
    // Stores the dock's text so that done() and rawDevelopmentClosed() can put it back.
    if (m_environment.infoDock)
        m_strSavedInfoText = m_environment.infoDock->storedText();
    if (m_environment.showRawDevelopment)
        m_environment.showRawDevelopment();
}

// ---- Show and leave --------------------------------------------------------------------

void HDRBatchWindow::showEvent(QShowEvent *event)
{
    DoShowBatchWindowActions();
    HDRInfoDialog::showEvent(event);
}

void HDRBatchWindow::DoShowBatchWindowActions()
{
    debugLine("HDRBatchWindow::DoShowBatchWindowActions()");
    // Batch mode also serves as the sign that the settings saved below are in force.
    // DoLeaveBatchWindowActions restores them only while it is on.
    MP_UI_SetBatchMode(1);
    SeriesSetPreviewMode(true);
    // Structure type, debug output, multiple tone mapping and panorama mode are each read before
    // they are overwritten. Swapping such a pair would save the batch value and lose the user's
    // setting.
    m_iSavedStructureType = m_environment.structureType ? m_environment.structureType() : 0;
    if (m_environment.setStructureType)
        m_environment.setStructureType(0);
    m_iSavedDebugOutput = MP_UI_GetDebugOutput();
    MP_UI_SetDebugOutput(0);
    m_iSavedTonemappingMultipleMode = MP_UI_GetTonemappingMultipleMode();
    MP_UI_SetTonemappingMultipleMode(0);
    if (m_environment.setAutomaticOptimization)
        m_environment.setAutomaticOptimization(m_pOptimizerCheckBox->isChecked());
    // The style templates need the window's colour scheme.
    if (m_environment.host) {
        setStyleSheet(styled(QStringLiteral(".QScrollArea { background-color: #STYLE_BACKGROUND; }")));
        hoverLabel()->setStyleSheet(styled(QStringLiteral(
            ".QLabel { border: 2px outset; border-color: #STYLE_MAINCOLOR-2; border-radius: 0px; }")));
    }
    if (HDRInfoDockWidget *info = m_environment.infoDock) {
        m_strSavedInfoText = info->storedText();
        info->setInfoText(m_bBrowserMode ? tr("HDRBatchWindowBrowser Infotext ostrel")
                                         : tr("HDRBatchWindow Infotext ostrel"));
    }
    {
        // Clearing and refilling change the current index. Unblocked, each change would reach
        // presetSelected and start a preview pass.
        const QSignalBlocker block(m_pPpPresetCombo);
        m_pPpPresetCombo->clear();
        if (m_pPresetsDock)
            for (int i = 0; i < m_pPresetsDock->presetCount(); ++i) {
                // Unusable tiles are left out, so positions in the box and in the dock differ. The
                // tile index is stored as data: with tiles 0 and 2 usable, position 1 carries the
                // value 2.
                HDRPresetGroupBox *tile = m_pPresetsDock->getPresetGroupBox(i);
                if (tile && tile->isValid() && tile->preset())
                    m_pPpPresetCombo->addItem(tile->preset()->GetTitle(), i);
            }
    }
    // Needs the filled preset box, because the reset selects the dock's highlighted preset in it.
    defaultClicked();
    // Drops a choice made the last time the window was open. The list is filled again by
    // contextMenuOpenSeriesAsProject.
    m_vSeriesToOpen.clear();
    m_iSavedPanoramaMode = MP_UI_GetPanoramaMode();
    m_pPanoramaCheckBox->setChecked(false);
    MP_UI_SetPanoramaMode(0);
    if (m_environment.ensureTexturesLoaded)
        m_environment.ensureTexturesLoaded();
    fillFormatCombo();
    updateResortControls();
}

void HDRBatchWindow::closeEvent(QCloseEvent *event)
{
    // A running batch is ended first, while the batch settings are still in force; only then are
    // the user's settings restored.
    finishRunningBatch();
    DoLeaveBatchWindowActions();
    HDRInfoDialog::closeEvent(event);
}

void HDRBatchWindow::reject()
{
    finishRunningBatch();
    DoLeaveBatchWindowActions();
    HDRInfoDialog::reject();
}

void HDRBatchWindow::DoLeaveBatchWindowActions()
{
    // Closing can come through here more than once, from closeEvent and from reject. The second
    // call finds batch mode off and does not write the saved values over later changes.
    if (!MP_UI_GetBatchMode())
        return;
    // Printed before the debug flag returns, as it was switched off.
    debugLine("HDRBatchWindow::DoLeaveBatchWindowActions()");
    MP_UI_SetDebugOutput(m_iSavedDebugOutput);
    MP_UI_SetPanoramaMode(m_iSavedPanoramaMode);
    if (m_environment.setStructureType)
        m_environment.setStructureType(m_iSavedStructureType);
    MP_UI_SetTonemappingMultipleMode(m_iSavedTonemappingMultipleMode);
    MP_UI_SetBatchMode(0);
    if (m_environment.freeAllTextures)
        m_environment.freeAllTextures();
}

void HDRBatchWindow::done(int result)
{
    // Returns at once if no batch is running. It covers a dialog that is ended through done()
    // without passing closeEvent or reject.
    finishRunningBatch();
    if (m_environment.infoDock)
        m_environment.infoDock->setInfoText(m_strSavedInfoText);
    // Clearing the source field reaches pathChanged, which stops the threads and deletes the
    // series, so a closed window keeps no preview images.
    defaultClicked();
    MP_UI_SetAnimCount(0.0f);
    SeriesSetPreviewMode(false);
    HDRInfoDialog::done(result);
}

void HDRBatchWindow::rawDevelopmentClosed()
{
    if (!isVisible())
        return;
    if (HDRInfoDockWidget *info = m_environment.infoDock) {
        info->setInfoText(m_strSavedInfoText);
        info->hide();
    }
    if (m_environment.showInfo && m_pInfoButton) {
        const bool show = m_environment.showInfo();
        // Panel and size are adjusted only if the setting really differs from the button, which
        // avoids centring the window again for nothing.
        if (m_pInfoButton->isChecked() != show) {
            m_pInfoButton->setChecked(show);
            if (m_pInfoBrowser)
                m_pInfoBrowser->setVisible(show);
            adjustAndCenter(false);
        }
    }
}

// ---- Defaults and presets ----------------------------------------------------------------

void HDRBatchWindow::defaultClicked()
{
    // Must come first. It empties the list and the stored path, so the signals of the boxes below
    // find neither a folder to search again nor a series to recalculate.
    m_pSourceEdit->setText(QString());
    m_pRecursiveCheckBox->setChecked(false);
    m_pMatchCombo->setCurrentIndex(0);
    m_pTargetEdit->setText(QString());
    m_pFormatCombo->setCurrentIndex(1);
    if (m_pOperatorDock && m_pOperatorDock->operatorList()) {
        QListWidget *list = m_pOperatorDock->operatorList();
        const QString current = list->currentItem() ? list->currentItem()->text() : QString();
        // Takes over the operator chosen in the dock. If the box does not contain it, the box
        // keeps its entry and the loop below moves the dock's list to that entry instead.
        const int index = m_pHdrPresetCombo->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
        {
            const QSignalBlocker block(m_pHdrPresetCombo);
            if (index >= 0)
                m_pHdrPresetCombo->setCurrentIndex(index);
        }
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == m_pHdrPresetCombo->currentText()) {
                const QSignalBlocker block(list);
                list->setCurrentRow(i);
                break;
            }
    }
    {
        // Looks for the highlighted tile among the stored tile indices, as positions may differ.
        // If it is not in the box, for example because it is unusable, the first entry is taken.
        int position = 0;
        const int current = m_pPresetsDock ? m_pPresetsDock->highlightedIndex() : -1;
        for (int i = 0; i < m_pPpPresetCombo->count(); ++i)
            if (m_pPpPresetCombo->itemData(i).toInt() == current)
                position = i;
        // May reach presetSelected. The preset is therefore set directly below as well, which also
        // covers an unchanged index and an empty box.
        m_pPpPresetCombo->setCurrentIndex(m_pPpPresetCombo->count() > 0 ? position : -1);
        HDRBatchExposureWidget::s_iPostProcessingPreset =
            m_pPpPresetCombo->count() > 0 ? m_pPpPresetCombo->itemData(position).toInt() : 0;
    }
    m_pPanoramaCheckBox->setChecked(false);
    // Set after the boxes, whose signals may have put the message about missing images here.
    m_pStatusLabel->setText(tr("Bitte gültigen Quell & Zielordner wählen..."));
    m_pResortCheckBox->setChecked(false);
    m_pStartButton->setText(tr("Starten"));
    m_pStartButton->setEnabled(true);
    HDRBatchExposureWidget::clearHover();
    m_pAllActiveButton->setEnabled(false);
    m_pAllInactiveButton->setEnabled(false);
    m_pOnePicButton->setEnabled(false);
    updateResortControls();
    setRunControlsEnabled(true);
    // A start that was waiting for loading or previews is dropped with the reset.
    m_bStartRequested = false;
}

void HDRBatchWindow::operatorSelected(int)
{
    QMutexLocker lock(&m_Mutex);
    if (m_pOperatorDock && m_pOperatorDock->operatorList()) {
        // The dock's list follows the box by text, and the first match wins. Its signals are
        // blocked, so the row change does not set off what is connected to the list;
        // previewSettings() then asks the dock for the operator.
        QListWidget *list = m_pOperatorDock->operatorList();
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == m_pHdrPresetCombo->currentText()) {
                const QSignalBlocker block(list);
                list->setCurrentRow(i);
                break;
            }
    }
    // Another operator changes the fusion itself, so the previews of the whole list are fused
    // again.
    startPreviews(-1, -1, true);
}

void HDRBatchWindow::presetSelected(int)
{
    QMutexLocker lock(&m_Mutex);
    // The entry's data is the dock's tile index. An empty box gives an invalid value, which
    // converts to 0.
    HDRBatchExposureWidget::s_iPostProcessingPreset = m_pPpPresetCombo->currentData().toInt();
    // The preset works on the fused image, so the fusion is kept and only the post-processing is
    // repeated.
    startPreviews(-1, -1, false);
}

void HDRBatchWindow::panoramaModeClicked() { MP_UI_SetPanoramaMode(m_pPanoramaCheckBox->isChecked() ? 1 : 0); }

void HDRBatchWindow::optimizerModeClicked()
{
    // The same setting is passed on when the window is shown, so a check mark left from before is
    // in force again.
    if (m_environment.setAutomaticOptimization)
        m_environment.setAutomaticOptimization(m_pOptimizerCheckBox->isChecked());
}

// ---- Re-sorting controls -----------------------------------------------------------------

void HDRBatchWindow::resortOnlyClicked()
{
    // Warns when the option is switched on, not when it is switched off. The rows are exchanged
    // after the message in either case.
    if (m_pResortCheckBox->isChecked()) {
        const QString title = tr("Warnung");
        const QString text = tr("Batch Dateisortierung wurde aktiviert.");
        if (s_showWarning) {
            s_showWarning(title, text);
        } else {
            HDRMessageBox box(this, QMessageBox::Warning, title, text, QString(), tr("Ok"));
            box.exec();
        }
    }
    updateResortControls();
}

void HDRBatchWindow::resortMaskLineEditTextChanged()
{
    const QString text = m_pMaskEdit->text();
    // Cleans the whole text after each change, so pasted text is covered as well as typing. Text
    // that is already clean is left alone, which keeps the cursor where it is.
    const QString clean = SanitizeResortMask(text);
    if (clean == text)
        return;
    // Without the blocker, writing the cleaned text would call this slot again.
    const QSignalBlocker block(m_pMaskEdit);
    m_pMaskEdit->setText(clean);
}

void HDRBatchWindow::resortMaskResetButtonClicked() { m_pMaskEdit->setText(QString()); }

void HDRBatchWindow::resortMaskDefaultButtonClicked() { m_pMaskEdit->setText(DefaultResortMask()); }

// ---- Search and loading --------------------------------------------------------------------

void HDRBatchWindow::pathChanged(const QString &)
{
    const QString source = m_pSourceEdit->text();
    // An unusable source, including a half-typed one, stops both threads and empties the list. The
    // stored path is cleared too, so typing the former folder again starts a new search.
    if (!isUsableFolder(source)) {
        stopLoadThreads();
        stopPreviews();
        m_strSourcePath.clear();
        clearSeriesWidgets();
        m_pStatusLabel->setText(tr("Bitte gültigen Quell & Zielordner wählen..."));
        return;
    }
    // Changes of the target field end here, as does a source text that is the same as before.
    if (source == m_strSourcePath)
        return;
    m_strSourcePath = source;
    // The preview thread's requests refer to list positions, so it ends before the widgets are
    // deleted.
    stopPreviews();
    clearSeriesWidgets();
    searchSourceFolder();
}

void HDRBatchWindow::recursiveClicked()
{
    // The order matters: a load that went on would add its series to the emptied list, and the
    // preview pass would ask for positions that are gone.
    stopLoadThreads();
    stopPreviews();
    clearSeriesWidgets();
    searchSourceFolder();
}

void HDRBatchWindow::reloadClicked() { recursiveClicked(); }

void HDRBatchWindow::matchModeSelected(int)
{
    // The mode is shared: the next load thread receives it, and the series widgets use it for
    // their titles. The grouping of the listed series no longer fits, so the folder is loaded
    // again.
    HDRBatchExposureWidget::s_iMatchMode = m_pMatchCombo->currentData().toInt();
    recursiveClicked();
}

void HDRBatchWindow::searchSourceFolder()
{
    stopLoadThreads();
    m_pStatusLabel->setText(tr("Der Quellordner wird nach Dateien durchsucht."));
    repaint();
    // Lets the status text appear before the folder scan blocks this thread. User input is held
    // back, so no click or key press can start another search from within this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QStringList files;
    if (!m_strSourcePath.isEmpty()) {
        const SBatchFileSearch search = FindBatchImageFiles(m_strSourcePath, m_pRecursiveCheckBox->isChecked());
        files = search.files;
        if (MP_UI_GetDebugOutput())
            std::cout << "LoadPath: " << m_strSourcePath.toStdString() << "\n"
                      << "Batchfiles before Extension Filter: " << search.listedCount << "\n"
                      << "Batchfiles after Extension Filter: " << search.files.size() << std::endl;
    }
    // Also reached with an empty path, for example when the match mode is changed before a folder
    // has been chosen.
    if (files.isEmpty()) {
        m_pStatusLabel->setText(tr("Der Quellordner enthält keine Bilddateien."));
        return;
    }
    m_pStatusLabel->setText(tr("Order wird nach Belichtungsreihen durchsucht..."));
    QMutexLocker lock(&m_Mutex);
    m_vRefused.clear();
    // The thread gets its own copy of the file list and the mode as it is now; later changes in
    // the window do not reach it.
    m_pLoadThread = new HDRBatchLoadThread(files, HDRBatchExposureWidget::s_iMatchMode);
    // Loading fills the first 80 percent of the bar: 25 of 50 files give 100 * 0.8 * 25 / 50 = 40.
    // The test covers a signal that arrives after the thread was deleted.
    connect(m_pLoadThread, &HDRBatchLoadThread::filesHandled, this, [this](int handled) {
        if (m_pLoadThread && m_pLoadThread->fileCount() > 0)
            m_pProgressBar->setValue(int(m_pProgressBar->maximum() * 0.8 * handled / m_pLoadThread->fileCount()));
    });
    connect(m_pLoadThread, &QThread::finished, this, &HDRBatchWindow::loadThreadFinished);
    // Set before the thread starts. While it is set, startPreviews does nothing and startClicked
    // merely notes the request.
    m_bLoading = true;
    m_pProgressBar->setValue(0);
    m_pProgressBar->setEnabled(true);
    m_pLoadThread->start();
}

void HDRBatchWindow::stopLoadThreads()
{
    {
        QMutexLocker lock(&m_Mutex);
        if (m_pLoadThread) {
            // Blocked before the thread is told to stop, so its end is not reported as a finished
            // load. After wait() nothing uses the thread object any more and it can be deleted.
            m_pLoadThread->blockSignals(true);
            m_pLoadThread->stop();
            m_pLoadThread->wait();
            delete m_pLoadThread;
            m_pLoadThread = nullptr;
        }
    }
    m_pProgressBar->setValue(0);
    m_pProgressBar->setEnabled(false);
    // Cleared even if no thread was running, so that previews can start afterwards.
    m_bLoading = false;
}

void HDRBatchWindow::loadThreadFinished()
{
    QMutexLocker lock(&m_Mutex);
    // The finished signal is queued and may come from a thread that has been stopped or replaced
    // meanwhile. Only the current thread's series are taken over.
    if (!m_bLoading || !m_pLoadThread || sender() != m_pLoadThread)
        return;
    // The thumbnails' fusion follows the chosen operator from the start.
    HDRBatchExposureWidget::s_previewSettings = previewSettings();
    adoptLoadedSeries();
    // The grouper goes with the thread, so the series must have been adopted before. The refused
    // files were copied and remain for the messages.
    delete m_pLoadThread;
    m_pLoadThread = nullptr;
    m_pProgressBar->setValue(int(m_pProgressBar->maximum() * 0.8));
    // Must be cleared before startPreviews below, which returns at once during loading.
    m_bLoading = false;
    for (HDRBatchExposureWidget *widget : m_vSeriesWidgets)
        if (widget)
            connectSeriesWidget(widget);
    startPreviews(-1, -1, true);
}

// The grouper's series become the list's series, in its order (the newest at
// the top); refused files are logged.
void HDRBatchWindow::adoptLoadedSeries()
{
    CBatchGrouper &grouper = m_pLoadThread->grouper();
    m_vRefused = grouper.refusedFiles();
    for (const SBatchRefusedFile &refused : m_vRefused)
        std::cout << "HDRBatchWindow::loadThreadFinished() -> " << BatchRefusalText(refused).toStdString()
                  << std::endl;
    const bool automatic = grouper.matchMode() == 0;
    for (int g = 0; g < grouper.groupCount(); ++g) {
        // A group without images gets no widget, so group numbers and list positions can differ:
        // if group 0 is empty, group 1 becomes the first entry.
        CExposureSeries *series = grouper.group(g)->series();
        if (!series || series->m_exposures.isEmpty())
            continue;
        // The images move over one by one; the group is left empty.
        const QVector<CExposure *> images = std::exchange(series->m_exposures, QVector<CExposure *>());
        series->m_pMaster = nullptr;
        HDRBatchExposureWidget *widget = nullptr;
        for (CExposure *image : images) {
            auto *batchImage = static_cast<CExposureBatch *>(image);
            // The first image creates the widget, the others join it. An image the series refuses
            // has no owner left, as its group was emptied, and is deleted.
            if (!widget)
                widget = addSeriesWidget(batchImage);
            else if (!widget->addExposure(batchImage))
                delete batchImage;
        }
        // Catches up on skipped refreshes: a series of 13 images was last drawn at 12. Groups of a
        // fixed size have at most nine images by the box's choices, and below ten each addition is
        // drawn.
        if (widget && automatic)
            widget->refreshThumbnails(true);
    }
}

HDRBatchExposureWidget *HDRBatchWindow::addSeriesWidget(CExposureBatch *image)
{
    auto *widget = new HDRBatchExposureWidget(m_bBrowserMode);
    m_pSeriesLayout->addWidget(widget);
    m_vSeriesWidgets.push_back(widget);
    // The image was handed over by the caller, so a refused one is deleted here.
    if (!widget->addExposure(image))
        delete image;
    updateSeriesTitle();
    if (m_vSeriesWidgets.size() <= 10)
        m_pSeriesContent->adjustSize();
    // The list has no horizontal scroll bar, so it must show a whole row: with
    // this style's frames and scroll bar the fixed row (thumbnail slots, gap,
    // preview) is wider than the list's nominal 802 pixels and would cut the
    // preview off.
    const QMargins margins = m_pSeriesLayout->contentsMargins();
    // With a row of 850 pixels, margins of 9 on both sides, a scroll bar of 16 and a frame of 1,
    // this gives 850 + 18 + 16 + 2 = 886, and the minimum rises from 802 to 886. It is not reduced
    // again.
    const int rowWidth = widget->sizeHint().width() + margins.left() + margins.right() +
                         m_pSeriesScrollArea->verticalScrollBar()->sizeHint().width() +
                         2 * m_pSeriesScrollArea->frameWidth();
    if (m_pSeriesScrollArea->minimumWidth() < rowWidth)
        m_pSeriesScrollArea->setMinimumWidth(rowWidth);
    // The rows move when a series is added at the top, so an enlarged picture would no longer
    // stand above its thumbnail.
    HDRBatchExposureWidget::clearHover();
    return widget;
}

void HDRBatchWindow::connectSeriesWidget(HDRBatchExposureWidget *widget)
{
    // Null entries are accepted, as the list keeps empty places for deleted widgets. Unique
    // connections make a repeated call harmless: a menu entry still calls its handler once.
    if (!widget)
        return;
    connect(widget, &HDRBatchExposureWidget::openSeriesAsProject, this,
            &HDRBatchWindow::contextMenuOpenSeriesAsProject, Qt::UniqueConnection);
    connect(widget, &HDRBatchExposureWidget::removeSeries, this, &HDRBatchWindow::contextMenuRemoveSeries,
            Qt::UniqueConnection);
    connect(widget, &HDRBatchExposureWidget::createNewSeries, this, &HDRBatchWindow::contextCreateNewSeries,
            Qt::UniqueConnection);
    connect(widget, &HDRBatchExposureWidget::cutExposure, this, &HDRBatchWindow::contextMenuCutExposure,
            Qt::UniqueConnection);
    connect(widget, &HDRBatchExposureWidget::pasteExposure, this, &HDRBatchWindow::contextMenuPasteExposure,
            Qt::UniqueConnection);
    connect(widget, &HDRBatchExposureWidget::removeExposure, this, &HDRBatchWindow::contextMenuRemoveExposure,
            Qt::UniqueConnection);
    // Unlocks the full menu, the hover picture and the double click, now that there are receivers
    // for their signals.
    widget->m_bConnected = true;
}

void HDRBatchWindow::stopClicked()
{
    // Also clears the loading flag, without which startPreviews below would refuse.
    stopLoadThreads();
    for (HDRBatchExposureWidget *widget : m_vSeriesWidgets)
        connectSeriesWidget(widget);
    startPreviews(-1, -1, true);
}

// ---- The series list ------------------------------------------------------------------------

int HDRBatchWindow::visibleSeriesCount() const
{
    int count = 0;
    // A widget just added shows with the next layout pass; only a hidden
    // series is hidden on purpose.
    for (const HDRBatchExposureWidget *widget : m_vSeriesWidgets)
        if (widget && !(widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            ++count;
    // The count leaves out deactivated and processed series that were hidden, although they keep
    // their place in the list.
    return count;
}

void HDRBatchWindow::updateSeriesTitle()
{
    m_pSeriesBox->setTitle(m_strSeriesTitle + QStringLiteral(": %1").arg(visibleSeriesCount()));
}

int HDRBatchWindow::seriesIndex(QObject *widget) const
{
    // Null is tested explicitly, because deleted widgets leave null entries that it would
    // otherwise match. The pointer is just compared, not used.
    for (size_t i = 0; i < m_vSeriesWidgets.size(); ++i)
        if (widget && m_vSeriesWidgets[i] == widget)
            return int(i);
    return -1;
}

void HDRBatchWindow::disableBatchExposure(quint32 index)
{
    // Used for series the user removes and for series the running batch has passed. The widget is
    // hidden and keeps its place, so the positions of the others and of the run's jobs stay valid.
    if (index >= m_vSeriesWidgets.size() || !m_vSeriesWidgets[index])
        return;
    HDRBatchExposureWidget *widget = m_vSeriesWidgets[index];
    // The thumbnails lose their images below, so a cut from this series could not be pasted any
    // more.
    if (HDRBatchExposureWidget::s_pCutSource == widget)
        HDRBatchExposureWidget::clearCut();
    HDRBatchExposureWidget::clearHover();
    // The cleared check mark also keeps the hidden series out of a later run, since runSettings
    // still makes an entry for it.
    widget->setChecked(false);
    widget->hide();
    widget->releaseSeries();
    updateSeriesTitle();
}

void HDRBatchWindow::removeBatchExposure(quint32 index)
{
    if (index >= m_vSeriesWidgets.size() || !m_vSeriesWidgets[index])
        return;
    // Unlike disableBatchExposure this frees the widget. Its place becomes null instead of being
    // erased, because the re-sorting that calls this addresses the series by the positions they
    // had at its start.
    HDRBatchExposureWidget *widget = m_vSeriesWidgets[index];
    if (HDRBatchExposureWidget::s_pCutSource == widget)
        HDRBatchExposureWidget::clearCut();
    m_pSeriesLayout->removeWidget(widget);
    delete widget;
    m_vSeriesWidgets[index] = nullptr;
    updateSeriesTitle();
}

void HDRBatchWindow::clearSeriesWidgets()
{
    // Deletes from the newest to the oldest and passes over the places of widgets already deleted.
    // Afterwards positions start at 0 again, so no thread working with positions may be running.
    for (auto it = m_vSeriesWidgets.rbegin(); it != m_vSeriesWidgets.rend(); ++it) {
        if (!*it)
            continue;
        m_pSeriesLayout->removeWidget(*it);
        delete *it;
    }
    m_vSeriesWidgets.clear();
    m_pSeriesBox->setTitle(m_strSeriesTitle);
    HDRBatchExposureWidget::clearCut();
    HDRBatchExposureWidget::clearHover();
    m_pAllActiveButton->setEnabled(false);
    m_pAllInactiveButton->setEnabled(false);
    m_pOnePicButton->setEnabled(false);
}

// Hidden series (deactivated, removed or already processed) stay as they are.
void HDRBatchWindow::allActiveClicked()
{
    // A released series has no images to process, so a null series() leaves its check mark alone.
    for (HDRBatchExposureWidget *widget : m_vSeriesWidgets)
        if (widget && widget->isEnabled() && widget->series())
            widget->setChecked(true);
}

void HDRBatchWindow::allInactiveClicked()
{
    for (HDRBatchExposureWidget *widget : m_vSeriesWidgets)
        if (widget && widget->isEnabled() && widget->series())
            widget->setChecked(false);
}

void HDRBatchWindow::onepicSeriesClicked()
{
    // Works by position because disableBatchExposure needs it. That call hides the widget without
    // changing the vector, so the loop can go on.
    for (size_t i = 0; i < m_vSeriesWidgets.size(); ++i) {
        HDRBatchExposureWidget *widget = m_vSeriesWidgets[i];
        if (widget && widget->isEnabled() && widget->series() && widget->imageCount() == 1)
            disableBatchExposure(quint32(i));
    }
}

// ---- Context menu handlers --------------------------------------------------------------------

void HDRBatchWindow::contextMenuOpenSeriesAsProject()
{
    auto *widget = qobject_cast<HDRBatchExposureWidget *>(sender());
    // seriesIndex gives -1 for null, so the cast result needs no test of its own.
    if (seriesIndex(widget) >= 0) {
        // updateFileList empties the list if there is no series. After a run has released it, the
        // stored file names are used as they are.
        if (widget->series())
            widget->updateFileList();
        m_vSeriesToOpen = widget->fileList();
    }
    // Closing resets the source folder and so deletes the series widgets, among them the sender.
    // The timer lets this slot and the widget's own event handler return first.
    QTimer::singleShot(5, this, &QWidget::close);
}

void HDRBatchWindow::contextMenuRemoveSeries()
{
    // The series is hidden, not deleted, because this runs inside the context menu event of the
    // very widget that sent the signal.
    const int i = seriesIndex(sender());
    if (i >= 0)
        disableBatchExposure(quint32(i));
}

void HDRBatchWindow::contextCreateNewSeries(HDRExposureLabel *label)
{
    auto *widget = qobject_cast<HDRBatchExposureWidget *>(sender());
    if (seriesIndex(widget) < 0 || !label)
        return;
    // The label stays in its row and will show another image or none, so a mark left by a cut is
    // taken off, and the cut is forgotten if it was this image.
    label->setEnabled(true);
    if (HDRBatchExposureWidget::s_pCutLabel == label)
        HDRBatchExposureWidget::clearCut();
    // The image is not deleted but changes hands: from here until addSeriesWidget takes it, this
    // function owns it.
    CExposure *image = widget->takeExposure(label, false);
    if (!image)
        return;
    // Forced, because takeExposure refreshes only if the new count falls on a step.
    widget->refreshThumbnails(true);
    HDRBatchExposureWidget *added = addSeriesWidget(static_cast<CExposureBatch *>(image));
    connectSeriesWidget(added);
    // The new series is the last in the vector and therefore at the top of the list; this scrolls
    // to it.
    m_pSeriesScrollArea->verticalScrollBar()->setValue(0);
    // Recalculates the new series alone. The -1 stands for no second series, as no position
    // matches it.
    startPreviews(int(m_vSeriesWidgets.size()) - 1, -1, true);
}

void HDRBatchWindow::contextMenuCutExposure(HDRExposureLabel *label)
{
    auto *widget = qobject_cast<HDRBatchExposureWidget *>(sender());
    if (seriesIndex(widget) < 0 || !label)
        return;
    // There is one cut at a time: the label of the former one becomes usable again.
    if (HDRBatchExposureWidget::s_pCutLabel)
        HDRBatchExposureWidget::s_pCutLabel->setEnabled(true);
    // The disabled look is the mark of a cut. The image stays in its series until it is pasted, so
    // a cut that is never pasted changes nothing.
    label->setEnabled(false);
    HDRBatchExposureWidget::s_pCutSource = widget;
    HDRBatchExposureWidget::s_pCutLabel = label;
}

void HDRBatchWindow::contextMenuPasteExposure()
{
    auto *widget = qobject_cast<HDRBatchExposureWidget *>(sender());
    const int i = seriesIndex(widget);
    HDRBatchExposureWidget *source = HDRBatchExposureWidget::s_pCutSource;
    QLabel *cut = HDRBatchExposureWidget::s_pCutLabel;
    // The stored source is looked up in the list before it is used; if it is no longer there, or
    // is the target itself, nothing happens.
    const int j = seriesIndex(source);
    if (i < 0 || j < 0 || !cut || source == widget)
        return;
    cut->setEnabled(true);
    // From here the image belongs to neither series. If the target refuses it, it is deleted,
    // since nobody else holds it.
    if (CExposure *image = source->takeExposure(cut, false)) {
        if (!widget->addExposure(static_cast<CExposureBatch *>(image)))
            delete image;
        widget->refreshThumbnails(true);
        // A source that lost its last image is hidden like a removed series; otherwise its
        // thumbnails move up.
        if (source->imageCount() > 0)
            source->refreshThumbnails(true);
        else
            disableBatchExposure(quint32(j));
        // Both series changed their images, so both are fused again: j is the source, i the
        // target. A source that was just hidden is skipped by updatePreview.
        startPreviews(j, i, true);
    }
    // Also reached when the image could not be taken, so a cut is used up by one attempt.
    HDRBatchExposureWidget::clearCut();
}

void HDRBatchWindow::contextMenuRemoveExposure(HDRExposureLabel *label)
{
    auto *widget = qobject_cast<HDRBatchExposureWidget *>(sender());
    const int i = seriesIndex(widget);
    if (i < 0 || !label)
        return;
    if (HDRBatchExposureWidget::s_pCutSource == widget && HDRBatchExposureWidget::s_pCutLabel == label)
        HDRBatchExposureWidget::clearCut();
    // Deletes the image with its removal, so the label's slot is empty afterwards and a second
    // call for it would find nothing.
    widget->takeExposure(label, true);
    if (widget->imageCount() == 0) {
        disableBatchExposure(quint32(i));
    } else {
        widget->refreshThumbnails(true);
        startPreviews(i, -1, true);
    }
}

// ---- Previews ---------------------------------------------------------------------------------

void HDRBatchWindow::startPreviews(int first, int second, bool recalculateHdr)
{
    // No request is lost here: a finished load starts a complete pass of its own.
    if (m_bLoading)
        return;
    m_bRecalculateHdr = recalculateHdr;
    if (!m_vSeriesWidgets.empty()) {
        m_pAllActiveButton->setEnabled(true);
        m_pAllInactiveButton->setEnabled(true);
        m_pOnePicButton->setEnabled(true);
        stopPreviews();
        // Assigned after stopPreviews, which resets both to -1. Two times -1 means the whole list,
        // otherwise only the named positions are recalculated.
        m_iPreviewFirst = first;
        m_iPreviewSecond = second;
        m_pStatusLabel->setText(tr("Previews der gefundenen Belichtungsreihen werden erzeugt..."));
        // A snapshot of operator and preset for the whole pass, so the widgets do not ask the
        // docks while it runs.
        HDRBatchExposureWidget::s_previewSettings = previewSettings();
        m_pPreviewsThread = new HDRBatchPreviewsThread();
        // Set before start(), because run() reads it on its own thread. Null places are counted
        // too, since the thread asks by position.
        m_pPreviewsThread->m_uCount = quint32(m_vSeriesWidgets.size());
        connect(m_pPreviewsThread, &HDRBatchPreviewsThread::calculatePreview, this,
                &HDRBatchWindow::calculatePreview);
        connect(m_pPreviewsThread, &QThread::finished, this, &HDRBatchWindow::previewsThreadFinished);
        m_pPreviewsThread->start();
    } else {
        // An empty list has nothing to calculate, so the pass counts as done at once and the start
        // button is usable again.
        showStatusWithRefusals(tr("Der Quellordner enthält keine Bilddateien."));
        m_pProgressBar->setValue(0);
        m_bPreviewsDone = true;
        m_pStartButton->setText(tr("Starten"));
        m_pStartButton->setEnabled(true);
    }
}

void HDRBatchWindow::stopPreviews()
{
    // Until the next pass has finished, a click on the start button is noted instead of carried
    // out.
    m_bPreviewsDone = false;
    if (m_pPreviewsThread) {
        m_pPreviewsThread->blockSignals(true);
        // The stop must be set before wait(). The thread waits for this thread to handle its
        // request, and without the flag both would wait for each other.
        m_pPreviewsThread->m_bStop = true;
        m_pPreviewsThread->wait();
        delete m_pPreviewsThread;
        m_pPreviewsThread = nullptr;
    }
    m_iPreviewFirst = -1;
    m_iPreviewSecond = -1;
}

void HDRBatchWindow::calculatePreview(quint32 index)
{
    // A request queued before the list changed finds no widget.
    if (sender() != m_pPreviewsThread || index >= m_vSeriesWidgets.size())
        return;
    HDRBatchExposureWidget *widget = m_vSeriesWidgets[index];
    // The thread asks for each position even if only one or two are wanted; the others are passed
    // over here and just advance the bar. Null places belong to deleted widgets.
    if (widget && ((m_iPreviewFirst == -1 && m_iPreviewSecond == -1) || int(index) == m_iPreviewFirst ||
                   int(index) == m_iPreviewSecond))
        widget->updatePreview(m_bRecalculateHdr);
    const int maximum = m_pProgressBar->maximum();
    // Previews fill the last 20 percent: position 1 of 4 gives 80 + 20 * 2 / 4 = 90.
    m_pProgressBar->setValue(
        int(maximum * 0.8 + maximum * 0.2 * double(index + 1) / double(m_vSeriesWidgets.size())));
}

void HDRBatchWindow::previewsThreadFinished()
{
    // The end of a replaced pass must not count as the end of the current one. A direct call has
    // no sender and is let through.
    if (sender() && sender() != m_pPreviewsThread)
        return;
    m_pProgressBar->setValue(m_pProgressBar->maximum());
    m_iPreviewFirst = -1;
    m_iPreviewSecond = -1;
    showStatusWithRefusals(m_bBrowserMode ? tr("Bildersuche abgeschlossen")
                                          : tr("Belichtungsreihen anpassen oder Berechnung starten"));
    QMutexLocker lock(&m_Mutex);
    m_bPreviewsDone = true;
    // Carries out a start clicked during loading or previews. The flag is cleared first, so the
    // request starts one run.
    if (m_bStartRequested) {
        m_bStartRequested = false;
        runBatch();
    }
}

// ---- The run --------------------------------------------------------------------------------

void HDRBatchWindow::startClicked()
{
    // One batch at a time; the thread pointer is the sign that one is running.
    if (m_pProcessThread)
        return;
    // While loading the series are not listed yet.
    if (m_strSourcePath.isEmpty() || (!m_bLoading && visibleSeriesCount() == 0)) {
        // Choosing a folder starts its search through the text field, so loading is already under
        // way when this returns, and the start is noted further down.
        selectSource();
        if (m_strSourcePath.isEmpty())
            return;
    }
    QString target = m_pTargetEdit->text();
    // Checked again after the dialog, which may have been cancelled. Without a usable target
    // folder there is no start.
    if (!isUsableFolder(target)) {
        selectTarget();
        target = m_pTargetEdit->text();
        if (!isUsableFolder(target))
            return;
    }
    QMutexLocker lock(&m_Mutex);
    m_bStartRequested = true;
    // Example: a click during loading disables the button; the load ends and starts the previews,
    // and the end of those runs the batch in previewsThreadFinished.
    if (m_bLoading || !m_bPreviewsDone) {
        m_pStartButton->setEnabled(false);
        m_pStartButton->setText(tr("starte..."));
        return;
    }
    m_bStartRequested = false;
    runBatch();
}

SBatchPreviewSettings HDRBatchWindow::previewSettings() const
{
    SBatchPreviewSettings settings;
    if (m_pOperatorDock) {
        settings.hdrKernel = m_pOperatorDock->getCurrentOperatorKernel();
        // Full-size table, set to zero before the dock fills it. applyHdrOperator accepts exactly
        // this size.
        settings.hdrParameters.assign(size_t(MP_MAX_PARAMETER) * MP_MAX_PARAMETERSETS, 0.0f);
        m_pOperatorDock->getOperatorParameters(settings.hdrParameters.data());
    }
    // In 32-bit mode no preset is chosen, so the previews and the run work with the fused image
    // alone.
    if (!m_bHDR32Mode && m_pPresetsDock) {
        const int tile = HDRBatchExposureWidget::s_iPostProcessingPreset;
        // The stored tile index may be out of range for the dock, so it is checked before use; the
        // preset then stays null.
        if (tile >= 0 && tile < m_pPresetsDock->presetCount()) {
            const HDRPresetGroupBox *box = m_pPresetsDock->getPresetGroupBox(tile);
            if (box && box->isValid() && box->preset()) {
                // A copy of its own: the dock may change its preset meanwhile.
                auto copy = std::make_shared<CPostProcessing>(*box->preset());
                // The copy would otherwise still refer to the series of the dock's preset.
                copy->SetExposureSeries(nullptr);
                settings.preset = copy;
            }
        }
    }
    return settings;
}

SBatchRunSettings HDRBatchWindow::runSettings() const
{
    SBatchRunSettings settings;
    settings.targetFolder = m_pTargetEdit->text();
    settings.extension = m_pFormatCombo->currentData().toString();
    settings.hdr32 = m_bHDR32Mode;
    if (m_environment.fileFormatOptions)
        settings.formatOptions = m_environment.fileFormatOptions();
    settings.sink = m_environment.imageSink;
    // The run takes operator and preset from the same function as the previews, so both work with
    // the same choices.
    SBatchPreviewSettings chosen = previewSettings();
    settings.hdrKernel = chosen.hdrKernel;
    settings.hdrParameters = std::move(chosen.hdrParameters);
    settings.preset = std::move(chosen.preset);
    // One job for each place of the list, null places included. The run reports series by job
    // number, and the window uses that number as the position in m_vSeriesWidgets.
    for (const HDRBatchExposureWidget *widget : m_vSeriesWidgets) {
        SBatchSeriesJob job;
        if (widget) {
            job.title = widget->title();
            for (const SExp &file : widget->fileList())
                job.files << file.path;
            // Without files a series is not processed, whatever its check mark says.
            job.checked = widget->isChecked() && !job.files.isEmpty();
        } else {
            job.checked = false;
        }
        settings.series.push_back(job);
    }
    return settings;
}

void HDRBatchWindow::setRunControlsEnabled(bool enabled)
{
    // The cancel button is left out on purpose of the run: it has to stay usable, since closing
    // the window is how it ends the batch.
    for (QWidget *control : {static_cast<QWidget *>(m_pSourceBox), static_cast<QWidget *>(m_pOutputBox),
                             static_cast<QWidget *>(m_pProcessingBox), static_cast<QWidget *>(m_pSeriesBox),
                             static_cast<QWidget *>(m_pDefaultButton), static_cast<QWidget *>(m_pStartButton),
                             static_cast<QWidget *>(m_pCloseBrowserButton)})
        control->setEnabled(enabled);
}

void HDRBatchWindow::runBatch()
{
    if (m_pProcessThread)
        return;
    // Ends the pass before the series are released below. It also marks the previews as not done;
    // finishRun sets that right again.
    stopPreviews();
    m_pProgress = new HDRProgressThread(1, 0);
    // The stage has to be known before texts and progress are reported under its number.
    HDRProgressThread::addStage(kBatchStage, true);
    HDRProgressThread::reportText(kBatchStage, tr("Progress Stapelverarbeitung starten"), 1);
    HDRProgressThread::setTitle(QCoreApplication::translate("ProgressWindowTitle", "Stapelverarbeitung"));

    // The settings first: the series lists are read before the preview
    // series are freed. A series released by an earlier run keeps its list.
    for (HDRBatchExposureWidget *widget : m_vSeriesWidgets)
        if (widget && widget->series())
            widget->updateFileList();
    SBatchRunSettings settings = runSettings();
    // Frees the preview images before the run, which loads the files itself by their paths. The
    // widgets and their lists stay, so the series remain visible.
    for (HDRBatchExposureWidget *widget : m_vSeriesWidgets)
        if (widget)
            widget->releaseSeries();
    setRunControlsEnabled(false);
    m_pStatusLabel->setToolTip(QString());
    m_pStatusLabel->setText(m_pResortCheckBox->isChecked() ? tr("Dateien werden umsortiert...")
                                                           : tr("Stapelverarbeitung läuft..."));
    m_pProgressBar->setValue(0);
    m_pProgressBar->setEnabled(true);

    SBatchRunCallbacks callbacks;
    callbacks.report = [](const QString &text, int severity) {
        HDRProgressThread::reportText(kBatchStage, text, severity);
    };
    callbacks.progress = [](float fraction) { HDRProgressThread::reportProgress(kBatchStage, fraction); };

    // Re-sorting runs here on the GUI thread and returns with its result, so its functions may
    // touch the widgets directly and no thread or signal is involved.
    if (m_pResortCheckBox->isChecked()) {
        SBatchResortSettings resort;
        resort.targetFolder = settings.targetFolder;
        resort.mask = m_pMaskEdit->text();
        resort.subfolderPerSeries = m_pSubfolderCheckBox->isChecked();
        resort.deleteOriginals = m_pDeleteOriginalsCheckBox->isChecked();
        resort.series = settings.series;
        // Replaces the hiding used by the normal run: the files of a re-sorted series may have
        // moved, so its widget with the old paths is deleted.
        callbacks.seriesPassed = [this](int index) { removeBatchExposure(quint32(index)); };
        callbacks.progress = [this](float fraction) {
            HDRProgressThread::reportProgress(kBatchStage, fraction);
            batchProgressed(fraction);
        };
        m_lastResortResult = RunBatchResort(resort, callbacks);
        HDRProgressThread::reportProgress(kBatchStage, 1.0f);
        // The progress object goes before finishRun, which may open a modal message.
        delete m_pProgress;
        m_pProgress = nullptr;
        finishRun(BatchResortSummary(m_lastResortResult, int(m_vRefused.size())),
                  refusalTexts() + m_lastResortResult.failures);
        return;
    }

    // Clears the result of the run before, so that an old one is not read while this one works.
    m_lastRunResult = SBatchRunResult();
    m_pProcessThread = new HDRBatchProcessThread(std::move(settings), callbacks);
    if (HDRProgressWindow *window = m_pProgress->window()) {
        // The button of the progress window cancels the run but leaves the batch window open.
        QPushButton *stop = window->showStopButton(true);
        connect(stop, &QPushButton::clicked, this, &HDRBatchWindow::progressCancelRequested);
    }
    // The signal hides the series, despite its name, so the job numbers keep matching the list. It
    // is connected before start(), so no report of the first series is missed.
    connect(m_pProcessThread, &HDRBatchProcessThread::removeBatchExposure, this,
            &HDRBatchWindow::disableBatchExposure);
    connect(m_pProcessThread, &HDRBatchProcessThread::progressed, this, &HDRBatchWindow::batchProgressed);
    connect(m_pProcessThread, &HDRBatchProcessThread::seriesDone, this, &HDRBatchWindow::batchSeriesDone);
    connect(m_pProcessThread, &QThread::finished, this, &HDRBatchWindow::batchProcessFinished);
    m_pProcessThread->start(QThread::InheritPriority);
}

void HDRBatchWindow::progressCancelRequested()
{
    // Only asks the run to end. The cleanup follows when the thread reports that it has finished.
    if (m_pProcessThread)
        m_pProcessThread->cancel();
}

void HDRBatchWindow::batchProcessFinished()
{
    if (!m_pProcessThread)
        return;
    m_pProcessThread->wait();
    // Hides of passed series still queued arrive before the reset.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    m_lastRunResult = m_pProcessThread->result();
    std::cout << "HDRBatchWindow::batchProcessFinished() -> written: " << m_lastRunResult.written
              << ", failed: " << m_lastRunResult.failed << std::endl;
    delete m_pProgress;
    m_pProgress = nullptr;
    delete m_pProcessThread;
    m_pProcessThread = nullptr;
    QString summary = BatchRunSummary(m_lastRunResult, int(m_vRefused.size()));
    // A cancelled run is announced as such, followed by the counts of what it had done until then.
    if (m_lastRunResult.cancelled)
        summary = tr("Stapelverarbeitung abgebrochen.") + QStringLiteral(" ") + summary;
    finishRun(summary, refusalTexts() + m_lastRunResult.failures);
}

void HDRBatchWindow::batchProgressed(float fraction)
{
    // The clamp keeps a value outside 0 to 1 from leaving the bar's range; 0.5 gives 50.
    m_pProgressBar->setValue(int(float(m_pProgressBar->maximum()) * std::clamp(fraction, 0.0f, 1.0f)));
}

void HDRBatchWindow::batchSeriesDone(int, int, const QString &line)
{
    // A line that arrives after the run was cleaned up must not replace its summary.
    if (m_pProcessThread)
        m_pStatusLabel->setText(line);
}

void HDRBatchWindow::finishRun(const QString &summary, const QStringList &reasons)
{
    m_pProgressBar->setValue(m_pProgressBar->maximum());
    // Also unlocks the start button, which the run had disabled along with the boxes.
    setRunControlsEnabled(true);
    m_pStartButton->setText(tr("Starten"));
    m_pStartButton->setEnabled(true);
    // The series that were not processed stay listed with their files, so
    // that a further start takes them; the list needs no new previews for it.
    m_bStartRequested = false;
    m_bPreviewsDone = true;
    // Processed series are hidden by now, so the three list buttons are enabled only if something
    // is left to act on.
    const bool listed = visibleSeriesCount() > 0;
    m_pAllActiveButton->setEnabled(listed);
    m_pAllInactiveButton->setEnabled(listed);
    m_pOnePicButton->setEnabled(listed);
    updateSeriesTitle();
    m_pStatusLabel->setText(summary);
    m_pStatusLabel->setToolTip(reasons.join(QLatin1Char('\n')));
    // Opened last, because the message box is modal: the window behind it already shows the
    // finished state.
    if (!reasons.isEmpty())
        showNotice(tr("Stapelverarbeitung"), summary, reasons);
}

QStringList HDRBatchWindow::refusalTexts() const
{
    // Built from the files refused by the last search, so they are listed again after each run on
    // that folder.
    QStringList texts;
    for (const SBatchRefusedFile &refused : m_vRefused)
        texts << BatchRefusalText(refused);
    return texts;
}

void HDRBatchWindow::showStatusWithRefusals(const QString &status)
{
    const QStringList refusals = refusalTexts();
    // Set even without refusals, as an empty text removes the tool tip of an earlier search.
    m_pStatusLabel->setToolTip(refusals.join(QLatin1Char('\n')));
    if (refusals.isEmpty()) {
        m_pStatusLabel->setText(status);
        return;
    }
    // The first reason is shown, the others are in the tool tip.
    QString line = tr("Übersprungene Dateien: %1").arg(refusals.size()) + QStringLiteral(" - ") + refusals.first();
    // With three refused files the second line holds the number 3 and the first reason, followed
    // by these dots.
    if (refusals.size() > 1)
        line += QStringLiteral(" ...");
    m_pStatusLabel->setText(status + QLatin1Char('\n') + line);
}

void HDRBatchWindow::showNotice(const QString &title, const QString &text, const QStringList &reasons)
{
    if (s_showWarning) {
        s_showWarning(title, text + QLatin1Char('\n') + reasons.join(QLatin1Char('\n')));
        return;
    }
    // Up to ten reasons in the box itself, all of them behind its details button.
    constexpr int kShownReasons = 10;
    HDRMessageBox box(this, QMessageBox::Warning, title, text, QString(), tr("Ok"));
    // Twelve reasons give ten lines and "..." in the box and the full twelve behind the details
    // button. With ten or fewer there is no details button.
    QStringList shown = reasons.mid(0, kShownReasons);
    if (reasons.size() > kShownReasons) {
        shown << QStringLiteral("...");
        box.setDetailedText(reasons.join(QLatin1Char('\n')));
    }
    box.setInformativeText(shown.join(QLatin1Char('\n')));
    box.exec();
}

void HDRBatchWindow::finishRunningBatch()
{
    if (!m_pProcessThread)
        return;
    // The cancel request comes before the wait, as closing the window would otherwise block until
    // the last series is written.
    m_pProcessThread->cancel();
    m_pProcessThread->wait();
    batchProcessFinished();
}

// Does no cleanup itself: closeEvent ends a running batch and restores the settings.
void HDRBatchWindow::cancelClicked() { close(); }
