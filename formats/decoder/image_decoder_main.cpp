// The image decoder process: loads one file with FreeImage under limits of
// processor time and address space and hands the bitmap back through the
// shared memory file it inherits. A decoder that aborts, crashes or loops
// takes only this process down. The program starts it with
//   tavorin-vantix-decoder <FreeImage format> <load flags> <declared pixels> <file>
// where the declared pixels (0: unknown) are those of the program's own header
// readers, for formats FreeImage cannot read the header of alone.
#include <FreeImage.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "formats/decoded_bitmap_transfer.h"

using namespace decoder_process;

namespace {

std::string g_messages;  // FreeImage's messages, on the one thread there is

void collect(FREE_IMAGE_FORMAT, const char *message)
{
    if (message) {
        g_messages += message;
        g_messages += '\n';
    }
}

// The sanitizers reserve terabytes of address space for their shadow memory.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kLimitAddressSpace = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kLimitAddressSpace = false;
#else
constexpr bool kLimitAddressSpace = true;
#endif
#else
constexpr bool kLimitAddressSpace = true;
#endif

// The largest picture as 128-bit RGBA floats: the ceiling of the limits below.
constexpr double kMostBytesPerPixel = 16.0;

void setLimit(int resource, rlim_t soft, rlim_t hard)
{
    rlimit limit{soft, hard};
    setrlimit(resource, &limit);
}

double cpuSeconds(double megapixels)
{
    return kBaseSeconds + kSecondsPerMegapixel * megapixels;
}

// SIGPROF ends the process after seconds more of processor time (all its
// threads'); RLIMIT_CPU counts whole seconds only and stays the backstop.
void limitProcessorTime(double seconds)
{
    itimerval timer{};
    timer.it_value.tv_sec = time_t(seconds);
    timer.it_value.tv_usec = suseconds_t((seconds - std::floor(seconds)) * 1e6);
    setitimer(ITIMER_PROF, &timer, nullptr);
}

rlim_t addressBytes(double pictureBytes)
{
    return rlim_t(kBaseBytes + std::uint64_t(double(kBytesFactor) * pictureBytes));
}

// The result block in the shared memory file; false when it cannot be written.
bool handBack(FIBITMAP *dib)
{
    const std::size_t size = TransferSize(dib, g_messages);
    if (ftruncate(kResultFd, off_t(size)) != 0)
        return false;
    void *block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, kResultFd, 0);
    if (block == MAP_FAILED)
        return false;
    WriteTransfer(dib, g_messages, static_cast<unsigned char *>(block), size);
    munmap(block, size);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5)
        return 2;
    // Nothing but the two descriptors of the program's call stays open.
#ifdef SYS_close_range
    syscall(SYS_close_range, 5u, ~0u, 0u);
#endif
    setLimit(RLIMIT_CORE, 0, 0);
    const rlim_t mostSeconds = rlim_t(std::ceil(cpuSeconds(kMostPixels / 1e6))) + 1;
    setLimit(RLIMIT_CPU, mostSeconds, mostSeconds);
    limitProcessorTime(cpuSeconds(0.0));
    if (kLimitAddressSpace)
        setLimit(RLIMIT_AS, addressBytes(0.0), addressBytes(kMostPixels * kMostBytesPerPixel));
    const FREE_IMAGE_FORMAT fif = FREE_IMAGE_FORMAT(std::atoi(argv[1]));
    const int flags = std::atoi(argv[2]);
    const double declaredPixels = std::strtod(argv[3], nullptr);
    const char *path = argv[4];
    FreeImage_SetOutputMessage(collect);

    // The pixels get time and room by the picture's size: the header's when
    // FreeImage reads it alone, else the program's declared size at 64 bits a
    // pixel (16-bit RGBA, the most its header readers' formats decode to:
    // SGI, JPEG 2000). A format without header-only loading decodes its
    // pixels whatever the flags say.
    const bool readsHeaderAlone = FreeImage_FIFSupportsNoPixels(fif) != 0;
    if ((flags & FIF_LOAD_NOPIXELS) == 0 || !readsHeaderAlone) {
        double pixels = declaredPixels > 0.0 ? declaredPixels : 0.0;
        double bytes = pixels * 8.0;
        if (readsHeaderAlone) {
            FIBITMAP *header = FreeImage_Load(fif, path, flags | FIF_LOAD_NOPIXELS);
            if (!header)
                return handBack(nullptr) ? 0 : 1;
            pixels = double(FreeImage_GetWidth(header)) * double(FreeImage_GetHeight(header));
            bytes = double(FreeImage_GetPitch(header)) * double(FreeImage_GetHeight(header));
            FreeImage_Unload(header);
        }
        // A few bytes of some formats declare a giant picture that the
        // program's checks may not have seen (the batch loads unchecked).
        if (pixels > kMostPixels) {
            g_messages += "the picture is larger than the largest the program decodes\n";
            return handBack(nullptr) ? 0 : 1;
        }
        bytes = std::fmin(bytes, kMostPixels * kMostBytesPerPixel);
        if (pixels > 0.0) {
            const double megapixels = pixels / 1e6;
            limitProcessorTime(cpuSeconds(megapixels));
            if (kLimitAddressSpace)
                setLimit(RLIMIT_AS, addressBytes(bytes), addressBytes(kMostPixels * kMostBytesPerPixel));
            const std::int64_t allowance = std::int64_t(1000.0 * cpuSeconds(megapixels));
            if (write(kStatusFd, &allowance, sizeof allowance) != ssize_t(sizeof allowance))
                return 1;
        }
    }
    FIBITMAP *dib = FreeImage_Load(fif, path, flags);
    // The process ends here: its memory goes with it, no bitmap is unloaded.
    _exit(handBack(dib) ? 0 : 1);
}
