// The format registry: the rows of the written endings, the fixed orders of
// the dialogs', batch's, send-to's and loaders' lists, and that every ending
// a list names has its row.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <cstring>

#include "formats/format_registry.h"

namespace {

// Compares the format table and the lists built on it with expected values written out here.
// FindImageFileFormat looks a file name up among the rows that save, FindLoadableFormat among
// those that load, and FormatListSuffixes gives the endings of one list in order. The tests first
// fix the rows themselves, then the lists, then that the two fit together, and last the texts,
// save flags and disk names derived from them. A new saving row or a changed order therefore needs
// its expected values changed here as well.
QStringList tails(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *t : list)
        out << QLatin1String(t);
    return out;
}

// Lets optional C strings be compared by content, with null allowed on both sides. Qt holds a null
// and an empty QString equal, so this does not tell a missing text from an empty one.
QString text(const char *s)
{
    return s ? QString::fromUtf8(s) : QString();
}

// The lists whose endings must have a saving row. A save list left out here escapes the check of
// depth, filter and batch label.
const EFormatList kSaveLists[] = {EFormatList::ResultSaveDialog, EFormatList::Hdr32SaveDialog,
                                  EFormatList::GreySaveDialog,   EFormatList::RememberedSaveFormat,
                                  EFormatList::Batch8And16,      EFormatList::Batch32,
                                  EFormatList::SendTo};
// The lists whose endings must be found by FindLoadableFormat.
const EFormatList kLoadLists[] = {EFormatList::LoadOrder, EFormatList::BatchLoad};

} // namespace

TEST(FormatRegistry, WrittenEndingsKeepTheirRows)
{
    struct Case
    {
        const char *tail;
        int bits;
        FREE_IMAGE_FORMAT fif;
        // Null where the file keeps the ending it was asked for; ".pn8" and ".tif32" are names for
        // a depth and reach the disk as ".png" and ".tif".
        const char *diskTail;
        SaveFlagSource flagSource;
        // Checked for rows that take their flags from an option too; those expect 0.
        int fixedFlags;
        bool thumbnail, metadata;
        const char *message;
        // Null for a format that send-to does not offer.
        const char *sendToLabel;
    } cases[] = {
        {".tif", 8, FIF_TIFF, nullptr, SaveFlagSource::TiffOption, 0, true, true, "wird als 8-Bit .tif gespeichert.",
         "TIF 8-Bit (*.tif)"},
        {".pn8", 8, FIF_PNG, ".png", SaveFlagSource::Png8Option, 0, false, true, "wird als 8-Bit .png gespeichert.",
         nullptr},
        {".jpg", 8, FIF_JPEG, nullptr, SaveFlagSource::JpegOption, 0, true, true, "wird als 8-Bit .jpg gespeichert.",
         "Jpeg 8-Bit (*.jpg)"},
        {".tiff", 16, FIF_TIFF, nullptr, SaveFlagSource::TiffOption, 0, true, true,
         "wird als 16-Bit .tiff gespeichert.", "TIFF 16-Bit (*.tiff)"},
        {".png", 16, FIF_PNG, nullptr, SaveFlagSource::PngOption, 0, false, true, "wird als 16-Bit .png gespeichert.",
         nullptr},
        {".jp2", 16, FIF_JP2, nullptr, SaveFlagSource::Fixed, 0, false, true, "wird als 16-Bit .jp2 gespeichert.",
         nullptr},
        {".ppm", 16, FIF_PPMRAW, nullptr, SaveFlagSource::Fixed, 0, false, false, "wird als 16-Bit .ppm gespeichert.",
         nullptr},
        {".hdr", 32, FIF_HDR, nullptr, SaveFlagSource::Fixed, 0, false, false, "wird als HDR .hdr gespeichert.",
         nullptr},
        {".exr", 32, FIF_EXR, nullptr, SaveFlagSource::Fixed, EXR_NONE, false, false,
         "wird als OpenEXR .exr gespeichert.", nullptr},
        {".tif32", 32, FIF_TIFF, ".tif", SaveFlagSource::TiffOption, 0, false, true,
         "wird als 32-Bit .tif32 gespeichert.", nullptr},
        {".pfm", 32, FIF_PFM, nullptr, SaveFlagSource::Fixed, 0, false, false, "wird als 32-Bit .pfm gespeichert.",
         nullptr},
    };
    // Counting the saving rows closes the gap the loop below leaves: a row added to the registry
    // without a case here would otherwise go unnoticed.
    int saving = 0;
    for (const ImageFileFormat *row : ImageFileFormats())
        saving += row->saves ? 1 : 0;
    EXPECT_EQ(saving, int(std::size(cases)));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tail);
        const ImageFileFormat *f = FindImageFileFormat(QStringLiteral("a") + QLatin1String(c.tail));
        ASSERT_NE(f, nullptr);
        // Catches a lookup that stops at a shorter ending, such as "a.tif32" answered with the
        // ".tif" row.
        EXPECT_STREQ(f->tail, c.tail);
        EXPECT_EQ(f->bits, c.bits);
        EXPECT_EQ(f->fif, c.fif);
        EXPECT_EQ(text(f->diskTail), text(c.diskTail));
        EXPECT_EQ(f->flagSource, c.flagSource);
        EXPECT_EQ(f->fixedFlags, c.fixedFlags);
        EXPECT_EQ(f->thumbnail, c.thumbnail);
        EXPECT_EQ(f->metadata, c.metadata);
        EXPECT_TRUE(f->saves);
        EXPECT_EQ(text(f->message), text(c.message));
        EXPECT_EQ(text(f->sendToLabel), text(c.sendToLabel));
        // Send-to offers exactly the rows with a label.
        EXPECT_EQ(FormatListSuffixes(EFormatList::SendTo).contains(QLatin1String(c.tail)), c.sendToLabel != nullptr);
    }
}

// Walks the whole table instead of fixed cases, so the rules below hold for new rows as well.
TEST(FormatRegistry, EveryRowHasOneDistinctEnding)
{
    QSet<QString> seen;
    for (const ImageFileFormat *row : ImageFileFormats()) {
        const QString tail = QLatin1String(row->tail);
        SCOPED_TRACE(row->tail);
        EXPECT_TRUE(tail.startsWith(QLatin1Char('.')));
        // The endings are stored in lower case; names in other cases are matched by the lookup, as
        // the upper-case name further down shows.
        EXPECT_EQ(tail, tail.toLower());
        EXPECT_FALSE(seen.contains(tail));
        seen.insert(tail);
        EXPECT_TRUE(row->loads || row->saves);
        // Only a saving row has a depth and a progress text.
        EXPECT_EQ(row->bits != 0, row->saves);
        EXPECT_EQ(row->message != nullptr, row->saves);
        // A row that just loads has no texts for saving, and the saving lookup must answer null
        // for it although the row exists.
        if (!row->saves) {
            EXPECT_EQ(row->saveFilter, nullptr);
            EXPECT_EQ(row->batchLabel, nullptr);
            EXPECT_EQ(row->sendToLabel, nullptr);
            EXPECT_EQ(FindImageFileFormat(QStringLiteral("a") + tail), nullptr);
        }
        if (row->loads) {
            // Compares the pointers, so the lookup has to return this very row, here for a name
            // like "A.TIF".
            EXPECT_EQ(FindLoadableFormat(QStringLiteral("A") + tail.toUpper()), row);
        }
    }
    // The first three endings have rows that load but do not save. In "dir.tif/name" the dot
    // belongs to the folder and must not count as an ending.
    for (const char *name : {"a.jpeg", "a.bmp", "a.dng", "noending", "dir.tif/name", ""})
        EXPECT_EQ(FindImageFileFormat(QLatin1String(name)), nullptr) << name;
    // ".pn8" is the opposite case: a row that saves and does not load.
    for (const char *name : {"a.pn8", "a.xyz", "noending", "dir.tif/name", ""})
        EXPECT_EQ(FindLoadableFormat(QLatin1String(name)), nullptr) << name;
}

// QStringList compares element by element, so a moved, missing or extra ending fails.
TEST(FormatRegistry, ListsKeepTheirOrders)
{
    const struct
    {
        EFormatList list;
        QStringList suffixes;
    } cases[] = {
        {EFormatList::ResultSaveDialog, tails({".tif", ".jpg", ".tiff", ".png", ".ppm", ".jp2"})},
        {EFormatList::Hdr32SaveDialog, tails({".hdr", ".exr", ".tif32", ".pfm"})},
        {EFormatList::GreySaveDialog, tails({".tif", ".jpg", ".tiff", ".png"})},
        {EFormatList::RememberedSaveFormat,
         tails({".tif", ".jpg", ".tiff", ".hdr", ".exr", ".tif32", ".pfm", ".png", ".jp2", ".ppm"})},
        {EFormatList::Batch8And16, tails({".tif", ".jpg", ".tiff", ".png", ".jp2"})},
        {EFormatList::Batch32, tails({".hdr", ".exr", ".tif32", ".pfm"})},
        {EFormatList::SendTo, tails({".tif", ".jpg", ".tiff"})},
        {EFormatList::LoadOrder,
         tails({".ppm", ".pfm", ".jpg", ".jpeg", ".jpe", ".jif", ".tiff", ".tif32", ".tif", ".bmp", ".png",
                ".psd", ".pcx", ".tga", ".exr", ".hdr", ".cr2", ".crw", ".raf", ".fff", ".3fr", ".dng",
                ".kdc", ".dcr", ".mrw", ".nef", ".nrw", ".nrf", ".orf", ".rw2", ".raw", ".rwl", ".pef",
                ".srw", ".sr2", ".srf", ".pcd", ".koa", ".iff", ".lbm", ".pict", ".pct", ".pic", ".sgi"})},
        {EFormatList::BatchLoad,
         tails({".jpg", ".jpeg", ".jif", ".jxr", ".hdp", ".wdp", ".tif", ".tiff", ".tif32", ".png", ".jp2",
                ".bmp", ".psd", ".pcx", ".tga", ".pcd", ".ppm", ".koa", ".iff", ".lbm", ".pict", ".pct",
                ".pic", ".sgi", ".exr", ".hdr", ".pfm", ".dng", ".cr2", ".crw", ".raf", ".fff", ".3fr",
                ".iiq", ".kdc", ".dcr", ".mrw", ".nef", ".nrw", ".nrf", ".orf", ".rw2", ".raw", ".rwl",
                ".pef", ".x3f", ".srw", ".sr2", ".srf", ".arw"})},
    };
    // Prints the list's enum number, since the failure text would not say otherwise which list
    // differs.
    for (const auto &c : cases)
        EXPECT_EQ(FormatListSuffixes(c.list), c.suffixes) << int(c.list);
}

TEST(FormatRegistry, SaveListsNameSavingRowsOfTheirDepth)
{
    for (EFormatList list : kSaveLists) {
        // These two lists hold the 32-bit formats; the others, apart from the remembered one, hold
        // 8 and 16 bits.
        const bool float32 = list == EFormatList::Hdr32SaveDialog || list == EFormatList::Batch32;
        for (const QString &suffix : FormatListSuffixes(list)) {
            SCOPED_TRACE(qPrintable(suffix));
            const ImageFileFormat *f = FindImageFileFormat(QStringLiteral("name") + suffix);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(QLatin1String(f->tail), suffix);  // the one row of the ending in every list
            EXPECT_NE(f->saveFilter, nullptr);
            // The remembered list mixes depths, ".tif" with 8 bits beside ".hdr" with 32, so no
            // single depth can be asked of it.
            if (list != EFormatList::RememberedSaveFormat) {
                if (float32) {
                    EXPECT_EQ(f->bits, 32);
                } else {
                    EXPECT_TRUE(f->bits == 8 || f->bits == 16) << f->bits;
                }
            }
            // Just the batch lists need a batch label; ".ppm" for example is offered in the result
            // dialog but not in the batch.
            if (list == EFormatList::Batch8And16 || list == EFormatList::Batch32) {
                EXPECT_NE(f->batchLabel, nullptr);
            }
        }
    }
}

TEST(FormatRegistry, LoadListsNameLoadableRows)
{
    for (EFormatList list : kLoadLists)
        for (const QString &suffix : FormatListSuffixes(list))
            EXPECT_NE(FindLoadableFormat(QStringLiteral("name") + suffix), nullptr) << qPrintable(suffix);
    // Every pattern of the open dialogs' groups.
    static const QRegularExpression pattern(QStringLiteral("\\*(\\.[a-z0-9]+)"));
    int patterns = 0;
    // The capture drops the star: "(*.kdc *.dcr)" gives ".kdc" and ".dcr". The "*.*" of the first
    // group does not match, as a letter or digit has to follow the dot.
    for (const QRegularExpressionMatch &m : pattern.globalMatch(ImageLoadFilter())) {
        EXPECT_NE(FindLoadableFormat(QStringLiteral("name") + m.captured(1)), nullptr) << qPrintable(m.captured(1));
        ++patterns;
    }
    // Guards against a loop that found nothing and so passed. The filter text expected further
    // down holds 51 patterns, with ".rwl" counted twice.
    EXPECT_GT(patterns, 40);
}

// A handed-over name is matched against the endings in turn, anywhere in the
// text: an ending that begins with another has to be tried first.
TEST(FormatRegistry, LoadOrderTriesLongerEndingsFirst)
{
    const QStringList &order = FormatListSuffixes(EFormatList::LoadOrder);
    // Looks at each pair with the earlier ending first. ".tiff", ".tif32", ".tif" passes; with
    // ".tif" in front, a ".tiff" name would already match there.
    for (int i = 0; i < order.size(); ++i)
        for (int j = i + 1; j < order.size(); ++j)
            EXPECT_FALSE(order[j].startsWith(order[i])) << qPrintable(order[i]) << " before " << qPrintable(order[j]);
}

TEST(FormatRegistry, FiltersAreTheDialogsTexts)
{
    // The filter is the saving texts of the list's rows in list order, joined by ";;", which Qt's
    // file dialogs read as the separator between filters.
    EXPECT_EQ(FormatListFilter(EFormatList::ResultSaveDialog),
              QStringLiteral("TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;TIFF 16-Bit (*.tiff);;PNG 16-Bit (*.png);;"
                             "PPM 16-Bit (*.ppm);;Jpeg 16-Bit (*.jp2)"));
    // The ".tif32" entry also shows "*.tif", the ending such a file has on disk.
    EXPECT_EQ(FormatListFilter(EFormatList::Hdr32SaveDialog),
              QStringLiteral("Radiance RGBE (*.hdr);;Open EXR (*.exr);;TIFF 32-Bit (*.tif32 *.tif);;"
                             "Portable Floatmap 32-Bit (*.pfm)"));
    EXPECT_EQ(FormatListFilter(EFormatList::GreySaveDialog),
              QStringLiteral("TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;TIFF 16-Bit (*.tiff);;PNG 16-Bit (*.png)"));
    // The groups are not a copy of a load list: ".jp2" stands with the JPEG endings, ".rwl"
    // appears under two makers, and ".jpe" from the load order has no pattern.
    EXPECT_EQ(ImageLoadFilter(),
              QStringLiteral("Alle Dateien (*.*)"
                             ";;JPEG (*.jpeg *.jpg *.jp2 *.jif);;TIFF (*.tif *.tiff *.tif32)"
                             ";;Jpeg-XR (*.jxr *.hdp *.wdp);;BMP (*.bmp)"
                             ";;PNG (*.png);;PSD (*.psd);;PCX (*.pcx)"
                             ";;TARGA (*.tga);;Open EXR (*.exr)"
                             ";;Radiance RGBE (*.hdr);;Portable Floatmap (*.pfm)"
                             ";;Digital Negative (*.dng);;Canon RAW (*.cr2 *.crw)"
                             ";;Fuji RAW (*.raf);;Hasselblad RAW (*.fff *.3fr)"
                             ";;Leica RAW (*.rwl);;Kodak RAW (*.kdc *.dcr)"
                             ";;Mamiya Leaf RAW (*.iiq);;Minolta RAW (*.mrw)"
                             ";;Nikon RAW (*.nef *.nrw *.nrf);;Olympus RAW (*.orf)"
                             ";;Panasonic RAW (*.rw2 *.raw *.rwl);;Pentax RAW (*.pef)"
                             ";;Sigma RAW (*.x3f);;Samsung RAW (*.srw)"
                             ";;Sony RAW (*.sr2 *.srf *.arw);;Photo CD (*.pcd)"
                             ";;Portable Pixmap (*.ppm)"
                             ";;others (*.koa *.iff *.lbm *.pict *.pct *.pic *.sgi)"));
}

TEST(FormatRegistry, RememberedIndicesAndBatchLabels)
{
    // Position i belongs to ending i of the remembered list, so ".hdr" is index 3. An ending
    // inserted in the middle would shift the indices behind it.
    const char *const filters[] = {"TIF 8-Bit (*.tif)",           "Jpeg 8-Bit (*.jpg)",
                                   "TIFF 16-Bit (*.tiff)",        "Radiance RGBE (*.hdr)",
                                   "Open EXR (*.exr)",            "TIFF 32-Bit (*.tif32 *.tif)",
                                   "Portable Floatmap 32-Bit (*.pfm)", "PNG 16-Bit (*.png)",
                                   "Jpeg 16-Bit (*.jp2)",         "PPM 16-Bit (*.ppm)"};
    const QStringList &remembered = FormatListSuffixes(EFormatList::RememberedSaveFormat);
    // Asserted because the loop uses the list's index on the array; a longer list would read past
    // its end.
    ASSERT_EQ(remembered.size(), int(std::size(filters)));
    for (int i = 0; i < remembered.size(); ++i)
        EXPECT_STREQ(FindImageFileFormat(remembered[i])->saveFilter, filters[i]) << i;
    // The batch window's labels are the filters, but ".tif32" is offered alone.
    for (EFormatList list : {EFormatList::Batch8And16, EFormatList::Batch32})
        for (const QString &suffix : FormatListSuffixes(list)) {
            // The bare ending serves as the file name here. The result is used without a null
            // check, which relies on these lists naming saving rows, as
            // SaveListsNameSavingRowsOfTheirDepth tests.
            const ImageFileFormat &f = *FindImageFileFormat(suffix);
            if (suffix == QLatin1String(".tif32"))
                EXPECT_STREQ(f.batchLabel, "TIFF 32-Bit (*.tif32)");
            else
                EXPECT_STREQ(f.batchLabel, f.saveFilter) << qPrintable(suffix);
        }
}

TEST(FormatRegistry, SaveOptionDefaultsAreTheFamilies)
{
    const SFileFormatOptions o;
    EXPECT_EQ(o.tifCompressionIndex, 3);
    EXPECT_EQ(o.pngCompressionIndex, 2);
    EXPECT_FALSE(o.pngInterlaced);
    // The quality is kept as a position on the slider from 10 to 100: 85 of 90 steps above the
    // minimum gives 10 + 85 = 95. The exact float comparison works because both sides come from
    // the same division.
    EXPECT_EQ(o.jpgQualityRelative, 85.0f / 90.0f);
    EXPECT_FALSE(o.jpgOptimize);
    EXPECT_FALSE(o.jpgProgressive);
    // The 100 does not stand for quality 100; it leaves the choice to the slider position.
    EXPECT_EQ(JpegQuality(100, o.jpgQualityRelative), 95);
    for (const SSaveOption *option : {&kTiffCompressionOption, &kPngCompressionOption, &kPngInterlaceOption,
                                      &kJpegQualityOption, &kJpegOptimizeOption, &kJpegProgressiveOption}) {
        // A default outside its own range would be a value the option's control cannot show.
        EXPECT_LE(option->low, option->defaultValue);
        EXPECT_LE(option->defaultValue, option->high);
    }
    // Every slider position reads back as its JPEG quality.
    for (int v = kJpegQualityOption.low; v <= kJpegQualityOption.high; ++v)
        EXPECT_EQ(JpegQuality(0, JpegQualityRelative(v)), v) << v;
    // For JPEG the flags are the quality itself plus option bits; both options are off by default,
    // so 95 is left.
    EXPECT_EQ(ImageSaveFlags(*FindImageFileFormat(QStringLiteral("a.jpg")), o, 100, 0), 95);
    // ".tif32" takes its compression from the same TIFF option as ".tif"; the default index 3 is
    // LZW.
    EXPECT_EQ(ImageSaveFlags(*FindImageFileFormat(QStringLiteral("a.tif32")), o, 100, 0), TIFF_LZW);
    // Index 2 is the default compression, and with interlacing off no further bit is added.
    EXPECT_EQ(ImageSaveFlags(*FindImageFileFormat(QStringLiteral("a.png")), o, 100, 0), PNG_Z_DEFAULT_COMPRESSION);
}

TEST(FormatRegistry, DiskNames)
{
    const struct
    {
        // The ending is recognised in any case, and a replacement comes in lower case: "a.TIF32"
        // becomes "a.tif". A row without a disk ending leaves the name alone, so "a.TIF" keeps its
        // capitals. The dot in "dir.x" must stay untouched.
        const char *name, *disk;
    } cases[] = {{"a.TIF32", "a.tif"}, {"dir.x/undo.Pn8", "dir.x/undo.png"}, {"a.TIF", "a.TIF"},
                 {"a.hdr", "a.hdr"}};
    for (const auto &c : cases)
        EXPECT_EQ(ImageDiskFileName(QLatin1String(c.name), *FindImageFileFormat(QLatin1String(c.name))),
                  QLatin1String(c.disk));
}
