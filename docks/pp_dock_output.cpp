// The plug-in export buttons, the combined launcher box (RAW development,
// selective and stencil painter), the two painter boxes with their effect
// switches and the web animation group.
#include "docks/HDRPostProcessingDockWidget.h"
#include "session/session.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/engine_settings.h"
#include "gui/CPushButton.h"
#include "gui/HDRCollapsible.h"
#include "gui/HDRSlider.h"
#include "gui/QLineEditExt.h"
#include "gui/main_window_services.h"
#include "gui/style_sheets.h"
#include "gui/theme_icons.h"
#include "pipeline/CPostProcessing.h"

namespace {

// Builds several areas of the dock and passes their button clicks on to the pipeline and the
// session. Each Initialize method creates its widgets, adds them to a layout that must already
// exist and connects them to slots of the dock. The on/off handlers of the painters first hand
// their state to the pipeline through an MP_UI_Set... call and then use requestRun, the shared
// route by which a changed setting is recorded and announced. The export buttons and the web
// animation group start hidden, and setImportApplication later decides which export buttons
// appear.
QString wrapToolTip(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

// A fixed section of the dock: title, width 258, tool tip on the header.
HDRCollapsible *makeSection(QWidget *parent, const QString &title, const QString &tip)
{
    // The section is a child of the given parent, which deletes it; the caller still has to add it
    // to a layout. The tool tip text is set before it is moved to the header, so the move has
    // something to take along.
    auto *section = new HDRCollapsible(parent);
    section->setTitle(title);
    section->setMinimumWidth(258);
    section->setMaximumWidth(258);
    section->setStyleSheet(QStringLiteral("padding-top: 0px;"));
    section->setToolTip(wrapToolTip(tip));
    section->moveToolTipToHeader();
    return section;
}

} // namespace

// The current state is recorded first, so that it is in place when the session hears of the
// change. The session pointer is used without a test and has to be set before any control can
// reach this method.
void HDRPostProcessingDockWidget::requestRun()
{
    recordChainSettings();
    m_pSession->changeChainSettings();
}

// ------------------------------------------------------------ export area

void HDRPostProcessingDockWidget::InitializeExportArea()
{
    // Being local to a member function, the table may name slots that are not accessible outside
    // the class.
    struct SButton
    {
        const char *icon;
        const char *text;
        const char *tip;
        int height;
        void (HDRPostProcessingDockWidget::*slot)();
    };
    // The first three rows must keep the order of the host names in setImportApplication, which
    // addresses the buttons by index. QT_TR_NOOP only marks the texts; tr() translates them in the
    // loop below.
    const SButton buttons[4] = {
        {"PluginSendTo", QT_TR_NOOP("Export -> Lightroom"), QT_TR_NOOP("tooltip Abschließen and Export to LR"), 46,
         &HDRPostProcessingDockWidget::exportLRButtonClicked},
        {"PluginSendTo", QT_TR_NOOP("Export -> Photoshop"), QT_TR_NOOP("tooltip Abschließen and Export to Photoshop"),
         46, &HDRPostProcessingDockWidget::exportPSButtonClicked},
        {"PluginSendTo", QT_TR_NOOP("Export -> Photoshop Elements"),
         QT_TR_NOOP("tooltip Abschließen and Export to Photoshop Elements"), 46,
         &HDRPostProcessingDockWidget::exportPSEButtonClicked},
        {"PluginCancel", QT_TR_NOOP("Abbrechen"), QT_TR_NOOP("tooltip Export Abbrechen"), 36,
         &HDRPostProcessingDockWidget::exportCancelButtonClicked},
    };
    for (int i = 0; i < 4; ++i) {
        auto *button = new QPushButton(this);
        button->setFlat(true);
        button->setIcon(GUI::ThemeIcon(buttons[i].icon));
        button->setText(QStringLiteral("  ") + tr(buttons[i].text));
        button->setToolTip(wrapToolTip(tr(buttons[i].tip)));
        button->setFixedHeight(buttons[i].height);
        connect(button, &QPushButton::clicked, this, buttons[i].slot);
        m_pTitleBarLayout->addWidget(button);
        // Rows 0 to 2 are the host buttons; the last row is kept apart because its visibility
        // depends on the import mode and not on the host.
        if (i < 3)
            m_pExportButtons[i] = button;
        else
            m_pExportCancelButton = button;
    }
    for (QPushButton *button : m_pExportButtons)
        button->hide();
    m_pExportCancelButton->hide();
}

// Shows at most one host button. The comparison is exact and case-sensitive, so "Photoshop
// Elements" shows button 2 and not button 1 as well, while an empty or unknown name hides all
// three. The cancel button follows the mode alone and can appear without a host button.
void HDRPostProcessingDockWidget::setImportApplication(const QString &application, const QString &mode)
{
    const char *const hosts[3] = {"Lightroom", "Photoshop", "Photoshop Elements"};
    // The null test lets this be called for buttons that have not been created.
    for (int i = 0; i < 3; ++i)
        if (m_pExportButtons[i])
            m_pExportButtons[i]->setVisible(application == QLatin1String(hosts[i]));
    if (m_pExportCancelButton)
        m_pExportCancelButton->setVisible(mode == QLatin1String("FILTER"));
}

// ------------------------------------------------------------ launcher box

void HDRPostProcessingDockWidget::InitializeCombinedRAWSelectiveStencilArea()
{
    m_pCombinedSection =
        makeSection(this, tr("CombinedRAWSelectiveStencil Title"), tr("CombinedRAWSelectiveStencil Box Tooltip"));
    m_pMainLayout->addWidget(m_pCombinedSection);
    auto *rows = new QVBoxLayout();
    m_pCombinedSection->addLayout(rows, true);
    struct SRow
    {
        const char *icon;
        const char *text;
        const char *tip;
        void (HDRPostProcessingDockWidget::*slot)();
    };
    // The last two rows use the same slots as the open buttons in the two painter boxes, so a
    // change to either handler affects both places.
    const SRow table[3] = {
        {"RAW_open", QT_TR_NOOP("CombinedRAWSelectiveStencil RAW Fenster Öffnen"),
         QT_TR_NOOP("CombinedRAWSelectiveStencil RAW Fenster Öffnen Tooltip"),
         &HDRPostProcessingDockWidget::rawOpenButtonClicked},
        {"SP_open", QT_TR_NOOP("CombinedRAWSelectiveStencil Lokale Anpassungen öffnen"),
         QT_TR_NOOP("CombinedRAWSelectiveStencil Lokale Anpassungen öffnen Tooltip"),
         &HDRPostProcessingDockWidget::selectivePainterOpenButtonClicked},
        {"Stencil_open", QT_TR_NOOP("CombinedRAWSelectiveStencil Korrekturfenster Öffnen"),
         QT_TR_NOOP("CombinedRAWSelectiveStencil Korrekturfenster Öffnen Tooltip"),
         &HDRPostProcessingDockWidget::stencilOpenButtonClicked},
    };
    for (int i = 0; i < 3; ++i) {
        auto *row = new QHBoxLayout();
        rows->addLayout(row);
        auto *open = new QPushButton(this);
        GUI::SetWidgetFontSize(open, 11);
        open->setIcon(GUI::ThemeIcon(table[i].icon));
        open->setFixedHeight(32);
        open->setText(QStringLiteral(" ") + tr(table[i].text));
        open->setToolTip(wrapToolTip(tr(table[i].tip)));
        connect(open, &QPushButton::clicked, this, table[i].slot);
        // The three info buttons share one slot, whereas each open button takes its own from the
        // table.
        auto *info = new GUI::CPushButton(this, false);
        info->SetToolTipEnabled(false);
        info->setIcon(GUI::ThemeIcon("QualityInfo"));
        info->setFixedSize(22, 22);
        connect(info, &QPushButton::clicked, this,
                &HDRPostProcessingDockWidget::combinedRAWSelectiveStencilInfoButtonClicked);
        row->addWidget(open);
        row->addWidget(info);
        // Both widgets are registered with the section as well as laid out, so it knows what to
        // hide when it is collapsed; a widget added to a row later needs the same call.
        m_pCombinedSection->addHideWidget(open);
        m_pCombinedSection->addHideWidget(info);
        m_pCombinedOpenButtons[i] = open;
        m_pCombinedInfoButtons[i] = info;
    }
}

// ------------------------------------------------------------ painter boxes

void HDRPostProcessingDockWidget::InitializeStencilPainter()
{
    // The stencil painter gets a box of its own here, with an effect switch beside the open button
    // that the launcher box does not offer.
    m_pStencilPainterSection = makeSection(this, tr("Kratzer/Sensorverunreinigungen"), tr("tooltip Kratzer & Sensorfehler"));
    m_pMainLayout->addWidget(m_pStencilPainterSection);
    auto *row = new QHBoxLayout();
    m_pStencilPainterSection->addLayout(row, true);
    m_pStencilOpenButton = new QPushButton(tr("Korrekturfenster Öffnen"), this);
    m_pStencilOpenButton->setToolTip(wrapToolTip(tr("tooltip Korrekturfenster Öffnen")));
    m_pStencilOpenButton->setFixedHeight(32);
    connect(m_pStencilOpenButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::stencilOpenButtonClicked);
    m_pStencilActiveButton = new QPushButton(this);
    m_pStencilActiveButton->setIcon(GUI::ThemeIcon("StencilView"));
    m_pStencilActiveButton->setToolTip(wrapToolTip(tr("tooltip Stencil an/aus")));
    m_pStencilActiveButton->setFixedSize(22, 22);
    m_pStencilActiveButton->setCheckable(true);
    // The effect starts switched on. setChecked() does not emit clicked, so this line does not
    // reach stencilActiveButtonClicked.
    m_pStencilActiveButton->setChecked(true);
    connect(m_pStencilActiveButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::stencilActiveButtonClicked);
    row->addWidget(m_pStencilOpenButton);
    row->addWidget(m_pStencilActiveButton);
    m_pStencilPainterSection->addHideWidget(m_pStencilOpenButton);
    m_pStencilPainterSection->addHideWidget(m_pStencilActiveButton);
}

void HDRPostProcessingDockWidget::InitializeSelectivePainter()
{
    m_pSelectivePainterSection = makeSection(this, tr("lokale Anpassungen"), tr("tooltip SelectivePainter"));
    m_pMainLayout->addWidget(m_pSelectivePainterSection);
    auto *row = new QHBoxLayout();
    m_pSelectivePainterSection->addLayout(row, true);
    m_pSelectivePainterOpenButton = new QPushButton(tr("Lokale Anpassungen öffnen"), this);
    m_pSelectivePainterOpenButton->setIcon(GUI::ThemeIcon("SP_open"));
    m_pSelectivePainterOpenButton->setToolTip(wrapToolTip(tr("tooltip SelectivePainter Öffnen")));
    m_pSelectivePainterOpenButton->setFixedHeight(32);
    connect(m_pSelectivePainterOpenButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::selectivePainterOpenButtonClicked);
    m_pSelectivePainterActiveButton = new QPushButton(this);
    m_pSelectivePainterActiveButton->setIcon(GUI::ThemeIcon("StencilView"));
    m_pSelectivePainterActiveButton->setToolTip(wrapToolTip(tr("tooltip SelectivePainter an/aus")));
    m_pSelectivePainterActiveButton->setFixedSize(22, 22);
    m_pSelectivePainterActiveButton->setCheckable(true);
    m_pSelectivePainterActiveButton->setChecked(true);
    connect(m_pSelectivePainterActiveButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::selectivePainterActiveButtonClicked);
    row->addWidget(m_pSelectivePainterOpenButton);
    row->addWidget(m_pSelectivePainterActiveButton);
    m_pSelectivePainterSection->addHideWidget(m_pSelectivePainterOpenButton);
    m_pSelectivePainterSection->addHideWidget(m_pSelectivePainterActiveButton);
    // Hands the starting state to the pipeline explicitly: setChecked() above raises no clicked
    // signal, so the handler that normally does this has not run. Reading it from the button keeps
    // the two in agreement if the default changes.
    MP_UI_SetSelectivePainterActive(m_pSelectivePainterActiveButton->isChecked() ? 1 : 0);
}

// Puts the switch back to on and records the settings, but requests no run. Does nothing before
// the button exists.
void HDRPostProcessingDockWidget::CheckSelectivePainterSwitch()
{
    if (!m_pSelectivePainterActiveButton)
        return;
    // blockSignals() returns the previous state, and that is restored below instead of a plain
    // false, so a block set by a caller survives this method.
    const bool blocked = m_pSelectivePainterActiveButton->blockSignals(true);
    m_pSelectivePainterActiveButton->setChecked(true);
    m_pSelectivePainterActiveButton->blockSignals(blocked);
    recordChainSettings();
}

void HDRPostProcessingDockWidget::stencilActiveButtonClicked()
{
    // && binds tighter than ?:, so the whole test selects the value: 1 for an existing, checked
    // button and 0 for an unchecked or absent one. The flag is set before requestRun so that the
    // new run finds it.
    MP_UI_SetStencilActive(m_pStencilActiveButton && m_pStencilActiveButton->isChecked() ? 1 : 0);
    requestRun();
}

void HDRPostProcessingDockWidget::selectivePainterActiveButtonClicked()
{
    MP_UI_SetSelectivePainterActive(m_pSelectivePainterActiveButton && m_pSelectivePainterActiveButton->isChecked()
                                        ? 1
                                        : 0);
    requestRun();
}

// Forces the effect on whatever the switch showed before. As setChecked() does not emit clicked,
// the pipeline flag and the run have to be triggered here by hand.
void HDRPostProcessingDockWidget::selectivePainterOptimizerButtonClicked()
{
    if (m_pSelectivePainterActiveButton)
        m_pSelectivePainterActiveButton->setChecked(true);
    // Passes a constant instead of the button state, so the effect is enabled even if the button
    // was never built.
    MP_UI_SetSelectivePainterActive(1);
    requestRun();
}

// ------------------------------------------------------------ web animation

void HDRPostProcessingDockWidget::InitializeWebAnimArea()
{
    // Unlike the painter boxes this is a plain group box, which cannot be collapsed and is hidden
    // as a whole at the end of the method.
    m_pWebAnimGroup = new QGroupBox(tr("Web-Animationen"), this);
    m_pWebAnimGroup->setMinimumWidth(258);
    m_pWebAnimGroup->setMaximumWidth(258);
    m_pMainLayout->addWidget(m_pWebAnimGroup);
    m_pWebAnimGroup->setToolTip(wrapToolTip(tr("tooltip Web-Animationen")));
    auto *layout = new QVBoxLayout(m_pWebAnimGroup);

    // Adds one caption and edit row and returns the edit, so that the caller can keep it. The
    // widgets start as children of the dock and move to the group when the row joins its layout.
    auto addRow = [&](const QString &caption, const QString &tip) {
        auto *row = new QHBoxLayout();
        auto *label = new QLabel(caption, this);
        label->setFixedWidth(50);
        auto *edit = new GUI::QLineEditExt(this);
        edit->setFixedHeight(22);
        edit->setToolTip(wrapToolTip(tip));
        row->addWidget(label);
        row->addWidget(edit);
        layout->addLayout(row);
        return edit;
    };
    m_pWebAnimTitleEdit = addRow(tr("Titel:"), tr("Tooltip WebAnim Title"));
    m_pWebAnimAuthorEdit = addRow(tr("Autor:"), tr("Tooltip WebAnim Autor"));

    auto *line = new QWidget(this);
    line->setFixedHeight(1);
    // The border colour comes from the style tags, which are resolved only when a main window
    // exists; without one the line keeps its height of one pixel but has no style of its own.
    if (HaveMainWindow())
        line->setStyleSheet(ReplaceStyleTags(QStringLiteral("border: 1px solid #STYLE_BORDERCOLOR+1;")));
    layout->addWidget(line);

    // The groove runs from red through yellow to green, with short blends between 0.25 and 0.35
    // and between 0.65 and 0.75. No signal is connected here, so moving this slider does not
    // request a run.
    m_pWebAnimQualitySlider =
        new HDRSlider(this, tr("Jpg-Qualität"), tr("gering"), tr("hoch"), QStringLiteral("%"), 10, 100, 10, 1, false,
                      QStringLiteral("stop:0 #af3f3f, stop:0.25 #af3f3f, stop:0.35 #afaf3f, stop:0.65 #afaf3f, "
                                     "stop:0.75 #3faf3f, stop:1 #3faf3f"),
                      false);
    m_pWebAnimQualitySlider->setToolTip(wrapToolTip(tr("tooltip Jpg-Qualität")));
    // If the scale is linear from 10 to 100, 0.778 stands for 10 + 0.778 * 90, about 80 percent,
    // which lies in the green part that begins at 0.75. Value and default are the same, so the
    // slider starts at its default.
    m_pWebAnimQualitySlider->setValueRelative(0.778f);
    m_pWebAnimQualitySlider->setDefaultValueRelative(0.778f);
    layout->addWidget(m_pWebAnimQualitySlider);

    m_pWebAnimSaveButton = new QPushButton(GUI::ThemeIcon("AnimWeb"), tr("Web-Animation speichern"), this);
    m_pWebAnimSaveButton->setToolTip(wrapToolTip(tr("tooltip Web-Animation speichern")));
    m_pWebAnimSaveButton->setCheckable(false);
    m_pWebAnimSaveButton->setFixedHeight(40);
    connect(m_pWebAnimSaveButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::webAnimSaveButtonClicked);
    layout->addWidget(m_pWebAnimSaveButton);
    m_pWebAnimGroup->hide();
}

// Gives access to the dock's own widget, which stays owned by its Qt parent and must not be
// deleted by the caller. Like the author edit below, it is to be used only after
// InitializeWebAnimArea has created it.
QLineEdit *HDRPostProcessingDockWidget::webAnimTitleEdit() const { return m_pWebAnimTitleEdit; }

QLineEdit *HDRPostProcessingDockWidget::webAnimAuthorEdit() const { return m_pWebAnimAuthorEdit; }
