// Large blocks on transparent huge pages: touching a fresh 100 MB image page
// by page on 4 KiB pages costs more than most work done on it.
#pragma once

#include <cstddef>

// A block of at least `bytes`, not zeroed, released with free(); null without
// memory. From `minHuge` bytes on it is 2 MiB aligned, rounded up to whole
// 2 MiB pages and offered to the kernel for huge pages (advice only); smaller
// blocks come from malloc. `usable`, when given, receives the block's size.
void *MP_AllocHugeBlock(size_t bytes, size_t minHuge, size_t *usable = nullptr);

// The huge page size the blocks are aligned to.
constexpr size_t MP_HUGE_PAGE_BYTES = size_t(2) << 20;
