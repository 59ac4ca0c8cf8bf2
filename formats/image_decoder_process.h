// FreeImage loads in a separate decoder process (tavorin-vantix-decoder,
// beside the program): the decoders of the rarer formats abort on failed
// assertions, crash or loop for good on damaged files, and a process of
// their own, with limits of time and memory, keeps that away from the
// program. The bitmap comes back through shared memory.
#pragma once

#include <QString>

#include <FreeImage.h>

#include <string>

// True for the photographs' formats, which FreeImage decodes in the program
// itself at full speed: JPEG, TIFF and PNG (camera RAW files go to LibRaw).
// Every other format is decoded in the decoder process.
bool DecodesInProgram(FREE_IMAGE_FORMAT fif);

// FreeImage's load of the file in the decoder process: the bitmap, or null
// when FreeImage refused the file or the decoder process stopped (*stopped
// true): it crashed, aborted, ran out of its memory or its processor time
// (1.5 s, and 0.1 s more for each megapixel the header declares; four times
// that on the clock) or could not be started. *messages: the decoder's
// messages, or why it stopped.
// declaredPixels: the size the program's own header readers found (0 when
// unknown), which sets the limits where FreeImage cannot read the header.
// Any thread; the caller owns the bitmap.
FIBITMAP *LoadInDecoderProcess(FREE_IMAGE_FORMAT fif, const QString &path, int flags, double declaredPixels,
                               std::string *messages, bool *stopped);

// The decoder program; by default the one beside the running program.
QString DecoderProgram();
// Another decoder program (programs that do not sit beside it); empty: the default.
void SetDecoderProgram(const QString &path);
