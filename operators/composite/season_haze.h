// Season, polariser and haze composites: fixed chains of colour, tone and
// local contrast operators run on a private image.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

enum { kYeartimeRowDay, kYeartimeRowCombo, kYeartimeRowAreas };
enum { kPolfilterRowDetails, kPolfilterRowLights, kPolfilterRowColour, kPolfilterRowCombo, kPolfilterRowAreas };
enum { kReduceFogRowStrength, kReduceFogRowCombo, kReduceFogRowAreas };

// The controls of a MP_calcPixelReduceFog record by name, for callers
// outside the driver.
class MP_ReduceFogControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &strength() const { return value(kReduceFogRowStrength); }
    float *combo() const { return row(kReduceFogRowCombo); }
    float *areas() const { return row(kReduceFogRowAreas); }
};

// All return -1 (target untouched) when the private image cannot be had or a
// step fails, else 0.
int MP_calcPixelYeartime(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                         int dstBytesPerPixel, Params *params);
int MP_calcPixelPolfilter(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, Params *params);
int MP_calcPixelReduceFog(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, Params *params);

// The ten season settings of a "Tag" value (0..1, limited), in the order of
// the season table: palette red, purple, orange, magenta, green, colour
// temperature, royal blue, highlight adjustment, sky blue, yellow.
void MP_YeartimeSettings(float day, float out[10]);

// The dispatcher table rows of this family.
MP_KernelRows MP_SeasonHazeRows();
