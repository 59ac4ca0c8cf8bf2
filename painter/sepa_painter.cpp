#include "painter/sepa_painter.h"

#include <cmath>
#include <iostream>
#include <vector>

#include "engine/resampling.h"
#include "painter/sepa_project.h"

CSePa_Painter::CSePa_Painter()
{
    ResetEffectParams();
}

void CSePa_Painter::Create(const QSize &size)
{
    try {
        m_Masks.Create(size);
    } catch (...) {
        PrepareData();
        throw;
    }
    PrepareData();
}

void CSePa_Painter::Clear()
{
    m_Masks.Release();
    m_Params.ResetAll();
    ResetEffectParams();
}

void CSePa_Painter::ResetEffectParams()
{
    m_Effects.Reset();
}

void CSePa_Painter::PrepareData(bool resetArea)
{
    const int x = m_Effects.iAreaX, y = m_Effects.iAreaY;
    const float s = m_Effects.fAreaSizeRel;
    ResetEffectParams();
    if (!resetArea) {
        m_Effects.iAreaX = x;
        m_Effects.iAreaY = y;
        m_Effects.fAreaSizeRel = s;
    }
    if (!m_Masks.IsCreated())
        return;
    m_Effects.iMaskWidth = m_Masks.GetSize().width();
    m_Effects.iMaskHeight = m_Masks.GetSize().height();
    m_Masks.ForEachEnabled([&](const CSePa_MaskDescription &d, TSePa_MaskBuffer &b) {
        if (d.type != SePa::Standard || d.id >= kSPChannelCount || !b.HasPixels())
            return;
        m_Effects.pMask[d.id] = b.GetData();
        m_Effects.bActive[d.id] = b.pParam->bActive && b.pParam->bOccupied ? 1 : 0;
        m_Effects.fStrength[d.id] = Helper::Clamp(b.pParam->fIntensityRel, 0.0f, 1.0f);
    });
}

bool CSePa_Painter::HasActiveMask() const
{
    for (int i = 0; i < kSPChannelCount; ++i)
        if (m_Effects.bActive[i] == 1 && m_Effects.pMask[i])
            return true;
    return false;
}

void CSePa_Painter::Mirror()
{
    m_Masks.Mirror(4);
    PrepareData();
}

void CSePa_Painter::Flip()
{
    m_Masks.Flip(4);
    PrepareData();
}

void CSePa_Painter::RotateLeft()
{
    m_Masks.RotateLeft(4);
    PrepareData();
}

void CSePa_Painter::RotateRight()
{
    m_Masks.RotateRight(4);
    PrepareData();
}

bool CSePa_Painter::Crop(const QRectF &r)
{
    if (!m_Masks.IsCreated())
        return true;
    const QSize s = m_Masks.GetSize();
    const int x0 = int(std::lround(r.left() * s.width()));
    const int y0 = int(std::lround(r.top() * s.height()));
    const int x1 = int(std::lround(r.right() * s.width()));
    const int y1 = int(std::lround(r.bottom() * s.height()));
    try {
        m_Masks.Crop(4, x0, y0, x1, y1);
    } catch (const std::exception &e) {
        std::cout << "CSePa_Painter::Crop() -> " << e.what() << std::endl;
        return false;
    }
    PrepareData();
    return true;
}

bool CSePa_Painter::SaveProject(const QString &dataFolder, QString *error)
{
    return SePaProject::Save(m_Masks, m_Params, dataFolder, error);
}

bool CSePa_Painter::LoadProject(const QString &dataFolder, const QSize &imageSize, QString *error)
{
    ResetEffectParams(); // the masks go first: no pointer into them may stay
    const bool ok = SePaProject::Load(m_Masks, m_Params, dataFolder, imageSize, error);
    PrepareData();
    return ok;
}

void SePa_ApplyEffects(const SPEffectsParams &record, uint16_t *image, int w, int h, const uint16_t *source, int sw,
                       int sh)
{
    bool active = false;
    for (int i = 0; i < kSPChannelCount; ++i)
        active = active || (record.bActive[i] == 1 && record.pMask[i]);
    if (!active || !image || w <= 0 || h <= 0)
        return;
    SPEffectsParams p = record;
    p.iAreaX = -1;
    p.iAreaY = -1;
    p.iWidth = w;
    p.iHeight = h;
    p.pBase = image;
    p.pTarget = image;
    std::vector<uint16_t> resampled;
    if (source && sw == w && sh == h) {
        p.pSource = source;
    } else if (source && sw > 0 && sh > 0) {
        resampled.resize(std::size_t(w) * std::size_t(h) * 3u);
        MP_MT_zoomAreaRGB48(float(w), float(h), float(w), float(sw), float(sh), 0.0f, 0.0f, float(sw), float(sh),
                            source, resampled.data());
        p.pSource = resampled.data();
    } else {
        p.pSource = image; // no unprocessed image: the effects work on the image itself
    }
    MP_UI_CalcSPEffects(&p);
}
