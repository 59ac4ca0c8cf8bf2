// Guards the exact output of every registered kernel: each kernel runs by name
// with the sweep's three control sets at a few sizes (tiny, one row, one
// column, odd, band boundary) and the FNV-1a hash of status and bytes must
// equal the one recorded in kernel_output_hashes.txt. Speed work and
// refactoring must leave these unchanged.
//
// A kernel without a recorded line fails with its hash printed, so a new
// kernel is recorded on purpose: run the test program with
// TV_RECORD_KERNEL_HASHES=1 to rewrite the file from the current build.
#include <gtest/gtest.h>

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QTextStream>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/kernel_dispatcher.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/overlay_textures.h"
#include "tests/operators/sweep_controls.h"

namespace {

const QString kHashFile = QStringLiteral(TV_SOURCE_DIR "/tests/operators/kernel_output_hashes.txt");

uint64_t fnv1a(uint64_t h, const void *data, size_t n)
{
    const unsigned char *b = static_cast<const unsigned char *>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= b[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Hash of every run of one kernel; neutral control sets (skipped by the
// run-kernel entry) add a fixed marker so that a change in the skip shows.
uint64_t kernelHash(const std::string &kernel)
{
    const struct { int w, h; } sizes[] = {{1, 1}, {2, 3}, {97, 1}, {1, 97}, {5, 129}, {3, 257}, {301, 203}};
    uint64_t h = 1469598103934665603ull;
    for (int set = 0; set < 3; ++set) {
        for (const auto &sz : sizes) {
            Params p = sweep::controls(kernel, set, sz.w, sz.h);
            if (MP_UI_KernelHasEffect(kernel.c_str(), &p) == 0) {
                const char skipped[] = "skipped";
                h = fnv1a(h, skipped, sizeof(skipped));
                continue;
            }
            std::vector<uint16_t> src = optest::randomImage(sz.w, sz.h, 7001u + set);
            std::vector<uint16_t> dst(src.size(), 0);
            if (sweep::readsTarget(kernel))
                dst = src;
            // The grain operators read and leave the engine's random seed: every
            // run starts from the start-up seed, whatever ran before.
            MP_SetRandomSeed(0x7F3DCB49);
            const int status = optest::run(kernel.c_str(), sz.w, sz.h, src.data(), dst.data(), &p);
            h = fnv1a(h, &status, sizeof(status));
            h = fnv1a(h, dst.data(), dst.size() * sizeof(uint16_t));
        }
    }
    return h;
}

std::map<std::string, std::string> recordedHashes()
{
    std::map<std::string, std::string> out;
    QFile f(kHashFile);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList parts = line.split(' ', Qt::SkipEmptyParts);
        if (parts.size() == 2)
            out[parts[0].toStdString()] = parts[1].toStdString();
    }
    return out;
}

TEST(KernelOutputHashes, EveryRegisteredKernelGivesItsRecordedBytes)
{
    MP_UI_Init("", 4);
    MP_InstallKernelTable();
    sweep::installSyntheticGrain();
    overlaytest::installSyntheticOverlays();
    sweep::installSyntheticFog();
    sweep::installSyntheticApertures();
    sweep::installSyntheticParticles();
    sweep::installSyntheticPaintingTextures();
    sweep::installSyntheticOverlays();
    MP_SetThreadCountInternal(4);

    int count = 0;
    const MP_KernelTableRow *rows = MP_GetKernelTable(&count);
    ASSERT_GT(count, 0);
    const std::map<std::string, std::string> recorded = recordedHashes();

    std::map<std::string, std::string> now;
    for (int i = 0; i < count; ++i) {
        char hex[17];
        snprintf(hex, sizeof(hex), "%016llx", static_cast<unsigned long long>(kernelHash(rows[i].name)));
        now[rows[i].name] = hex;
    }

    if (qEnvironmentVariableIsSet("TV_RECORD_KERNEL_HASHES")) {
        QSaveFile f(kHashFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&f);
        out << "# kernel name, FNV-1a hash of its outputs (see test_kernel_output_hashes.cpp)\n";
        for (const auto &kv : now)
            out << kv.first.c_str() << ' ' << kv.second.c_str() << '\n';
        out.flush();
        ASSERT_TRUE(f.commit());
        GTEST_SKIP() << "recorded " << now.size() << " kernel hashes";
    }

    for (const auto &kv : now) {
        auto it = recorded.find(kv.first);
        if (it == recorded.end())
            ADD_FAILURE() << kv.first << " has no recorded hash (now " << kv.second
                          << "); record it with TV_RECORD_KERNEL_HASHES=1";
        else
            EXPECT_EQ(it->second, kv.second) << kv.first << " changed its output";
    }
}

} // namespace
