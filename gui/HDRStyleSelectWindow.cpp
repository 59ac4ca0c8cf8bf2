// The interface colour chooser.
#include "gui/HDRStyleSelectWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "engine/views/option_previews.h"
#include "gui/style_sheets.h"
#include "gui/text_widths.h"

namespace {

// Lets the user pick a colour by pressing or dragging in a drawn field and holds it as pending
// until the apply button copies it to the accepted value. A pointer position travels through
// valueSelected to styleColorSelected, which stores it in m_fX and m_fY and calls updateColor;
// there the engine draws the field and returns the colour. The bright switch redraws at the stored
// position. Call setStyle before showing, because showEvent derives the position and the bright
// switch from the accepted colour.
const int kFieldWidth = 350;
const int kFieldHeight = 150;
const int kSwatchSize = 150;

// The vector must hold at least width * height pixels, packed without gaps between rows.
QPixmap pixmapOf(const std::vector<uint32_t> &pixels, int width, int height)
{
    // QImage only wraps the vector's memory here. The row length is given in bytes, so a field 350
    // pixels wide has rows of 1400.
    const QImage image(reinterpret_cast<const uchar *>(pixels.data()), width, height, width * 4,
                       QImage::Format_ARGB32);
    // The deep copy cuts the tie to the caller's vector, which is gone once updateColor returns.
    return QPixmap::fromImage(image.copy());
}

} // namespace

HDRStyleColorLabel::HDRStyleColorLabel(QWidget *parent) : QLabel(parent) {}

void HDRStyleColorLabel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    reportPosition(event->position());
}

// Mouse tracking is off by default in Qt, so moves arrive while a button is held, which makes this
// the drag path.
void HDRStyleColorLabel::mouseMoveEvent(QMouseEvent *event)
{
    QLabel::mouseMoveEvent(event);
    reportPosition(event->position());
}

void HDRStyleColorLabel::reportPosition(const QPointF &position)
{
    // The lower bound of 1 keeps the divisions below defined for a label without any extent.
    const float w = float(std::max(1, width())), h = float(std::max(1, height()));
    // Qt keeps sending moves to the pressed label after the pointer has left it, so the ratio can
    // fall outside 0..1. On a width of 350, x = 175 gives 0.5 and x = -20 gives 0.001.
    emit valueSelected(std::clamp(float(position.x()) / w, 0.001f, 0.999f),
                       std::clamp(float(position.y()) / h, 0.001f, 0.999f));
}

HDRStyleSelectWindow::HDRStyleSelectWindow(QWidget *parent) : HDRInfoDialog(parent)
{
    setWindowTitle(tr("Interface Stil anpassen"));

    auto *column = new QVBoxLayout();
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // m_pMainLayout comes from the base class and must exist before this constructor's body runs.
    m_pMainLayout->addLayout(column);
    auto *group = new QGroupBox(tr("Stil anpassen"), this);
    group->setFixedWidth(550);
    auto *groupLayout = new QVBoxLayout(group);
    column->addWidget(group);

    const QString frame = QStringLiteral("QLabel { border-style: solid; border-width: 1px; border-color: black; }");
    auto *colours = new QHBoxLayout();
    groupLayout->addLayout(colours);
    m_pColorField = new HDRStyleColorLabel(group);
    m_pColorField->setScaledContents(true);
    m_pColorField->setFixedSize(kFieldWidth, kFieldHeight);
    m_pColorField->setStyleSheet(frame);
    m_pColorField->setToolTip(GUI::ToolTipText(tr("Tooltip ColorSelectLabel")));
    colours->addWidget(m_pColorField, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_pSwatch = new HDRStyleColorLabel(group);
    m_pSwatch->setScaledContents(true);
    m_pSwatch->setFixedSize(kSwatchSize, kSwatchSize);
    m_pSwatch->setStyleSheet(frame);
    m_pSwatch->setToolTip(GUI::ToolTipText(tr("Tooltip ColorLabel")));
    colours->addWidget(m_pSwatch, 0, Qt::AlignRight | Qt::AlignVCenter);
    // Only the field is connected; the swatch has the same label type, but a press on it selects
    // nothing.
    connect(m_pColorField, &HDRStyleColorLabel::valueSelected, this, &HDRStyleSelectWindow::styleColorSelected);

    auto *switches = new QHBoxLayout();
    groupLayout->addLayout(switches);
    m_pBrightCheckBox = new QCheckBox(tr("helles Design"), group);
    m_pBrightCheckBox->setChecked(true);
    m_pBrightCheckBox->setToolTip(GUI::ToolTipText(tr("Tooltip helles Design")));
    switches->addWidget(m_pBrightCheckBox, 0, Qt::AlignLeft | Qt::AlignBottom);
    m_pRoundedCheckBox = new QCheckBox(tr("rundes Design"), group);
    m_pRoundedCheckBox->setChecked(true);
    m_pRoundedCheckBox->setToolTip(GUI::ToolTipText(tr("Tooltip rundes Design")));
    switches->addWidget(m_pRoundedCheckBox, 0, Qt::AlignLeft | Qt::AlignBottom);
    // clicked is used because setChecked does not emit it, so setStyle and showEvent can set the
    // boxes without entering these slots.
    connect(m_pBrightCheckBox, &QCheckBox::clicked, this, &HDRStyleSelectWindow::brightCheckBoxClicked);
    connect(m_pRoundedCheckBox, &QCheckBox::clicked, this, &HDRStyleSelectWindow::borderCheckBoxClicked);

    auto *buttons = new QHBoxLayout();
    column->addLayout(buttons);
    // The stretching spacer takes the spare width and pushes both buttons to the right.
    buttons->addItem(new QSpacerItem(1, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    m_pApplyButton = new QPushButton(tr("Übernehmen"), this);
    GUI::SetSizeForText(m_pApplyButton, 76, 34);
    m_pApplyButton->setToolTip(GUI::ToolTipText(tr("tooltip Übernehmen")));
    buttons->addWidget(m_pApplyButton, 0, Qt::AlignRight | Qt::AlignBottom);
    m_pDiscardButton = new QPushButton(tr("Verwerfen"), this);
    GUI::SetSizeForText(m_pDiscardButton, 76, 34);
    m_pDiscardButton->setToolTip(GUI::ToolTipText(tr("tooltip Verwerfen")));
    buttons->addWidget(m_pDiscardButton, 0, Qt::AlignRight | Qt::AlignBottom);
    connect(m_pApplyButton, &QPushButton::clicked, this, &HDRStyleSelectWindow::confirmClicked);
    connect(m_pDiscardButton, &QPushButton::clicked, this, &HDRStyleSelectWindow::discardClicked);
}

void HDRStyleSelectWindow::setStyle(int colour, bool rounded)
{
    // The mask drops everything above the 24 colour bits, so 0xFF336699 is stored as 0x336699.
    // Nothing is redrawn here; showEvent does that.
    m_iAcceptedColor = m_iPendingColor = colour & 0xFFFFFF;
    m_bAcceptedRounded = m_bPendingRounded = rounded;
    m_pRoundedCheckBox->setChecked(rounded);
}

void HDRStyleSelectWindow::showEvent(QShowEvent *event)
{
    const int c = m_iAcceptedColor;
    // Bright means that the three channels add up to at least 384: 0x808080 gives 3 * 128 = 384
    // and checks the box, 0x7F7F7F gives 381 and clears it. This has to come first, since the
    // search below and updateColor both read the box.
    m_pBrightCheckBox->setChecked(((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) >= 384);
    MP_UI_FindStyleColorPosition(400, 100, uint32_t(c), m_pBrightCheckBox->isChecked() ? 1 : 0, &m_fX, &m_fY);
    // This also sets the pending colour to what the field yields at the found position, so
    // applying without a click accepts that value. The rounded switch is not touched here;
    // setStyle sets it.
    updateColor(m_fX, m_fY);
    QDialog::showEvent(event);
}

void HDRStyleSelectWindow::updateColor(float x, float y)
{
    std::vector<uint32_t> field(size_t(kFieldWidth) * kFieldHeight);
    // One call both fills the pixel buffer and returns the colour at x, y, so the picture and the
    // pending colour cannot drift apart.
    m_iPendingColor = int(MP_UI_DrawStyleColorField(field.data(), kFieldWidth, kFieldHeight, kFieldWidth, x, y,
                                                    m_pBrightCheckBox->isChecked() ? 1 : 0) &
                          0xFFFFFF);
    m_pColorField->setPixmap(pixmapOf(field, kFieldWidth, kFieldHeight));
    // The pending colour carries no alpha, and ARGB32 reads the top byte as alpha; without the
    // added 0xFF the swatch would be fully transparent. 0x336699 becomes 0xFF336699.
    const std::vector<uint32_t> swatch(size_t(kSwatchSize) * kSwatchSize, 0xFF000000u | uint32_t(m_iPendingColor));
    m_pSwatch->setPixmap(pixmapOf(swatch, kSwatchSize, kSwatchSize));
}

void HDRStyleSelectWindow::styleColorSelected(float x, float y)
{
    m_fX = x;
    m_fY = y;
    updateColor(x, y);
}

void HDRStyleSelectWindow::brightCheckBoxClicked()
{
    // The position stays and only the field changes, so the pending colour is worked out anew for
    // the other brightness.
    updateColor(m_fX, m_fY);
}

void HDRStyleSelectWindow::borderCheckBoxClicked()
{
    // No redraw is needed, because updateColor does not use the rounded flag.
    m_bPendingRounded = m_pRoundedCheckBox->isChecked();
}

void HDRStyleSelectWindow::confirmClicked()
{
    // The values are copied before close(), since a modal caller may read them as soon as the
    // window is gone. The outcome is told by the accepted values, not by a dialog result set here.
    m_iAcceptedColor = m_iPendingColor;
    m_bAcceptedRounded = m_bPendingRounded;
    close();
}

void HDRStyleSelectWindow::discardClicked()
{
    // The pending values are simply left behind; the accepted ones stay as setStyle or an earlier
    // apply set them.
    close();
}

void HDRStyleSelectWindow::done(int result)
{
    QDialog::done(result);
}
