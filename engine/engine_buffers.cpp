// The scratch block, the texture table and the post-processing mask buffers.
#include "engine/engine_buffers.h"

#include "engine/kept_block.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <vector>

// ---- Scratch block ------------------------------------------------------------

// Borrowed by the one running operator; freed by the application side after a
// job (GUI thread).
uint64_t MP_buffer_size = 0;

namespace {

void *s_buffer = nullptr;

// width * height * bytesPerPixel in 64 bits; 0 when a factor is not positive
// or the product does not fit a size_t (each factor is below 2^31, so the
// product of three can pass 2^64).
uint64_t blockBytes(int width, int height, int bytesPerPixel)
{
    if (width <= 0 || height <= 0 || bytesPerPixel <= 0)
        return 0;
    const uint64_t area = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);  // < 2^62
    const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<size_t>::max());
    if (area > limit / static_cast<uint64_t>(bytesPerPixel))
        return 0;
    return area * static_cast<uint64_t>(bytesPerPixel);
}

}  // namespace

void *MP_GetBuffer(uint64_t size)
{
    if (size <= MP_buffer_size)
        return s_buffer;
    std::free(s_buffer);
    s_buffer = nullptr;
    // A request beyond the address space simply fails.
    if (size <= static_cast<uint64_t>(std::numeric_limits<size_t>::max()))
        s_buffer = std::malloc(static_cast<size_t>(size));
    // Only a block actually held is recorded: after a failure the next
    // request, of any size, tries again.
    MP_buffer_size = s_buffer ? size : 0;
    return s_buffer;
}

void MP_UI_FreeBuffer()
{
    MP_FreeKeptBlocks();
    std::free(s_buffer);
    s_buffer = nullptr;
    MP_buffer_size = 0;
}

// ---- Texture table --------------------------------------------------------------

namespace {

// Written by the texture loaders (the GUI thread, or the background load's
// threads for the slots it marked) under s_textureMutex; read through
// MP_WaitForTexture by the operators' workers and the views.
struct TextureSlot
{
    void *data = nullptr;
    int width = -1;
    int height = -1;
    int bytesPerPixel = 0;
    int extra = -1;
    int requested = 0;
    bool loading = false;  // a background load fills the slot; readers wait
};

TextureSlot s_textures[MP_TEXTURE_SLOTS];
std::mutex s_textureMutex;
// Signalled whenever a slot's load ends.
std::condition_variable s_textureLoaded;
// Slots a reader waits for, oldest first: the background load fills them next.
std::vector<int> s_wantedSlots;

// The slot for an index taken as unsigned, or null above 1023.
TextureSlot *slotAt(int index)
{
    const unsigned i = static_cast<unsigned>(index);
    return i < MP_TEXTURE_SLOTS ? &s_textures[i] : nullptr;
}

// Frees a filled slot's block; the caller holds the lock.
void releaseSlot(TextureSlot &slot)
{
    if (!slot.data)
        return;
    std::free(slot.data);
    slot.data = nullptr;
    slot.width = -1;
    slot.height = -1;
    slot.extra = -1;
    slot.bytesPerPixel = 0;
}

// Gives a released slot its block; the caller holds the lock.
void installBlock(TextureSlot &slot, void *data, int width, int height, int bytesPerPixel, int extra)
{
    slot.data = data;
    slot.width = width;
    slot.height = height;
    slot.bytesPerPixel = bytesPerPixel;
    slot.extra = extra;
}

// Every slot's block freed and every load ended; requested cleared when asked.
void clearTable(bool clearRequested)
{
    {
        std::lock_guard<std::mutex> lock(s_textureMutex);
        for (TextureSlot &slot : s_textures) {
            std::free(slot.data);
            slot.data = nullptr;
            slot.width = -1;
            slot.height = -1;
            slot.loading = false;
            if (clearRequested)
                slot.requested = 0;
        }
        s_wantedSlots.clear();
    }
    s_textureLoaded.notify_all();
}

}  // namespace

void MP_InitTextureTable()
{
    clearTable(true);
}

void MP_UI_SetTextureRequested(int index, int flag)
{
    std::lock_guard<std::mutex> lock(s_textureMutex);
    if (TextureSlot *slot = slotAt(index))
        slot->requested = flag;
}

int MP_UI_GetTextureRequested(int index)
{
    std::lock_guard<std::mutex> lock(s_textureMutex);
    const TextureSlot *slot = slotAt(index);
    return slot ? slot->requested : 0;
}

void MP_UI_AllocTexture(int index, int width, int height, int bytesPerPixel, int extra)
{
    std::lock_guard<std::mutex> lock(s_textureMutex);
    TextureSlot *slot = slotAt(index);
    if (!slot)
        return;
    releaseSlot(*slot);
    const uint64_t bytes = blockBytes(width, height, bytesPerPixel);
    if (bytes == 0)
        return;
    if (void *data = std::malloc(static_cast<size_t>(bytes)))
        installBlock(*slot, data, width, height, bytesPerPixel, extra);
}

void MP_UI_SetTexture(int index, int width, int height, void *data, int bytesPerPixel)
{
    std::lock_guard<std::mutex> lock(s_textureMutex);
    TextureSlot *slot = slotAt(index);
    if (!slot)
        return;
    slot->data = data;
    slot->width = width;
    slot->height = height;
    slot->bytesPerPixel = bytesPerPixel;
}

void MP_UI_MarkTextureLoading(int index)
{
    std::lock_guard<std::mutex> lock(s_textureMutex);
    if (TextureSlot *slot = slotAt(index))
        slot->loading = true;
}

void MP_UI_PutTexture(int index, int width, int height, int bytesPerPixel, int extra, void *data)
{
    {
        std::lock_guard<std::mutex> lock(s_textureMutex);
        TextureSlot *slot = slotAt(index);
        if (!slot) {
            std::free(data);
            return;
        }
        releaseSlot(*slot);
        if (data)
            installBlock(*slot, data, width, height, bytesPerPixel, extra);
        slot->loading = false;
    }
    s_textureLoaded.notify_all();
}

void MP_UI_EndTextureLoading(int index)
{
    {
        std::lock_guard<std::mutex> lock(s_textureMutex);
        if (TextureSlot *slot = slotAt(index))
            slot->loading = false;
    }
    s_textureLoaded.notify_all();
}

int MP_UI_NextWantedTexture()
{
    std::lock_guard<std::mutex> lock(s_textureMutex);
    while (!s_wantedSlots.empty()) {
        const int index = s_wantedSlots.front();
        s_wantedSlots.erase(s_wantedSlots.begin());
        if (s_textures[index].loading)
            return index;
    }
    return -1;
}

void MP_UI_FreeTexture(int index)
{
    std::lock_guard<std::mutex> lock(s_textureMutex);
    if (TextureSlot *slot = slotAt(index))
        releaseSlot(*slot);
}

void MP_UI_FreeAllTextures()
{
    clearTable(false);
}

MP_TextureSlot MP_WaitForTexture(int index)
{
    MP_TextureSlot view;
    std::unique_lock<std::mutex> lock(s_textureMutex);
    const TextureSlot *slot = slotAt(index);
    if (!slot)
        return view;
    if (slot->loading && std::find(s_wantedSlots.begin(), s_wantedSlots.end(), index) == s_wantedSlots.end())
        s_wantedSlots.push_back(index);
    s_textureLoaded.wait(lock, [slot] { return !slot->loading; });
    view.data = slot->data;
    view.width = slot->data ? slot->width : -1;
    view.height = slot->data ? slot->height : -1;
    view.bytesPerPixel = slot->bytesPerPixel;
    view.extra = slot->extra;
    return view;
}

double MP_UI_GetTextureMemory()
{
    std::lock_guard<std::mutex> lock(s_textureMutex);
    double sum = 0.0;
    for (const TextureSlot &slot : s_textures)
        if (slot.data)
            sum += static_cast<double>(slot.width) * slot.height * slot.bytesPerPixel;
    return sum;
}

// ---- Post-processing mask buffers --------------------------------------------------

namespace {

// Allocated and released by the post-processing pipeline on its calling
// thread; written by the mask operators of the running chain.
uint16_t *s_maskImage = nullptr;
uint16_t *s_mask = nullptr;
uint16_t *s_maskTemp = nullptr;
int s_maskWidth = 0;
int s_maskHeight = 0;

}  // namespace

void MP_UI_AllocMaskBuffers(int width, int height)
{
    // Kept only at the same size: a mask of another size would be read and
    // written past its end by the next mask operator.
    if (s_maskImage && s_mask && s_maskTemp && s_maskWidth == width && s_maskHeight == height)
        return;
    MP_UI_FreeMaskBuffers();
    const uint64_t imageBytes = blockBytes(width, height, 6);
    const uint64_t planeBytes = blockBytes(width, height, 2);
    if (imageBytes == 0 || planeBytes == 0)
        return;
    s_maskImage = static_cast<uint16_t *>(std::malloc(static_cast<size_t>(imageBytes)));
    s_mask = static_cast<uint16_t *>(std::malloc(static_cast<size_t>(planeBytes)));
    s_maskTemp = static_cast<uint16_t *>(std::malloc(static_cast<size_t>(planeBytes)));
    s_maskWidth = width;
    s_maskHeight = height;
    if (!s_maskImage || !s_mask || !s_maskTemp) {
        MP_UI_FreeMaskBuffers();
        return;
    }
    const uint64_t count = planeBytes / 2;
    for (uint64_t i = 0; i < count; ++i)
        s_mask[i] = 0xFFFF;
}

uint16_t *MP_UI_GetMaskImage() { return s_maskImage; }
uint16_t *MP_UI_GetMask() { return s_mask; }
uint16_t *MP_GetMaskTemp() { return s_maskTemp; }
int MP_UI_GetMaskWidth() { return s_maskWidth; }
int MP_UI_GetMaskHeight() { return s_maskHeight; }

void MP_UI_FreeMaskBuffers()
{
    std::free(s_maskImage);
    std::free(s_mask);
    std::free(s_maskTemp);
    s_maskImage = nullptr;
    s_mask = nullptr;
    s_maskTemp = nullptr;
    s_maskWidth = 0;
    s_maskHeight = 0;
}
