// Large work blocks kept between runs. On this kind of machine the first
// write into fresh pages costs about as much as the pass that makes it, so an
// operator that needs an image-sized block every run takes it from a slot of
// its own: the first taker gets the kept block (a second taker while it is
// out gets a block of its own), and the largest block handed back stays in
// the slot. Blocks lie on huge pages; their content is undefined.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>

struct MP_KeptSlot
{
    // A slot joins the list MP_FreeKeptBlocks walks for as long as it lives.
    MP_KeptSlot();
    ~MP_KeptSlot();
    MP_KeptSlot(const MP_KeptSlot &) = delete;
    MP_KeptSlot &operator=(const MP_KeptSlot &) = delete;

    std::mutex lock;
    void *block = nullptr;
    size_t bytes = 0;
};

// Frees the block every slot holds now; a block taken out at the time goes
// back to its slot when its run ends.
void MP_FreeKeptBlocks();

// Hands the block back to its slot (or frees it when the slot holds a block
// at least as large).
struct MP_KeptBlockDeleter
{
    MP_KeptSlot *slot = nullptr;
    size_t bytes = 0;
    void operator()(void *p) const;
};

template <class T>
using MP_KeptBlock = std::unique_ptr<T, MP_KeptBlockDeleter>;

// At least `bytes` bytes (1 for 0) from the slot or freshly allocated; null
// without memory.
void *MP_TakeKeptBytes(MP_KeptSlot &slot, size_t bytes, MP_KeptBlockDeleter *deleter);

template <class T>
MP_KeptBlock<T> MP_TakeKeptBlock(MP_KeptSlot &slot, size_t bytes)
{
    MP_KeptBlockDeleter deleter;
    T *p = static_cast<T *>(MP_TakeKeptBytes(slot, bytes, &deleter));
    return MP_KeptBlock<T>(p, deleter);
}
