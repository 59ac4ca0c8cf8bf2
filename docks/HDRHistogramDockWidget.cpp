// The histogram dock.
#include "docks/HDRHistogramDockWidget.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "docks/_QLabel.h"
#include "gui/style_sheets.h"

HDRHistogramDockWidget::HDRHistogramDockWidget(const QString &title, QWidget *parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    // 1.
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    m_pContentLayout->setSizeConstraint(QLayout::SetFixedSize);
    // The 270-pixel label fits the panel's 272-pixel content width.
    m_pContentLayout->setContentsMargins(1, 1, 1, 1);

    // 2. The boxes; each is connected after its initial state is set, so
    // setting it emits nothing. The room the captions leave in the panel's
    // width goes evenly between them: with a fixed spacing the longer
    // captions of some languages do not fit.
    auto *row = new QHBoxLayout();
    row->setSpacing(0);
    m_pContentLayout->addLayout(row);
    struct Box
    {
        QCheckBox **member;
        const char *text;
        const char *toolTip;
        const char *style;
        bool checked;
    };
    const Box boxes[] = {
        {&m_pLuminance, QT_TR_NOOP("Luminanz"), QT_TR_NOOP("tooltip Histogramm Luminanz"), nullptr, true},
        {&m_pRed, QT_TR_NOOP("R"), QT_TR_NOOP("tooltip Histogramm Rotanteil"), "QCheckBox { color: red; }", true},
        {&m_pGreen, QT_TR_NOOP("G"), QT_TR_NOOP("tooltip Histogramm Grünanteil"), "QCheckBox { color: green; }",
         true},
        {&m_pBlue, QT_TR_NOOP("B"), QT_TR_NOOP("tooltip Histogramm Blauanteil"), "QCheckBox { color: blue; }", true},
        {&m_pCumulative, QT_TR_NOOP("kumulativ"), QT_TR_NOOP("tooltip Histogramm kumulativ"), nullptr, false},
    };
    for (const Box &b : boxes) {
        auto *box = new QCheckBox(tr(b.text));
        box->setToolTip(GUI::ToolTipText(tr(b.toolTip)));
        if (b.style)
            box->setStyleSheet(QString::fromLatin1(b.style));
        box->setChecked(b.checked);
        connect(box, &QCheckBox::toggled, this, &HDRHistogramDockWidget::checkBoxToggled);
        if (row->count() > 0)
            row->addStretch(1);
        row->addWidget(box);
        *b.member = box;
    }

    // 3.
    m_pLabel = new _QLabel();
    m_pLabel->setFixedSize(270, 160);
    connect(m_pLabel, &_QLabel::clicked, this, &HDRHistogramDockWidget::labelClicked);
    m_pContentLayout->addWidget(m_pLabel);

    // 4.
    m_pContentWidget->adjustSize();
    setFixedHeight(m_pContentWidget->height() + 25);
}

SHistogramChannels HDRHistogramDockWidget::channels() const
{
    SHistogramChannels c;
    c.luminance = m_pLuminance->isChecked();
    c.red = m_pRed->isChecked();
    c.green = m_pGreen->isChecked();
    c.blue = m_pBlue->isChecked();
    c.cumulative = m_pCumulative->isChecked();
    return c;
}

QSize HDRHistogramDockWidget::histogramSize() const
{
    // The label's geometry: right - left + 1 by bottom - top + 1.
    const QRect g = m_pLabel->geometry();
    return QSize(g.right() - g.left() + 1, g.bottom() - g.top() + 1);
}

void HDRHistogramDockWidget::setHistogramPixmap(const QPixmap &pixmap)
{
    m_pLabel->setPixmap(pixmap);
}

void HDRHistogramDockWidget::checkBoxToggled()
{
    emit updateHistogram();
}

void HDRHistogramDockWidget::labelClicked()
{
    emit showHistogram();
}

void HDRHistogramDockWidget::closeEvent(QCloseEvent *event)
{
    emit closeClicked();
    HDRDockWidget::closeEvent(event);
}
