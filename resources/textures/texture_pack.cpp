/*
 * Paints catalogue entries and delivers them along two routes: as files in a folder, or straight
 * into the engine's texture table. Both begin with MakeEntry, so a file and an installed slot come
 * from the same canvas. For files, WriteEntries hands the entries out to a team of threads through
 * a shared counter, and each one passes through EntryBytes and WriteEntry. InstallSlot instead
 * averages or truncates the canvas to the form the slot needs.
 */
#include "resources/textures/texture_pack.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/engine_buffers.h"
#include "platform/thread_team.h"

namespace TexturePack {

std::uint64_t SeedOf(const SEntry &entry)
{
    // FNV-1a over the file name.
    std::uint64_t h = 0xCBF29CE484222325ull;
    // The unsigned type matters: where plain char is signed, a name byte above 127 would be
    // sign-extended, flip the upper bits of h and give a platform-dependent seed.
    for (unsigned char c : entry.name) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    return h;
}

SCanvas MakeEntry(const SEntry &entry)
{
    SCanvas canvas(entry.width, entry.height);
    if (!PaintSurfaceFamily(entry, canvas))
        PaintPictureFamily(entry, canvas);
    return canvas;
}

std::vector<std::uint8_t> EntryBytes(const SCanvas &canvas)
{
    std::vector<std::uint8_t> bytes(canvas.rgb.size() * 2);
    for (std::size_t i = 0; i < canvas.rgb.size(); ++i) {
        // Low byte first whatever the host's byte order: 0x1234 is stored as 0x34, 0x12.
        bytes[2 * i] = std::uint8_t(canvas.rgb[i] & 0xFF);
        bytes[2 * i + 1] = std::uint8_t(canvas.rgb[i] >> 8);
    }
    return bytes;
}

bool WriteEntry(const SEntry &entry, const std::string &folder)
{
    const std::vector<std::uint8_t> bytes = EntryBytes(MakeEntry(entry));
    const std::string path = folder + "/" + entry.name;
    // The temporary name lies in the same folder, so the rename stays within one file system and
    // the final name appears only after all bytes are written.
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
        // The last buffer reaches the disk on flush: a full disk shows there.
        out.flush();
        out.close();
        // Stream errors stick, so this one test covers the write, the flush and the close.
        if (out.fail()) {
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool InstallSlot(int slot)
{
    const SEntry *entry = nullptr;
    for (const SEntry &e : TextureCatalogue::Entries())
        if (e.slot == slot)
            entry = &e;
    if (!entry)
        return false;
    const SCanvas canvas = MakeEntry(*entry);
    const int w = entry->memoryWidth(), h = entry->memoryHeight(), bytes = entry->memoryBytesPerPixel();
    MP_UI_FreeTexture(slot);
    MP_UI_AllocTexture(slot, w, h, bytes, entry->displayKind);
    void *data = MP_WaitForTexture(slot).data;
    if (!data)
        return false;
    const int f = entry->halve ? 2 : 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                // Four samples of 65535 add up to 262140, too much for 16 bits. The clamped
                // coordinates repeat the last column or row when a block reaches over the canvas
                // edge.
                std::uint32_t sum = 0;
                for (int dy = 0; dy < f; ++dy)
                    for (int dx = 0; dx < f; ++dx)
                        sum += canvas.at(std::min(canvas.width - 1, f * x + dx),
                                         std::min(canvas.height - 1, f * y + dy))[c];
                const std::uint16_t v = std::uint16_t(sum / std::uint32_t(f * f));
                const std::size_t i = (std::size_t(y) * w + x) * 3 + c;
                // Three bytes per pixel means one per channel, which keeps the high byte: 0x1234
                // becomes 0x12.
                if (bytes == 3)
                    static_cast<std::uint8_t *>(data)[i] = std::uint8_t(v >> 8);
                else
                    static_cast<std::uint16_t *>(data)[i] = v;
            }
    return true;
}

std::vector<std::string> WriteEntries(const std::vector<const SEntry *> &entries, const std::string &folder,
                                      unsigned threads, std::uint64_t *bytesWritten)
{
    std::vector<const SEntry *> work = entries;
    // Largest first, so that no big entry starts last on an otherwise idle machine.
    std::stable_sort(work.begin(), work.end(), [](const SEntry *a, const SEntry *b) { return a->fileBytes() > b->fileBytes(); });
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    // No more threads than entries, but still one for an empty list; that one finds no work and
    // ends.
    threads = std::max(1u, std::min<unsigned>(threads, unsigned(work.size())));

    std::atomic<std::size_t> next{0};
    std::atomic<std::uint64_t> written{0};
    std::mutex failedLock;
    std::vector<std::string> failed;
    auto run = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < work.size();) {
            if (WriteEntry(*work[i], folder)) {
                written += work[i]->fileBytes();
            } else {
                // Guards only the list of names, whose order therefore depends on which thread
                // fails first.
                std::lock_guard<std::mutex> lock(failedLock);
                failed.push_back(work[i]->name);
            }
        }
    };
    // Every member takes the next entry until none is left; a thread that
    // cannot be started only leaves more entries to the others.
    Helper::RunThreadTeam(int(threads), [&run](int) { run(); });
    if (bytesWritten)
        *bytesWritten = written.load();
    return failed;
}

}  // namespace TexturePack
