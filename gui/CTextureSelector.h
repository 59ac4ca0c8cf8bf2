// The texture chooser of a texture slider: the textures of the slider's range
// as a grid of thumbnail buttons sized to the screen; a press on one returns
// its texture slot.
#pragma once

#include <QDialog>
#include <QRect>

#include <cstdint>
#include <functional>
#include <vector>

class QAbstractSlider;
class QButtonGroup;
class QGridLayout;
class QPushButton;

// One grid of the chooser; all zero when it does not fit the screen.
struct STextureGridLayout
{
    int columns = 0;
    int rows = 0;
    int iconSize = 0;
    int margin = 0;
};

class CTextureSelector : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kLayoutCount = 17;
    static constexpr int kRows = 5;
    static constexpr int kColumns = 10;

    explicit CTextureSelector(QWidget *parent);

    // The chosen texture slot of the slider's range (min..max); the slider's
    // value when nothing was chosen, or when its range or value is unusable
    // (a negative bound or value, an empty range) or no grid fits the screen.
    // A null slider gives -1.
    int SelectForSlider(QAbstractSlider *slider);
    // The same for a screen of the given geometry instead of the primary one.
    int SelectForSlider(QAbstractSlider *slider, const QRect &screen);

    // The 17 grids for an available width and height (pixels), in the order
    // they are tried.
    static void computeLayouts(int width, int height, STextureGridLayout out[kLayoutCount]);
    // The grid for count textures: the first usable one with room for all,
    // else the largest usable one; -1 when none is usable.
    static int chooseLayout(const STextureGridLayout layouts[kLayoutCount], int count);

    // What the last SelectForSlider worked with (for the tests).
    int chosenLayout() const { return m_iChosenLayout; }
    const STextureGridLayout &layout(int index) const { return m_aLayouts[index]; }
    int availableWidth() const { return m_iAvailableWidth; }
    int availableHeight() const { return m_iAvailableHeight; }
    QPushButton *button(int row, int column) const { return m_apButtons[row][column]; }

    // Test seam standing in for the user's press on a thumbnail: given the
    // range and the preselected value, a slot, or a negative value for no
    // choice. Unset: the dialog runs.
    static std::function<int(int minimum, int maximum, int value)> s_choose;

public slots:
    void OnTextureSelected(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildGrid(QLayout *parent);
    void resetButtons();
    void populate();

    QRect m_screen;
    int m_iChosenLayout = -1;
    int m_iAvailableWidth = 0;
    int m_iAvailableHeight = 0;
    int m_iSelected = -1;
    int m_iMinimum = -1;
    int m_iMaximum = -1;
    int m_iCount = 0;
    std::vector<uint32_t> m_thumbnail;
    STextureGridLayout m_aLayouts[kLayoutCount];
    QPushButton *m_apButtons[kRows][kColumns] = {};
    QButtonGroup *m_pButtonGroup = nullptr;
};
