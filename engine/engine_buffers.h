// Process-wide memory the core shares by convention: the grow-only scratch
// block, the table of 1024 texture slots and the post-processing mask buffers.
// The scratch block and the mask buffers are unsynchronised: written on the
// GUI thread between runs (or by the one running operator), only read by the
// workers of that operator. The texture table is locked: a background load
// fills its slots while operators run, and every reader goes through
// MP_WaitForTexture.
//
// Allocator: the scratch block, texture blocks and mask buffers all come from
// std::malloc and are released with std::free. A block handed to
// MP_UI_SetTexture or MP_UI_PutTexture must come from std::malloc as well.
#pragma once

#include <cstdint>

// ---- Scratch block ------------------------------------------------------------

// Size in bytes of the block held now (0 when none, also after a failed
// allocation, so the next request tries again).
extern uint64_t MP_buffer_size;

// Returns the held block when size <= MP_buffer_size (null when none is held);
// otherwise frees it and allocates size bytes. Null when the allocation fails.
// The content is undefined; the caller never frees the block and must not keep
// the pointer beyond its run.
void *MP_GetBuffer(uint64_t size);
// Frees the block, and the blocks kept between runs (engine/kept_block.h);
// MP_buffer_size becomes 0.
void MP_UI_FreeBuffer();

// ---- Texture table --------------------------------------------------------------
// Slots 0..1023; an index is taken as unsigned and indexes above 1023 are
// ignored by setters and answered with 0, null or -1 by getters.
// Slots 800..863 hold the selective-painting textures, 900..917 the grain
// textures.

#define MP_TEXTURE_SLOTS 1024
#define MP_TEXTURE_SELECTIVE_FIRST 800
#define MP_TEXTURE_SELECTIVE_COUNT 64
#define MP_TEXTURE_GRAIN_FIRST 900
#define MP_TEXTURE_GRAIN_COUNT 18

// Every slot empty (its block freed), width and height -1, requested 0, no
// slot marked as loading. Called by MP_UI_Init.
void MP_InitTextureTable();

void MP_UI_SetTextureRequested(int index, int flag);
int MP_UI_GetTextureRequested(int index);
// Releases the slot, then allocates width * height * bytesPerPixel bytes; on
// success records the size, bytes per pixel and extra, else the slot stays
// empty (also for a non-positive size).
void MP_UI_AllocTexture(int index, int width, int height, int bytesPerPixel, int extra);
// Takes ownership of a std::malloc block. A block already in the slot is NOT
// released here: the loader frees the slot first when it replaces its pixels.
void MP_UI_SetTexture(int index, int width, int height, void *data, int bytesPerPixel);
// Frees a filled slot: data null, width, height and extra -1, bytes per pixel
// 0. An empty slot is left as it is.
void MP_UI_FreeTexture(int index);
// Frees every slot's block and takes every loading mark back; width and
// height -1; bytes per pixel, extra and the requested flags stay.
void MP_UI_FreeAllTextures();
// A background load marks each slot it will fill before it starts; a reader
// of a marked slot waits until the slot is filled or the mark taken back.
void MP_UI_MarkTextureLoading(int index);
// Installs a whole filled block (from std::malloc; null leaves the slot
// empty) in one step: the block held before is released, the size, bytes per
// pixel and extra recorded, and the slot's mark taken back. A block for an
// invalid index is freed.
void MP_UI_PutTexture(int index, int width, int height, int bytesPerPixel, int extra, void *data);
// Takes a slot's mark back without a new block (a load given up).
void MP_UI_EndTextureLoading(int index);
// The oldest slot a reader waits for that is still marked as loading, taken
// off the list; -1 when none. The background load fills it next.
int MP_UI_NextWantedTexture();

// What a slot holds as a reader sees it.
struct MP_TextureSlot
{
    void *data = nullptr;  // null for an empty slot
    int width = -1;        // -1 for an empty slot
    int height = -1;       // -1 for an empty slot
    int bytesPerPixel = 0;  // 3 or 6 as stored; 0 for an invalid index
    int extra = -1;         // the allocation's attribute; -1 for an invalid index
};
// The one way to read a slot: waits while the slot is marked as loading,
// then returns what it holds. The block stays valid until the GUI thread
// frees or replaces the slot between runs.
MP_TextureSlot MP_WaitForTexture(int index);
// Sum of width * height * bytes per pixel over the filled slots, in bytes.
double MP_UI_GetTextureMemory();

// ---- Post-processing mask buffers --------------------------------------------------

// Allocates the RGB48 snapshot (width * height * 6 bytes) and the mask and
// temporary planes (width * height * 2 bytes each) and fills the mask with
// 0xFFFF, unless all three exist already at this size (then it returns at
// once and a running chain keeps narrowing its mask). Buffers of another size
// are freed and allocated afresh.
// When any allocation fails, none is kept and width and height are 0.
void MP_UI_AllocMaskBuffers(int width, int height);
uint16_t *MP_UI_GetMaskImage();  // RGB48 snapshot, null when not allocated
uint16_t *MP_UI_GetMask();       // mask plane, 0xFFFF = fully selected
uint16_t *MP_GetMaskTemp();      // work plane of the mask operators
int MP_UI_GetMaskWidth();        // 0 when released
int MP_UI_GetMaskHeight();
// Frees the buffers that exist; width and height become 0.
void MP_UI_FreeMaskBuffers();
