// Large work blocks kept between runs.
#include "engine/kept_block.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/huge_pages.h"

namespace {

// Two levels of locking: this lock guards only the vector, while a slot's block and bytes are
// guarded by the slot's own lock. MP_FreeKeptBlocks takes the list lock first, so code holding a
// slot lock must not ask for this one.
struct SlotList
{
    std::mutex lock;
    std::vector<MP_KeptSlot *> slots;
};

// Made on the first slot's construction, so it outlives every slot.
SlotList &slotList()
{
    static SlotList list;
    return list;
}

} // namespace

MP_KeptSlot::MP_KeptSlot()
{
    SlotList &list = slotList();
    std::lock_guard<std::mutex> guard(list.lock);
    list.slots.push_back(this);
}

MP_KeptSlot::~MP_KeptSlot()
{
    SlotList &list = slotList();
    {
        std::lock_guard<std::mutex> guard(list.lock);
        list.slots.erase(std::remove(list.slots.begin(), list.slots.end(), this), list.slots.end());
    }
    // A deleter still out would point at this slot, so every taken block must be released before
    // its slot is destroyed.
    std::free(block);
}

void MP_FreeKeptBlocks()
{
    SlotList &list = slotList();
    std::lock_guard<std::mutex> guard(list.lock);
    for (MP_KeptSlot *slot : list.slots) {
        // Detached under the slot's lock but freed after it, so a taker waits only for the swap.
        // The list lock stays held, which keeps slots from being destroyed during the walk.
        void *drop = nullptr;
        {
            std::lock_guard<std::mutex> slotGuard(slot->lock);
            drop = slot->block;
            slot->block = nullptr;
            slot->bytes = 0;
        }
        std::free(drop);
    }
}

void MP_KeptBlockDeleter::operator()(void *p) const
{
    if (!p)
        return;
    void *drop = p;
    if (slot) {
        std::lock_guard<std::mutex> guard(slot->lock);
        // With 4 MB in the slot, a returned 6 MB block replaces it and the 4 MB one is freed; on
        // equal sizes the returned block is freed.
        if (!slot->block || slot->bytes < bytes) {
            drop = slot->block;
            slot->block = p;
            slot->bytes = bytes;
        }
    }
    std::free(drop);
}

void *MP_TakeKeptBytes(MP_KeptSlot &slot, size_t bytes, MP_KeptBlockDeleter *deleter)
{
    const size_t n = bytes > 0 ? bytes : 1;
    void *drop = nullptr;
    {
        std::lock_guard<std::mutex> guard(slot.lock);
        // The deleter gets the full kept size, not the request: 8 MB taken for a 2 MB run goes
        // back as 8 MB.
        if (slot.block && slot.bytes >= n) {
            void *p = slot.block;
            *deleter = MP_KeptBlockDeleter{&slot, slot.bytes};
            slot.block = nullptr;
            slot.bytes = 0;
            return p;
        }
        // Too small for this run: given up, so that the larger one is kept.
        drop = slot.block;
        slot.block = nullptr;
        slot.bytes = 0;
    }
    // Freed before the new allocation, so this call never holds both blocks at once.
    std::free(drop);
    size_t usable = 0;
    void *p = MP_AllocHugeBlock(n, MP_HUGE_PAGE_BYTES, &usable);
    *deleter = MP_KeptBlockDeleter{&slot, p ? usable : 0};
    return p;
}
