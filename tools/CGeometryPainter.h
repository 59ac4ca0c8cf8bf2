// The geometry painter, where the user draws the areas (up to 32 shapes of
// four points) that confine an operator. For now a stand-in without a canvas:
// it takes the picker's shapes and hands them back unchanged, as a painter
// closed without edits would.
#pragma once

#include <QDialog>
#include <QString>

#include "gui/HDRPositionPicker.h"

class CGeometryPainter : public QDialog
{
    Q_OBJECT
public:
    explicit CGeometryPainter(QWidget *parent);

    // Loads the picker's 32 shapes, writes them back into the picker and
    // emits its valueUpdated(); false only when closed under control (never
    // for the stand-in). A null picker is closed under control.
    bool Show(HDRPositionPicker *picker, const QString &caption);

    // The shapes of the last Show (8 floats each).
    const float *shapes() const { return m_afShapes; }

private:
    float m_afShapes[HDRPositionPicker::kGeometryAreas * 8] = {};
};
