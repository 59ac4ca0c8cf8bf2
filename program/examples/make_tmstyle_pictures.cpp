// Build-time tool: paints the five pictures of the tone-mapping look chooser
// ("TMStyle01.png" .. "TMStyle05.png", 360 x 240) from one example picture,
// each look made by the program's own operators on the CPU.
// Usage: make_tmstyle_pictures <output folder> <picture>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <memory>
#include <vector>

#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/kernel_dispatcher.h"
#include "engine/kernel_names.h"
#include "engine/mp_types.h"
#include "engine/params.h"
#include "engine/spline_curves.h"
#include "operators/colour/bleach_bypass.h"
#include "operators/colour/color_temperature.h"
#include "operators/tone/brightness_contrast.h"
#include "pipeline/SPPOperator.h"
#include "pipeline/pp_catalogue.h"

namespace {

const int kWidth = 360;
const int kHeight = 240;

// One operator of a look: its kernel and the slider values (0..1, in row
// order) that differ from the catalogue's defaults.
struct Step
{
    // Serves twice: to find the catalogue entry with the defaults and to name the kernel to run,
    // so it must match in both places.
    const char *kernel;
    // Pairs of row and value; the value goes into column 0 of that row of Params.
    std::vector<std::pair<int, float>> sliders;
    // The mask curve flat at full height (every tone), else the diagonal.
    bool flatMask = true;
};

// The five looks, in the chooser's order: natural, vivid, bleached, warm and
// black and white.
const std::vector<std::vector<Step>> &looks()
{
    // The position decides the file name (the first look becomes TMStyle01.png), and the steps of
    // a look run in the order written. An empty slider list, as for the greyscale step, leaves the
    // catalogue's defaults.
    static const std::vector<std::vector<Step>> list = {
        {{KernelName::MP_calcPixelBasicTools, {{kBasicToolsRowBrightness, 0.6f}, {kBasicToolsRowContrast, 0.55f}}}},
        {{KernelName::MP_calcPixelBasicTools,
          {{kBasicToolsRowBrightness, 0.62f}, {kBasicToolsRowContrast, 0.72f}, {kBasicToolsRowGamma, 0.45f}}}},
        {{KernelName::MP_calcPixelBleachBypass, {{kBleachRowStrength, 0.7f}, {kBleachRowDesaturation, 0.7f}}, false},
         {KernelName::MP_calcPixelBasicTools, {{kBasicToolsRowBrightness, 0.62f}}}},
        {{KernelName::MP_calcPixelColorTemperature, {{kTemperatureRowTemperature, 0.5f}}},
         {KernelName::MP_calcPixelBasicTools, {{kBasicToolsRowBrightness, 0.6f}, {kBasicToolsRowContrast, 0.6f}}}},
        {{KernelName::MP_calcPixelGreyscale, {}},
         {KernelName::MP_calcPixelBasicTools, {{kBasicToolsRowBrightness, 0.62f}, {kBasicToolsRowContrast, 0.68f}}}},
    };
    return list;
}

// The entry's defaults in row order (sliders, positions, lines, splines,
// colours, combo): sliders at their defaults, splines flat at 1 or
// diagonal, the combo at full opacity.
void fillDefaults(const SPPCatalogueEntry &entry, bool flatMask, Params *params)
{
    // What the branches below do not set stays zero, such as the position, line and geo rows.
    std::memset(params, 0, sizeof(Params));
    // Rows are numbered by kind first, then by catalogue order. Elements listed as combo, slider,
    // spline, slider get rows 3, 0, 2 and 1. Sliders come first, so the slider rows in looks()
    // count from 0.
    const int order[] = {eSLIDER, ePOS, eLINE, eSPLINE, eCOLOR, eCOMBO, eGEO};
    int row = 0;
    for (int kind : order) {
        for (const SPPCatalogueElement &c : entry.elements) {
            // Elements past the last row are dropped, which keeps the writes inside params->p.
            if (c.kind != kind || row >= MP_MAX_PARAMETER)
                continue;
            // The row is used up even for a kind that sets nothing, or all later rows would shift.
            float *v = params->p[row++];
            if (kind == eSLIDER) {
                v[0] = c.defaultValue;
            } else if (kind == eSPLINE) {
                // Flat at full height, the look acts on every tone.
                for (int k = 0; k < 6; ++k) {
                    // Six points as x, y pairs, x in steps of 0.2: k = 3 puts 0.6 in v[6] and
                    // either 1 or 0.6 in v[7].
                    v[2 * k] = float(k) / 5.0f;
                    v[2 * k + 1] = flatMask ? 1.0f : float(k) / 5.0f;
                }
            } else if (kind == eCOLOR) {
                v[2] = c.r;
                v[3] = c.g;
                v[4] = c.b;
            } else if (kind == eCOMBO) {
                v[1] = 100.0f;
            }
        }
    }
}

// The middle of the picture at 3:2, scaled to the pictures' size, as RGB48.
std::vector<uint16_t> sourcePixels(const QImage &picture)
{
    // The cast matters: in whole numbers 360 / 240 would give 1, not 1.5.
    const double aspect = double(kWidth) / kHeight;
    QRect crop = picture.rect();
    // Only the side that is too long shrinks, so the crop stays within the picture: 6000 x 3000
    // becomes 4500 x 3000, and 3000 x 3000 becomes 3000 x 2000.
    if (double(crop.width()) / crop.height() > aspect)
        crop.setWidth(int(crop.height() * aspect));
    else
        crop.setHeight(int(crop.width() / aspect));
    crop.moveCenter(picture.rect().center());
    // The crop already has the right shape up to rounding. Ignoring the ratio gives exactly kWidth
    // x kHeight, which the loops below rely on; keeping it could come out a pixel short.
    const QImage small = picture.copy(crop)
                             .scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGBX64);
    std::vector<uint16_t> rgb(size_t(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y) {
        const auto *line = reinterpret_cast<const uint16_t *>(small.constScanLine(y));
        // The source has four 16-bit values per pixel, the target three; the fourth is skipped.
        // Pixel x = 2, y = 1 goes from line[8] to rgb[1086] onwards.
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < 3; ++c)
                rgb[(size_t(y) * kWidth + x) * 3 + c] = line[x * 4 + c];
    }
    return rgb;
}

// Keeps the high byte of each 16-bit value without rounding: 65535 becomes 255, 511 becomes 1.
QImage pictureOf(const std::vector<uint16_t> &rgb)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB888);
    for (int y = 0; y < kHeight; ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < kWidth * 3; ++x)
            line[x] = uchar(rgb[size_t(y) * kWidth * 3 + x] >> 8);
    }
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: make_tmstyle_pictures <output folder> <picture>" << std::endl;
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QString output = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QImage picture(QString::fromLocal8Bit(argv[2]));
    // Both input checks return before the engine is set up, so they have nothing to release.
    if (picture.isNull()) {
        std::cerr << "make_tmstyle_pictures: cannot read " << argv[2] << std::endl;
        return 1;
    }
    const SPPCatalogueFile catalogue = PP_LoadCatalogueFile(QStringLiteral(":/operators/PPOperators.xml"));
    if (!catalogue.error.isEmpty()) {
        std::cerr << "make_tmstyle_pictures: " << catalogue.error.toStdString() << std::endl;
        return 1;
    }
    const std::vector<SPPCatalogueEntry> &entries = catalogue.entries;

    MP_InstallKernelTable();
    MP_UI_Init("", QThread::idealThreadCount());
    MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
    MP_UI_SetDebugOutput(0);
    QDir().mkpath(output);

    const std::vector<uint16_t> source = sourcePixels(picture);
    int failures = 0;
    for (size_t n = 0; n < looks().size(); ++n) {
        // Each look starts again from the untouched source, so no look builds on the one before.
        std::vector<uint16_t> pixels = source, result(source.size());
        for (const Step &step : looks()[n]) {
            const auto entry = std::find_if(entries.begin(), entries.end(),
                                            [&step](const SPPCatalogueEntry &e) { return e.kernel == QLatin1String(step.kernel); });
            // A missing operator is skipped and counted: the look is still painted from its other
            // steps, but the program ends with 1.
            if (entry == entries.end()) {
                std::cerr << "make_tmstyle_pictures: no operator " << step.kernel << std::endl;
                ++failures;
                continue;
            }
            auto params = std::make_unique<Params>();
            fillDefaults(*entry, step.flatMask, params.get());
            // This has to follow fillDefaults, which clears the whole block first.
            for (const auto &[row, value] : step.sliders)
                params->p[row][0] = value;
            // After a swap, result holds an older stage; the copy makes any pixel a kernel leaves
            // alone show its input.
            result = pixels;
            if (MP_UI_ExecuteKernelCPU(step.kernel, kWidth, kHeight, pixels.data(), result.data(), 6, 6,
                                       params.get(), 0, 0.0f, 1.0f) != 0) {
                std::cerr << "make_tmstyle_pictures: " << step.kernel << " failed" << std::endl;
                ++failures;
                continue;
            }
            // Reached only when the kernel returned 0: its output becomes the next step's input,
            // while a failed step passes nothing on.
            pixels.swap(result);
        }
        const QString file = output + QStringLiteral("/TMStyle%1.png").arg(int(n) + 1, 2, 10, QLatin1Char('0'));
        // Written beside, then renamed into place.
        const QString scratch = file + QStringLiteral(".part.png");
        // The order of the tests matters: the old picture is removed only once the new one is
        // saved, and it must be gone because QFile::rename does not overwrite.
        if (!pictureOf(pixels).save(scratch, "PNG") || (QFile::exists(file) && !QFile::remove(file)) ||
            !QFile::rename(scratch, file)) {
            std::cerr << "make_tmstyle_pictures: " << file.toStdString() << " not written" << std::endl;
            ++failures;
        }
    }
    MP_UI_ReleaseAll();
    // One failed step or file is enough for exit code 1, though the remaining looks were still
    // tried; 2 is kept for a wrong call.
    return failures == 0 ? 0 : 1;
}
