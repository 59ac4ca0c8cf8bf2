// Build-time tool: paints the program's texture pack, one ".dat" file per
// catalogue entry, into the given folder (created when missing), spread over
// all cores. Every file goes through a temporary name, so an interrupted run
// never leaves a short file behind.
// Usage: make_texture_pack <output folder> [entry name ...]
#include "resources/textures/texture_pack.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_texture_pack <output folder> [entry name ...]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::string folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "make_texture_pack: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }

    std::vector<const TextureCatalogue::SEntry *> work;
    if (argc == 2) {
        for (const TextureCatalogue::SEntry &entry : TextureCatalogue::Entries())
            work.push_back(&entry);
    } else {
        for (int i = 2; i < argc; ++i) {
            const TextureCatalogue::SEntry *entry = TextureCatalogue::Find(argv[i]);
            if (!entry) {
                std::fprintf(stderr, "make_texture_pack: no catalogue entry %s\n", argv[i]);
                return 2;
            }
            work.push_back(entry);
        }
    }

    std::uint64_t written = 0;
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    const std::vector<std::string> failed = TexturePack::WriteEntries(work, folder, threads, &written);
    for (const std::string &name : failed)
        std::fprintf(stderr, "make_texture_pack: cannot write %s/%s\n", folder.c_str(), name.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("make_texture_pack: %zu textures, %.1f MB in %.2f s (%u threads)\n", work.size() - failed.size(),
                double(written) / (1024.0 * 1024.0), seconds, threads);
    return failed.empty() ? 0 : 1;
}
