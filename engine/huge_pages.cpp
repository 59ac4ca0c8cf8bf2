// Blocks on transparent huge pages.
#include "engine/huge_pages.h"

#include <cstdint>
#include <cstdlib>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14
#endif

void *MP_AllocHugeBlock(size_t bytes, size_t minHuge, size_t *usable)
{
    const size_t huge = MP_HUGE_PAGE_BYTES;
    if (bytes < minHuge) {
        if (usable)
            *usable = bytes;
        return std::malloc(bytes > 0 ? bytes : 1);
    }
    const size_t rounded = (bytes + huge - 1) & ~(huge - 1);
    void *p = std::aligned_alloc(huge, rounded > 0 ? rounded : huge);
    if (!p)
        return nullptr;
    madvise(p, rounded, MADV_HUGEPAGE);  // advice only: failure changes nothing
    if (usable)
        *usable = rounded;
    return p;
}

void MP_FaultInBlockFromTheEnd(void *block, size_t bytes)
{
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t begin = (uintptr_t(block) + page - 1) & ~(page - 1);
    uintptr_t end = (uintptr_t(block) + bytes) & ~(page - 1);
    while (end > begin) {
        const uintptr_t from = end - begin > MP_HUGE_PAGE_BYTES ? end - MP_HUGE_PAGE_BYTES : begin;
        // Populating maps pages as a write fault would, without touching
        // their bytes: the writer's rows already there stay as they are.
        if (madvise(reinterpret_cast<void *>(from), end - from, MADV_POPULATE_WRITE) != 0)
            return;
        end = from;
    }
}

void MP_ReturnLargeBlocksWhenFreed()
{
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
}
