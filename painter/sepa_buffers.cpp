/*
 * Keeps mask slots sorted by type together with work buffers, and runs copy, paste, undo, invert
 * and clear on the selected slot. The constructor builds the buffer objects, Create gives pixels
 * to the work buffers and the enabled slots, and Release takes them back. Until Create has
 * succeeded Selected() returns null, which makes the edit methods return false. Copied pixels wait
 * in m_Work[0] and undo pixels in m_Work[1]; the descriptors clipboard and undo tell whether those
 * pixels may be used.
 */
#include "painter/sepa_buffers.h"

CSePa_MaskContainer::CSePa_MaskContainer()
{
    for (auto &w : m_Work)
        w.reset(new TSePa_MaskBuffer(0, -1, true, true));
    for (int type = 0; type < 4; ++type)
        for (int i = 0; i < SePa::SlotCount(type); ++i)
            m_Masks[std::size_t(type)].emplace_back(
                new TSePa_MaskBuffer(9 + type, i, type != SePa::ThreeD || i == 0, type != SePa::ThreeD));
}

CSePa_MaskContainer::~CSePa_MaskContainer()
{
    Release();
}

void CSePa_MaskContainer::Create(const QSize &s)
{
    // A repeated call with the same size keeps the masks and the selection. A single buffer that
    // fails the check leads to Release and a full rebuild, which loses them.
    if (bCreated) {
        bool allValid = true;
        for (auto &w : m_Work)
            allValid = allValid && IsBufferValid(*w, s);
        ForEachEnabled([&](const CSePa_MaskDescription &, TSePa_MaskBuffer &b) {
            allValid = allValid && IsBufferValid(b, s);
        });
        if (allValid)
            return;
    }
    Release();
    if (s.width() <= 0 || s.height() <= 0)
        throw Helper::CExceptionInvalidParameter();
    auto allocate = [&](TSePa_MaskBuffer &b) {
        b.Destroy();
        b.Create(s);
        b.pParam->Reset();
        Count(b);
    };
    try {
        for (auto &w : m_Work)
            allocate(*w);
        ForEachEnabled([&](const CSePa_MaskDescription &, TSePa_MaskBuffer &b) { allocate(b); });
    } catch (...) {
        // A failed allocation gives back the buffers made so far, so the container ends up either
        // complete or empty.
        Release();
        throw;
    }
    SetCreated(s);
}

void CSePa_MaskContainer::Release()
{
    bCreated = false;
    size = QSize(0, 0);
    iBufferCount = 0;
    iByteCount = 0;
    auto drop = [&](TSePa_MaskBuffer &b) {
        if (b.GetData()) {
            // Counted before Destroy, while the buffer still has its pixels.
            Count(b);
            b.Destroy();
        }
        b.pParam->Reset();
    };
    for (auto &w : m_Work)
        drop(*w);
    // Walks the slots without asking whether they are enabled, so one disabled since Create gives
    // back its pixels too.
    for (auto &type : m_Masks)
        for (auto &b : type)
            drop(*b);
    selected = clipboard = undo = CSePa_MaskDescription();
    CommitDestroy();
}

// Does not return null: without a valid slot the caller gets the shared fallback, emptied on each
// such call.
TSePa_MaskBuffer *CSePa_MaskContainer::GetBuffer(const CSePa_MaskDescription &d)
{
    if (bCreated && d.IsValidSlot())
        return m_Masks[std::size_t(d.type)][std::size_t(d.Index())].get();
    m_Fallback.Destroy();
    m_Fallback.pParam->Reset();
    return &m_Fallback;
}

TSePa_MaskBuffer *CSePa_MaskContainer::Selected()
{
    if (!bCreated || !selected.IsValidSlot())
        return nullptr;
    return GetBuffer(selected);
}

bool CSePa_MaskContainer::CopySelectedMask()
{
    TSePa_MaskBuffer *s = Selected();
    if (!s || !m_Work[0]->CopyFrom(*s))
        return false;
    clipboard = selected;
    return true;
}

bool CSePa_MaskContainer::StoreUndo()
{
    TSePa_MaskBuffer *s = Selected();
    if (!bUndoEnabled || !s || !m_Work[1]->CopyFrom(*s))
        return false;
    undo = selected;
    return true;
}

bool CSePa_MaskContainer::PasteToSelectedMask()
{
    TSePa_MaskBuffer *s = Selected();
    if (!s || !clipboard.IsValidSlot() || !s->CopyFrom(*m_Work[0]))
        return false;
    s->pParam->bOccupied = true;
    s->pParam->bActive = true;
    return true;
}

bool CSePa_MaskContainer::UndoSelectedMask()
{
    TSePa_MaskBuffer *s = Selected();
    // Undo has one level and works only on the slot it was stored from. Clearing the descriptor
    // afterwards makes a second undo return false.
    if (!bUndoEnabled || !s || !undo.IsValidSlot() || undo != selected || !s->CopyFrom(*m_Work[1]))
        return false;
    s->pParam->bOccupied = true;
    undo = CSePa_MaskDescription();
    return true;
}

bool CSePa_MaskContainer::InvertSelectedMask()
{
    TSePa_MaskBuffer *s = Selected();
    if (!s || !s->HasPixels())
        return false;
    s->pParam->bOccupied = true;
    unsigned short *p = s->GetData();
    // Maps 0 to 65535 and 1000 to 64535; inverting twice restores the mask.
    for (std::size_t i = 0, n = s->ElementCount(); i < n; ++i)
        p[i] = static_cast<unsigned short>(65535 - p[i]);
    return true;
}

bool CSePa_MaskContainer::ClearSelectedMask()
{
    TSePa_MaskBuffer *s = Selected();
    if (!s || !s->HasPixels())
        return false;
    s->pParam->bOccupied = false;
    std::memset(s->GetData(), 0, s->ElementCount() * sizeof(unsigned short));
    return true;
}

void CSePa_MaskContainer::MarkPainted()
{
    if (TSePa_MaskBuffer *s = Selected()) {
        s->pParam->bOccupied = true;
        s->pParam->bActive = true;
    }
}

void CSePa_MaskContainer::tPerformTaskOnAll(ETask task, int, const QRect &rect, TSePa_MaskBuffer &target)
{
    static const char *const names[] = {"tPerformCrop", "tPerformMirror", "tPerformFlip", "tPerformRotateLeft",
                                        "tPerformRotateRight"};
    // The ETask values index this table, so their order must match it.
    std::cout << "CSePa_MaskContainer::" << names[task] << "()" << std::endl;
    // Copied and undo pixels have the old geometry, so neither may be pasted or restored after the
    // task.
    clipboard = undo = CSePa_MaskDescription();
    for (auto &w : m_Work)
        if (w->GetData())
            w->Recreate(target.GetSize());
    ForEachEnabled([&](const CSePa_MaskDescription &, TSePa_MaskBuffer &b) { tPerformTask(task, rect, target, b); });
}
