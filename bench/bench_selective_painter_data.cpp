// The selective painter's masks at a full-size photo: seven painted 6000 x
// 4000 masks saved and loaded with buffer compression, against gzip -1 and
// gzip -d of the same raw bytes (seven processes side by side, as the painter
// writes its files side by side), and all seven turned right, against
// vips rot d90 of the seven planes. The outside tools run only when found;
// their times then stand beside the painter's in the same run.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/engine_settings.h"
#include "session/mask_buffers.h"
#include "session/mask_params.h"
#include "session/mask_project.h"

namespace {

constexpr int kW = 6000, kH = 4000;

// Seven masks as a brush leaves them: soft discs and strokes over zeros.
struct SMasks
{
    QTemporaryDir dir;
    CSePa_MaskContainer masks;
    CSePa_ImageContainer images;
    CSePa_PaintParams params;
    QStringList rawFiles;

    SMasks()
    {
        masks.Create(QSize(kW, kH));
        int k = 0;
        masks.ForEachEnabled([&](const CSePa_MaskDescription &, TSePa_MaskBuffer &b) {
            uint16_t *p = b.GetData();
            const double cx = kW * (0.2 + 0.1 * k), cy = kH * (0.3 + 0.05 * k), r = 900.0 + 150.0 * k;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const double d = std::hypot(x - cx, y - cy) / r;
                    const double stroke = std::abs(std::sin(x * 0.002 + k) * kH * 0.4 + kH * 0.5 - y) < 60 ? 1 : 0;
                    const double v = std::max(d < 1 ? 1 - d * d : 0.0, stroke);
                    p[std::size_t(y) * kW + x] = uint16_t(std::lround(v * 65535));
                }
            b.pParam->bOccupied = true;
            b.pParam->bActive = true;
            const QString raw = dir.path() + QString("/raw%1.bin").arg(k);
            QFile f(raw);
            if (f.open(QIODevice::WriteOnly))
                f.write(reinterpret_cast<const char *>(p), qint64(b.ElementCount() * 2));
            rawFiles << raw;
            ++k;
        });
    }
};

SMasks &Masks()
{
    static SMasks m;
    return m;
}

bool Has(const char *tool)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty();
}

// The command for every raw file, all started at once, waited for.
int RunSideBySide(const QString &perFile)
{
    QString script;
    for (const QString &f : Masks().rawFiles)
        script += QString(perFile).replace("%f", f) + " & ";
    script += "wait";
    return std::system(("sh -c '" + script + "' >/dev/null 2>&1").toLocal8Bit().constData());
}

void UseCompression()
{
    MP_UI_SetBufferCompression(1);
    MP_UI_SetCompressionLevel(1);
}

void BM_PainterSaveCompressed(benchmark::State &state)
{
    UseCompression();
    SMasks &m = Masks();
    for (auto _ : state)
        if (!SePaProject::Save(m.masks, m.images, m.params, m.dir.path() + "/project"))
            state.SkipWithError("save failed");
    state.SetBytesProcessed(int64_t(state.iterations()) * 7 * kW * kH * 2);
}
BENCHMARK(BM_PainterSaveCompressed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_PainterLoadCompressed(benchmark::State &state)
{
    UseCompression();
    SMasks &m = Masks();
    if (!SePaProject::Save(m.masks, m.images, m.params, m.dir.path() + "/project"))
        state.SkipWithError("save failed");
    CSePa_MaskContainer loaded;
    CSePa_ImageContainer images;
    CSePa_PaintParams params;
    for (auto _ : state)
        if (!SePaProject::Load(loaded, images, params, m.dir.path() + "/project", QSize(kW, kH)))
            state.SkipWithError("load failed");
    state.SetBytesProcessed(int64_t(state.iterations()) * 7 * kW * kH * 2);
}
BENCHMARK(BM_PainterLoadCompressed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Gzip1RawMasks(benchmark::State &state)
{
    if (!Has("gzip")) {
        state.SkipWithError("gzip not found");
        return;
    }
    Masks();
    for (auto _ : state)
        RunSideBySide("gzip -1 -k -f %f");
    state.SetBytesProcessed(int64_t(state.iterations()) * 7 * kW * kH * 2);
}
BENCHMARK(BM_Gzip1RawMasks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_GunzipRawMasks(benchmark::State &state)
{
    if (!Has("gzip")) {
        state.SkipWithError("gzip not found");
        return;
    }
    Masks();
    RunSideBySide("gzip -1 -k -f %f");
    for (auto _ : state)
        RunSideBySide("gzip -d -k -f -c %f.gz > %f.out");
    state.SetBytesProcessed(int64_t(state.iterations()) * 7 * kW * kH * 2);
}
BENCHMARK(BM_GunzipRawMasks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_PainterRotateRightAll(benchmark::State &state)
{
    SMasks &m = Masks();
    for (auto _ : state)
        m.masks.RotateRight(4);
    state.SetBytesProcessed(int64_t(state.iterations()) * 7 * kW * kH * 2);
}
BENCHMARK(BM_PainterRotateRightAll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

void BM_VipsRotD90Planes(benchmark::State &state)
{
    if (!Has("vips")) {
        state.SkipWithError("vips not found");
        return;
    }
    Masks();
    // The planes in vips' own uncompressed format, made once.
    RunSideBySide(QString("vips rawload %f %f.v %1 %2 1 --format ushort").arg(kW).arg(kH));
    for (auto _ : state)
        for (const QString &f : Masks().rawFiles)
            std::system(("vips rot " + f + ".v " + f + ".r.v d90").toLocal8Bit().constData());
    state.SetBytesProcessed(int64_t(state.iterations()) * 7 * kW * kH * 2);
}
BENCHMARK(BM_VipsRotD90Planes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

} // namespace

BENCHMARK_MAIN();
