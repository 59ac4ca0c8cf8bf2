// The geometry of the crop view's composition aids (centre mark, lines at the
// golden section or thirds, golden spiral) and of the subtitle layout, shared
// by the view and the image writer.
#pragma once

#include <QList>
#include <QRect>

#include "engine/helper_types.h"
#include "session/crop_record.h"

// x1, x2 of the vertical and y1, y2 of the horizontal lines.
struct SCropLines
{
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};
SCropLines CropHelperLines(const Helper::CClampedRect &crop, float fraction);

// The centre mark is left out while a helper is shown on a crop whose smaller
// side is below 96 pixels.
bool CropCenterMarkShown(const Helper::CClampedRect &crop, const SCropData &data);
QPoint CropCenter(const Helper::CClampedRect &crop);

// The spiral's orientation after a crop of width / height q: 0 landscape,
// 1 portrait; between 0.95 and 1.05 a known orientation stays.
int CropSpiralOrientation(int previous, float q);

// One step of the spiral: the part that receives the quarter arc, the rest
// and the arc's kind (0..3: centre at A's bottom-right, bottom-left, top-left,
// top-right corner).
struct SCropSpiralStep
{
    QRect arcPart; // corners (left, top)-(right, bottom)
    QRect rest;
    int arcKind = 0;
};
// The steps for a crop, starting with the orientation (at most 32 steps).
QList<SCropSpiralStep> CropSpiralSteps(const Helper::CClampedRect &crop, const SCropData &data, int orientation);
// The bounding rectangle of a step's quarter ellipse and its start angle.
QRect CropSpiralArcRect(const QRect &arcPart, int arcKind, int *startDegrees);

// Where a subtitle goes in rect on a device of the given size; draw is false
// for an empty rectangle or an unknown text size.
struct SCropSubtitleLayout
{
    bool draw = false;
    float pointSize = 0.0f;
    int margin = 0;
    QRect textRect;
    int alignment = 0;
};
SCropSubtitleLayout CropSubtitleLayout(const Helper::CClampedRect &rect, const SCropData &data, int deviceWidth,
                                       int deviceHeight);
