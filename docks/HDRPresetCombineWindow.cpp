// The preset combination window.
#include "docks/HDRPresetCombineWindow.h"

#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "docks/HDRPresetGroupBox.h"
#include "docks/HDRPresetsDockWidget.h"
#include "session/presets_model.h"
#include "gui/CComboBox.h"
#include "gui/HDRExposureLabel.h"
#include "gui/HDRInputDialog.h"
#include "gui/dock_host.h"
#include "gui/main_window_services.h"
#include "gui/text_widths.h"
#include "gui/theme_icons.h"
#include "pipeline/CPostProcessing.h"
#include "platform/atomic_file.h"

// Merges two presets of the dock into a third, with previews of both sources and of the result.
// Showing the window refills the two combo boxes from the dock; a change of selection then runs
// presetSelected, which saves both sources to scratch files, appends them in the order A, B and
// saves the merge to a third scratch file. Confirming names and stamps that merge and moves its
// file to a free preset path, and only then does the dock load it. Closing ends in done, which
// restores the main window's info text and deletes the scratch files.
std::function<bool(QWidget *, QString *)> HDRPresetCombineWindow::s_askName;

namespace {

QString richTip(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

} // namespace

HDRPresetCombineWindow::HDRPresetCombineWindow(QWidget *parent, HDRPresetsDockWidget *dock, IDockHost *host)
    : HDRInfoDialog(parent), m_pDock(dock), m_pHost(host)
{
    setWindowIcon(GUI::ThemeIcon(QStringLiteral("PresetCombine")));
    setWindowTitle(tr("Voreinstellungen kombinieren"));
    auto *column = new QVBoxLayout();
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_pMainLayout->insertLayout(0, column);

    auto *page = new QWidget();
    page->setObjectName(QStringLiteral("combine_addition"));
    // The leading dot limits the rule to plain QWidget objects, so subclasses such as the combo
    // boxes and tiles on the page keep their own background.
    const QString pageStyle = QStringLiteral(".QWidget { background: #STYLE_BACKGROUND+1; }");
    page->setStyleSheet(host ? host->replaceStyleSheetPlaceholders(pageStyle) : pageStyle);
    auto *pageLayout = new QVBoxLayout(page);
    // Ties the page to its size hint, so it follows its contents and cannot be stretched.
    pageLayout->setSizeConstraint(QLayout::SetFixedSize);

    int made = 0;
    // Each call takes the next slot of m_pChains, so the call order fixes which chain belongs to
    // which tile: A gets 0, B gets 1, the result gets 2. The window owns the chains and hands the
    // tiles bare pointers. The tip arrives as an untranslated literal, marked with QT_TR_NOOP at
    // the call, and is translated here.
    auto makeTile = [this, &made](const char *tip) {
        std::unique_ptr<CPostProcessing> &chain = m_pChains[made++];
        chain = std::make_unique<CPostProcessing>();
        auto *tile = new HDRPresetGroupBox(nullptr, true, m_pDock ? &m_pDock->model() : nullptr, chain.get());
        tile->setToolTip(richTip(tr(tip)));
        tile->previewLabel()->setHighlightable(false);
        tile->hideButtons();
        return tile;
    };
    m_pComboA = new GUI::CComboBox();
    m_pComboB = new GUI::CComboBox();
    m_pTileA = makeTile(QT_TR_NOOP("tooltip Preset Groupbox A"));
    m_pTileB = makeTile(QT_TR_NOOP("tooltip Preset Groupbox B"));
    m_pResultTile = makeTile(QT_TR_NOOP("tooltip Preset Groupbox Result"));
    m_pResultTile->previewLabel()->setFixedSize(504, 320);

    auto *top = new QHBoxLayout();
    auto *columnA = new QVBoxLayout();
    columnA->addWidget(m_pComboA);
    columnA->addWidget(m_pTileA);
    auto *columnB = new QVBoxLayout();
    columnB->addWidget(m_pComboB);
    columnB->addWidget(m_pTileB);
    auto *plus = new QLabel();
    plus->setPixmap(GUI::ThemeIcon(QStringLiteral("PresetCombineAdd")).pixmap(32, 32));
    plus->setAlignment(Qt::AlignCenter);
    top->addLayout(columnA);
    top->addSpacing(10);
    top->addWidget(plus);
    top->addSpacing(10);
    top->addLayout(columnB);
    pageLayout->addLayout(top);
    auto *bottom = new QHBoxLayout();
    bottom->setAlignment(Qt::AlignHCenter);
    bottom->addWidget(m_pResultTile);
    pageLayout->addLayout(bottom);

    for (GUI::CComboBox *combo : {m_pComboA, m_pComboB}) {
        combo->setMaxVisibleItems(15);
        connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this, &HDRPresetCombineWindow::presetSelected);
    }
    m_pComboA->setToolTip(richTip(tr("PostProcessing Preset A")));
    m_pComboB->setToolTip(richTip(tr("PostProcessing Preset B")));

    m_pTabWidget = new QTabWidget();
    m_pTabWidget->setObjectName(QStringLiteral("combine_presets_tab"));
    m_pTabWidget->addTab(page, tr("Addieren"));
    // Connected after addTab, because adding the first tab already emits currentChanged and would
    // run tabChanged on a half-built window.
    connect(m_pTabWidget, &QTabWidget::currentChanged, this, &HDRPresetCombineWindow::tabChanged);
    column->addWidget(m_pTabWidget);

    auto *buttons = new QHBoxLayout();
    buttons->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    buttons->addWidget(new QWidget());
    m_pCombineButton = new QPushButton(tr("Kombinieren"));
    GUI::SetSizeForText(m_pCombineButton, 76, 34);
    m_pCombineButton->setStyleSheet(QStringLiteral("QPushButton { padding-left: 1px; padding-right: 1px; }"));
    if (host)
        host->setAccentButtonStyle(m_pCombineButton);
    m_pCombineButton->setToolTip(richTip(tr("Kombinieren ausführen")));
    connect(m_pCombineButton, &QPushButton::clicked, this, &HDRPresetCombineWindow::confirmClicked);
    m_pCancelButton = new QPushButton(tr("Abbrechen"));
    GUI::SetSizeForText(m_pCancelButton, 76, 34);
    m_pCancelButton->setStyleSheet(QStringLiteral("QPushButton { padding-left: 1px; padding-right: 1px; }"));
    if (host)
        host->setRedButtonStyle(m_pCancelButton);
    m_pCancelButton->setToolTip(richTip(tr("Kombinieren abbrechen")));
    connect(m_pCancelButton, &QPushButton::clicked, this, &HDRPresetCombineWindow::cancelClicked);
    buttons->addWidget(m_pCombineButton);
    buttons->addWidget(m_pCancelButton);
    column->addLayout(buttons);

    m_pCombineButton->setFocus();
    addInfoPanel();
    setVisible(false);
}

QString HDRPresetCombineWindow::tempPath(const char *name) const
{
    // The name is appended without a separator, so the folder string has to end with one.
    return HDRPresetsDockWidget::userFolder() + QString::fromLatin1(name);
}

void HDRPresetCombineWindow::showEvent(QShowEvent *event)
{
    const MainWindowServices &services = GetMainWindowServices();
    // Must be read before tabChanged below replaces the info text; done puts this copy back.
    m_sInfoTextBefore = services.infoDockHtml ? services.infoDockHtml() : QString();
    // setCurrentIndex emits only on a real change, so with tab 0 already current tabChanged has to
    // be called by hand.
    if (m_pTabWidget->currentIndex() != 0)
        m_pTabWidget->setCurrentIndex(0);
    else
        tabChanged(0);
    // Serves here as a check that a path can be had: if it is empty, presetSelected keeps the
    // combine button disabled. confirmClicked asks for a new one.
    m_sNewPresetPath = m_pDock ? m_pDock->createNewPresetFilePath() : QString();
    {
        // Clearing the boxes and adding the first item change the current index. Without the
        // blockers presetSelected would run, and write files, while the lists are still
        // incomplete.
        const QSignalBlocker blockA(m_pComboA);
        const QSignalBlocker blockB(m_pComboB);
        m_pComboA->clear();
        m_pComboB->clear();
        int selected = 0;
        const int highlighted = m_pDock ? m_pDock->highlightedIndex() : -1;
        for (int i = 0; m_pDock && i < m_pDock->presetCount(); ++i) {
            const HDRPresetGroupBox *tile = m_pDock->getPresetGroupBox(i);
            if (tile->isInvalid())
                continue;
            // Invalid tiles are skipped, so a combo row can differ from the dock index, which is
            // therefore stored as item data. With tiles 0 and 2 valid, 1 invalid and 2
            // highlighted, the count is 1 when i is 2, so row 1 is selected and carries the value
            // 2. If the highlighted tile is invalid or there is none, row 0 stays selected.
            if (i == highlighted)
                selected = m_pComboA->count();
            m_pComboA->addItem(tile->title(), i);
            m_pComboB->addItem(tile->title(), i);
        }
        if (m_pComboA->count() > 0) {
            m_pComboA->setCurrentIndex(selected);
            m_pComboB->setCurrentIndex(0);
        }
    }
    // Makes up for the blocked signals with a single run; the argument is ignored.
    presetSelected(-1);
    m_pComboA->setFixedWidth(m_pTileA->sizeHint().width());
    m_pComboB->setFixedWidth(m_pTileB->sizeHint().width());
    HDRInfoDialog::showEvent(event);
}

void HDRPresetCombineWindow::presetSelected(int)
{
    // Both indexes are -1 while the lists are empty, which is also the case without a dock.
    const int a = m_pComboA->currentIndex();
    const int b = m_pComboB->currentIndex();
    // Nothing to combine: no file is written and nothing can be confirmed.
    const bool ready = m_pDock && a >= 0 && b >= 0 && !m_sNewPresetPath.isEmpty();
    m_pCombineButton->setEnabled(ready);
    if (!ready)
        return;
    CPostProcessing *presetA = m_pDock->getPresetGroupBox(m_pComboA->itemData(a).toInt())->preset();
    CPostProcessing *presetB = m_pDock->getPresetGroupBox(m_pComboB->itemData(b).toInt())->preset();
    // A and B have separate files, so choosing the same preset twice works and appends it to
    // itself.
    const QString fileA = tempPath("_tempA.ini");
    const QString fileB = tempPath("_tempB.ini");
    presetA->SavePresetAs(fileA, false);
    presetB->SavePresetAs(fileB, false);
    m_pTileA->setPresetFile(fileA);
    m_pTileA->hideButtons();
    m_pTileA->calcPreview();
    m_pTileB->setPresetFile(fileB);
    m_pTileB->hideButtons();
    m_pTileB->calcPreview();

    // The result waits in a scratch file of its own: the new name is taken
    // only when the user confirms, and never from a file that is there.
    const QString result = tempPath("_tempResult.ini");
    // Clears the result of the previous selection, so a failed save cannot leave an outdated merge
    // under this name.
    QFile::remove(result);
    CPostProcessing combined;
    combined.AppendPreset(fileA);
    combined.AppendPreset(fileB);
    combined.SetDisplayName(presetA->GetDisplayName() + QStringLiteral(" + ") + presetB->GetDisplayName());
    combined.SetCategory(QStringLiteral("user"));
    const bool written = combined.SavePresetAs(result, false);
    // Overrides the enabling above: a merge that could not be saved cannot be confirmed.
    m_pCombineButton->setEnabled(written);
    m_pResultTile->setPresetFile(result);
    m_pResultTile->hideButtons();
    m_pResultTile->calcPreview();
}

HDRPresetCombineWindow::~HDRPresetCombineWindow() = default;

void HDRPresetCombineWindow::confirmClicked()
{
    if (!m_pCombineButton->isEnabled())
        return;
    CPostProcessing *result = m_pResultTile->preset();
    QString name = result->GetDisplayName();
    bool accepted = false;
    // When set, this hook replaces the modal dialog: it edits the name in place and returns
    // whether it was accepted.
    if (s_askName) {
        accepted = s_askName(this, &name);
    } else {
        HDRInputDialog dialog(this, tr("Voreinstellungen kombinieren"), tr("Vergeben sie einen Namen:"), name,
                              tr("OK"), tr("Abbrechen"));
        dialog.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
        accepted = dialog.exec() == QDialog::Accepted;
        name = dialog.textValue();
    }
    if (!accepted)
        return;
    result->SetDisplayName(name);
    // A preset of its own: edited copies in projects find it by its stamp,
    // so it shares none with a tile of the dock.
    if (m_pDock)
        result->SetTimeStamp(m_pDock->freshTimeStamp());
    else
        result->RenewTimeStamp();
    // Writes the new name and stamp into the scratch file before it is moved. A failure returns
    // with the window still open.
    if (!result->SavePreset(false))
        return;
    // A name taken since the window opened is passed by; one taken in the
    // very moment leaves the window open for another try.
    if (m_pDock)
        m_sNewPresetPath = m_pDock->createNewPresetFilePath();
    if (m_sNewPresetPath.isEmpty() || !Helper::RenameWithoutReplacing(result->GetFileName(), m_sNewPresetPath))
        return;
    // Has to follow the rename, since closing deletes the scratch files and would take the result
    // with them. Members are still used below, so the dialog must outlive this call.
    close();
    if (m_pHost)
        m_pHost->addStatisticValue(QStringLiteral("m_iPresetCreated"), 1);
    if (m_pDock)
        m_pDock->createNewPresetFromFilePath(m_sNewPresetPath);
}

void HDRPresetCombineWindow::cancelClicked()
{
    close();
}

void HDRPresetCombineWindow::tabChanged(int index)
{
    const MainWindowServices &services = GetMainWindowServices();
    if (index == 0 && services.setInfoText)
        services.setInfoText(tr("HDRPresetCombineWindow Addition"));
    // Read back after setInfoText, so the panel in this window shows the same text as the main
    // window's info dock.
    if (m_pInfoBrowser)
        m_pInfoBrowser->setHtml(services.infoDockHtml ? services.infoDockHtml() : QString());
}

// After a successful confirm the result file has already been moved away; removing a missing file
// merely returns false.
void HDRPresetCombineWindow::removeWorkFiles()
{
    QFile::remove(tempPath("_tempA.ini"));
    QFile::remove(tempPath("_tempB.ini"));
    QFile::remove(tempPath("_tempResult.ini"));
}

// Confirming and cancelling both call close(), which QDialog turns into reject() and so into this
// method; the cleanup therefore lives here and not in the button handlers.
void HDRPresetCombineWindow::done(int result)
{
    const MainWindowServices &services = GetMainWindowServices();
    if (services.setInfoText)
        services.setInfoText(m_sInfoTextBefore);
    removeWorkFiles();
    HDRInfoDialog::done(result);
}
