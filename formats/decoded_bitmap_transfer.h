// The form in which the image decoder process hands a FreeImage bitmap (or
// its header alone) and the decoder's messages back to the program: one block
// of bytes in a shared memory file. Plain C++ over FreeImage: the decoder
// program compiles this file too, without Qt.
#pragma once

#include <FreeImage.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace decoder_process {

// The decoder's descriptors: the shared memory file for the result, and the
// write end of the pipe whose end of file tells the program that it is over.
constexpr int kResultFd = 3;
constexpr int kStatusFd = 4;

// The decoder's limits. Before it knows the picture's size it may take
// kBaseSeconds of processor time and kBaseBytes of address space (a header, a
// small picture); with the size it gets kSecondsPerMegapixel more for each
// megapixel and kBytesFactor times the picture's bytes (the bitmap, a
// decoder's copy, the result's mapping). It tells the program its processor
// time from then on as one int64 of milliseconds on kStatusFd. The program
// waits kWallFactor times the processor time on the clock (a loaded machine,
// a slow disk) before it kills the decoder.
constexpr double kBaseSeconds = 1.5;
constexpr double kSecondsPerMegapixel = 0.1;
constexpr double kWallFactor = 4.0;
constexpr std::uint64_t kBaseBytes = 256ull << 20;
constexpr std::uint64_t kBytesFactor = 3;
// The largest picture the decoder decodes: the program's kMaxDecodeMegapixels.
constexpr double kMostPixels = 250e6;

// Bytes of the result block for this bitmap (null: a failed load) and messages.
std::size_t TransferSize(FIBITMAP *dib, const std::string &messages);
// Writes the result block into buffer, which holds TransferSize bytes.
void WriteTransfer(FIBITMAP *dib, const std::string &messages, unsigned char *buffer, std::size_t size);
// Rebuilds the bitmap of a result block (*dib null when the load failed) and
// its messages. False when the block is no whole result: nothing is built.
bool ReadTransfer(const unsigned char *data, std::size_t size, FIBITMAP **dib, std::string *messages);

} // namespace decoder_process
