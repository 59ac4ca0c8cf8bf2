// Kernel names written as string literals in the program's sources: an
// unknown name is not an error at run time (the run silently does nothing), so
// every "MP_calc..." literal outside the tests must be a kernel name. Callers
// use the KernelName constants; this catches a literal that slips back in.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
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
    return top == "tests" || top.rfind("build", 0) == 0 || top.rfind('.', 0) == 0;
}

// Every string literal that starts with MP_calc in the non-test sources.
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

} // namespace

TEST(KernelNameLiterals, EveryKernelLiteralInTheSourcesIsAKernelName)
{
    std::set<std::string> known(MP_CpuKernelNames, MP_CpuKernelNames + MP_CPU_KERNEL_COUNT);
    known.insert(MP_3DKernelNames, MP_3DKernelNames + MP_3D_KERNEL_COUNT);
    const fs::path root(TV_SOURCE_DIR);
    ASSERT_TRUE(fs::exists(root / "engine" / "kernel_names.h"));
    for (const Literal &l : kernelLiterals(root))
        EXPECT_EQ(known.count(l.text), 1u) << l.file << ":" << l.line << ": \"" << l.text
                                           << "\" is not a kernel name";
}

TEST(KernelNameLiterals, TheScanFindsALiteral)
{
    // The scan itself, on a file of its own: a misspelt name is reported.
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const fs::path dir(temp.path().toStdString());
    fs::create_directories(dir / "exposure");
    fs::create_directories(dir / "tests");
    std::ofstream(dir / "exposure" / "caller.cpp") << "run(\"MP_calcPixelSharpen\");\nrun(\"MP_calcPixelSharpn\");\n";
    std::ofstream(dir / "tests" / "test_caller.cpp") << "run(\"MP_calcPixelNothing\");\n";
    const std::vector<Literal> found = kernelLiterals(dir);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].text, "MP_calcPixelSharpen");
    EXPECT_EQ(found[1].text, "MP_calcPixelSharpn");
    EXPECT_EQ(found[1].line, 2);
}
