// Texture pack generator: one representative entry of every family painted
// (time per family), and the whole pack painted and written on all cores into
// a scratch folder, as the build does (target: well under a minute).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/texture_catalogue.h"
#include "resources/textures/texture_pack.h"

namespace {

using TextureCatalogue::SEntry;

// The first entry of each family, keyed by group prefix and family ("an_paper").
std::vector<const SEntry *> familyFirsts()
{
    std::map<std::string, const SEntry *> firsts;
    for (const SEntry &e : TextureCatalogue::Entries()) {
        const std::string key = TextureCatalogue::Group(e.group).prefix + e.family;
        if (!firsts.count(key))
            firsts[key] = &e;
    }
    std::vector<const SEntry *> out;
    for (const auto &kv : firsts)
        out.push_back(kv.second);
    return out;
}

void BM_PaintFamily(benchmark::State &state)
{
    const SEntry &e = *familyFirsts()[std::size_t(state.range(0))];
    state.SetLabel(e.name);
    for (auto _ : state) {
        TexturePack::SCanvas canvas = TexturePack::MakeEntry(e);
        benchmark::DoNotOptimize(canvas.rgb.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * e.fileBytes()));
}
BENCHMARK(BM_PaintFamily)->DenseRange(0, 36)->Unit(benchmark::kMillisecond);

void BM_WholePack(benchmark::State &state)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "bench_texture_pack";
    std::filesystem::create_directories(folder);
    std::vector<const SEntry *> all;
    for (const SEntry &e : TextureCatalogue::Entries())
        all.push_back(&e);
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        const std::vector<std::string> failed = TexturePack::WriteEntries(all, folder.string(), 0, &bytes);
        if (!failed.empty())
            state.SkipWithError("a texture could not be written");
    }
    state.counters["MB"] = double(bytes) / (1024.0 * 1024.0);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WholePack)->Iterations(2)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
