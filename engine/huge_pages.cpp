// Blocks on transparent huge pages.
#include "engine/huge_pages.h"

#include <cstdlib>

#include <sys/mman.h>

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
