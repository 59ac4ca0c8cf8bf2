// The image file formats the program reads and writes, one row per file-name
// ending. Each format family declares its rows, its save options and their
// flags in a file of its own (formats/format_<family>.cpp); format_registry.cpp
// lists the families and keeps the lists the save dialogs, the batch, send-to
// and the loaders offer, each in its fixed order.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "formats/freeimage.h"

// ---- Save options -----------------------------------------------------------------

// One save option a family declares: its range and its default (a switch is
// 0..1).
struct SSaveOption
{
    int low;
    int high;
    int defaultValue;
};

extern const SSaveOption kTiffCompressionOption;  // 0 none, 1 PackBits, 2 Deflate, 3 LZW
extern const SSaveOption kPngCompressionOption;   // 0 none, 1 fastest, 2 normal, 3 best
extern const SSaveOption kPngInterlaceOption;
extern const SSaveOption kJpegQualityOption;      // the options' slider position
extern const SSaveOption kJpegOptimizeOption;
extern const SSaveOption kJpegProgressiveOption;

// The slider position as the fraction of its range the options store.
float JpegQualityRelative(int sliderValue);

// The file-format settings at the moment of saving; the defaults are the
// families' own.
struct SFileFormatOptions
{
    int tifCompressionIndex = kTiffCompressionOption.defaultValue;
    int pngCompressionIndex = kPngCompressionOption.defaultValue;
    bool pngInterlaced = kPngInterlaceOption.defaultValue != 0;
    float jpgQualityRelative = JpegQualityRelative(kJpegQualityOption.defaultValue);  // 85/90: 95 on 10..100
    bool jpgOptimize = kJpegOptimizeOption.defaultValue != 0;
    bool jpgProgressive = kJpegProgressiveOption.defaultValue != 0;
};

// The families' flags functions.
int TiffCompressionFlags(int index);
int PngSaveFlags(const SFileFormatOptions &options);
// The JPEG quality: the caller's when it lies in 1..99, else the options'
// slider value 10 + 90 r (truncated, within 1..100).
int JpegQuality(int callerQuality, float relative);

// ---- Rows -------------------------------------------------------------------------

enum class SaveFlagSource { TiffOption, Png8Option, PngOption, JpegOption, Fixed };

// One file-name ending the program reads or writes.
struct ImageFileFormat
{
    const char *tail;          // lower-case ending that selects the row
    int bits;                  // saved as 8 (24-bit RGB), 16 (RGB16) or 32 (RGBF); 0 for a load-only row
    FREE_IMAGE_FORMAT fif;
    const char *diskTail;      // the ending the file gets on disk, null: tail
    SaveFlagSource flagSource;
    int fixedFlags;            // for SaveFlagSource::Fixed
    bool thumbnail;            // a 100-pixel thumbnail goes into the file
    bool metadata;             // metadata of the source file is carried over
    bool loads;
    bool saves;
    const char *message;       // progress text after the file name (context "HDRMainWindow"); null: load-only
    const char *saveFilter;    // the save dialogs' filter text; null: in no save dialog
    const char *batchLabel;    // the batch window's label (context "HDRBatchWindow"); null: not offered there
    const char *sendToLabel;   // the send-to export format's label (context "HDROptionsWindow"); null: not offered
};

// A row the program only loads.
constexpr ImageFileFormat LoadOnlyFormat(const char *tail, FREE_IMAGE_FORMAT fif)
{
    return {tail, 0, fif, nullptr, SaveFlagSource::Fixed, 0, false, false, true, false,
            nullptr, nullptr, nullptr, nullptr};
}

struct ImageFormatFamily
{
    const char *name;
    const ImageFileFormat *rows;
    int count;
};

// Every row, in family order.
const std::vector<const ImageFileFormat *> &ImageFileFormats();
// The saving row of the name's ending (compared in lower case), or null.
// ".tif" is 8-bit, ".tiff" 16-bit, ".tif32" 32-bit float TIFF; ".pn8" asks
// for an 8-bit PNG; ".jpeg" and ".bmp" are not written.
const ImageFileFormat *FindImageFileFormat(const QString &fileName);
// The row of a name the program loads, or null.
const ImageFileFormat *FindLoadableFormat(const QString &fileName);
// The name the file gets on disk: ".pn8" becomes ".png", ".tif32" ".tif"
// (in any letter case); other names are kept.
QString ImageDiskFileName(const QString &fileName, const ImageFileFormat &format);
// The save flags of a row. thumbnailState: MP_UI_GetThumbnailState(); while
// it is non-zero an 8-bit PNG is written uncompressed.
int ImageSaveFlags(const ImageFileFormat &format, const SFileFormatOptions &options, int callerJpegQuality,
                   int thumbnailState);

// ---- Lists ------------------------------------------------------------------------

enum class EFormatList {
    ResultSaveDialog,      // the result's 8- and 16-bit save dialog
    Hdr32SaveDialog,       // the 32-bit save dialog
    GreySaveDialog,        // depth map and mask
    RememberedSaveFormat,  // the index stored as the last saved format
    Batch8And16,
    Batch32,
    SendTo,                // the export format of send-to, by the stored index (rows with a sendToLabel)
    LoadOrder,             // a handed-over name's ending: one that ends another comes first
    BatchLoad,             // the batch's source files
};

// The list's endings in its order.
const QStringList &FormatListSuffixes(EFormatList list);
// A save list's filter texts, ";;"-joined (rows without one left out).
QString FormatListFilter(EFormatList list);
// The open dialogs' filter: "all files" (translated), then the groups.
QString ImageLoadFilter();
