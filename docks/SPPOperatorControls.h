// The controls of one catalogue operator's parameter page: one list per kind
// of control, in document order. The k-th entry of a list belongs to the k-th
// parameter of that kind of a chain instance. The page owns the widgets (Qt
// parents); the record only refers to them.
#pragma once

#include <vector>

class QPushButton;
class HDRSlider;
class HDRPositionPicker;
namespace GUI {
class CComboBox;
class CDoubleSpinBox;
} // namespace GUI

struct SPPOperatorControls
{
    std::vector<GUI::CComboBox *> combos;                // layer mode of each "combo"
    std::vector<GUI::CDoubleSpinBox *> opacitySpinBoxes; // opacity of each "combo"
    std::vector<HDRSlider *> sliders;
    std::vector<QPushButton *> textureButtons;           // sliders with "hastexture"
    std::vector<HDRPositionPicker *> positionPickers;
    std::vector<HDRPositionPicker *> linePickers;
    std::vector<HDRPositionPicker *> colorPickers;
    std::vector<HDRPositionPicker *> splinePickers;
    std::vector<HDRPositionPicker *> geometryPickers;
    std::vector<QPushButton *> geometryEditButtons;
    std::vector<QPushButton *> geometryCopyButtons;
    std::vector<QPushButton *> geometryPasteButtons;
    std::vector<QPushButton *> geometryDeleteButtons;
};

// The dock's name for the same record: page k's controls.
using SOperatorPage = SPPOperatorControls;
