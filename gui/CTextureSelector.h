// The texture chooser of a texture slider: the textures of the slider's range
// as a grid of thumbnails. For now a stand-in without the grid: nothing is
// ever chosen, so it answers with the slider's own value, as the chooser does
// when it is closed without a choice.
#pragma once

#include <QDialog>

#include <functional>

class QAbstractSlider;

class CTextureSelector : public QDialog
{
    Q_OBJECT
public:
    explicit CTextureSelector(QWidget *parent);

    // The chosen texture slot of the slider's range (min..max); the slider's
    // value when nothing was chosen, or when its range or value is unusable
    // (a negative bound or value, an empty range). A null slider gives -1.
    int SelectForSlider(QAbstractSlider *slider);

    // Test seam standing in for the user's press on a thumbnail: given the
    // range and the preselected value, a slot, or a negative value for no
    // choice. Unset: no choice.
    static std::function<int(int minimum, int maximum, int value)> s_choose;
};
