// The tool windows that docks open but whose classes live in sibling layers
// (painter/, tools/): a dock reaches them only through these hooks, which the
// start-up installer sets. An unset hook means "no such window".
#pragma once

#include <QString>

#include <functional>

class HDRPositionPicker;

struct SToolWindowHooks
{
    // The geometry painter on a geometry picker's 32 shapes, captioned; it
    // writes the shapes back into the picker and emits the picker's
    // valueUpdated(). False only when the painter was closed under control.
    std::function<bool(HDRPositionPicker *picker, const QString &caption)> showGeometryPainter;
};

// Replaces every hook. GUI thread.
void SetToolWindowHooks(const SToolWindowHooks &hooks);
const SToolWindowHooks &GetToolWindowHooks();
