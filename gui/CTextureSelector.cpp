// The texture chooser: a grid of thumbnails sized to the primary screen.
#include "gui/CTextureSelector.h"

#include <QAbstractSlider>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

#include "engine/views/fitted_views.h"
#include "gui/main_window_services.h"

// Lets the user pick a texture slot from a grid of thumbnails and returns the choice to the
// caller; the slider is only read, not set. SelectForSlider stores the slider's range and value,
// works out which grid fits 70 percent of the screen and runs the dialog. Showing it calls
// populate, which fills the buttons from that stored state, so the state has to be set before the
// dialog appears. A press ends in OnTextureSelected, which stores the slot in m_iSelected and
// accepts. When s_choose is set, it answers in place of the dialog.
std::function<int(int, int, int)> CTextureSelector::s_choose;

namespace {

const char *const kSlotProperty = "textureSlot";

// Columns x rows of the grids, in the order they are tried.
const int kGrids[CTextureSelector::kLayoutCount][2] = {
    {3, 1}, {4, 1}, {6, 1}, {4, 2}, {5, 2}, {4, 3}, {5, 3}, {6, 3}, {7, 3},
    {6, 4}, {7, 4}, {6, 5}, {8, 4}, {9, 4}, {8, 5}, {9, 5}, {10, 5},
};

// Without a screen the rectangle is empty, no grid is usable and SelectForSlider returns the
// slider's value.
QRect primaryScreenGeometry()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

// The scheme's selection colour, red when the scheme gives no number.
QColor selectionColour()
{
    bool ok = false;
    // The tag is replaced by hexadecimal digits without a prefix, hence base 16.
    const uint rgb = ReplaceStyleTags(QStringLiteral("STYLE_SELECTCOLOR")).trimmed().toUInt(&ok, 16);
    return ok ? QColor(QRgb(rgb)) : QColor(Qt::red);
}

} // namespace

CTextureSelector::CTextureSelector(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Texture Selector"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    auto *column = new QVBoxLayout(this);
    column->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->setSizeConstraint(QLayout::SetMinimumSize);
    buildGrid(column);
}

// Creates all 50 buttons once; populate later shows as many as the chosen grid needs. The parent
// has to be a QVBoxLayout, as the cast is unchecked.
void CTextureSelector::buildGrid(QLayout *parent)
{
    auto *grid = new QGridLayout();
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->setSizeConstraint(QLayout::SetMinimumSize);
    static_cast<QVBoxLayout *>(parent)->addLayout(grid);
    m_pButtonGroup = new QButtonGroup(this);
    // The group only serves as one signal source for all buttons; none of them stays checked.
    m_pButtonGroup->setExclusive(false);
    // Each button carries its texture slot (-1: none) as a property.
    connect(m_pButtonGroup, &QButtonGroup::buttonPressed, this, [this](QAbstractButton *button) {
        if (button->isEnabled())
            OnTextureSelected(button->property(kSlotProperty).toInt());
    });
    // Each entry of kGrids must fit within kRows and kColumns, because populate indexes
    // m_apButtons by the grid's own size.
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            auto *button = new QPushButton(this);
            m_pButtonGroup->addButton(button);
            grid->addWidget(button, r, c);
            m_apButtons[r][c] = button;
        }
    }
    resetButtons();
}

// A cell loses 10 pixels, a margin of 5 on each side, and the shorter side gives a square icon.
// For 1343 x 755 pixels the 7 x 4 grid has cells of 191 x 188, so icons of 178.
void CTextureSelector::computeLayouts(int width, int height, STextureGridLayout out[kLayoutCount])
{
    for (int i = 0; i < kLayoutCount; ++i) {
        const int c = kGrids[i][0], r = kGrids[i][1];
        const int w = width / c - 10, h = height / r - 10;
        out[i] = w > 0 && h > 0 ? STextureGridLayout{c, r, std::min(w, h), 5} : STextureGridLayout{};
    }
}

// Relies on kGrids being sorted by capacity, from 3 up to 50: the first grid with room is then
// also the smallest. If all are usable, 20 textures take 7 x 3; 60 take 10 x 5, which shows the
// first 50.
int CTextureSelector::chooseLayout(const STextureGridLayout layouts[kLayoutCount], int count)
{
    int lastUsable = -1;
    for (int i = 0; i < kLayoutCount; ++i) {
        // A grid without room for a thumbnail is never offered.
        if (layouts[i].iconSize <= 0)
            continue;
        if (layouts[i].columns * layouts[i].rows >= count)
            return i;
        lastUsable = i;
    }
    return lastUsable;
}

int CTextureSelector::SelectForSlider(QAbstractSlider *slider)
{
    return SelectForSlider(slider, primaryScreenGeometry());
}

int CTextureSelector::SelectForSlider(QAbstractSlider *slider, const QRect &screen)
{
    if (!slider)
        return -1;
    m_screen = screen;
    // 0.7 in single precision: a width of 1000 gives 699.
    const float share = 0.7f;
    m_iAvailableWidth = int(double(screen.width()) * double(share));
    m_iAvailableHeight = int(double(screen.height()) * double(share));
    computeLayouts(m_iAvailableWidth, m_iAvailableHeight, m_aLayouts);

    m_iMinimum = slider->minimum();
    m_iMaximum = slider->maximum();
    const int value = slider->value();
    // Counted in 64 bits, since the full int range has more values than an int can hold; 0..31
    // gives 32.
    const qint64 count = qint64(m_iMaximum) - m_iMinimum + 1;
    m_iCount = int(std::clamp<qint64>(count, 0, INT32_MAX));
    // Preset so that populate can frame the current texture.
    m_iSelected = value;
    m_iChosenLayout = chooseLayout(m_aLayouts, m_iCount);
    // Tested only after the members are set, so the accessors describe this call even when no
    // dialog opens.
    if (m_iMinimum < 0 || m_iMaximum < 0 || value < 0 || m_iCount <= 0 || m_iChosenLayout < 0)
        return value;
    if (s_choose) {
        const int chosen = s_choose(m_iMinimum, m_iMaximum, value);
        return chosen < m_iMinimum || chosen > m_iMaximum ? value : chosen;
    }
    if (exec() != QDialog::Accepted)
        return value;
    return m_iSelected;
}

void CTextureSelector::showEvent(QShowEvent *event)
{
    // Filled before the base class call, so the buttons and the window size are ready at showing.
    populate();
    setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

// Clears what an earlier, possibly larger grid left behind; populate then shows only the buttons
// it needs.
void CTextureSelector::resetButtons()
{
    for (auto &row : m_apButtons) {
        for (QPushButton *button : row) {
            button->hide();
            button->setIcon(QIcon());
            button->setEnabled(false);
            button->setProperty(kSlotProperty, -1);
        }
    }
    adjustSize();
}

void CTextureSelector::populate()
{
    // Repeats the test of SelectForSlider, because the dialog can also be shown without it;
    // m_iChosenLayout would then be -1 and index outside the array.
    if (m_iMinimum < 0 || m_iMaximum < 0 || m_iSelected < 0 || m_iCount <= 0 || m_iChosenLayout < 0)
        return;
    resetButtons();
    const STextureGridLayout &grid = m_aLayouts[m_iChosenLayout];
    const int s = grid.iconSize, m = grid.margin;
    m_thumbnail.resize(size_t(s) * size_t(s));
    int i = m_iMinimum;
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            QPushButton *button = m_apButtons[r][c];
            button->setFixedSize(s + 2 * m, s + 2 * m);
            button->setIconSize(QSize(s, s));
            button->show();
            // Buttons past the maximum, or whose thumbnail fails, stay visible but empty and
            // disabled, so the grid keeps its shape.
            if (i <= m_iMaximum && MP_UI_CalcTextureThumbnail(s, s, m_thumbnail.data(), unsigned(i)) == 1) {
                QImage image(reinterpret_cast<const uchar *>(m_thumbnail.data()), s, s, s * 4,
                             QImage::Format_ARGB32);
                // The image only wraps m_thumbnail, which the next round overwrites, so the button
                // needs its own copy.
                QImage picture = image.copy();
                if (i == m_iSelected) {
                    QPainter painter(&picture);
                    painter.setPen(selectionColour());
                    // A one-pixel pen draws the right and bottom edges one pixel beyond the
                    // rectangle. For s = 64 the corner is 62 and the line falls on 63, the last
                    // pixel; the next two frames lie one pixel further in each.
                    painter.drawRect(QRect(QPoint(0, 0), QPoint(s - 2, s - 2)));
                    painter.drawRect(QRect(QPoint(1, 1), QPoint(s - 3, s - 3)));
                    painter.setPen(QColor(0x2E, 0x2E, 0x2E));
                    painter.drawRect(QRect(QPoint(2, 2), QPoint(s - 4, s - 4)));
                }
                button->setIcon(QIcon(QPixmap::fromImage(picture)));
                button->setEnabled(true);
                button->setProperty(kSlotProperty, i);
            }
            // Advances after a failed thumbnail too, so a button's position always equals its slot
            // minus the minimum.
            ++i;
        }
    }
    // Must come before the move, which centres with the new width and height. The screen's left
    // and top count, as a second screen need not start at 0.
    adjustSize();
    move(m_screen.left() + m_screen.width() / 2 - width() / 2, m_screen.top() + m_screen.height() / 2 - height() / 2);
}

void CTextureSelector::OnTextureSelected(int index)
{
    // Buttons without a texture carry -1 and are disabled.
    if (index < 0)
        return;
    m_iSelected = index;
    accept();
}
