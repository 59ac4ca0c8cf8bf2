// Setting one FreeImage metadata tag.
#include "formats/metadata_tag.h"

bool SetMetadataTag(FIBITMAP *dib, FREE_IMAGE_MDMODEL model, const char *key, WORD id, FREE_IMAGE_MDTYPE type,
                    DWORD count, const void *value, DWORD length, const char *description)
{
    FITAG *tag = FreeImage_CreateTag();
    if (!tag)
        return false;
    FreeImage_SetTagKey(tag, key);
    if (description && *description)
        FreeImage_SetTagDescription(tag, description);
    // Type, count and length go in before the value, because FreeImage_SetTagValue uses them to
    // size its copy.
    FreeImage_SetTagID(tag, id);
    FreeImage_SetTagType(tag, type);
    FreeImage_SetTagCount(tag, count);
    FreeImage_SetTagLength(tag, length);
    if (value && length)
        FreeImage_SetTagValue(tag, value);
    const bool set = FreeImage_SetMetadata(model, dib, key, tag) != 0;
    // The model keeps its own clone, so this tag is freed whether or not it was set.
    FreeImage_DeleteTag(tag);
    return set;
}
