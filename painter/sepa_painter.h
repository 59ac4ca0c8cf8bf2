// The selective painter's model below its window: the masks, the paint
// settings per mask and the effect record that the post-processing stage
// renders. Headless: no widgets, no main window.
#pragma once

#include <QRectF>
#include <QSize>
#include <QString>

#include <cstdint>

#include "operators/painting/selective_paint.h"
#include "painter/sepa_buffers.h"
#include "painter/sepa_params.h"

class CSePa_Painter
{
public:
    CSePa_Painter();

    CSePa_MaskContainer &Masks() { return m_Masks; }
    CSePa_PaintParams &PaintParams() { return m_Params; }
    const SPEffectsParams *GetEffectParams() const { return &m_Effects; }

    // Creates the masks at size (another size releases them first).
    void Create(const QSize &size);
    // Drops masks, paint settings and the effect record.
    void Clear();

    // Points the effect record at the masks as they are now; with resetArea
    // the whole image is recomputed. Every change of a buffer comes here, so
    // the record never keeps a pointer into a released buffer.
    void PrepareData(bool resetArea = true);
    void ResetEffectParams();
    // True when some mask takes part in the result.
    bool HasActiveMask() const;

    // Geometric commands; each then refreshes the effect record. Crop takes
    // the rectangle relative to the image (0..1); false, changing nothing,
    // for a rectangle outside the masks or empty at their size.
    void Mirror();
    void Flip();
    void RotateLeft();
    void RotateRight();
    bool Crop(const QRectF &relative);

    bool SaveProject(const QString &dataFolder, QString *error = nullptr);
    bool LoadProject(const QString &dataFolder, const QSize &imageSize, QString *error = nullptr);

private:
    CSePa_MaskContainer m_Masks;
    CSePa_PaintParams m_Params;
    SPEffectsParams m_Effects;
};

// The post-processing stage: renders the record's active masks into image
// (w x h, RGB48, in place). source is the unprocessed image (sw x sh); it is
// resampled when its size differs. Nothing active: returns at once.
void SePa_ApplyEffects(const SPEffectsParams &record, uint16_t *image, int w, int h, const uint16_t *source, int sw,
                       int sh);
