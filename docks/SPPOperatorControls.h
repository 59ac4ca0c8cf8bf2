// The controls of one catalogue operator's parameter page: one list per kind
// of control, in document order. The k-th entry of a list belongs to the k-th
// parameter of that kind of a chain instance. The page owns the widgets (Qt
// parents); the record only refers to them.
#pragma once

#include <cstddef>
#include <vector>

#include "pipeline/SPPOperator.h"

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

    // The pickers of a kind; null for the kinds without pickers.
    const std::vector<HDRPositionPicker *> *pickersOfKind(int kind) const
    {
        switch (kind) {
        case ePOS:
            return &positionPickers;
        case eSPLINE:
            return &splinePickers;
        case eCOLOR:
            return &colorPickers;
        case eLINE:
            return &linePickers;
        case eGEO:
            return &geometryPickers;
        default:
            return nullptr;
        }
    }
};

// The kinds in the order of a chain instance's parameter rows: every slider,
// then the positions, lines, splines, colours, combos and geometries. The
// engine's drivers read their controls by row.
inline constexpr int kPPRowOrder[] = {eSLIDER, ePOS, eLINE, eSPLINE, eCOLOR, eCOMBO, eGEO};

// What a page's control edits, fixed when the page is built: page (the
// catalogue index), kind, index among the page's controls of that kind and
// row among a chain instance's parameters.
struct SPPControlBinding
{
    int page = -1;
    int kind = eSLIDER;
    size_t index = 0;
    int row = -1;
};

// The dock's name for the same record: page k's controls.
using SOperatorPage = SPPOperatorControls;
