// The selective painter's slots (a pixel buffer with its parameter record),
// their geometric transforms, and the containers that keep all masks at one
// common size and carry them through crop, mirror, flip and the rotations.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>

#include "engine/helper_buffers.h"
#include "session/mask_params.h"

template <typename B, typename P>
class CSePa_Buffer : public B
{
public:
    using Element = typename B::Element;
    static constexpr int N = B::Channels;

    bool bTransparentOverlay = true;
    std::unique_ptr<P> pParam;

    CSePa_Buffer() : pParam(new P()) {}
    CSePa_Buffer(int dataKind, int index, bool ownParams, bool transparentOverlay)
        : bTransparentOverlay(transparentOverlay), pParam(new P(dataKind, index, ownParams))
    {
    }

    bool HasPixels() const { return this->IsValid(); }

    // Moves all elements of other here when both hold pixels of one count.
    bool CopyFrom(const CSePa_Buffer &other)
    {
        if (!HasPixels() || !other.HasPixels() || this->ElementCount() != other.ElementCount())
            return false;
        std::memcpy(this->GetData(), other.GetData(), this->ElementCount() * sizeof(Element));
        return true;
    }

    // Empties the pixels and creates them again, zeroed, at size.
    void Recreate(const QSize &size)
    {
        this->Destroy();
        this->Create(size);
    }

    // Inclusive rectangle, wholly inside this buffer; dst of its size.
    bool Crop(const QRect &r, CSePa_Buffer &dst) const
    {
        if (!HasPixels() || !r.isValid() || r.left() < 0 || r.top() < 0 || r.right() >= this->Width() ||
            r.bottom() >= this->Height() || dst.GetSize() != r.size() || !dst.HasPixels())
            return false;
        const std::size_t row = std::size_t(r.width()) * N;
        for (int y = 0; y < r.height(); ++y)
            std::memcpy(dst.GetData() + std::size_t(y) * row, At(r.left(), r.top() + y), row * sizeof(Element));
        return true;
    }
    bool Mirror(CSePa_Buffer &dst) const
    {
        const int w = this->Width(), h = this->Height();
        return Map(dst, QSize(w, h), [w](int x, int y) { return QPoint(w - 1 - x, y); });
    }
    bool Flip(CSePa_Buffer &dst) const
    {
        const int w = this->Width(), h = this->Height();
        return Map(dst, QSize(w, h), [h](int x, int y) { return QPoint(x, h - 1 - y); });
    }
    bool RotateLeft(CSePa_Buffer &dst) const
    {
        const int w = this->Width(), h = this->Height();
        return Map(dst, QSize(h, w), [w](int x, int y) { return QPoint(y, w - 1 - x); });
    }
    bool RotateRight(CSePa_Buffer &dst) const
    {
        const int w = this->Width(), h = this->Height();
        return Map(dst, QSize(h, w), [h](int x, int y) { return QPoint(h - 1 - y, x); });
    }

    // Channel 0 at (x, y); 0 outside.
    Element GetPixel(int x, int y) const
    {
        if (!HasPixels() || x < 0 || y < 0 || x >= this->Width() || y >= this->Height())
            return 0;
        return *At(x, y);
    }

private:
    const Element *At(int x, int y) const
    {
        return this->GetData() + (std::size_t(y) * std::size_t(this->Width()) + std::size_t(x)) * N;
    }

    template <typename F>
    bool Map(CSePa_Buffer &dst, const QSize &size, F to) const
    {
        if (!HasPixels() || !dst.HasPixels() || dst.GetSize() != size)
            return false;
        const std::size_t dw = std::size_t(size.width());
        Element *out = dst.GetData();
        // In tiles, so that the quarter turns write near where they wrote last.
        constexpr int kTile = 64;
        const int w = this->Width(), h = this->Height();
        for (int ty = 0; ty < h; ty += kTile)
            for (int tx = 0; tx < w; tx += kTile)
                for (int y = ty; y < std::min(ty + kTile, h); ++y) {
                    const Element *src = At(tx, y);
                    for (int x = tx; x < std::min(tx + kTile, w); ++x, src += N) {
                        const QPoint p = to(x, y);
                        Element *d = out + (std::size_t(p.y()) * dw + std::size_t(p.x())) * N;
                        for (int c = 0; c < N; ++c)
                            d[c] = src[c];
                    }
                }
        return true;
    }
};

using TSePa_MaskBuffer = CSePa_Buffer<Helper::CMono16Buffer, SSePa_MaskBufferParam>;
using TSePa_ImageBuffer = CSePa_Buffer<Helper::CRGB48Buffer, SSePa_BufferParam>;

// Common size, scratch buffer and geometric tasks of the two containers.
template <typename T_BUFFER>
class CSePa_BufferContainer
{
public:
    enum ETask { Task_Crop = 0, Task_Mirror, Task_Flip, Task_RotateLeft, Task_RotateRight };

    virtual ~CSePa_BufferContainer() = default;

    bool IsCreated() const { return bCreated; }
    QSize GetSize() const { return size; }
    int BufferCount() const { return iBufferCount; }
    qint64 ByteCount() const { return iByteCount; }

    // x1, y1 exclusive. Throws CExceptionInvalidParameter, changing nothing,
    // for an empty rectangle or one that does not lie inside the size.
    void Crop(int which, int x0, int y0, int x1, int y1)
    {
        if (!bCreated)
            return;
        const QRect r(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
        if (!r.isValid() || r.width() <= 0 || r.height() <= 0 || !QRect(QPoint(0, 0), size).contains(r))
            throw Helper::CExceptionInvalidParameter();
        std::cout << QString("CSePa_BufferContainer::Crop() -> TL = %1/%2   BR = %3/%4")
                         .arg(r.top())
                         .arg(r.left())
                         .arg(r.bottom())
                         .arg(r.right())
                         .toStdString()
                  << std::endl;
        Run(Task_Crop, which, r, r.size());
    }
    void Mirror(int which) { RunWhole(Task_Mirror, which, size); }
    void Flip(int which) { RunWhole(Task_Flip, which, size); }
    void RotateLeft(int which) { RunWhole(Task_RotateLeft, which, size.transposed()); }
    void RotateRight(int which) { RunWhole(Task_RotateRight, which, size.transposed()); }

    static bool IsBufferValid(const T_BUFFER &buffer, const QSize &s)
    {
        const bool valid = buffer.Width() == s.width() && buffer.Height() == s.height();
        std::cout << QString("CSePa_BufferContainer< T_BUFFER >::IsBufferValid() -> Buffer size ( %1 / %2 ) - Requested "
                             "size: ( %3 / %4 ) -> %5")
                         .arg(buffer.Width())
                         .arg(buffer.Height())
                         .arg(s.width())
                         .arg(s.height())
                         .arg(valid ? "Valid" : "Invalid")
                         .toStdString()
                  << std::endl;
        return valid;
    }

protected:
    bool bCreated = false;
    QSize size = QSize(0, 0);
    T_BUFFER temp;
    int iBufferCount = 0;
    qint64 iByteCount = 0;

    virtual void tPerformTaskOnAll(ETask task, int which, const QRect &rect, T_BUFFER &target) = 0;

    void Count(const T_BUFFER &buffer)
    {
        ++iBufferCount;
        iByteCount += qint64(buffer.ElementCount() * sizeof(typename T_BUFFER::Element));
    }

    void SetCreated(const QSize &s)
    {
        bCreated = true;
        size = s;
        if (iBufferCount > 0)
            std::cout << QString("CSePa_BufferContainer::SetCreated() -> %1 Buffer created (%2/%3 = %4).")
                             .arg(iBufferCount)
                             .arg(s.width())
                             .arg(s.height())
                             .arg(iByteCount)
                             .toStdString()
                      << std::endl;
    }

    void CommitDestroy()
    {
        if (iBufferCount > 0)
            std::cout << QString("CSePa_BufferContainer< T_BUFFER >::CommitDestroy() -> %1 Buffer destroyed (%2).")
                             .arg(iBufferCount)
                             .arg(iByteCount)
                             .toStdString()
                      << std::endl;
    }

    // One task on one slot: an occupied slot is transformed into target, the
    // slot recreated at target's size and, on success, filled from it.
    void tPerformTask(ETask task, const QRect &rect, T_BUFFER &target, T_BUFFER &slot)
    {
        bool done = false;
        if (slot.pParam->bOccupied) {
            std::cout << "CSePa_BufferContainer< T_BUFFER >::tPerformTask() -> Buffer is occupied -> Performing task."
                      << std::endl;
            switch (task) {
            case Task_Crop: done = slot.Crop(rect, target); break;
            case Task_Mirror: done = slot.Mirror(target); break;
            case Task_Flip: done = slot.Flip(target); break;
            case Task_RotateLeft: done = slot.RotateLeft(target); break;
            case Task_RotateRight: done = slot.RotateRight(target); break;
            }
        }
        if (slot.GetData())
            slot.Recreate(target.GetSize());
        if (done)
            slot.CopyFrom(target);
    }

private:
    void RunWhole(ETask task, int which, const QSize &result)
    {
        if (bCreated)
            Run(task, which, QRect(0, 0, -1, -1), result);
    }

    void Run(ETask task, int which, const QRect &rect, const QSize &result)
    {
        temp.Destroy();
        temp.Create(result);
        temp.pParam->Reset();
        tPerformTaskOnAll(task, which, rect, temp);
        temp.Destroy();
        temp.pParam->Reset();
        size = result;
    }
};

// The brush of the draw modes: its diameter in image pixels (and / 1024,
// kept in 0..1), where it is in the view and in the image. Its cursor image
// is the painter's (CSePa_Painter::BrushCursor).
struct SSePa_BrushArea
{
    int iSize = 0;
    float fSizeRel = 0.0f;
    QPoint viewPos = QPoint(-1, -1);
    int iImageX = -1;
    int iImageY = -1;
    bool bValid = false;

    void Reset() { *this = SSePa_BrushArea(); }
    void Set(int size, float sizeRel, const QPoint &view, int x, int y)
    {
        iSize = size;
        fSizeRel = sizeRel;
        viewPos = view;
        iImageX = x;
        iImageY = y;
        bValid = true;
    }
    bool IsValid() const
    {
        return bValid && iSize > 0 && fSizeRel > 0.0f && viewPos.x() >= 0 && viewPos.y() >= 0 && iImageX >= 0 &&
               iImageY >= 0;
    }
};

// The masks: three work buffers (clipboard, undo, pick preview) and one slot
// per mask of every type; only enabled masks are ever allocated. Pictures of
// them (the tinted overlay, the pick preview) are the painter's view caches
// (CSePa_MaskOverlay), told of every change through the change listener.
class CSePa_MaskContainer : public CSePa_BufferContainer<TSePa_MaskBuffer>
{
public:
    CSePa_MaskContainer();
    ~CSePa_MaskContainer() override;

    // Allocates the work buffers and every enabled mask at size, zeroed;
    // nothing when all already have it; another size releases first. Throws
    // CExceptionInvalidParameter for a non-positive size.
    void Create(const QSize &size);
    void Release();

    // The slot, or the emptied fallback when nothing is created or named.
    TSePa_MaskBuffer *GetBuffer(const CSePa_MaskDescription &description);
    // The slot's type record (one shared by the 3D slots); for a description
    // that names no slot the fallback, reset to its defaults.
    SSePa_MaskTypeParam *GetParam(const CSePa_MaskDescription &description);
    // The shared record of the 3D slots.
    SSePa_MaskTypeParam *GetShared3DParam() { return m_Type3D.get(); }
    TSePa_MaskBuffer *GetWorkBuffer(int i) { return m_Work[std::size_t(i)].get(); }
    // The buffer record that holds the description's own settings: its own
    // when it has them, else the first record of its type that has; the
    // emptied fallback record when none of the type has.
    SSePa_MaskBufferParam *GetOwnParams(const CSePa_MaskDescription &description);

    CSePa_MaskDescription selected;
    CSePa_MaskDescription clipboard;
    CSePa_MaskDescription undo;
    bool bUndoEnabled = true;

    // What changed: the pixels of the selected mask (around the brush when
    // one is given and valid, else all of them), the pick preview, or the
    // size and places of every mask (a geometric task, a release).
    enum EChange { Change_Selected = 0, Change_PickPreview, Change_Reshaped };
    using ChangeListener = std::function<void(EChange, const SSePa_BrushArea *)>;
    void SetChangeListener(ChangeListener listener) { m_Listener = std::move(listener); }

    // A copy waits for a selected mask / the undo copy is of the selected mask.
    bool CanPaste() const { return bEditing && selected.IsValidSlot() && clipboard.IsValidSlot(); }
    bool CanUndo() const
    {
        return bUndoEnabled && bEditing && selected.IsValidSlot() && undo.IsValidSlot() && undo == selected;
    }
    // Copies of the selected mask; paste and undo mark it occupied.
    bool CopySelectedMask();
    bool StoreUndo();
    bool PasteToSelectedMask();
    bool UndoSelectedMask();
    bool InvertSelectedMask();
    bool ClearSelectedMask();
    // Marks the selected mask occupied and active after painting and tells
    // the listener (with the brush when one is given).
    void MarkPainted(const SSePa_BrushArea *area = nullptr);
    // Erode (0), dilate (1) with 5 passes when strong, else 1; smooth (2).
    bool PerformOnSelectedMask(int operation, bool strong);
    // Fills the selected mask from the picture file through load (path, width,
    // height, target; 0 or an engine status code): on success the mask is
    // occupied and active; on failure its pixels stay as they were. result
    // receives the load's code (-2 without a selected mask).
    using MaskLoader = std::function<int(const QString &, int, int, quint16 *)>;
    bool LoadToSelectedMask(const QString &path, const MaskLoader &load, int *result = nullptr);
    // Hands the selected mask's size and values to save; false without one.
    bool SaveSelectedMask(const std::function<void(int, int, const quint16 *)> &save);
    // The engine status name of a load result ("MP_SUCCESS", ...).
    static const char *LoadResultName(int result);
    TSePa_MaskBuffer *GetSelectedBuffer() { return Selected(); }

    // Editing the masks (while the painter's window is open on them): the
    // selection, clipboard and undo start empty. BeginEditing throws
    // CSePa_ExceptionMasksNotAvailable when no masks exist.
    void BeginEditing();
    void EndEditing();
    bool IsEditing() const { return bEditing; }
    bool HasSelectedMask() const { return bEditing && selected.IsValidSlot(); }
    // The pick preview (work buffer 2): marked shown when it has pixels
    // (false without), emptied when shown (false when it was not).
    bool ShowPickPreview();
    bool ClearPickPreview();
    const TSePa_MaskBuffer &PickPreview() const { return *m_Work[2]; }

    // Every enabled mask, type by type.
    template <typename F>
    void ForEachEnabled(F f)
    {
        for (int type = 0; type < 4; ++type)
            for (int i = 0; i < SePa::SlotCount(type); ++i) {
                const CSePa_MaskDescription d(type, i, true);
                if (d.IsValidSlot())
                    f(d, *m_Masks[std::size_t(type)][std::size_t(i)]);
            }
    }

protected:
    void tPerformTaskOnAll(ETask task, int which, const QRect &rect, TSePa_MaskBuffer &target) override;

private:
    std::array<std::unique_ptr<TSePa_MaskBuffer>, 3> m_Work;
    std::array<std::vector<std::unique_ptr<SSePa_MaskTypeParam>>, 3> m_TypeParams;
    std::unique_ptr<SSePa_MaskTypeParam> m_Type3D;
    SSePa_MaskTypeParam m_FallbackType;
    SSePa_MaskBufferParam m_FallbackOwnParams;
    std::array<std::vector<std::unique_ptr<TSePa_MaskBuffer>>, 4> m_Masks;
    TSePa_MaskBuffer m_Fallback;

    bool bEditing = false;
    ChangeListener m_Listener;

    TSePa_MaskBuffer *Selected();
    void Changed(EChange change, const SSePa_BrushArea *area = nullptr);
};

// The images of the composite masks (RGB48, at the masks' size): image slot
// i belongs to Composite mask i and is only allocated when that mask is
// enabled.
class CSePa_ImageContainer : public CSePa_BufferContainer<TSePa_ImageBuffer>
{
public:
    CSePa_ImageContainer();
    ~CSePa_ImageContainer() override;

    // Allocates the slots of enabled Composite masks at size, zeroed and
    // then given the empty-image look of the painter's window (see
    // SetEmptyImageFill); with none it is only marked created.
    // Throws CExceptionInvalidParameter for a non-positive size when a slot
    // is to be allocated.
    void Create(const QSize &size);
    void Release();
    // Slot 0..3 when created, else the emptied fallback.
    TSePa_ImageBuffer *GetBuffer(int index);
    // How a slot without a picture looks (the window's checkerboard); none:
    // it stays zeroed.
    void SetEmptyImageFill(std::function<void(TSePa_ImageBuffer &)> fill) { m_EmptyFill = std::move(fill); }

    // Every slot whose Composite mask is enabled.
    template <typename F>
    void ForEachEnabled(F f)
    {
        for (int i = 0; i < 4; ++i)
            if (CSePa_MaskDescription(SePa::Composite, i, true).IsValidSlot())
                f(i, *m_Images[std::size_t(i)]);
    }

protected:
    void tPerformTaskOnAll(ETask task, int which, const QRect &rect, TSePa_ImageBuffer &target) override;

private:
    std::array<std::unique_ptr<TSePa_ImageBuffer>, 4> m_Images;
    TSePa_ImageBuffer m_Fallback;
    std::function<void(TSePa_ImageBuffer &)> m_EmptyFill;
};
