// The stencil (clone) painter window. For now a plain modal window on the
// image it is given; the painting itself comes with the painter.
#pragma once

#include <QtGlobal>

#include <functional>

#include "gui/CDialog.h"
#include "gui/stencil_data.h"

class CStencilPainter : public GUI::CDialog
{
    Q_OBJECT
public:
    explicit CStencilPainter(QWidget *parent = nullptr);

    // Runs the window modally on an RGB48 image (not kept past the call);
    // true unless it was cancelled or closed by the program. A null image or
    // a size of 0 opens nothing and gives false.
    bool Show(const quint16 *image, int width, int height);

    // The size of the image of the last opening (0 x 0 before).
    int imageWidth() const { return m_iWidth; }
    int imageHeight() const { return m_iHeight; }

    // The corrections: 200 slots, each free or in use.
    // Empties every slot (each takes the default record).
    void Clear();
    int GetStencilCount() const;
    // The record of a slot in use; the default record otherwise.
    SStencilData GetStencilData(int index) const;
    // Index 0..199: stores the record as it is and marks the slot in use;
    // any other index: nothing.
    void SetStencilData(int index, const SStencilData &data);

    // Tests answer the window here instead of running it modally (empty: run it).
    static std::function<GUI::CDialog::EReturnValue(CStencilPainter &)> s_modalAnswer;

private:
    int m_iWidth = 0;
    int m_iHeight = 0;
    SStencilData m_Stencils[kStencilSlots];
    bool m_bStencilUsed[kStencilSlots] = {};
};
