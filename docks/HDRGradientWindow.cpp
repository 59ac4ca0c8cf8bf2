// The gradient preset chooser.
#include "docks/HDRGradientWindow.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/style_sheets.h"
#include "gui/theme_icons.h"

// Lays out 56 preset buttons in seven rows of eight and remembers which one was pressed. showEvent
// clears the choice, gradientButtonClicked stores the new one before closing, and chosenPreset is
// to be read after the window has closed and before it is shown again. Icon names count from 1 and
// stored indexes from 0: i = 9 starts the second row, with icon Gradient09 in array slot 8.
HDRGradientWindow::HDRGradientWindow(QWidget *parent) : HDRInfoDialog(parent)
{
    setWindowTitle(tr("Select a Gradient Preset"));
    auto *column = new QVBoxLayout();
    m_pMainLayout->addLayout(column);
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QHBoxLayout *row = nullptr;
    for (int i = 1; i <= kPresets; ++i) {
        // Rows of eight.
        if ((i - 1) % 8 == 0) {
            row = new QHBoxLayout();
            column->addLayout(row);
        }
        auto *button = new QPushButton();
        row->addWidget(button, 0, Qt::AlignRight | Qt::AlignBottom);
        button->setFixedSize(72, 72);
        button->setToolTip(GUI::ToolTipText(tr("Tooltip GradientButtonPreset auswählen")));
        connect(button, &QPushButton::clicked, this, &HDRGradientWindow::gradientButtonClicked);
        button->setIcon(GUI::ThemeIcon(QString::asprintf("Gradient%02d", i)));
        button->setIconSize(QSize(64, 64));
        m_pButtons[i - 1] = button;
    }
    auto *last = new QHBoxLayout();
    column->addLayout(last);
    m_pCloseButton = new QPushButton(tr("Schließen"));
    last->addWidget(m_pCloseButton, 0, Qt::AlignRight | Qt::AlignBottom);
    m_pCloseButton->setFixedSize(106, 34);
    m_pCloseButton->setToolTip(GUI::ToolTipText(tr("Fenster schließen")));
    connect(m_pCloseButton, &QPushButton::clicked, this, &HDRGradientWindow::confirmClicked);
    setVisible(false);
}

void HDRGradientWindow::gradientButtonClicked()
{
    // The preset buttons share this slot, so the sender is looked up in the array to get its
    // 0-based index.
    for (int i = 0; i < kPresets; ++i)
        if (sender() == m_pButtons[i]) {
            m_iChosenPreset = i;
            break;
        }
    close();
}

void HDRGradientWindow::confirmClicked()
{
    close();
}

void HDRGradientWindow::done(int result)
{
    HDRInfoDialog::done(result);
}

void HDRGradientWindow::showEvent(QShowEvent *event)
{
    // Without this, leaving through the close button would report the choice of an earlier
    // showing.
    m_iChosenPreset = -1;
    // The plain dialog handling: this window has no help panel.
    QDialog::showEvent(event);
}
