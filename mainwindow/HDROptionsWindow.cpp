// The options dialog: its pages, controls and the slots that act only on the
// dialog. The file, defaults and accessors are in options_window_file.cpp,
// the calculation page in options_window_calc.cpp.
#include "mainwindow/HDROptionsWindow.h"

#include <algorithm>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <iostream>

#include "app/CSessionSettings.h"
#include "engine/engine_settings.h"
#include "gui/CComboBox.h"
#include "gui/HDRMessageBox.h"
#include "gui/HDRSlider.h"
#include "gui/QLineEditExt.h"
#include "gui/main_window_services.h"
#include "gui/style_sheets.h"
#include "gui/text_widths.h"
#include "gui/theme_icons.h"
#include "formats/format_registry.h"
#include "mainwindow/HDRMainWindow.h"
#include "session/options_model.h"

// Points to the dialog from step 6 of the constructor until its destructor. Outside that time it
// is null, so users have to test it. It is set before the defaults, the load and the first apply
// run, so code reached from those steps can already find the dialog, although its info panel does
// not exist yet.
HDROptionsWindow *g_pOptionsWindow = nullptr;

namespace {

// Blocks in a modal event loop until the user closes the box, so a caller such as anythingChanged
// stands still in the middle of its steps while timers and other events go on running.
void defaultWarningBox(QWidget *parent, const QString &text)
{
    HDRMessageBox box(parent, QMessageBox::Warning, QString(), text, QString(), HDROptionsWindow::tr("Ok"));
    // Some warnings name the settings file.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Returns an empty string when the user cancels; selectPathClicked relies on that to keep the old
// path.
QString defaultGetExistingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir, QFileDialog::ShowDirsOnly);
}

// Returns an empty string on cancel, which selectExternalClicked takes as "keep the present
// program".
QString defaultGetOpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

// The characters an export prefix or suffix may hold; the rest become "_".
const QString kNameCharacters =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-+()_ #");

// Replaces one character by one, so the length stays the same: "a/b.c" becomes "a_b_c" and "Grün"
// becomes "Gr_n". As "_" is itself in the permitted set, filtering a second time changes nothing,
// and anythingChanged needs this to stop after one nested run. An empty text stays empty.
QString filteredName(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (!kNameCharacters.contains(c))
            c = QLatin1Char('_');
    return out;
}

// Has to run before the first addGroup of a page, because addGroup reaches the layout through
// page->layout().
QVBoxLayout *pageLayout(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(1, 1, 1, 1);
    // Ties the page to the size hint of its layout. Hidden groups take no part in that hint, so
    // they leave no gap on the page.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return layout;
}

// The group becomes a child of the page and is deleted with it. Groups appear from top to bottom
// in the order of the calls.
QGroupBox *addGroup(QWidget *page, const QString &title)
{
    auto *group = new QGroupBox(title, page);
    page->layout()->addWidget(group);
    return group;
}

// Constructing the layout with the group as its parent installs it there at once, so this can be
// called one time per group. The layout type is named by the caller, as in
// groupLayout<QHBoxLayout>(group).
template <typename Layout>
Layout *groupLayout(QGroupBox *group)
{
    auto *layout = new Layout(group);
    // The title reaches below the top padding of the theme's group boxes:
    // the first row starts under it.
    layout->setContentsMargins(12, 8, 12, 4);
    return layout;
}

// A width of 0 or less leaves the label at its natural size. An empty text with a width serves as
// a spacer that keeps a second row in line with the first.
QLabel *fixedLabel(const QString &text, int width, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    if (width > 0)
        GUI::SetWidthForText(label, width);
    return label;
}

GUI::QLineEditExt *lineEdit(int w, int h, QWidget *parent)
{
    auto *edit = new GUI::QLineEditExt(parent);
    edit->setFixedSize(w, h);
    // With this policy the field shows no menu of its own and hands the context menu event to its
    // parent.
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    return edit;
}

QPushButton *dotsButton(QWidget *parent)
{
    auto *button = new QPushButton(QStringLiteral("..."), parent);
    button->setFixedSize(64, 24);
    return button;
}

} // namespace

// The message box and the two file dialogs are called through these pointers, so they can be
// exchanged without touching the slots. A null s_warningBox silences the warnings, as warn tests
// it. The other two are called without a test and must point to a function.
void (*HDROptionsWindow::s_warningBox)(QWidget *, const QString &) = &defaultWarningBox;
QString (*HDROptionsWindow::s_getExistingDirectory)(QWidget *, const QString &,
                                                    const QString &) = &defaultGetExistingDirectory;
QString (*HDROptionsWindow::s_getOpenFileName)(QWidget *, const QString &, const QString &,
                                               const QString &) = &defaultGetOpenFileName;

// The key goes through the translation first and is used as it stands if there is none. Callers
// pass a variable or a literal wrapped in QT_TR_NOOP, because the translation tools cannot find
// the text inside tr(key).
QString HDROptionsWindow::tip(const char *key)
{
    return GUI::ToolTipText(tr(key));
}

// A null model selects the program-wide options. The dialog keeps just the pointer and its
// destructor does not delete it, so a model passed in has to outlive the dialog. The numbered
// steps depend on their order: pages before buttons, buttons before defaults, defaults before the
// load.
HDROptionsWindow::HDROptionsWindow(QWidget *parent, COptionsModel *model)
    : HDRInfoDialog(parent), m_pModel(model ? model : &ProgramOptions())
{
    // 1.
    setWindowIcon(GUI::ThemeIcon(QStringLiteral("properties")));
    setWindowTitle(tr("Einstellungen"));
    auto *column = new QVBoxLayout();
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // Position 0 puts the tabs and buttons ahead of whatever the base dialog's layout already
    // holds.
    m_pMainLayout->insertLayout(0, column);

    // 2.
    buildProgramPage();
    buildExportPage();
    // Built like the others although no tab is added for it below. The width step uses its groups,
    // and the destructor has to delete the page by hand.
    buildCalculationPage();
    buildFileFormatPage();
    buildAutomaticsPage();

    // 3.
    m_pTabWidget = new QTabWidget(this);
    m_pTabWidget->setObjectName(QStringLiteral("options_programm_tab"));
    column->addWidget(m_pTabWidget);
    // addTab makes the tab widget the owner of the page. The order of these four calls fixes the
    // indexes that tabChanged tests: 0 Programm, 1 Export, 2 Speicherformate, 3 Automatiken. A tab
    // put in between means changing tabChanged too.
    m_pTabWidget->addTab(m_pProgramPage, tr("Programm"));
    m_pTabWidget->addTab(m_pExportPage, tr("Export"));
    m_pTabWidget->addTab(m_pFileFormatPage, tr("Speicherformate"));
    m_pTabWidget->addTab(m_pAutomaticsPage, tr("Automatiken"));
    // Connected after the tabs are in, because adding the first one already emits currentChanged.
    // tabChanged would then overwrite the main window's info text while the dialog is merely being
    // built.
    connect(m_pTabWidget, &QTabWidget::currentChanged, this, &HDROptionsWindow::tabChanged);

    // 4.
    buildButtonRow(column);

    // 5. The narrower groups take the folder group's width.
    if (QWidget *paths = m_pPathEdit[0]->parentWidget()) {
        // The path edits were created with the group box as parent, so this is the whole folder
        // group. The size is worked out here because the dialog has not been shown yet and no
        // layout pass has taken place.
        paths->adjustSize();
        const int width = paths->sizeHint().width();
        // The language box stands for its group through parentWidget(). Null entries are skipped,
        // and m_pCalcGroups[2] is left out and keeps its own width.
        for (QWidget *group : {m_pLanguageComboBox->parentWidget(), m_pOpenCLGroup, m_pCalcGroups[0],
                               m_pCalcGroups[1], m_pCalcGroups[3]})
            if (group)
                group->setFixedWidth(width);
    }

    // 6.
    g_pOptionsWindow = this;

    // 7. Defaults of every page, the first-run file, the load and the apply.
    m_pModel->setFilePath(optionsFilePath());
    // The buttons exist by now, so control changes made in these calls run through
    // anythingChanged. The start-up flag keeps that slot from copying the controls into the model
    // before the file has been read.
    setDefaultValues(true, false, false, false, false);
    setDefaultValues(false, true, false, false, false);
    setDefaultValues(false, false, true, false, false);
    setDefaultValues(false, false, false, true, false);
    setDefaultValues(false, false, false, false, true);
    // On a first run the defaults just set are applied before the load. With a file present they
    // merely fill in beneath the values that loadSettings brings.
    if (!QFileInfo::exists(optionsFilePath()))
        applyClicked();
    loadSettings();
    applyClicked();
    // Up to here the controls were changed by the program itself. From now on anythingChanged also
    // stores them in the model, so clearing the flag before the load would let half-loaded
    // controls overwrite it.
    m_bStartingUp = false;
    updateThreadMirrors();
    connect(m_pProgressBarComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { updateThreadMirrors(); });

    // 8.
    m_pOkButton->setFocus();
    // Comes last, so m_pInfoBrowser is filled later, when showEvent calls tabChanged, and not
    // during construction.
    addInfoPanel();
}

HDROptionsWindow::~HDROptionsWindow()
{
    // If a second dialog was created meanwhile, the global belongs to that one, and clearing it
    // here would hide a living dialog from its users.
    if (g_pOptionsWindow == this) {
        g_pOptionsWindow = nullptr;
        // Runs after the pointer is cleared, so the update already sees that the dialog is gone.
        // The controls are still alive at this point, since Qt deletes child widgets after this
        // body has finished.
        updateThreadMirrors();
    }
    // The calculation page was never put into the tab widget: it has no parent.
    delete m_pCalcPage;
}

// Several groups are built and then hidden. Their controls still have to exist, because slots such
// as previewSizeClicked and CompressionLevelChanged use them without testing for null. In each
// group the signals are connected after the presets, so building a control does not look like a
// user's change.
void HDROptionsWindow::buildProgramPage()
{
    m_pProgramPage = new QWidget();
    m_pProgramPage->setObjectName(QStringLiteral("properties_program"));
    pageLayout(m_pProgramPage);

    // Standardpfade
    {
        QGroupBox *group = addGroup(m_pProgramPage, tr("Standardpfade"));
        auto *outer = groupLayout<QHBoxLayout>(group);
        auto *rows = new QVBoxLayout();
        rows->setSpacing(10);
        rows->setContentsMargins(0, 0, 0, 0);
        outer->addLayout(rows);
        outer->addSpacing(25);
        const char *labels[5] = {QT_TR_NOOP("Projekte"), QT_TR_NOOP("Belichtungsreihen"), QT_TR_NOOP("Einzelbilder"),
                                 QT_TR_NOOP("Ergebnisbilder"), QT_TR_NOOP("Voreinstellungen")};
        const char *tips[5] = {QT_TR_NOOP("PATH_PROJECTS"), QT_TR_NOOP("PATH_SERIES"), QT_TR_NOOP("PATH_SINGLE"),
                               QT_TR_NOOP("PATH_RESULTS"), QT_TR_NOOP("PATH_PRESETS")};
        // The index i ties label, edit and button together, and selectPathClicked uses the same
        // number to get from the pressed button to its edit.
        for (int i = 0; i < 5; ++i) {
            auto *row = new QHBoxLayout();
            m_pPathLabel[i] = fixedLabel(tr(labels[i]), 160, group);
            m_pPathEdit[i] = lineEdit(400, 24, group);
            m_pPathEdit[i]->setToolTip(tip(tips[i]));
            m_pPathButton[i] = dotsButton(group);
            m_pPathButton[i]->setToolTip(tip(QT_TR_NOOP("Pfad auswählen")));
            row->addWidget(m_pPathLabel[i]);
            row->addWidget(m_pPathEdit[i]);
            row->addWidget(m_pPathButton[i], 0, Qt::AlignRight);
            rows->addLayout(row);
            connect(m_pPathEdit[i], &QLineEdit::textChanged, this, &HDROptionsWindow::anythingChanged);
            connect(m_pPathButton[i], &QPushButton::clicked, this, &HDROptionsWindow::selectPathClicked);
            // Belichtungsreihen and Voreinstellungen are hidden but still created, so loops over
            // the five rows need no null test and the remaining rows keep their numbers.
            if (i == 1 || i == 4) {
                m_pPathLabel[i]->hide();
                m_pPathEdit[i]->hide();
                m_pPathButton[i]->hide();
            }
        }
    }

    // Gamma Optionen (hidden)
    {
        QGroupBox *group = addGroup(m_pProgramPage, tr("Gamma Optionen"));
        auto *column = groupLayout<QVBoxLayout>(group);
        auto *row = new QHBoxLayout();
        row->addWidget(fixedLabel(tr("HDR Gamma-Wert"), 160, group));
        m_pGammaSpinBox = new QDoubleSpinBox(group);
        m_pGammaSpinBox->setFixedSize(50, 24);
        m_pGammaSpinBox->setDecimals(1);
        // Values outside the range are pulled to its nearer end: 0 becomes 0.1 and 12 becomes 9.9.
        // The spin box starts at 0, so this call already moves it to 0.1, before its signal is
        // connected.
        m_pGammaSpinBox->setRange(0.1, 9.9);
        m_pGammaSpinBox->setSingleStep(0.1);
        m_pGammaSpinBox->setAccelerated(true);
        m_pGammaSpinBox->setContextMenuPolicy(Qt::NoContextMenu);
        m_pGammaSpinBox->setToolTip(tip(QT_TR_NOOP("Tooltip HDR Gamma Wert")));
        row->addWidget(m_pGammaSpinBox);
        row->addSpacing(110);
        row->addWidget(new QLabel(tr("Wird nur bei Fließkomma-Bildformaten genutzt."), group));
        column->addLayout(row);
        m_pGammaViewCheckBox = new QCheckBox(tr("HDR-Gamma in der Bildanzeige"), group);
        m_pGammaViewCheckBox->setToolTip(tip(QT_TR_NOOP("Tooltip HDR Gamma View")));
        column->addWidget(m_pGammaViewCheckBox);
        m_pGammaViewCheckBox->hide();
        connect(m_pGammaSpinBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
                &HDROptionsWindow::anythingChanged);
        connect(m_pGammaViewCheckBox, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);
        group->hide();
    }

    // Sprache
    {
        QGroupBox *group = addGroup(m_pProgramPage, tr("Sprache"));
        auto *row = groupLayout<QHBoxLayout>(group);
        m_pLanguageLabel = fixedLabel(tr("Anzeigesprache"), 160, group);
        m_pLanguageComboBox = new GUI::CComboBox(group);
        m_pLanguageComboBox->setFixedWidth(150);
        m_pRestartLabel = new QLabel(tr("Erfordert einen Neustart des Programms."), group);
        row->addWidget(m_pLanguageLabel);
        row->addWidget(m_pLanguageComboBox);
        row->addSpacing(10);
        row->addWidget(m_pRestartLabel);
        row->addStretch();
        // The list has to be filled before the current language can be found in it. Both happen
        // before the connect, because a change of this box makes anythingChanged show the restart
        // message.
        fillLanguages();
        selectCurrentLanguage();
        connect(m_pLanguageComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &HDROptionsWindow::anythingChanged);
    }

    // GPU Beschleunigung
    {
        QGroupBox *group = addGroup(m_pProgramPage, tr("GPU Beschleunigung"));
        m_pOpenCLGroup = group;
        auto *row = groupLayout<QHBoxLayout>(group);
        m_pOpenCLCheckBox = new QCheckBox(tr("OpenCL verwenden"), group);
        m_pOpenCLCheckBox->setToolTip(tip(QT_TR_NOOP("OpenCL aktivieren/deaktivieren")));
        row->addWidget(m_pOpenCLCheckBox);
        // The choice is open to the user just when no calculation mode is forced. Otherwise the
        // box is disabled and its group hidden. The mode is read once, during construction, so a
        // mode forced later does not change this page.
        const bool usable = MP_UI_GetCalcForceMode() == MP_CALCMODE_NONE;
        m_pOpenCLCheckBox->setEnabled(usable);
        connect(m_pOpenCLCheckBox, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);
        if (!usable)
            group->hide();
    }

    // ToolTips
    {
        QGroupBox *group = addGroup(m_pProgramPage, tr("Groupbox ToolTips"));
        auto *row = groupLayout<QHBoxLayout>(group);
        m_pToolTipsCheckBox = new QCheckBox(tr("ToolTips Aktivieren"), group);
        m_pToolTipsCheckBox->setChecked(true);
        m_pToolTipsCheckBox->setToolTip(tip(QT_TR_NOOP("ToolTips aktivieren/deaktivieren")));
        row->addWidget(m_pToolTipsCheckBox);
        connect(m_pToolTipsCheckBox, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);
        group->show();
    }

    // Fortschrittsanzeige
    {
        QGroupBox *group = addGroup(m_pProgramPage, tr("Fortschrittsanzeige"));
        auto *row = groupLayout<QHBoxLayout>(group);
        m_pProgressBarLabel = fixedLabel(tr("Fortschrittsbalken:"), 160, group);
        m_pProgressBarComboBox = new GUI::CComboBox(group);
        m_pProgressBarComboBox->setFixedWidth(250);
        for (const char *text : {QT_TR_NOOP("ProgressBar Nie"), QT_TR_NOOP("ProgressBar nach 1/2 Sekunden"),
                                 QT_TR_NOOP("ProgressBar nach 1 Sekunden"), QT_TR_NOOP("ProgressBar Immer")})
            m_pProgressBarComboBox->addItem(tr(text));
        // The entries carry no item data, so the position counts: 0 is "Nie", 1 half a second, 2
        // one second and 3 "Immer", which is preset here. Reordering the list above would change
        // what an index means.
        m_pProgressBarComboBox->setCurrentIndex(3);
        m_pProgressBarComboBox->setToolTip(tip(QT_TR_NOOP("tooltip ProgressBar ComboBox")));
        row->addWidget(m_pProgressBarLabel);
        row->addWidget(m_pProgressBarComboBox);
        row->addStretch();
        connect(m_pProgressBarComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &HDROptionsWindow::anythingChanged);
    }

    // Projekte (hidden)
    {
        QGroupBox *group = addGroup(m_pProgramPage, tr("Projekte"));
        auto *row = groupLayout<QHBoxLayout>(group);
        row->addWidget(fixedLabel(tr("Kompression"), 160, group));
        m_pCompressionSlider =
            new HDRSlider(group, tr("Stufe"), tr("aus"), tr("hoch"), QStringLiteral(" "), 0, 5, 1, 1, true,
                          QStringLiteral("stop:0 #2f2f2f, stop:0.5 #7f7f7f, stop:1 #dfdfdf"), false);
        // resetToDefault goes back to this value, so it has to be set first.
        m_pCompressionSlider->setDefaultValue(2);
        m_pCompressionSlider->resetToDefault();
        m_pCompressionSlider->setFixedWidth(220);
        m_pCompressionSlider->setToolTip(tip(QT_TR_NOOP("Tooltip Projektkompression")));
        row->addWidget(m_pCompressionSlider);
        row->addSpacing(110);
        // Uses a slot of its own, since the engine has to be told the level as well. The connect
        // stands after resetToDefault, so presetting the slider does not reach the engine.
        connect(m_pCompressionSlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::CompressionLevelChanged);
        group->hide();
    }

    // Undo (hidden)
    {
        QGroupBox *group = addGroup(m_pProgramPage, tr("Undo"));
        auto *column = groupLayout<QVBoxLayout>(group);
        auto *first = new QHBoxLayout();
        first->addWidget(fixedLabel(tr("Undo-Speicherung"), 160, group));
        m_pUndoSaveCheckBox = new QCheckBox(tr("Undo Stufen in Projekten speichern"), group);
        m_pUndoSaveCheckBox->setToolTip(tip(QT_TR_NOOP("Tooltip Undo in Projekten speichern")));
        first->addWidget(m_pUndoSaveCheckBox);
        first->addSpacing(110);
        column->addLayout(first);
        auto *second = new QHBoxLayout();
        second->addWidget(fixedLabel(QString(), 160, group));
        second->addWidget(fixedLabel(tr("maximale Undo-Stufen"), 140, group));
        m_pUndoMaxAmount = new GUI::CComboBox(group);
        m_pUndoMaxAmount->setFixedWidth(100);
        for (const QString &text : {QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("10"),
                                    QStringLiteral("20"), QStringLiteral("50"), tr("beliebig")})
            m_pUndoMaxAmount->addItem(text);
        m_pUndoMaxAmount->setToolTip(tip(QT_TR_NOOP("tooltip m_pUndoMaxAmount")));
        second->addWidget(m_pUndoMaxAmount);
        second->addWidget(fixedLabel(QString(), 20, group));
        second->addWidget(fixedLabel(tr("minimal freier Speicherplatz"), 147, group));
        m_pUndoSafetySpinBox = new QDoubleSpinBox(group);
        m_pUndoSafetySpinBox->setFixedSize(60, 24);
        m_pUndoSafetySpinBox->setDecimals(0);
        m_pUndoSafetySpinBox->setSingleStep(1);
        m_pUndoSafetySpinBox->setAccelerated(true);
        m_pUndoSafetySpinBox->setSuffix(tr(" GB"));
        m_pUndoSafetySpinBox->setContextMenuPolicy(Qt::NoContextMenu);
        m_pUndoSafetySpinBox->setToolTip(tip(QT_TR_NOOP("Tooltip UndoSafetySpeicherplatz")));
        // Called once the number format of the box is set up and before its valueChanged is
        // connected, so this preset does not count as a change by the user.
        setFreeSpaceDefault();
        second->addWidget(m_pUndoSafetySpinBox);
        column->addLayout(second);
        // clicked reports just the user's action, while toggled would also fire on setChecked.
        // Filling the box from code therefore does not call the engine.
        connect(m_pUndoSaveCheckBox, &QCheckBox::clicked, this, &HDROptionsWindow::UndoSaveChanged);
        connect(m_pUndoMaxAmount, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &HDROptionsWindow::anythingChanged);
        connect(m_pUndoSafetySpinBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
                &HDROptionsWindow::anythingChanged);
        group->hide();
    }

    // Previewgröße (hidden)
    {
        QGroupBox *group = addGroup(m_pProgramPage, tr("Groupbox Previewgröße"));
        auto *row = groupLayout<QHBoxLayout>(group);
        row->addWidget(fixedLabel(tr("Previewgröße"), 160, group));
        m_pPreview1to1Button = new QPushButton(tr("1:1 Pixel"), group);
        // The two buttons are independent toggles and no exclusive group, because both may be up:
        // then the size in the spin box counts. previewSizeClicked sees to it that they are not
        // both down.
        m_pPreview1to1Button->setCheckable(true);
        m_pPreview1to1Button->setFixedSize(120, 18);
        m_pPreview1to1Button->setToolTip(tip(QT_TR_NOOP("Tooltip 1:1 Pixel")));
        m_pPreviewFastButton = new QPushButton(tr("schnell"), group);
        m_pPreviewFastButton->setCheckable(true);
        m_pPreviewFastButton->setFixedSize(120, 18);
        m_pPreviewFastButton->setToolTip(tip(QT_TR_NOOP("Tooltip Schnell")));
        m_pPreviewSizeSpinBox = new QDoubleSpinBox(group);
        m_pPreviewSizeSpinBox->setFixedSize(150, 24);
        m_pPreviewSizeSpinBox->setDecimals(2);
        m_pPreviewSizeSpinBox->setRange(0.3, 2.5);
        m_pPreviewSizeSpinBox->setSingleStep(0.1);
        m_pPreviewSizeSpinBox->setAccelerated(true);
        m_pPreviewSizeSpinBox->setSuffix(QStringLiteral(" ") + tr("Megapixel"));
        m_pPreviewSizeSpinBox->setContextMenuPolicy(Qt::NoContextMenu);
        m_pPreviewSizeSpinBox->setToolTip(tip(QT_TR_NOOP("Tooltip HDR Preview Size")));
        row->addWidget(m_pPreview1to1Button);
        row->addWidget(m_pPreviewFastButton);
        row->addSpacing(30);
        row->addWidget(new QLabel(group));
        row->addWidget(m_pPreviewSizeSpinBox);
        connect(m_pPreview1to1Button, &QPushButton::clicked, this, &HDROptionsWindow::previewSizeClicked);
        connect(m_pPreviewFastButton, &QPushButton::clicked, this, &HDROptionsWindow::previewSizeClicked);
        connect(m_pPreviewSizeSpinBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
                &HDROptionsWindow::anythingChanged);
        group->hide();
    }
}

// Every control made here has to exist before buildButtonRow sets m_pApplyButton, as
// anythingChanged then begins to read the prefix, suffix, format and editor fields without testing
// them.
void HDROptionsWindow::buildExportPage()
{
    m_pExportPage = new QWidget();
    // The export page shares the program page's style sheet name.
    m_pExportPage->setObjectName(QStringLiteral("properties_program"));
    pageLayout(m_pExportPage);
    QGroupBox *group = addGroup(m_pExportPage, tr("Externe Programme"));
    auto *outer = groupLayout<QHBoxLayout>(group);
    auto *column = new QVBoxLayout();
    outer->addLayout(column);
    outer->addSpacing(25);

    auto *formatRow = new QHBoxLayout();
    m_pExportFormatLabel = fixedLabel(tr("Exportformat:"), 164, group);
    m_pExportFormatComboBox = new GUI::CComboBox(group);
    // The loop below uses the result of FindImageFileFormat without a test, so each suffix in the
    // send-to list must belong to a registered format. The suffix is kept as item data, apart from
    // the translated label, and anythingChanged reads it from there for the sample name.
    GUI::SetWidthForText(m_pExportFormatComboBox, 130);
    // The send-to formats by their stored index.
    for (const QString &suffix : FormatListSuffixes(EFormatList::SendTo))
        m_pExportFormatComboBox->addItem(tr(FindImageFileFormat(suffix)->sendToLabel), suffix);
    // Selects the third entry, so the list has to be filled first and hold at least three formats.
    m_pExportFormatComboBox->setCurrentIndex(2);
    m_pExportFormatComboBox->setToolTip(tip(QT_TR_NOOP("tooltip Exportformat")));
    formatRow->addWidget(m_pExportFormatLabel);
    formatRow->addWidget(m_pExportFormatComboBox);
    formatRow->addStretch();
    column->addLayout(formatRow);
    m_pUseOriginalPathCheckBox = new QCheckBox(tr("Exportdateien im Originalpfad speichern"), group);
    m_pUseOriginalPathCheckBox->setToolTip(tip(QT_TR_NOOP("Tooltip im Originalpfad speichern")));
    column->addWidget(m_pUseOriginalPathCheckBox);
    connect(m_pExportFormatComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HDROptionsWindow::anythingChanged);
    // As clicked does not fire on setChecked, code that sets this box has to bring the name fields
    // into line itself, through updateExportNameVisibility or anythingChanged.
    connect(m_pUseOriginalPathCheckBox, &QCheckBox::clicked, this, &HDROptionsWindow::anythingChanged);

    column->addSpacing(10);
    auto *nameRow = new QHBoxLayout();
    m_pExportPrefixLabel = fixedLabel(tr("Datei-Prefix:"), 70, group);
    m_pExportPrefixEdit = lineEdit(110, 24, group);
    // Set before textChanged is connected, so it does not start the slot.
    m_pExportPrefixEdit->setText(QStringLiteral("Export"));
    m_pExportPrefixEdit->setToolTip(tip(QT_TR_NOOP("Prefix eingeben")));
    m_pExportSuffixLabel = fixedLabel(tr("Datei-Suffix:"), 70, group);
    m_pExportSuffixEdit = lineEdit(110, 24, group);
    m_pExportSuffixEdit->setToolTip(tip(QT_TR_NOOP("Suffix eingeben")));
    // Starts empty and gets its sample name in step 5 of anythingChanged.
    m_pExportNameLabel = fixedLabel(QString(), 210, group);
    m_pExportNameLabel->setToolTip(tip(QT_TR_NOOP("Suffix Extend on FileExist")));
    nameRow->addWidget(m_pExportPrefixLabel);
    nameRow->addWidget(m_pExportPrefixEdit);
    nameRow->addSpacing(20);
    nameRow->addWidget(m_pExportSuffixLabel);
    nameRow->addWidget(m_pExportSuffixEdit);
    nameRow->addSpacing(20);
    nameRow->addWidget(m_pExportNameLabel);
    column->addLayout(nameRow);
    connect(m_pExportPrefixEdit, &QLineEdit::textChanged, this, &HDROptionsWindow::anythingChanged);
    connect(m_pExportSuffixEdit, &QLineEdit::textChanged, this, &HDROptionsWindow::anythingChanged);

    column->addSpacing(10);
    auto *editors = new QVBoxLayout();
    editors->setSpacing(10);
    editors->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        auto *row = new QHBoxLayout();
        // The four rows are numbered like the editors of COptionsModel::editorName. The same index
        // leads from a check box or button to its edit and is what m_iExternalEditorIndex holds.
        m_pExternalEditorCheckBox[i] = new QCheckBox(COptionsModel::editorName(i), group);
        m_pExternalEditorEdit[i] = lineEdit(400, 24, group);
        if (i == 0)
            m_pExternalEditorEdit[i]->setToolTip(tip(QT_TR_NOOP("EXTERNAL_EDITOR")));
        m_pExternalEditorButton[i] = dotsButton(group);
        m_pExternalEditorButton[i]->setToolTip(tip(QT_TR_NOOP("Programm auswählen")));
        row->addWidget(m_pExternalEditorCheckBox[i]);
        row->addWidget(m_pExternalEditorEdit[i]);
        row->addWidget(m_pExternalEditorButton[i], 0, Qt::AlignRight);
        editors->addLayout(row);
        // Has to be clicked and not toggled: the slot switches the other boxes with setChecked,
        // and with toggled it would call itself again for each of them.
        connect(m_pExternalEditorCheckBox[i], &QCheckBox::clicked, this,
                &HDROptionsWindow::selectExternalCheckboxClicked);
        connect(m_pExternalEditorEdit[i], &QLineEdit::textChanged, this, &HDROptionsWindow::anythingChanged);
        connect(m_pExternalEditorButton[i], &QPushButton::clicked, this, &HDROptionsWindow::selectExternalClicked);
    }
    // One column, as wide as the longest editor name needs.
    GUI::SetCommonWidthForText({m_pExternalEditorCheckBox[0], m_pExternalEditorCheckBox[1],
                                m_pExternalEditorCheckBox[2], m_pExternalEditorCheckBox[3]},
                               160);
    column->addLayout(editors);
    group->show();
}

void HDROptionsWindow::buildFileFormatPage()
{
    m_pFileFormatPage = new QWidget();
    m_pFileFormatPage->setObjectName(QStringLiteral("properties_fileformat"));
    pageLayout(m_pFileFormatPage);

    QGroupBox *jpeg = addGroup(m_pFileFormatPage, tr("Jpeg"));
    // The groups of this page and of the automatics page share this fixed width, so that their
    // frames line up and the page keeps its width from one tab to the other.
    jpeg->setFixedWidth(689);
    auto *jpegRow = groupLayout<QHBoxLayout>(jpeg);
    m_pFFjpgQualitySlider = new HDRSlider(jpeg, tr("Qualität"), tr("kleine Datei"), tr("hoch"), QStringLiteral("%"),
                                          10, 100, 1, 1, true, QStringLiteral("stop:0 #bf3f3f, stop:1 #3fbf3f"), false);
    // The default of 95 must be in place before resetToDefault moves the slider there. The signal
    // is connected further down and does not see this.
    m_pFFjpgQualitySlider->setDefaultValue(95);
    m_pFFjpgQualitySlider->resetToDefault();
    m_pFFjpgQualitySlider->setFixedWidth(250);
    m_pFFjpgQualitySlider->setToolTip(tip(QT_TR_NOOP("Tooltip jpg qualität")));
    m_pFFjpgOptimizeCheckBox = new QCheckBox(tr("Optimiertes Jpeg"), jpeg);
    m_pFFjpgOptimizeCheckBox->setToolTip(tip(QT_TR_NOOP("Tooltip Jpeg optimize")));
    m_pFFjpgProgressiveCheckBox = new QCheckBox(tr("Progressive Jpeg speichern"), jpeg);
    m_pFFjpgProgressiveCheckBox->setToolTip(tip(QT_TR_NOOP("Tooltip Jpeg progressive")));
    jpegRow->addWidget(m_pFFjpgQualitySlider);
    jpegRow->addSpacerItem(new QSpacerItem(10, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    jpegRow->addWidget(m_pFFjpgOptimizeCheckBox);
    jpegRow->addSpacerItem(new QSpacerItem(10, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    jpegRow->addWidget(m_pFFjpgProgressiveCheckBox);
    jpegRow->addStretch();
    connect(m_pFFjpgQualitySlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::anythingChanged);
    connect(m_pFFjpgOptimizeCheckBox, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);
    connect(m_pFFjpgProgressiveCheckBox, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);

    QGroupBox *tiff = addGroup(m_pFileFormatPage, tr("Tiff"));
    tiff->setFixedWidth(689);
    auto *tiffRow = groupLayout<QHBoxLayout>(tiff);
    m_pFFtifCompressionLabel = fixedLabel(tr("Kompression"), 120, tiff);
    m_pFFtifCompressionComboBox = new GUI::CComboBox(tiff);
    m_pFFtifCompressionComboBox->setFixedWidth(200);
    // The entries have no item data and differ by position and translated text alone, so the order
    // has to stay: 0 uncompressed, 1 Packbits, 2 Deflate, 3 LZW. A combo box selects its first
    // entry by itself, so "nicht komprimiert" holds until other code picks an index.
    for (const char *text :
         {QT_TR_NOOP("nicht komprimiert"), QT_TR_NOOP("Packbits"), QT_TR_NOOP("Deflate"), QT_TR_NOOP("LZW")})
        m_pFFtifCompressionComboBox->addItem(tr(text));
    m_pFFtifCompressionComboBox->setToolTip(tip(QT_TR_NOOP("Tooltip Fileformat Tif Compression Type")));
    tiffRow->addWidget(m_pFFtifCompressionLabel);
    tiffRow->addWidget(m_pFFtifCompressionComboBox);
    tiffRow->addStretch();
    connect(m_pFFtifCompressionComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HDROptionsWindow::anythingChanged);

    QGroupBox *png = addGroup(m_pFileFormatPage, tr("Png"));
    png->setFixedWidth(689);
    auto *pngRow = groupLayout<QHBoxLayout>(png);
    m_pFFpngCompressionLabel = fixedLabel(tr("Kompression"), 120, png);
    m_pFFpngCompressionComboBox = new GUI::CComboBox(png);
    m_pFFpngCompressionComboBox->setFixedWidth(200);
    // Identified by position like the Tiff list, here from uncompressed through fast and normal to
    // maximum.
    for (const char *text : {QT_TR_NOOP("nicht komprimiert"), QT_TR_NOOP("png compress schnell"),
                             QT_TR_NOOP("png compress normal"), QT_TR_NOOP("png compress maximal")})
        m_pFFpngCompressionComboBox->addItem(tr(text));
    m_pFFpngCompressionComboBox->setToolTip(tip(QT_TR_NOOP("Tooltip Fileformat Png Compression Type")));
    m_pFFpngInterlaceCheckBox = new QCheckBox(tr("Interlaced"), png);
    m_pFFpngInterlaceCheckBox->setToolTip(tip(QT_TR_NOOP("Tooltip png interlace")));
    pngRow->addWidget(m_pFFpngCompressionLabel);
    pngRow->addWidget(m_pFFpngCompressionComboBox);
    pngRow->addStretch();
    pngRow->addWidget(m_pFFpngInterlaceCheckBox);
    pngRow->addStretch();
    connect(m_pFFpngCompressionComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HDROptionsWindow::anythingChanged);
    connect(m_pFFpngInterlaceCheckBox, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);
}

// Two local helpers build the rows. Hidden groups keep their check boxes, so the members stay
// valid for the code that reads or sets them.
void HDROptionsWindow::buildAutomaticsPage()
{
    m_pAutomaticsPage = new QWidget();
    m_pAutomaticsPage->setObjectName(QStringLiteral("properties_automatics"));
    pageLayout(m_pAutomaticsPage);
    // Creates the box, hangs it into the layout and connects it, then returns it for the caller to
    // keep in a member. It listens to toggled, so setChecked from code reaches anythingChanged
    // too. Text and tooltip are passed as QT_TR_NOOP keys, because tr(text) on a variable is not
    // picked up for translation.
    auto checkBox = [this](QWidget *parent, QVBoxLayout *layout, const char *text, const char *tipKey) {
        auto *box = new QCheckBox(tr(text), parent);
        box->setToolTip(tip(tipKey));
        layout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);
        return box;
    };
    // Returns both objects because callers need the group as parent of the boxes and for hiding,
    // and the layout for adding rows. Both belong to the page and need no delete.
    auto verticalGroup = [this](const char *title) {
        QGroupBox *group = addGroup(m_pAutomaticsPage, tr(title));
        group->setFixedWidth(689);
        auto *layout = groupLayout<QVBoxLayout>(group);
        layout->setSpacing(12);
        return std::make_pair(group, layout);
    };

    {
        QGroupBox *group = addGroup(m_pAutomaticsPage, tr("Primäre Anzeige"));
        group->setFixedWidth(689);
        auto *row = groupLayout<QHBoxLayout>(group);
        m_pAutoFirstImageLabel = fixedLabel(tr("Erste Bildanzeige:"), 150, group);
        m_pAutoFirstImageComboBox = new GUI::CComboBox(group);
        m_pAutoFirstImageComboBox->setFixedWidth(200);
        m_pAutoFirstImageComboBox->addItem(tr("HDR-Bild"));
        m_pAutoFirstImageComboBox->addItem(tr("Tonemapping/Post-Processing"));
        m_pAutoFirstImageComboBox->setToolTip(tip(QT_TR_NOOP("Tooltip AutoFirstImage ComboBox")));
        row->addWidget(m_pAutoFirstImageLabel);
        row->addWidget(m_pAutoFirstImageComboBox);
        row->addStretch();
        connect(m_pAutoFirstImageComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &HDROptionsWindow::anythingChanged);
        group->hide();
    }
    {
        auto [group, layout] = verticalGroup(QT_TR_NOOP("Sicherheitsabfragen"));
        // Switching this box off is one of the two changes anythingChanged answers with a warning,
        // and it recognises the box by this member.
        m_pAutoSafeBoxCheckBox = checkBox(group, layout, QT_TR_NOOP("Sicherheitsabfragen immer anzeigen"),
                                          QT_TR_NOOP("Tooltip Sicherheitsabfragen CheckBox"));
        m_pAutoInfoBoxCheckBox = checkBox(group, layout, QT_TR_NOOP("Informationsdialoge immer anzeigen"),
                                          QT_TR_NOOP("Tooltip Informationsdialoge CheckBox"));
    }
    {
        auto [group, layout] = verticalGroup(QT_TR_NOOP("automatische Undo-Punkte"));
        m_pAutoUndoRAWCheckBox = checkBox(group, layout, QT_TR_NOOP("automatischen Undo-Punkt vor der RAW-Entwicklung"),
                                          QT_TR_NOOP("Tooltip AutoUndoRAW CheckBox"));
        m_pAutoUndoHDRpaintCheckBox =
            checkBox(group, layout, QT_TR_NOOP("automatischen Undo-Punkt vor dem HDR-Painter"),
                     QT_TR_NOOP("Tooltip AutoUndoHDRpaint CheckBox"));
        m_pAutoUndoHDRpaintCheckBox->hide();
        m_pAutoUndoStencilCheckBox =
            checkBox(group, layout, QT_TR_NOOP("automatischen Undo-Punkt vor der Sensorfehlerkorrektur"),
                     QT_TR_NOOP("Tooltip AutoUndoStencil CheckBox"));
        m_pAutoUndoSelectivePaintCheckBox =
            checkBox(group, layout, QT_TR_NOOP("automatischen Undo-Punkt vor dem selektiven Zeichnen"),
                     QT_TR_NOOP("Tooltip AutoUndoSelectivePaint CheckBox"));
        group->hide();
    }
    {
        auto [group, layout] = verticalGroup(QT_TR_NOOP("Bildvorbereitung"));
        m_pAutoRawDevOnImportCheckBox = checkBox(group, layout, QT_TR_NOOP("Bildvorbereitung bei Import anzeigen"),
                                                 QT_TR_NOOP("Tooltip BildvorbereitungImport CheckBox"));
    }
    {
        auto [group, layout] = verticalGroup(QT_TR_NOOP("Bildspeicherung"));
        m_pAutoSaveImageCropWindowCheckBox = checkBox(group, layout, QT_TR_NOOP("Beim Speichern CropWindow anzeigen"),
                                                      QT_TR_NOOP("Tooltip AutoSaveImageCropWindowCheckBox CheckBox"));
        group->show();
    }
}

// Must be called after the pages are built. Setting m_pApplyButton is what opens anythingChanged,
// which returns at once while that pointer is null and otherwise reads controls from several
// pages.
void HDROptionsWindow::buildButtonRow(QVBoxLayout *layout)
{
    auto *row = new QHBoxLayout();
    m_pDefaultButton = new QPushButton(this);
    m_pDefaultButton->setIcon(GUI::ThemeIcon(QStringLiteral("SetDefault")));
    m_pDefaultButton->setFixedSize(34, 34);
    m_pDefaultButton->setToolTip(tip(QT_TR_NOOP("Einstellungen auf Standardwerte zurücksetzen")));
    row->addWidget(m_pDefaultButton, 0, Qt::AlignLeft | Qt::AlignBottom);
    row->addStretch();
    // Adds to the row at once, so the order of the three calls below is the order on screen, to
    // the right of the stretch.
    auto button = [this, row](const QString &text, const char *tipKey) {
        auto *b = new QPushButton(text, this);
        GUI::SetSizeForText(b, 76, 34);
        b->setToolTip(tip(tipKey));
        row->addWidget(b);
        return b;
    };
    m_pOkButton = button(tr("OK"), QT_TR_NOOP("Einstellungen Bestätigen"));
    m_pCancelButton = button(tr("Abbrechen"), QT_TR_NOOP("Einstellungen Abbrechen"));
    // From this assignment on, control changes are handled in full.
    m_pApplyButton = button(tr("Übernehmen"), QT_TR_NOOP("Einstellungen Übernehmen"));
    // The dialog also works without a main window; the buttons then keep their plain style.
    if (g_pMainWindow) {
        g_pMainWindow->setRedButtonStyle(m_pCancelButton);
        g_pMainWindow->setAccentButtonStyle(m_pApplyButton);
    }
    connect(m_pDefaultButton, &QPushButton::clicked, this, &HDROptionsWindow::defaultClicked);
    connect(m_pOkButton, &QPushButton::clicked, this, &HDROptionsWindow::confirmClicked);
    connect(m_pCancelButton, &QPushButton::clicked, this, &HDROptionsWindow::cancelClicked);
    connect(m_pApplyButton, &QPushButton::clicked, this, &HDROptionsWindow::applyClicked);
    layout->addLayout(row);
}

// Offers a language just when its translation can be loaded, so an index in the combo box is not
// an index in these tables. The locale is therefore stored as item data and looked up by it.
void HDROptionsWindow::fillLanguages()
{
    // Runs parallel to kLocales: the same position must hold the name and the locale of one
    // language, and both must have eight entries to match the loop.
    static const char *const kNames[8] = {QT_TR_NOOP("Deutsch"),  QT_TR_NOOP("English GB"), QT_TR_NOOP("English US"),
                                          QT_TR_NOOP("French"),   QT_TR_NOOP("Italian"),    QT_TR_NOOP("Espanol"),
                                          QT_TR_NOOP("Japanese"), QT_TR_NOOP("Russian")};
    static const char *const kLocales[8] = {"de_DE", "en_GB", "en_US", "fr_FR", "it_IT", "es_ES", "jp_JP", "ru_RU"};
    CSessionSettings *session = CSessionSettings::instance();
    for (int i = 0; i < 8; ++i)
        if (session && session->loadTranslation(QString::fromLatin1(kLocales[i])))
            m_pLanguageComboBox->addItem(tr(kNames[i]), QString::fromLatin1(kLocales[i]));
    // Without a session, or with no translation found, one entry is still added, so currentData
    // gives a locale and not an invalid value.
    if (m_pLanguageComboBox->count() == 0)
        m_pLanguageComboBox->addItem(tr("English GB"), QStringLiteral("en_GB"));
}

void HDROptionsWindow::selectCurrentLanguage()
{
    const CSessionSettings *session = CSessionSettings::instance();
    if (!session)
        return;
    // Yields -1 if the session's locale was not among the loaded translations. The selection then
    // stays as it is, normally on the first language in the list.
    const int index = m_pLanguageComboBox->findData(session->locale);
    if (index >= 0)
        m_pLanguageComboBox->setCurrentIndex(index);
}

void HDROptionsWindow::warn(const QString &text)
{
    if (s_warningBox)
        s_warningBox(this, text);
}

// The prefix, suffix and sample name apply when exports go to the original folder, so they follow
// that check box. Hiding them leaves their texts untouched.
void HDROptionsWindow::updateExportNameVisibility()
{
    const bool visible = m_pUseOriginalPathCheckBox->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(m_pExportPrefixLabel), static_cast<QWidget *>(m_pExportPrefixEdit),
                       static_cast<QWidget *>(m_pExportSuffixLabel), static_cast<QWidget *>(m_pExportSuffixEdit),
                       static_cast<QWidget *>(m_pExportNameLabel)})
        w->setVisible(visible);
}

// The common slot behind the controls. It cleans up what was entered, renews what depends on it,
// enables Apply and copies the controls into the model. Some slots also call it directly after
// their own work. Changing a text here can start a nested run, so the steps have to stand being
// repeated.
void HDROptionsWindow::anythingChanged()
{
    // Signals of controls set while the dialog is still being built.
    if (!m_pApplyButton)
        return;
    // Null when called outside a signal, hence the tests below. Called from another slot of this
    // dialog, it still gives the control that started that slot.
    QObject *from = sender();
    // 1.-2.
    if (from && from == m_pLanguageComboBox)
        warn(tr("Messagebox Erfordert einen Neustart des Programms."));
    // The test for visibility keeps the warning to changes made in front of the user. A settings
    // file with the box switched off is loaded without a message.
    if (from && from == m_pAutoSafeBoxCheckBox && !m_pAutoSafeBoxCheckBox->isChecked() && isVisible())
        warn(tr("Das Abschalten der Sicherheitsabfragen ist gefährlich."));

    // 3.
    updateExportNameVisibility();

    // 4. Setting the filtered text re-enters this slot once with nothing left
    // to change.
    for (GUI::QLineEditExt *edit : {m_pExportPrefixEdit, m_pExportSuffixEdit}) {
        const QString filtered = filteredName(edit->text());
        // The comparison also protects typing: setText puts the cursor at the end, which would
        // disturb editing in the middle of a text that needs no correction.
        if (filtered != edit->text())
            edit->setText(filtered);
    }

    // 5.
    const QString prefix = m_pExportPrefixEdit->text();
    // Read after the filtering, so the sample shows the corrected text. The separators appear with
    // their part: prefix "Export" and suffix "v2" give Export_Dateiname_v2, an empty suffix gives
    // Export_Dateiname. The format's suffix is appended directly, with nothing put in between.
    const QString suffix = m_pExportSuffixEdit->text();
    // The user's prefix and suffix are text in the label's markup.
    m_pExportNameLabel->setText(QStringLiteral("-> <b>") +
                                (prefix.isEmpty() ? QString() : prefix.toHtmlEscaped() + QLatin1Char('_')) +
                                tr("Dateiname") +
                                (suffix.isEmpty() ? QString() : QLatin1Char('_') + suffix.toHtmlEscaped()) +
                                m_pExportFormatComboBox->currentData().toString() +
                                QStringLiteral("</b>"));

    // 6. The program itself is no editor. Paths compare canonically (links
    // and "." resolved), and also as written with forward slashes.
    const QString self = QCoreApplication::applicationFilePath();
    // Empty if the file cannot be found. The comparison below therefore tests the editor's
    // canonical path for emptiness first, as otherwise two unresolvable paths would count as
    // equal.
    const QString selfCanonical = QFileInfo(self).canonicalFilePath();
    bool cleared = false;
    for (GUI::QLineEditExt *edit : m_pExternalEditorEdit) {
        const QString text = edit->text();
        // An unused editor row is no error and must not lead to the warning.
        if (text.isEmpty())
            continue;
        QString normalised = text;
        // selectExternalClicked stores paths with native separators, while Qt gives the program's
        // own path with forward slashes.
        normalised.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString canonical = QFileInfo(normalised).canonicalFilePath();
        // The first test finds the path anywhere in the text and ignores case, so further words
        // before or after it do not hide it. The second catches another spelling of the same file,
        // such as a symbolic link, which has no text in common with it.
        const bool isSelf = (!self.isEmpty() && normalised.contains(self, Qt::CaseInsensitive)) ||
                            (!canonical.isEmpty() && canonical == selfCanonical);
        if (isSelf) {
            // Silently: a nested run would warn a second time.
            const QSignalBlocker blocker(edit);
            edit->setText(QString());
            cleared = true;
        }
    }
    // Waits until the loop is through, so several cleared rows cause one message, and the fields
    // are already clean while the modal box is open.
    if (cleared)
        warn(tr("Unzulässiger Export exe Pfad gefunden"));

    // 7. The model follows the controls; Apply writes it, Cancel reloads it.
    m_pApplyButton->setEnabled(true);
    updateThreadMirrors();
    // Held back at start-up and while m_iShowingModel is not zero, because controls are filled one
    // after the other and each change lands here. A store in between would write controls that
    // still show old values over the model.
    if (!m_bStartingUp && m_iShowingModel == 0)
        storeControls();
}

// Cancelling leaves the field alone. A new folder is passed on by setText, whose textChanged runs
// anythingChanged; choosing the same folder again causes no signal.
void HDROptionsWindow::selectPathClicked()
{
    // Row 0 is used if the sender is none of the five buttons.
    int row = 0;
    for (int i = 0; i < 5; ++i)
        if (sender() == m_pPathButton[i])
            row = i;
    const QString folder = s_getExistingDirectory(this, tr("Pfad auswählen"), m_pPathEdit[row]->text());
    if (!folder.isEmpty())
        m_pPathEdit[row]->setText(folder);
}

// Makes the four boxes act like radio buttons, with one always left on. If box 0 is on and box 2
// is clicked, 0 goes off and the index becomes 2. Clicking box 2 again turns it off, and the
// choice falls back to box 0 with index 0.
void HDROptionsWindow::selectExternalCheckboxClicked()
{
    int row = 0;
    for (int i = 0; i < 4; ++i)
        if (sender() == m_pExternalEditorCheckBox[i])
            row = i;
    for (int i = 0; i < 4; ++i)
        if (i != row)
            m_pExternalEditorCheckBox[i]->setChecked(false);
    if (m_pExternalEditorCheckBox[row]->isChecked()) {
        m_iExternalEditorIndex = row;
    } else {
        m_pExternalEditorCheckBox[0]->setChecked(true);
        m_iExternalEditorIndex = 0;
    }
    // The boxes are connected to this slot alone, so the common work has to be started by hand,
    // once the index is up to date.
    anythingChanged();
}

void HDROptionsWindow::selectExternalClicked()
{
    int row = -1;
    for (int i = 0; i < 4; ++i)
        if (sender() == m_pExternalEditorButton[i])
            row = i;
    // Started by something other than the four buttons, the slot works on the ticked editor, or on
    // row 0 if none is ticked.
    if (row < 0) {
        row = 0;
        for (int i = 0; i < 4; ++i)
            if (m_pExternalEditorCheckBox[i]->isChecked())
                row = i;
    }
    // Linux programs carry no extension: the dialog shows every file.
    const QString file =
        s_getOpenFileName(this, tr("Programm auswählen"), m_pExternalEditorEdit[row]->text(), QString());
    // setText starts anythingChanged, which empties the field again with a warning if the chosen
    // file is this program itself.
    if (!file.isEmpty())
        m_pExternalEditorEdit[row]->setText(QDir::toNativeSeparators(file));
}

// Releases the button that was not pressed. Pressing the active button again leaves both up. With
// another sender the buttons stay as they are and just the spin box is brought into line.
void HDROptionsWindow::previewSizeClicked()
{
    if (sender() == m_pPreview1to1Button)
        m_pPreviewFastButton->setChecked(false);
    else if (sender() == m_pPreviewFastButton)
        m_pPreview1to1Button->setChecked(false);
    // A size can be entered just while neither fixed mode is active. The number itself is kept
    // while the box is disabled.
    m_pPreviewSizeSpinBox->setEnabled(!m_pPreview1to1Button->isChecked() && !m_pPreviewFastButton->isChecked());
    anythingChanged();
}

void HDROptionsWindow::CompressionLevelChanged()
{
    // Turns the relative position into a level, with the factor matching the slider's upper end of
    // 5: 0.4 gives 2 and 1.0 gives 5. The conversion to int cuts off fractions, so 0.5 gives 2.5
    // and then 2.
    MP_UI_SetCompressionLevel(int(m_pCompressionSlider->getValueRelative() * 5.0f));
    anythingChanged();
}

void HDROptionsWindow::UndoSaveChanged()
{
    // The engine keeps no undo levels in projects, whatever the box shows.
    MP_UI_SetUndoSave(0);
    anythingChanged();
}

// Program and Export share one help text. An index without a branch, such as -1 for no tab, gives
// an empty text and so clears the help.
void HDROptionsWindow::tabChanged(int index)
{
    QString text;
    if (index == 0 || index == 1)
        text = tr("HDROptionsWindow Programm ostrel") + tr("HDROptionsWindow ToolTips");
    else if (index == 2)
        text = tr("HDROptionsWindow Fileformat");
    else if (index == 3)
        text = tr("HDROptionsWindow Automatics");
    const MainWindowServices &services = GetMainWindowServices();
    // The main window's services may be unset, so each one is tested before the call.
    if (services.setInfoText)
        services.setInfoText(text);
    // Reads the text back from the dock after setting it, so the panel in the dialog shows the
    // dock's finished HTML and not the raw text. This order is needed, or the panel would show the
    // help of the tab before.
    if (m_pInfoBrowser)
        m_pInfoBrowser->setHtml(services.infoDockHtml ? services.infoDockHtml() : QString());
}

void HDROptionsWindow::showEvent(QShowEvent *event)
{
    m_bApplied = false;
    const MainWindowServices &services = GetMainWindowServices();
    // Has to be saved before the tab code below replaces the dock's text with the dialog's help.
    // done puts it back.
    m_sSavedInfoText = services.infoDockHtml ? services.infoDockHtml() : QString();
    // Every opening starts on the first tab. setCurrentIndex emits currentChanged just when the
    // index really changes, so with tab 0 already current tabChanged is called directly; otherwise
    // the help text would be missing.
    if (m_pTabWidget->currentIndex() == 0)
        tabChanged(0);
    else
        m_pTabWidget->setCurrentIndex(0);
    // Filling the controls from code enables Apply through anythingChanged. A newly shown dialog
    // has no changes by the user, so the button is switched off again here.
    m_pApplyButton->setEnabled(false);
    HDRInfoDialog::showEvent(event);
}

// accept, reject and closing the window all end here in a QDialog, so this one place is enough to
// give the dock back the text that showEvent saved.
void HDROptionsWindow::done(int r)
{
    const MainWindowServices &services = GetMainWindowServices();
    if (services.setInfoText)
        services.setInfoText(m_sSavedInfoText);
    HDRInfoDialog::done(r);
}
