// Large blocks on transparent huge pages: touching a fresh 100 MB image page
// by page on 4 KiB pages costs more than most work done on it.
#pragma once

#include <cstddef>

// A block of at least `bytes`, not zeroed, released with free(); null without
// memory. From `minHuge` bytes on it is 2 MiB aligned, rounded up to whole
// 2 MiB pages and offered to the kernel for huge pages (advice only); smaller
// blocks come from malloc. `usable`, when given, receives the block's size.
void *MP_AllocHugeBlock(size_t bytes, size_t minHuge, size_t *usable = nullptr);

// Faults the pages of a block in without writing to it, 2 MiB at a time from
// its end down to its start: on a worker while another thread writes into
// the block from the end (the streamed JPEG load's ring), which then finds
// its pages mapped. Advice only: a kernel without it leaves the faults to
// the writer.
void MP_FaultInBlockFromTheEnd(void *block, size_t bytes);

// From now on, blocks of 1 MiB and more are mapped for themselves and go
// back to the system when freed, for the rest of the process. The C library
// otherwise raises that limit to the largest block freed so far (up to
// 32 MiB): blocks up to that size then come from the heap of whichever thread
// asks, are cleared by hand where a fresh mapping would arrive zeroed, and
// stay resident after they are freed. A run of many photos would so grow by
// a good part of a photo over its first one; a single run gains from the
// reuse, and keeps the library's way.
void MP_ReturnLargeBlocksWhenFreed();

// The huge page size the blocks are aligned to.
constexpr size_t MP_HUGE_PAGE_BYTES = size_t(2) << 20;
