// The contact sheet of the system presets: every preset of the settings
// folder run on a few photographs, as the presets dock runs a tile (the
// photograph fitted into a box, the radii scaled to its full size), laid out
// in one picture with each preset's category, name and file. Textures come
// painted from the program's pack. Not a benchmark: a way to look at the
// whole library at once (scripts/preset-contact-sheet builds and runs it).
//
//   preset_contact_sheet OUT.png [--settings DIR] [--filter TEXT] [--columns N]
//                        [--cell W] [--photo FILE[@X,Y,W,H]]...
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "pipeline/CPostProcessing.h"
#include "pipeline/pp_catalogue.h"
#include "tests/support/photo_file.h"
#include "tests/support/preset_textures.h"

namespace {

// Reads the photographs into 16-bit RGB first, then starts the engine and keeps one cell without a
// preset as the reference. Each preset then takes the photographs in the same order, so picture k
// of a cell belongs to photograph k and is compared with picture k of the first cell. Input and
// result pass through static calls of CPostProcessing, so each result is copied into an image
// before the next input is set. A preset that fails to load gets no cell and turns the exit status
// to 1, but the sheet is still drawn and saved.
struct Photo
{
    QString label;
    int width = 0;
    int height = 0;
    // Interleaved R, G, B with no padding between rows: width * height * 3 samples.
    std::vector<uint16_t> rgb;
};

// "FILE" or "FILE@X,Y,W,H" (a crop in pixels); a relative FILE is taken
// from the shared test photographs.
bool loadPhoto(const QString &argument, Photo *out)
{
    QString file = argument, crop;
    // The last @ splits off the crop, so an earlier one in a folder name stays in the path. With
    // at > 0 a leading @ counts as part of the name, and a trailing @ leaves the crop empty, which
    // means the whole picture.
    const int at = argument.lastIndexOf(QLatin1Char('@'));
    if (at > 0) {
        file = argument.left(at);
        crop = argument.mid(at + 1);
    }
    if (QFileInfo(file).isRelative())
        file = QStringLiteral(TV_TESTDATA_DIR "/brackets/") + file;
    int w = 0, h = 0;
    const std::vector<uint16_t> all = photofile::readRGB48(QFile::encodeName(file).toStdString(), &w, &h);
    if (all.empty())
        return false;
    int x0 = 0, y0 = 0, cw = w, ch = h;
    if (!crop.isEmpty()) {
        const QStringList v = crop.split(QLatin1Char(','));
        if (v.size() != 4)
            return false;
        // The origin is clamped before the size, which keeps w - x0 and h - y0 at 1 or more and
        // the later clamps valid. In a picture 1000 wide, "900,0,300,200" gives x0 = 900 and cw =
        // 100. A part that is not a number reads as 0, so it becomes origin 0 or size 1.
        x0 = std::clamp(v[0].toInt(), 0, w - 1);
        y0 = std::clamp(v[1].toInt(), 0, h - 1);
        cw = std::clamp(v[2].toInt(), 1, w - x0);
        ch = std::clamp(v[3].toInt(), 1, h - y0);
    }
    out->label = QFileInfo(file).completeBaseName() + (crop.isEmpty() ? QString() : QStringLiteral(" (Ausschnitt)"));
    out->width = cw;
    out->height = ch;
    // The cast comes first so that the product is computed in size_t and not in int.
    out->rgb.resize(size_t(cw) * ch * 3);
    for (int y = 0; y < ch; ++y)
        std::copy_n(&all[(size_t(y0 + y) * w + x0) * 3], size_t(cw) * 3, &out->rgb[size_t(y) * cw * 3]);
    return true;
}

QImage toImage(const uint16_t *rgb, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        uchar *line = image.scanLine(y);
        // Keeps the high byte of each sample: 65535 becomes 255, 256 becomes 1 and 255 becomes 0.
        // Rows are addressed through scanLine because QImage pads them to a multiple of four
        // bytes.
        for (int i = 0; i < w * 3; ++i)
            line[i] = uchar(rgb[size_t(y) * w * 3 + i] >> 8);
    }
    return image;
}

// Mean absolute difference per sample in 8-bit levels between two results of
// the same size; -1 when the sizes differ.
double meanDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1.0;
    double sum = 0.0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar *p = a.constScanLine(y), *q = b.constScanLine(y);
        // Stops at width * 3 so that the padding bytes at the end of a row stay out of the sum.
        for (int i = 0; i < a.width() * 3; ++i)
            sum += std::abs(int(p[i]) - int(q[i]));
    }
    return sum / (double(a.width()) * a.height() * 3.0);
}

struct Cell
{
    QString caption;
    std::vector<QImage> pictures;  // one per photograph
};

int usage()
{
    std::fprintf(stderr, "usage: preset_contact_sheet OUT.png [--settings DIR] [--filter TEXT] [--columns N] "
                         "[--cell W] [--photo FILE[@X,Y,W,H]]...\n");
    // Status 2 marks a wrong command line; failures during the work return 1.
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before the application object exists, since Qt picks its platform plugin there.
    // A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args[0].startsWith(QLatin1Char('-')))
        return usage();
    const QString output = args[0];
    QString settings = QStringLiteral(TV_SOURCE_DIR "/resources/data/settings");
    QString filter;
    QStringList photoArgs;
    int columns = 3, cellWidth = 320;
    for (int i = 1; i < args.size(); ++i) {
        // An option given last without its value falls through to the usage message.
        const bool hasValue = i + 1 < args.size();
        if (args[i] == QLatin1String("--settings") && hasValue)
            settings = args[++i];
        else if (args[i] == QLatin1String("--filter") && hasValue)
            filter = args[++i];
        else if (args[i] == QLatin1String("--columns") && hasValue)
            columns = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--cell") && hasValue)
            cellWidth = std::clamp(args[++i].toInt(), 64, 2000);
        else if (args[i] == QLatin1String("--photo") && hasValue)
            photoArgs << args[++i];
        else
            return usage();
    }
    if (photoArgs.isEmpty())
        photoArgs << QStringLiteral("OldHouse/OldHouse2.jpg") << QStringLiteral("Flowers/Flowers2.jpg");

    std::vector<Photo> photos;
    for (const QString &a : photoArgs) {
        Photo p;
        if (!loadPhoto(a, &p)) {
            std::fprintf(stderr, "cannot read the photograph %s\n", qPrintable(a));
            return 1;
        }
        photos.push_back(std::move(p));
    }

    MP_UI_Init("", 0);
    MP_UI_SetDebugOutput(0);
    MP_InstallKernelTable();
    MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
    const SPPCatalogueFile catalogueFile =
        PP_LoadCatalogueFile(QStringLiteral(TV_SOURCE_DIR "/resources/operators/PPOperators.xml"));
    if (!catalogueFile.error.isEmpty()) {
        std::fprintf(stderr, "catalogue: %s\n", qPrintable(catalogueFile.error));
        return 1;
    }
    const std::vector<SPPCatalogueEntry> &catalogue = catalogueFile.entries;

    // Integer division: the default width of 320 gives a height of 213.
    const int cellHeight = cellWidth * 2 / 3;
    std::vector<Cell> cells;
    {
        Cell original;
        original.caption = QStringLiteral("Original");
        for (const Photo &p : photos) {
            // Nothing is processed between setting the input and reading the result, so this cell
            // shows the fitted photograph at the size the presets start from.
            CPostProcessing::SetInputImage(p.rgb.data(), p.width, p.height, cellWidth, cellHeight, false);
            int w = 0, h = 0;
            CPostProcessing::GetResultSize(&w, &h);
            original.pictures.push_back(toImage(CPostProcessing::GetResultBuffer(), w, h));
        }
        cells.push_back(original);
    }
    const QStringList files =
        QDir(settings).entryList({QStringLiteral("ostrelpp_v2_*.ini")}, QDir::Files, QDir::Name);
    int problems = 0;
    for (const QString &name : files) {
        // Matches the file name, case-sensitively, and not the display name shown in the caption.
        if (!filter.isEmpty() && !name.contains(filter))
            continue;
        CPostProcessing pp;
        pp.SetFileName(QDir(settings).filePath(name));
        if (!pp.LoadPreset()) {
            std::printf("%-40s does not load\n", qPrintable(name));
            ++problems;
            continue;
        }
        // An empty texture slot is only reported; the preset still runs and does not count as a
        // problem.
        for (int slot : presettex::install(pp, catalogue))
            std::printf("%-40s texture slot %d stays empty\n", qPrintable(name), slot);
        Cell cell;
        cell.caption = pp.GetCategory() + QStringLiteral(" · ") + pp.GetDisplayName() + QStringLiteral("  [") +
                       QFileInfo(name).completeBaseName().remove(QStringLiteral("ostrelpp_v2_")) +
                       QStringLiteral("]");
        // The time covers fitting, processing, conversion and comparison for all photographs
        // together, but not loading the preset or its textures.
        const auto t0 = std::chrono::steady_clock::now();
        QString notes;
        for (size_t k = 0; k < photos.size(); ++k) {
            const Photo &p = photos[k];
            // Set again for each run, because the input is shared by all presets and the previous
            // round left another photograph there.
            CPostProcessing::SetInputImage(p.rgb.data(), p.width, p.height, cellWidth, cellHeight, false);
            pp.Process(p.width, p.height, false);
            int w = 0, h = 0;
            CPostProcessing::GetResultSize(&w, &h);
            cell.pictures.push_back(toImage(CPostProcessing::GetResultBuffer(), w, h));
            const double d = meanDifference(cell.pictures.back(), cells.front().pictures[k]);
            notes += QStringLiteral(" %1").arg(d, 6, 'f', 1);
            // A difference of -1 means the preset changed the picture's size, so it must not pass
            // as unchanged. Below one 8-bit level, such as 0.4, the preset has hardly any visible
            // effect.
            if (d >= 0.0 && d < 1.0)
                notes += QStringLiteral(" (unchanged)");
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::printf("%-40s %7.0f ms, mean difference%s\n", qPrintable(name), ms, qPrintable(notes));
        cells.push_back(std::move(cell));
    }

    // Layout: each cell holds its pictures side by side above its caption.
    const int gap = 6, captionHeight = 18, margin = 10;
    // Two photographs at the default width give 2 * (320 + 6) = 652. The last gap of a cell is
    // empty and adds to the space between columns.
    const int cellOuterWidth = int(photos.size()) * (cellWidth + gap);
    const int cellOuterHeight = cellHeight + captionHeight + gap;
    // Rounds up, so 7 cells in 3 columns take (7 + 2) / 3 = 3 rows.
    const int rows = (int(cells.size()) + columns - 1) / columns;
    QImage sheet(margin * 2 + columns * cellOuterWidth + (columns - 1) * gap * 2, margin * 2 + rows * cellOuterHeight,
                 QImage::Format_RGB888);
    sheet.fill(QColor(40, 40, 40));
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(QColor(230, 230, 230));
    for (size_t i = 0; i < cells.size(); ++i) {
        const int cx = margin + int(i % size_t(columns)) * (cellOuterWidth + gap * 2);
        const int cy = margin + int(i / size_t(columns)) * cellOuterHeight;
        for (size_t k = 0; k < cells[i].pictures.size(); ++k) {
            const QImage &pic = cells[i].pictures[k];
            // Centres a picture narrower than its box: one 142 wide in a box of 320 moves right by
            // 89.
            const int x = cx + int(k) * (cellWidth + gap) + (cellWidth - pic.width()) / 2;
            painter.drawImage(x, cy + (cellHeight - pic.height()) / 2, pic);
        }
        // One gap less than the cell's width, so the caption's box ends at the right edge of the
        // last picture's box.
        painter.drawText(QRect(cx, cy + cellHeight + 2, cellOuterWidth - gap, captionHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, cells[i].caption);
    }
    // Painting has to end before the image is saved.
    painter.end();
    QSaveFile file(output);
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // save leaves an existing picture as it was.
    if (!file.open(QIODevice::WriteOnly) || !sheet.save(&file, "PNG") || !file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(output));
        return 1;
    }
    // The first cell is the original and not a preset; presets that did not load have no cell and
    // are not counted.
    std::printf("%d presets, %s\n", int(cells.size()) - 1, qPrintable(output));
    return problems > 0 ? 1 : 0;
}
