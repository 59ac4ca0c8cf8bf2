/*
 * Keeps the masks, composite images and paint records together and derives m_Effects from them, a
 * flat set of raw pointers and converted values for the engine. Operations that replace buffers
 * change the containers, refill or reset m_Effects and only then emit masksChanged, so a connected
 * slot finds them in step. The setters change just a record and emit; m_Effects takes the new
 * value at the next fillEffects(). Its pointers are borrowed from the containers, so it must be
 * reset or refilled whenever buffers are released or replaced.
 */
#include "session/mask_records.h"

#include <cmath>
#include <iostream>

#include "operators/painting/selective_brush.h"
#include "session/mask_project.h"

// The listener captures this and filters by m_bOwnOperation: only changes made outside the
// records' own operations go out as maskEdited.
CMaskRecords::CMaskRecords(QObject *parent) : QObject(parent)
{
    // The records' own operations announce themselves with masksChanged.
    m_Masks.SetChangeListener([this](CSePa_MaskContainer::EChange change, const SSePa_BrushArea *area) {
        if (!m_bOwnOperation)
            emit maskEdited(change, area);
    });
    resetEffects();
}

CMaskRecords::~CMaskRecords()
{
    // Detached before the members are destroyed, so that the container cannot call back into a
    // half-destroyed object.
    m_Masks.SetChangeListener({});
}

void CMaskRecords::resetEffects()
{
    m_Effects.Reset();
}

// Creates masks and images of one size. On failure the images are released, the exception goes on
// to the caller and no masksChanged is sent.
void CMaskRecords::create(const QSize &size)
{
    const OwnOperation own(this);
    m_lastFault = nullptr;
    try {
        m_Masks.Create(size);
        m_Images.Create(size);
    } catch (...) {
        m_Images.Release();
        // Create may have replaced buffers before it failed, so the old pointers are renewed from
        // whatever masks exist now.
        fillEffects();
        throw;
    }
    fillEffects();
    emit masksChanged(Change::Created);
}

void CMaskRecords::clear()
{
    const OwnOperation own(this);
    m_lastFault = nullptr;
    resetEffects(); // the masks go after: no pointer into them may stay
    m_Masks.Release();
    m_Images.Release();
    m_Params.ResetAll();
    emit masksChanged(Change::Cleared);
}

// Empties everything as clear() does, but keeps the reason: fault is stored before the signal, so
// a slot handling Dropped can already read m_lastFault. It may be null.
void CMaskRecords::drop(std::exception_ptr fault)
{
    const OwnOperation own(this);
    resetEffects();
    m_Masks.Release();
    m_Images.Release();
    m_Params.ResetAll();
    m_lastFault = std::move(fault);
    emit masksChanged(Change::Dropped);
}

void CMaskRecords::selectMask(const CSePa_MaskDescription &description)
{
    m_Masks.selected = description;
    emit masksChanged(Change::Selected);
}

// Applies one dab to the selected mask and returns false, changing nothing, when no mask with
// pixels is selected. Only the two clip kinds use level. The area does not limit the dab; it is
// just handed to MarkPainted. No OwnOperation is held here, so a change the container reports goes
// out as maskEdited.
bool CMaskRecords::paintDab(Dab kind, int x, int y, int level, const SSePa_BrushArea *area)
{
    TSePa_MaskBuffer *s = m_Masks.HasSelectedMask() ? m_Masks.GetSelectedBuffer() : nullptr;
    if (!s || !s->HasPixels())
        return false;
    const int w = s->Width(), h = s->Height();
    switch (kind) {
    case Dab::Add: MP_UI_PaintAdd(x, y, w, h, s->GetData()); break;
    case Dab::AddClip: MP_UI_PaintAddClip(x, y, w, h, s->GetData(), level); break;
    case Dab::Sub: MP_UI_PaintSub(x, y, w, h, s->GetData()); break;
    case Dab::SubClip: MP_UI_PaintSubClip(x, y, w, h, s->GetData(), level); break;
    case Dab::Smooth: MP_UI_PaintSmooth(x, y, w, h, s->GetData()); break;
    }
    m_Masks.MarkPainted(area);
    return true;
}

// A description that names no valid slot is ignored without a signal.
void CMaskRecords::setMaskActive(const CSePa_MaskDescription &description, bool on)
{
    if (TSePa_MaskBuffer *b = description.IsValidSlot() ? m_Masks.GetBuffer(description) : nullptr) {
        b->pParam->bActive = on;
        emit masksChanged(Change::Settings);
    }
}

void CMaskRecords::setMaskIntensity(const CSePa_MaskDescription &description, float relative)
{
    if (TSePa_MaskBuffer *b = description.IsValidSlot() ? m_Masks.GetBuffer(description) : nullptr) {
        // Stored as given; fillEffects() limits it to 0..1 when it copies it, so 1.3 takes effect
        // as 1.0.
        b->pParam->fIntensityRel = relative;
        emit masksChanged(Change::Settings);
    }
}

void CMaskRecords::editPaintParam(const CSePa_MaskDescription &description,
                                  const std::function<void(CSePa_PaintParam &)> &edit)
{
    CSePa_PaintParam &record = m_Params.Get(description);
    // The fallback record is shared by all descriptions that name no slot. It is reset first, so
    // an edit does not build on what an earlier one left there.
    if (&record == &m_Params.Fallback())
        record.Reset();
    edit(record);
    emit masksChanged(Change::PaintSettings);
}

// Rebuilds m_Effects from scratch out of the masks, images and type records. Without masks it
// stays in its reset state.
void CMaskRecords::fillEffects(bool resetArea)
{
    // The area is held only in m_Effects, not in the records, so it is saved across the reset
    // unless the caller wants it gone.
    const int x = m_Effects.iAreaX, y = m_Effects.iAreaY;
    const float s = m_Effects.fAreaSizeRel;
    resetEffects();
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
        // Standard masks are filed by mask id, not by slot index, and ids beyond the channel
        // arrays must be skipped to stay within them.
        if (d.type != SePa::Standard || d.id >= kSPChannelCount || !b.HasPixels())
            return;
        m_Effects.pMask[d.id] = b.GetData();
        // A mask that is switched on but holds no painting counts as inactive.
        m_Effects.bActive[d.id] = b.pParam->bActive && b.pParam->bOccupied ? 1 : 0;
        m_Effects.fStrength[d.id] = Helper::Clamp(b.pParam->fIntensityRel, 0.0f, 1.0f);
    });
    // Maps a relative position to its range and limits the result: for 1..10, 0.5 gives 1 + 9 x
    // 0.5 = 5.5, while 1.2 gives 11.8 and is cut to 10.
    auto value = [](float rel, float min, float max) { return Helper::Clamp(min + (max - min) * rel, min, max); };
    // Stands in for slots that are not valid, so that their values are the converted defaults and
    // not the zeros or leftovers of a reset.
    const SSePa_MaskTypeParam defaults;
    for (int i = 0; i < kSPCompositeCount; ++i) {
        // The true makes i a slot index, unlike the Standard masks above, which go by id.
        const CSePa_MaskDescription d(SePa::Composite, i, true);
        const bool slot = d.IsValidSlot();
        const TSePa_MaskBuffer *b = slot ? m_Masks.GetBuffer(d) : nullptr;
        const SSePa_MaskTypeParam &t = slot ? *m_Masks.GetParam(d) : defaults;
        if (b && b->HasPixels()) {
            m_Effects.pCompositeMask[i] = b->GetData();
            m_Effects.bCompositeActive[i] = b->pParam->bActive && b->pParam->bOccupied ? 1 : 0;
            m_Effects.fCompositeStrength[i] = Helper::Clamp(b->pParam->fIntensityRel, 0.0f, 1.0f);
        }
        // Composite images only at the masks' size: the engine reads them so.
        if (m_Images.IsCreated() && m_Images.GetSize() == m_Masks.GetSize()) {
            TSePa_ImageBuffer *image = m_Images.GetBuffer(i);
            if (image->HasPixels())
                m_Effects.pCompositeImage[i] = image->GetData();
        }
        // The default position 0.5 is the middle of each range: zoom 0.5 + 1.0 x 0.5 = 1.0, scroll
        // 0, luminance and aspect 0.1 + 1.8 x 0.5 = 1.0.
        m_Effects.fZoom[i] = value(t.fCOM_ZoomRel, 0.5f, 1.5f);
        m_Effects.fScrollH[i] = value(t.fCOM_ScrollHRel, -1.0f, 1.0f);
        m_Effects.fScrollV[i] = value(t.fCOM_ScrollVRel, -1.0f, 1.0f);
        m_Effects.bTiling[i] = t.bCOM_Tiling ? 1 : 0;
        m_Effects.fLuminance[i] = value(t.fCOM_LuminanceRel, 0.1f, 1.9f);
        m_Effects.bAutoAspect[i] = t.bCOM_AutoAspect ? 1 : 0;
        m_Effects.fAspect[i] = value(t.fCOM_AspectRel, 0.1f, 1.9f);
        m_Effects.iOriginalWidth[i] = t.iCOM_OriginalWidth;
        m_Effects.iOriginalHeight[i] = t.iCOM_OriginalHeight;
    }
    for (int i = 0; i < kSPTextureCount; ++i) {
        const CSePa_MaskDescription d(SePa::Texture, i, true);
        const bool slot = d.IsValidSlot();
        const TSePa_MaskBuffer *b = slot ? m_Masks.GetBuffer(d) : nullptr;
        const SSePa_MaskTypeParam &t = slot ? *m_Masks.GetParam(d) : defaults;
        if (b && b->HasPixels()) {
            m_Effects.pTextureMask[i] = b->GetData();
            m_Effects.bTextureActive[i] = b->pParam->bActive && b->pParam->bOccupied ? 1 : 0;
            m_Effects.fTextureStrength[i] = Helper::Clamp(b->pParam->fIntensityRel, 0.0f, 1.0f);
        }
        m_Effects.iTextureIdx[i] = t.iTXT_TextureIdx;
        m_Effects.fScale[i] = value(t.fTXT_ScaleRel, 1.0f, 10.0f);
        m_Effects.fSpecularity[i] = value(t.fTXT_SpecularityRel, 1.0f, 256.0f);
        m_Effects.fTextureLuminance[i] = value(t.fTXT_LuminanceRel, 0.0f, 2.0f);
        m_Effects.fGammaR[i] = value(t.fTXT_GammaRRel, 0.0f, 1.0f);
        m_Effects.fGammaG[i] = value(t.fTXT_GammaGRel, 0.0f, 1.0f);
        m_Effects.fGammaB[i] = value(t.fTXT_GammaBRel, 0.0f, 1.0f);
        m_Effects.fImageStructure[i] = value(t.fTXT_ImageStructureRel, 0.0f, 2.0f);
        m_Effects.fDistortH[i] = value(t.fTXT_DistortHRel, -1.0f, 1.0f);
        // The default here is 0.75 and not the middle: -1 + 2 x 0.75 = 0.5.
        m_Effects.fDistortV[i] = value(t.fTXT_DistortVRel, -1.0f, 1.0f);
        m_Effects.fColorSource[i] = value(t.fTXT_ColorSourceRel, 0.0f, 1.0f);
    }
}

// Call this after the setters to bring their changes into m_Effects.
void CMaskRecords::prepareEffects(bool resetArea)
{
    fillEffects(resetArea);
    emit masksChanged(Change::Effects);
}

// Looks at the Standard masks alone, and at m_Effects instead of the records, so the answer is as
// old as the last fill.
bool CMaskRecords::hasActiveMask() const
{
    for (int i = 0; i < kSPChannelCount; ++i)
        if (m_Effects.bActive[i] == 1 && m_Effects.pMask[i])
            return true;
    return false;
}

// Both pointers must name the same operation, or the composite images would no longer match the
// masks. The effects are refilled because size and pixel addresses may have changed.
void CMaskRecords::transform(void (CSePa_MaskContainer::*masks)(int), void (CSePa_ImageContainer::*images)(int))
{
    const OwnOperation own(this);
    (m_Masks.*masks)(4);
    (m_Images.*images)(4);
    m_lastFault = nullptr;
    fillEffects();
    emit masksChanged(Change::Transformed);
}

void CMaskRecords::mirror()
{
    transform(&CSePa_MaskContainer::Mirror, &CSePa_ImageContainer::Mirror);
}

void CMaskRecords::flip()
{
    transform(&CSePa_MaskContainer::Flip, &CSePa_ImageContainer::Flip);
}

void CMaskRecords::rotateLeft()
{
    transform(&CSePa_MaskContainer::RotateLeft, &CSePa_ImageContainer::RotateLeft);
}

void CMaskRecords::rotateRight()
{
    transform(&CSePa_MaskContainer::RotateRight, &CSePa_ImageContainer::RotateRight);
}

// Takes a rectangle relative to the image, 0..1 on both axes, and crops masks and images by the
// same pixel edges. When the masks fail it returns false with the images, m_Effects and
// m_lastFault untouched and no signal; followCrop() then drops everything.
bool CMaskRecords::crop(const QRectF &r, std::exception_ptr *fault)
{
    const OwnOperation own(this);
    if (!m_Masks.IsCreated())
        return true;
    const QSize s = m_Masks.GetSize();
    // Each edge is rounded by itself instead of rounding a width: with 1001 columns, a left edge
    // of 0.5 gives 500.5 and so column 501.
    const int x0 = int(std::lround(r.left() * s.width()));
    const int y0 = int(std::lround(r.top() * s.height()));
    const int x1 = int(std::lround(r.right() * s.width()));
    const int y1 = int(std::lround(r.bottom() * s.height()));
    try {
        m_Masks.Crop(4, x0, y0, x1, y1);
    } catch (const std::exception &e) {
        std::cout << "CMaskRecords::crop() -> " << e.what() << std::endl;
        if (fault)
            *fault = std::current_exception();
        return false;
    }
    try {
        m_Images.Crop(4, x0, y0, x1, y1);
    } catch (const std::exception &e) {
        // Images of another size than the masks cannot follow: they go.
        std::cout << "CMaskRecords::crop() -> Images: " << e.what() << std::endl;
        // The masks are already cropped, so the crop still succeeds without the images.
        m_Images.Release();
    }
    m_lastFault = nullptr;
    fillEffects();
    emit masksChanged(Change::Cropped);
    return true;
}

// For a crop that has already happened to the image: masks that cannot follow no longer fit it and
// are dropped with the reason.
bool CMaskRecords::followCrop(const QRectF &relative)
{
    std::exception_ptr fault;
    if (crop(relative, &fault))
        return true;
    drop(fault);
    return false;
}

bool CMaskRecords::saveProject(const QString &dataFolder, QString *error)
{
    return SePaProject::Save(m_Masks, m_Images, m_Params, dataFolder, error);
}

bool CMaskRecords::loadProject(const QString &dataFolder, const QSize &imageSize, QString *error,
                               std::exception_ptr *fault)
{
    // A local is needed because the caller may pass no fault, while drop() wants the reason either
    // way. It stays null for an unknown version.
    std::exception_ptr why;
    bool ok = false;
    {
        // The block ends this guard before drop() takes its own.
        const OwnOperation own(this);
        resetEffects(); // the masks go first: no pointer into them may stay
        ok = SePaProject::Load(m_Masks, m_Images, m_Params, dataFolder, imageSize, error, &why);
    }
    if (fault)
        *fault = why;
    if (!ok) {
        // Load leaves paint records partly read on failure; drop() resets them as well.
        drop(why);
        return false;
    }
    m_lastFault = nullptr;
    // Filled before the signal, so slots handling Loaded see pointers into the new masks.
    fillEffects();
    emit masksChanged(Change::Loaded);
    return true;
}
