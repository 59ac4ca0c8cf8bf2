// The geometry painter's stand-in: the picker's shapes go in and come back.
#include "tools/CGeometryPainter.h"

CGeometryPainter::CGeometryPainter(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("geometry_painter_window"));
}

bool CGeometryPainter::Show(HDRPositionPicker *picker, const QString &caption)
{
    if (!picker)
        return false;
    setWindowTitle(caption);
    for (int area = 0; area < HDRPositionPicker::kGeometryAreas; ++area) {
        float *s = m_afShapes + 8 * area;
        picker->getGeometryShape(s, s + 1, s + 2, s + 3, s + 4, s + 5, s + 6, s + 7, area);
    }
    for (int area = 0; area < HDRPositionPicker::kGeometryAreas; ++area) {
        const float *s = m_afShapes + 8 * area;
        picker->setGeometryShape(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], area);
    }
    picker->emitValueUpdated();
    return true;
}
