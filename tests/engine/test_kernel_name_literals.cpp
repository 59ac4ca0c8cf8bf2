// Kernel names written as string literals in the sources, the tests and the
// benchmarks: an unknown name is not an error at run time (the run silently
// does nothing), so a misspelt "MP_calc..." literal would pass unseen. In the
// program every such literal must be a kernel name (callers use the KernelName
// constants; this catches a literal that slips back in). In tests/ and bench/
// a literal that is not a kernel name must be one the tests use on purpose,
// listed below with its file.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/kernel_names.h"

namespace fs = std::filesystem;

namespace {

struct Literal
{
    std::string file;
    int line;
    std::string text;
};

bool skippedFolder(const fs::path &relative)
{
    const std::string top = relative.begin()->string();
    return top.rfind("build", 0) == 0 || top.rfind('.', 0) == 0;
}

bool testOrBench(const std::string &relative)
{
    return relative.rfind("tests/", 0) == 0 || relative.rfind("bench/", 0) == 0;
}

// This scan's own fixtures hold misspelt names.
const char kThisFile[] = "tests/engine/test_kernel_name_literals.cpp";

typedef std::map<std::string, std::set<std::string>> Deliberate;

// Literals of the tests that are not kernel names on purpose: names that must
// stay unknown and near misses of real names, fixture kernels of the dock
// tests, name prefixes and patterns, and console lines.
const Deliberate &deliberateLiterals()
{
    static const Deliberate list = {
        {"tests/dispatch/test_kernel_table.cpp", {"MP_calcPixel3d"}},
        {"tests/docks/test_pp_dock_catalogue.cpp",
         {"MP_calcPixelA", "MP_calcPixelB", "MP_calcPixelA:MP_calcPixelA", "MP_calcPixelB:MP_calcPixelB"}},
        {"tests/docks/test_pp_dock_core.cpp",
         {"MP_calcPixelFixtureA", "MP_calcPixelFixtureB", "MP_calcPixelFixtureC", "MP_calcPixelFixtureT1",
          "MP_calcPixelFixtureT2", "MP_calcPixelNowhere%1"}},
        {"tests/docks/test_pp_dock_edits.cpp", {"MP_calcPixelFx", "MP_calcPixelFxGone"}},
        {"tests/docks/test_pp_dock_browsers.cpp",
         {"MP_calcPixelFxLayered", "MP_calcPixelFxPlain", "MP_calcPixelFxLayered\\", "MP_calcPixelFxPlain\\"}},
        {"tests/docks/test_presets_dock.cpp", {"MP_calcPixelNoSuchKernel"}},
        {"tests/docks/test_preset_combine_window.cpp", {"MP_calcPixelNoSuchKernel"}},
        {"tests/dispatch/test_control_defaults.cpp", {"MP_calcPixelNoSuchKernel"}},
        {"tests/engine/test_kernel_dispatcher.cpp",
         {"MP_calcPixelAddframe", "MP_calcPixelAddFrame ", "MP_calcPixelAddFram", "MP_calcPixelAddFrameX",
          "MP_calcPixelGauss", "MP_calcPixelGaussAura2"}},
        {"tests/dispatch/test_kernel_properties.cpp",
         {"MP_calcPixel[A-Za-z0-9]+", "MP_calcPixel3d", "MP_calcPixel3d[a-z]+", "MP_calcPixel", "MP_calcPixelTM",
          "MP_calcPixelMask", "MP_calcPixelAddframe", "MP_calcPixelNoSuchKernel"}},
        {"tests/dispatch/test_kernel_timing.cpp", {"MP_calcPixelDeNoiseLumHD --> "}},
        {"tests/dispatch/test_device_program_switches.cpp", {"MP_calcPixel", "MP_calc"}},
        {"tests/engine/opencl/test_opencl_run.cpp", {"MP_calcPixelLocalContrast/OCL_CPU/zerlegt(100,500),Err:0"}},
        {"tests/operators/test_kernel_declarations.cpp", {"MP_calc"}},
        {"tests/operators/test_kernel_sweep.cpp", {"MP_calcPixel"}},
        {"tests/operators/test_operator_catalogue.cpp", {"MP_calcPixel", "MP_calc"}},
        {"tests/pipeline/test_preset_files.cpp", {"MP_calcPixelNoSuchThing"}},
        {"tests/program/test_startup_hooks.cpp", {"MP_calcPixelNoSuchKernel"}},
    };
    return list;
}

// Every string literal that starts with MP_calc, with its file relative to root.
std::vector<Literal> kernelLiterals(const fs::path &root)
{
    static const std::regex literal(R"re("(MP_calc[^"\n]*)")re");
    std::vector<Literal> found;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relative = fs::relative(it->path(), root);
        if (it->is_directory()) {
            if (skippedFolder(relative))
                it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (ext != ".cpp" && ext != ".h" && ext != ".c")
            continue;
        std::ifstream in(it->path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            for (std::sregex_iterator m(line.begin(), line.end(), literal), end; m != end; ++m)
                found.push_back({relative.string(), n, (*m)[1].str()});
    }
    return found;
}

std::set<std::string> kernelNames()
{
    std::set<std::string> known(MP_CpuKernelNames, MP_CpuKernelNames + MP_CPU_KERNEL_COUNT);
    known.insert(MP_3DKernelNames, MP_3DKernelNames + MP_3D_KERNEL_COUNT);
    return known;
}

// The literals below root that are neither kernel names nor listed as
// deliberate for their file of tests/ or bench/.
std::vector<Literal> strayLiterals(const fs::path &root, const Deliberate &deliberate)
{
    const std::set<std::string> known = kernelNames();
    std::vector<Literal> stray;
    for (const Literal &l : kernelLiterals(root)) {
        if (known.count(l.text) || l.file == kThisFile)
            continue;
        if (testOrBench(l.file)) {
            const auto it = deliberate.find(l.file);
            if (it != deliberate.end() && it->second.count(l.text))
                continue;
        }
        stray.push_back(l);
    }
    return stray;
}

} // namespace

TEST(KernelNameLiterals, EveryKernelLiteralIsAKernelNameOrADeliberateOne)
{
    const fs::path root(TV_SOURCE_DIR);
    ASSERT_TRUE(fs::exists(root / "engine" / "kernel_names.h"));
    for (const Literal &l : strayLiterals(root, deliberateLiterals()))
        ADD_FAILURE() << l.file << ":" << l.line << ": \"" << l.text << "\" is not a kernel name";
}

TEST(KernelNameLiterals, TheDeliberateListHoldsOnlyLiteralsOfItsFiles)
{
    // An entry whose literal left its file would let a misspelling back in.
    const fs::path root(TV_SOURCE_DIR);
    std::map<std::string, std::set<std::string>> present;
    for (const Literal &l : kernelLiterals(root))
        present[l.file].insert(l.text);
    for (const auto &entry : deliberateLiterals())
        for (const std::string &text : entry.second)
            EXPECT_EQ(present[entry.first].count(text), 1u) << entry.first << ": \"" << text << "\"";
}

TEST(KernelNameLiterals, TheScanReportsMisspeltNamesEverywhere)
{
    // The scan itself, on a tree of its own: a misspelt name is reported in
    // the program, the tests and the benchmarks, unless the tests list it.
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const fs::path dir(temp.path().toStdString());
    for (const char *folder : {"exposure", "tests/operators", "bench", "build/tests"})
        fs::create_directories(dir / folder);
    std::ofstream(dir / "exposure" / "caller.cpp") << "run(\"MP_calcPixelSharpen\");\nrun(\"MP_calcPixelSharpn\");\n";
    std::ofstream(dir / "tests" / "operators" / "test_caller.cpp")
        << "run(\"MP_calcPixelNothing\");\nrun(\"MP_calcPixelSharpen\");\nrun(\"MP_calcPixelMeant\");\n";
    std::ofstream(dir / "bench" / "bench_caller.cpp") << "run(\"MP_calcPixelNothing\");\n";
    std::ofstream(dir / "build" / "tests" / "generated.cpp") << "run(\"MP_calcPixelNothing\");\n";

    EXPECT_EQ(kernelLiterals(dir).size(), 6u);
    const Deliberate deliberate = {{"tests/operators/test_caller.cpp", {"MP_calcPixelMeant"}}};
    std::vector<Literal> stray = strayLiterals(dir, deliberate);
    std::sort(stray.begin(), stray.end(), [](const Literal &a, const Literal &b) { return a.file < b.file; });
    ASSERT_EQ(stray.size(), 3u);
    EXPECT_EQ(stray[0].file, "bench/bench_caller.cpp");
    EXPECT_EQ(stray[1].file, "exposure/caller.cpp");
    EXPECT_EQ(stray[1].text, "MP_calcPixelSharpn");
    EXPECT_EQ(stray[1].line, 2);
    EXPECT_EQ(stray[2].file, "tests/operators/test_caller.cpp");
    EXPECT_EQ(stray[2].text, "MP_calcPixelNothing");
    EXPECT_EQ(stray[2].line, 1);
}
