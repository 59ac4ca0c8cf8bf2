// The tone-mapping look chooser.
#include "gui/HDRTMStyleWindow.h"

#include <QDir>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/style_sheets.h"

namespace {

// Asks for a preferred look with five named picture buttons and remembers the index of the one
// pressed. This table, the labels and the buttons share one index, so entry n of each belongs to
// the same look. Showing the window clears the choice, and every button leads to
// tmstyleButtonClicked, which records the index and closes the window.
const char *const kStyleNames[HDRTMStyleWindow::kStyleCount] = {
    QT_TRANSLATE_NOOP("HDRTMStyleWindow", "TMStyle 1 Name"), QT_TRANSLATE_NOOP("HDRTMStyleWindow", "TMStyle 2 Name"),
    QT_TRANSLATE_NOOP("HDRTMStyleWindow", "TMStyle 3 Name"), QT_TRANSLATE_NOOP("HDRTMStyleWindow", "TMStyle 4 Name"),
    QT_TRANSLATE_NOOP("HDRTMStyleWindow", "TMStyle 5 Name"),
};

} // namespace

HDRTMStyleWindow::HDRTMStyleWindow(QWidget *parent) : HDRInfoDialog(parent)
{
    setWindowTitle(tr("Select a TMStyle Preset"));

    auto *column = new QVBoxLayout();
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_pMainLayout->addLayout(column);
    m_pHeading = new QLabel(tr("Welchen HDR-Stil bevorzugen Sie?"), this);
    m_pHeading->setStyleSheet(QStringLiteral("QLabel { font: bold 16px; }"));
    column->addWidget(m_pHeading, 0, Qt::AlignCenter);
    column->addSpacing(10);

    QHBoxLayout *row = nullptr;
    for (int n = 0; n < kStyleCount; ++n) {
        // Three looks to the first row, two to the second.
        if (n == 0 || n == 3) {
            row = new QHBoxLayout();
            row->setAlignment(Qt::AlignHCenter);
            column->addLayout(row);
        }
        auto *entry = new QVBoxLayout();
        row->addLayout(entry);
        // The table only marks its strings for translation; the lookup happens here. The context
        // named there must match this class, or the raw key would appear on screen.
        m_apNames[n] = new QLabel(tr(kStyleNames[n]), this);
        m_apNames[n]->setStyleSheet(QStringLiteral("QLabel { font: bold 14px; }"));
        entry->addWidget(m_apNames[n], 0, Qt::AlignCenter);
        m_apButtons[n] = new QPushButton(this);
        m_apButtons[n]->setFixedSize(370, 250);
        m_apButtons[n]->setToolTip(GUI::ToolTipText(tr("Tooltip TMStyleButtonPreset auswählen")));
        m_apButtons[n]->setIcon(styleIcon(n));
        // The pictures fill the button (360 x 240).
        m_apButtons[n]->setIconSize(QSize(360, 240));
        connect(m_apButtons[n], &QPushButton::clicked, this, &HDRTMStyleWindow::tmstyleButtonClicked);
        entry->addWidget(m_apButtons[n], 0, Qt::AlignRight | Qt::AlignBottom);
    }
}

QIcon HDRTMStyleWindow::styleIcon(int index)
{
    // The index counts from 0 and the names from 1, padded to two digits: index 0 gives
    // "TMStyle01".
    const QString name = QStringLiteral("TMStyle%1").arg(index + 1, 2, 10, QLatin1Char('0'));
    // The folder hangs on the working directory at the time of the call.
    const QString file = QDir::currentPath() + QStringLiteral("/images/") + name + QStringLiteral(".png");
    // The file serves only as the fallback for a theme without this name.
    return QIcon::fromTheme(name, QIcon(file));
}

QPushButton *HDRTMStyleWindow::presetButton(int index) const
{
    return index >= 0 && index < kStyleCount ? m_apButtons[index] : nullptr;
}

QLabel *HDRTMStyleWindow::nameLabel(int index) const
{
    return index >= 0 && index < kStyleCount ? m_apNames[index] : nullptr;
}

void HDRTMStyleWindow::showEvent(QShowEvent *event)
{
    // Without this reset, closing the window without a press would report the choice of an earlier
    // showing.
    m_iChosen = -1;
    QDialog::showEvent(event);
}

void HDRTMStyleWindow::tmstyleButtonClicked()
{
    // sender() is set only while a signal is being delivered. A direct call therefore matches no
    // button and closes the window with the choice unchanged.
    for (int n = 0; n < kStyleCount; ++n)
        if (sender() == m_apButtons[n])
            m_iChosen = n;
    close();
}

void HDRTMStyleWindow::confirmClicked()
{
    // Leaves the choice as it is, so it stays -1 when no picture was pressed.
    close();
}

void HDRTMStyleWindow::done(int result)
{
    QDialog::done(result);
}
