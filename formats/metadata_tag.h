// One FreeImage metadata tag set on a bitmap in one call. Plain C++ over
// FreeImage: the decoder program compiles it too.
#pragma once

#include <FreeImage.h>

// Sets a tag of the given fields under key in the model (value: length bytes,
// copied; description may be null). False when FreeImage made no tag.
bool SetMetadataTag(FIBITMAP *dib, FREE_IMAGE_MDMODEL model, const char *key, WORD id, FREE_IMAGE_MDTYPE type,
                    DWORD count, const void *value, DWORD length, const char *description = nullptr);
