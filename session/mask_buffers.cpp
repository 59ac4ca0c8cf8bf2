/*
 * Keeps the pixel buffers for selective painting in two containers, one for masks and one for
 * images, each of which allocates its buffers together for one size and drops them together.
 * Create reuses buffers that still fit; otherwise it releases everything and starts again, leaving
 * nothing behind on failure. Lookups return a shared, emptied fallback instead of null, while the
 * editing methods go through Selected(), which does return null. Work buffer 0 holds the copied
 * mask, 1 the undo state and 2 the pick preview. Changes to masks reach one listener through
 * Changed.
 */
#include "session/mask_buffers.h"

#include <vector>

#include "operators/painting/selective_brush.h"

// Sets up the buffer objects and their parameters; Create gives them pixels later. The objects
// stay the same through Create and Release.
CSePa_MaskContainer::CSePa_MaskContainer()
{
    for (auto &w : m_Work)
        w.reset(new TSePa_MaskBuffer(0, -1, true, true));
    for (int type = 0; type < 4; ++type)
        for (int i = 0; i < SePa::SlotCount(type); ++i)
            m_Masks[std::size_t(type)].emplace_back(
                new TSePa_MaskBuffer(9 + type, i, type != SePa::ThreeD || i == 0, type != SePa::ThreeD));
    // Three types have parameters for each slot. The 3D type has a single set, which GetParam
    // returns for all its slots.
    for (int type = 0; type < 3; ++type)
        for (int i = 0; i < SePa::SlotCount(type); ++i)
            m_TypeParams[std::size_t(type)].emplace_back(new SSePa_MaskTypeParam(type + 1, i));
    m_Type3D.reset(new SSePa_MaskTypeParam(4, -1));
}

// Release calls the listener, so whatever the listener uses must outlive this container.
CSePa_MaskContainer::~CSePa_MaskContainer()
{
    Release();
}

void CSePa_MaskContainer::Create(const QSize &s)
{
    // When every work buffer and enabled mask still fits, nothing is touched: pixels, selection
    // and undo state survive a repeated call with the same size.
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
    // Runs before the size check, so a call with an invalid size also drops the existing masks
    // before it throws.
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
        // All or nothing: buffers allocated before the failure are freed, and the caller still
        // gets the exception.
        Release();
        throw;
    }
    // Comes last, as GetBuffer and Selected hand out real masks only once the container is marked
    // as created.
    SetCreated(s);
}

// May be called at any time, also when nothing is allocated; it then still resets the parameters
// and calls the listener.
void CSePa_MaskContainer::Release()
{
    bCreated = false;
    size = QSize(0, 0);
    iBufferCount = 0;
    iByteCount = 0;
    auto drop = [&](TSePa_MaskBuffer &b) {
        if (b.GetData()) {
            // Counted before Destroy, while the pixels are still there. The totals were set to 0
            // above, so they cover just the buffers dropped here.
            Count(b);
            b.Destroy();
        }
        b.pParam->Reset();
    };
    for (auto &w : m_Work)
        drop(*w);
    // Walks all slots, not only the enabled ones, so a mask disabled since Create is freed as
    // well.
    for (auto &type : m_Masks)
        for (auto &b : type)
            drop(*b);
    for (auto &type : m_TypeParams)
        for (auto &t : type)
            t->Clear();
    m_Type3D->Clear();
    selected = clipboard = undo = CSePa_MaskDescription();
    // Sent after the pixels and the selection are gone, so a listener that asks for the selected
    // mask gets null.
    Changed(Change_Reshaped);
    CommitDestroy();
}

// Never returns null. The fallback is emptied on each failed lookup and shared by all of them, so
// nothing written to it lasts and no caller should keep the pointer.
TSePa_MaskBuffer *CSePa_MaskContainer::GetBuffer(const CSePa_MaskDescription &d)
{
    if (bCreated && d.IsValidSlot())
        return m_Masks[std::size_t(d.type)][std::size_t(d.Index())].get();
    m_Fallback.Destroy();
    m_Fallback.pParam->Reset();
    return &m_Fallback;
}

// Unlike GetBuffer, this does not need Create to have run, as the parameters exist from the
// constructor on.
SSePa_MaskTypeParam *CSePa_MaskContainer::GetParam(const CSePa_MaskDescription &d)
{
    if (d.IsValidSlot()) {
        if (d.type == SePa::ThreeD)
            return m_Type3D.get();
        return m_TypeParams[std::size_t(d.type)][std::size_t(d.Index())].get();
    }
    std::cout << "CSePa_MaskContainer::GetParam() -> Parameter of selected mask are not available -> using fallback."
              << std::endl;
    m_FallbackType.Clear();
    return &m_FallbackType;
}

SSePa_MaskBufferParam *CSePa_MaskContainer::GetOwnParams(const CSePa_MaskDescription &d)
{
    // A buffer without parameters of its own borrows those of the first slot of its type that has
    // them, searched from index 0. If only slot 0 has its own, a request for slot 2 returns those
    // of slot 0, and changes apply to both.
    SSePa_MaskBufferParam *own = GetBuffer(d)->pParam.get();
    if (own->bOwnParams)
        return own;
    const int ids = d.GetEnabledCount();
    for (int index = 0; index < ids; ++index) {
        SSePa_MaskBufferParam *p = GetBuffer(CSePa_MaskDescription(d.type, index, true))->pParam.get();
        if (p->bOwnParams)
            return p;
    }
    m_FallbackOwnParams = SSePa_MaskBufferParam();
    return &m_FallbackOwnParams;
}

// Gives null instead of the fallback, so that the editing methods can refuse instead of reporting
// success on a throwaway buffer.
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
    // Set only after the copy worked; a valid clipboard therefore means that work buffer 0 holds a
    // mask. Pasting uses it just for that test, so the target may be another slot.
    clipboard = selected;
    return true;
}

// Must be called before the mask is changed. There is one level: each successful call replaces the
// state stored before.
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
    Changed(Change_Selected);
    return true;
}

bool CSePa_MaskContainer::UndoSelectedMask()
{
    TSePa_MaskBuffer *s = Selected();
    // The stored pixels go back only into the slot they came from; after another mask is selected
    // the undo is refused.
    if (!bUndoEnabled || !s || !undo.IsValidSlot() || undo != selected || !s->CopyFrom(*m_Work[1]))
        return false;
    s->pParam->bOccupied = true;
    // Uses up the stored state, so a second undo does nothing until StoreUndo is called again.
    undo = CSePa_MaskDescription();
    Changed(Change_Selected);
    return true;
}

bool CSePa_MaskContainer::InvertSelectedMask()
{
    TSePa_MaskBuffer *s = Selected();
    if (!s || !s->HasPixels())
        return false;
    s->pParam->bOccupied = true;
    unsigned short *p = s->GetData();
    // 0 becomes 65535 and 20000 becomes 45535; inverting twice restores the values. An empty mask
    // becomes a full one, hence the occupied flag above.
    for (std::size_t i = 0, n = s->ElementCount(); i < n; ++i)
        p[i] = static_cast<unsigned short>(65535 - p[i]);
    Changed(Change_Selected);
    return true;
}

bool CSePa_MaskContainer::ClearSelectedMask()
{
    TSePa_MaskBuffer *s = Selected();
    if (!s || !s->HasPixels())
        return false;
    // The mask keeps its memory and its active flag and only counts as empty.
    s->pParam->bOccupied = false;
    std::memset(s->GetData(), 0, s->ElementCount() * sizeof(unsigned short));
    Changed(Change_Selected);
    return true;
}

// Paints nothing itself: it is for code that has already changed the pixels. The area goes on to
// the listener, which gets null from the other methods here.
void CSePa_MaskContainer::MarkPainted(const SSePa_BrushArea *area)
{
    if (TSePa_MaskBuffer *s = Selected()) {
        s->pParam->bOccupied = true;
        s->pParam->bActive = true;
        Changed(Change_Selected, area);
    }
}

bool CSePa_MaskContainer::PerformOnSelectedMask(int operation, bool strong)
{
    std::cout << "CSePa_MaskContainer::PerformOnSelectedMask() -> Operation: " << operation
              << "   Strong: " << strong << std::endl;
    TSePa_MaskBuffer *s = Selected();
    if (!s || !s->HasPixels())
        return false;
    // The filters work directly on the mask's pixels, so an undo state has to be stored
    // beforehand. On a result other than 0 the listener is not called.
    int result = 0;
    switch (operation) {
    case 0: result = MP_MT_CalcSPGrey16Erode(strong ? 5 : 1, s->Width(), s->Height(), s->GetData()); break;
    case 1: result = MP_MT_CalcSPGrey16Dilate(strong ? 5 : 1, s->Width(), s->Height(), s->GetData()); break;
    case 2: result = MP_MT_CalcSPGrey16Blur(strong ? 1 : 0, s->Width(), s->Height(), s->GetData()); break;
    default: return false;
    }
    if (result != 0)
        return false;
    Changed(Change_Selected);
    return true;
}

// Only for the log line; callers of LoadToSelectedMask get the number itself.
const char *CSePa_MaskContainer::LoadResultName(int result)
{
    switch (result) {
    case 0: return "MP_SUCCESS";
    case -1: return "MP_OUTOFMEMORY";
    case -2: return "MP_ZEROPOINTER";
    case -7: return "MP_NORESOLUTION";
    case -8: return "MP_NOPATH";
    default: return "___UNKNOWN___";
    }
}

bool CSePa_MaskContainer::LoadToSelectedMask(const QString &path, const MaskLoader &load, int *result)
{
    TSePa_MaskBuffer *s = bEditing ? Selected() : nullptr;
    // This code stays when the loader is never called: outside editing, without a selected mask
    // with pixels, or with an empty loader.
    int code = -2;
    if (s && s->HasPixels() && load) {
        // Loaded beside the mask first: a file that fails half way leaves the
        // painted values alone.
        std::vector<quint16> loaded(s->ElementCount(), 0);
        code = load(path, s->Width(), s->Height(), loaded.data());
        if (code == 0) {
            std::memcpy(s->GetData(), loaded.data(), loaded.size() * sizeof(quint16));
            s->pParam->bOccupied = true;
            s->pParam->bActive = true;
            Changed(Change_Selected);
        }
    }
    std::cout << QString("CSePa_MaskContainer::LoadToSelectedMask() -> Resolution: %1/%2    Result: %3")
                     .arg(s ? s->Width() : 0)
                     .arg(s ? s->Height() : 0)
                     .arg(QString::fromLatin1(LoadResultName(code)))
                     .toStdString()
              << std::endl;
    // Filled on success and failure alike; a caller that needs only the yes or no may pass null.
    if (result)
        *result = code;
    return code == 0;
}

bool CSePa_MaskContainer::SaveSelectedMask(const std::function<void(int, int, const quint16 *)> &save)
{
    TSePa_MaskBuffer *s = bEditing ? Selected() : nullptr;
    if (!s || !s->HasPixels() || !save)
        return false;
    std::cout << QString("CSePa_MaskContainer::SaveSelectedMask() -> Resolution: %1/%2")
                     .arg(s->Width())
                     .arg(s->Height())
                     .toStdString()
              << std::endl;
    // The callback gets the mask's own pixels, not a copy, and returns nothing. True therefore
    // means that it was called, not that a file was written.
    save(s->Width(), s->Height(), s->GetData());
    return true;
}

void CSePa_MaskContainer::Changed(EChange change, const SSePa_BrushArea *area)
{
    // The listener runs inside the calling method, before that method returns.
    if (m_Listener)
        m_Listener(change, area);
}

void CSePa_MaskContainer::BeginEditing()
{
    EndEditing();
    bUndoEnabled = true;
    // Selection, clipboard and undo do not carry over from an earlier session. They are reset
    // before the check below, so they are gone even when it throws.
    selected = clipboard = undo = CSePa_MaskDescription();
    if (!bCreated)
        throw CSePa_ExceptionMasksNotAvailable();
    bEditing = true;
}

void CSePa_MaskContainer::EndEditing()
{
    // Only loading and saving look at this flag. Masks, selection and clipboard stay as they are.
    bEditing = false;
}

// The pixels must already be in work buffer 2; this marks them as shown and tells the listener.
bool CSePa_MaskContainer::ShowPickPreview()
{
    TSePa_MaskBuffer &p = *m_Work[2];
    if (!p.HasPixels())
        return false;
    p.pParam->bOccupied = true;
    Changed(Change_PickPreview);
    return true;
}

bool CSePa_MaskContainer::ClearPickPreview()
{
    TSePa_MaskBuffer &p = *m_Work[2];
    // The occupied flag tells whether a preview is showing, so repeated calls skip the zeroing and
    // the message to the listener.
    if (!p.pParam->bOccupied)
        return false;
    p.pParam->bOccupied = false;
    if (p.HasPixels())
        std::memset(p.GetData(), 0, p.ElementCount() * sizeof(unsigned short));
    Changed(Change_PickPreview);
    std::cout << "CSePa_MaskContainer::ClearOverlayMask() -> Done." << std::endl;
    return true;
}

void CSePa_MaskContainer::tPerformTaskOnAll(ETask task, int, const QRect &rect, TSePa_MaskBuffer &target)
{
    // Indexed by the task value, so the names must stay in the order of ETask.
    static const char *const names[] = {"tPerformCrop", "tPerformMirror", "tPerformFlip", "tPerformRotateLeft",
                                        "tPerformRotateRight"};
    std::cout << "CSePa_MaskContainer::" << names[task] << "()" << std::endl;
    // The copied and the undo pixels have the old shape and would not match the masks afterwards.
    // The selection stays, as slots do not change.
    clipboard = undo = CSePa_MaskDescription();
    Changed(Change_Reshaped);
    // Work buffers only get the new size and are not transformed, since the clipboard and undo
    // that referred to them were dropped above.
    for (auto &w : m_Work)
        if (w->GetData())
            w->Recreate(target.GetSize());
    ForEachEnabled([&](const CSePa_MaskDescription &d, TSePa_MaskBuffer &b) {
        tPerformTask(task, rect, target, b);
        // A quarter turn exchanges the sides: an original of 6000 x 4000 is recorded as 4000 x
        // 6000. Crop, mirror and flip leave the two values alone.
        if (d.type == SePa::Composite && (task == Task_RotateLeft || task == Task_RotateRight)) {
            SSePa_MaskTypeParam *t = GetParam(d);
            std::swap(t->iCOM_OriginalWidth, t->iCOM_OriginalHeight);
        }
    });
}

// ------------------------------------------------------------ images

CSePa_ImageContainer::CSePa_ImageContainer()
{
    for (int i = 0; i < 4; ++i)
        m_Images[std::size_t(i)].reset(new TSePa_ImageBuffer(13, i, true, true));
}

CSePa_ImageContainer::~CSePa_ImageContainer()
{
    Release();
}

void CSePa_ImageContainer::Create(const QSize &s)
{
    // Only buffers of exactly this size are kept, and they are not filled again.
    if (bCreated && size == s) {
        bool allValid = true;
        ForEachEnabled([&](int, TSePa_ImageBuffer &b) { allValid = allValid && IsBufferValid(b, s); });
        if (allValid)
            return;
    }
    Release();
    try {
        ForEachEnabled([&](int, TSePa_ImageBuffer &b) {
            b.Destroy();
            b.Create(s);
            b.pParam->Reset();
            Count(b);
        });
    } catch (...) {
        Release();
        throw;
    }
    SetCreated(s);
    // Runs after the container is marked as created, so GetBuffer already works inside the fill
    // function. A container without one skips this step.
    if (m_EmptyFill)
        ForEachEnabled([&](int, TSePa_ImageBuffer &b) { m_EmptyFill(b); });
}

void CSePa_ImageContainer::Release()
{
    bCreated = false;
    size = QSize(0, 0);
    iBufferCount = 0;
    iByteCount = 0;
    for (auto &b : m_Images)
        if (b->GetData()) {
            // As with the masks, counting comes before Destroy. Buffers without pixels are passed
            // over, parameters included.
            Count(*b);
            b->Destroy();
            b->pParam->Reset();
        }
    CommitDestroy();
}

// An index outside 0 to 3, or a call before Create, gives the emptied fallback, never null.
TSePa_ImageBuffer *CSePa_ImageContainer::GetBuffer(int index)
{
    if (bCreated && index >= 0 && index < 4)
        return m_Images[std::size_t(index)].get();
    m_Fallback.Destroy();
    m_Fallback.pParam->Reset();
    return &m_Fallback;
}

void CSePa_ImageContainer::tPerformTaskOnAll(ETask task, int which, const QRect &rect, TSePa_ImageBuffer &target)
{
    static const char *const names[] = {"tPerformCrop", "tPerformMirror", "tPerformFlip", "tPerformRotateLeft",
                                        "tPerformRotateRight"};
    std::cout << "CSePa_ImageContainer::" << names[task] << "()" << std::endl;
    // which from 0 to 3 picks one image, and a larger value means all enabled ones; a negative
    // value matches none.
    ForEachEnabled([&](int i, TSePa_ImageBuffer &b) {
        if (which > 3 || which == i)
            tPerformTask(task, rect, target, b);
    });
}
