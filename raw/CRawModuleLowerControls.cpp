// The apply and close buttons of the RAW adjustment dialog.
#include "raw/CRawModuleLowerControls.h"

#include <QHBoxLayout>

#include "gui/CPushButton.h"
#include "gui/main_window_services.h"
#include "gui/style_sheets.h"
#include "gui/style_theme.h"

// Lays out two equal buttons and passes their clicks straight to the dialog, holding no state of
// its own. The 340 pixel width leaves 36 beside the two buttons of 152 for margins and spacing.
CRawModuleLowerControls::CRawModuleLowerControls(QWidget *frame, QWidget *parent)
    : GUI::CGlobalSectionFrame(parent ? parent : frame)
{
    setFixedWidth(340);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    m_pApply = new GUI::CPushButton(tr("Anwenden"), this);
    m_pApply->setFixedSize(152, 34);
    if (HaveMainWindow())
        m_pApply->setStyleSheet(ReplaceStyleTags(AccentButtonStyleTemplate(QStringLiteral("#STYLE_SELECTCOLOR"))));
    m_pApply->setToolTip(GUI::ToolTipText(tr("tooltip Raw Adjust Window Anwenden")));
    m_pClose = new GUI::CPushButton(tr("Schließen"), this);
    m_pClose->setFixedSize(152, 34);
    m_pClose->setToolTip(GUI::ToolTipText(tr("tooltip Raw Adjust Window Schließen")));
    layout->addWidget(m_pApply, 1, Qt::AlignLeft);
    layout->addWidget(m_pClose, 0, Qt::AlignRight);
    if (frame) {
        // Connected by name because frame is a plain QWidget here; renaming either slot in the
        // dialog still compiles and fails only at run time.
        connect(m_pApply, SIGNAL(clicked()), frame, SLOT(OnFinish()));
        connect(m_pClose, SIGNAL(clicked()), frame, SLOT(OnClose()));
    }
}

void CRawModuleLowerControls::SetApplyEnabled(bool on)
{
    m_pApply->setEnabled(on);
}
