/*
 * Keeps the list of stencil records behind one mutex and tells listeners when it changes. Incoming
 * records are brought into range before the lock is taken, so the list holds finite values within
 * their limits, and at most kStencilSlots records. Signals go out after the mutex is released, so
 * a slot called directly can read the list back. Readers get copies, either as records or as flat
 * float arrays.
 */
#include "session/painter_records.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// A position brought into 0..1; a non-finite one takes the fallback.
double sanePosition(double v, double fallback)
{
    // std::clamp returns a NaN unchanged, so it is caught first; an infinity takes the fallback
    // too, not the nearer limit.
    if (!std::isfinite(v))
        return fallback;
    return std::clamp(v, 0.0, 1.0);
}

bool sameRecord(const SStencilData &a, const SStencilData &b)
{
    return a.bFindBestMatch == b.bFindBestMatch && a.fRadius == b.fRadius && a.fOpacity == b.fOpacity &&
           a.dDstX == b.dDstX && a.dDstY == b.dDstY && a.dSrcX == b.dSrcX && a.dSrcY == b.dSrcY;
}

} // namespace

SStencilData SStencilData::Sanitized() const
{
    SStencilData d = *this;
    const SStencilData defaults;
    d.fRadius = std::isfinite(d.fRadius) ? std::clamp(d.fRadius, kMinRadius, kMaxRadius) : defaults.fRadius;
    d.fOpacity = std::isfinite(d.fOpacity) ? std::clamp(d.fOpacity, 0.0f, 1.0f) : defaults.fOpacity;
    d.dDstX = sanePosition(d.dDstX, defaults.dDstX);
    d.dDstY = sanePosition(d.dDstY, defaults.dDstY);
    d.dSrcX = sanePosition(d.dSrcX, defaults.dSrcX);
    d.dSrcY = sanePosition(d.dSrcY, defaults.dSrcY);
    return d;
}

void SStencilArrays::Clear()
{
    count = 0;
    std::fill(std::begin(dstX), std::end(dstX), 0.0f);
    std::fill(std::begin(dstY), std::end(dstY), 0.0f);
    std::fill(std::begin(srcX), std::end(srcX), 0.0f);
    std::fill(std::begin(srcY), std::end(srcY), 0.0f);
    std::fill(std::begin(radius), std::end(radius), 0.0f);
}

void SStencilArrays::Append(const SStencilData &data)
{
    // A full set ignores further records. Opacity and bFindBestMatch are not copied below.
    if (count < 0 || count >= kStencilSlots)
        return;
    dstX[count] = float(data.dDstX);
    dstY[count] = float(data.dDstY);
    srcX[count] = float(data.dSrcX);
    srcY[count] = float(data.dSrcY);
    radius[count] = data.fRadius;
    ++count;
}

std::vector<SStencilData> CPainterRecords::stencils() const
{
    QMutexLocker lock(&m_mutex);
    return m_stencils;
}

int CPainterRecords::stencilCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_stencils.size());
}

SStencilData CPainterRecords::stencil(int index) const
{
    QMutexLocker lock(&m_mutex);
    return index >= 0 && index < int(m_stencils.size()) ? m_stencils[size_t(index)] : SStencilData();
}

void CPainterRecords::copyStencilArrays(SStencilArrays *out) const
{
    if (!out)
        return;
    // One lock covers the whole copy, so the arrays never mix two states of the list.
    QMutexLocker lock(&m_mutex);
    out->Clear();
    for (const SStencilData &d : m_stencils)
        out->Append(d);
}

void CPainterRecords::setStencils(const std::vector<SStencilData> &records)
{
    std::vector<SStencilData> sane;
    sane.reserve(std::min(records.size(), size_t(kStencilSlots)));
    for (size_t i = 0; i < records.size() && i < size_t(kStencilSlots); ++i)
        sane.push_back(records[i].Sanitized());
    {
        QMutexLocker lock(&m_mutex);
        // An equal list ends here without a signal. This form of std::equal compares the lengths
        // too.
        if (std::equal(sane.begin(), sane.end(), m_stencils.begin(), m_stencils.end(), sameRecord))
            return;
        m_stencils = std::move(sane);
    }
    emit stencilsChanged();
}

void CPainterRecords::setStencil(int index, const SStencilData &record)
{
    const SStencilData sane = record.Sanitized();
    {
        QMutexLocker lock(&m_mutex);
        const int count = int(m_stencils.size());
        // With 3 records, index 3 appends and index 4 is ignored, so the list never gets gaps.
        if (index < 0 || index > count || index >= kStencilSlots)
            return;
        if (index == count)
            m_stencils.push_back(sane);
        else if (sameRecord(m_stencils[size_t(index)], sane))
            return;
        else
            m_stencils[size_t(index)] = sane;
    }
    emit stencilsChanged();
}

void CPainterRecords::clearStencils()
{
    {
        QMutexLocker lock(&m_mutex);
        m_stencils.clear();
    }
    // Sent even when the list was already empty, and in place of stencilsChanged().
    emit stencilsCleared();
}
