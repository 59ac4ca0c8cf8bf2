// The usage report window.
#include "app/HDRStatisticWindow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/HDRStatistic.h"
#include "gui/link_opening.h"
#include "gui/style_sheets.h"
#include "gui/text_widths.h"

// Shows the usage counters as an HTML page with a button to leave. The constructor only lays out
// the fixed-size view and the button; the text arrives in showEvent(), which asks the statistics
// object for a new report. Counts raised while the window is open therefore appear at the next
// showing. The statistics object is held by plain pointer and must still exist whenever the window
// is shown.
HDRStatisticWindow::HDRStatisticWindow(HDRStatistic *statistic, QWidget *parent)
    : HDRInfoDialog(parent), m_pStatistic(statistic)
{
    setWindowTitle(tr("Statistic Window Title"));

    auto *column = new QVBoxLayout();
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_pMainLayout->addLayout(column);

    m_pTextView = new QTextBrowser(this);
    m_pTextView->setReadOnly(true);
    m_pTextView->setFixedSize(600, 600);
    m_pTextView->setContextMenuPolicy(Qt::NoContextMenu);
    GUI::OpenOutsideLinks(m_pTextView);
    column->addWidget(m_pTextView);

    auto *row = new QHBoxLayout();
    column->addLayout(row);
    m_pExitButton = new QPushButton(tr("Statistic Exit"), this);
    GUI::SetSizeForText(m_pExitButton, 76, 34);
    m_pExitButton->setToolTip(GUI::ToolTipText(tr("tooltip StatistikWindow verlassen")));
    connect(m_pExitButton, &QPushButton::clicked, this, &HDRStatisticWindow::exitClicked);
    row->addWidget(m_pExitButton, 0, Qt::AlignRight | Qt::AlignVCenter);
}

// Qt also sends a show event when a minimised window is restored, so the report is rebuilt then
// too.
void HDRStatisticWindow::showEvent(QShowEvent *event)
{
    // Without counters the report is empty rather than stale.
    m_pTextView->setHtml(m_pStatistic ? m_pStatistic->getStatisticHtml() : QString());
    QDialog::showEvent(event);
}

void HDRStatisticWindow::exitClicked()
{
    close();
}

void HDRStatisticWindow::done(int result)
{
    QDialog::done(result);
}
