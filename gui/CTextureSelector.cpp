// The texture chooser's stand-in: the slider's value unless a choice is made.
#include "gui/CTextureSelector.h"

#include <QAbstractSlider>

std::function<int(int, int, int)> CTextureSelector::s_choose;

CTextureSelector::CTextureSelector(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Texture Selector"));
    setObjectName(QStringLiteral("texture_selector_window"));
}

int CTextureSelector::SelectForSlider(QAbstractSlider *slider)
{
    if (!slider)
        return -1;
    const int minimum = slider->minimum();
    const int maximum = slider->maximum();
    const int value = slider->value();
    if (minimum < 0 || maximum < 0 || value < 0 || maximum - minimum + 1 <= 0)
        return value;
    const int chosen = s_choose ? s_choose(minimum, maximum, value) : -1;
    // A slot outside the range is no choice.
    if (chosen < minimum || chosen > maximum)
        return value;
    return chosen;
}
