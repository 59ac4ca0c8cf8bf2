// The layer rule on the sources themselves: every library has the repository
// root as a public include path, so an upward include of a header-only file
// would compile without complaint. This reads every #include "<folder>/..." of
// the layer folders and checks it against the "may use" arrows of the layer
// table that the build links by (cmake/TavorinLayers.cmake).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Folders that are no layer: the tests and benchmarks may include anything,
// resources/ holds the generators of the build's data, the rest hold no C++
// sources.
const std::set<std::string> kNoLayerFolders = {"tests", "bench", "scripts", "cmake", "resources"};

using LayerTable = std::vector<std::pair<std::string, std::vector<std::string>>>;

// The layer table the build uses: each quoted row "<layer>: <uses ...>" of
// TV_LAYER_TABLE in cmake/TavorinLayers.cmake, lowest first.
LayerTable readLayerTable()
{
    LayerTable table;
    std::ifstream in(fs::path(TV_SOURCE_DIR) / "cmake" / "TavorinLayers.cmake");
    static const std::regex row(R"re(^\s*"([a-z]+):([a-z ]*)"\s*$)re");
    std::string text;
    bool inTable = false;
    while (std::getline(in, text)) {
        if (!inTable) {
            inTable = text.rfind("set(TV_LAYER_TABLE", 0) == 0;
            continue;
        }
        if (text.find(')') != std::string::npos)
            break;
        std::smatch m;
        if (!std::regex_match(text, m, row)) {
            ADD_FAILURE() << "layer table: unreadable row \"" << text << "\"";
            continue;
        }
        std::vector<std::string> uses;
        std::istringstream words(m[2].str());
        for (std::string w; words >> w;)
            uses.push_back(w);
        table.emplace_back(m[1].str(), uses);
    }
    return table;
}

const LayerTable &layerTable()
{
    static const LayerTable table = readLayerTable();
    return table;
}

using Closure = std::map<std::string, std::set<std::string>>;

Closure allowedFolders()
{
    Closure allowed;
    for (const auto &[folder, uses] : layerTable()) {
        std::set<std::string> &set = allowed[folder];
        set.insert(folder);
        set.insert("platform");
        // Lowest first: every folder it uses already has its full set.
        for (const std::string &used : uses) {
            const auto it = allowed.find(used);
            if (it == allowed.end())
                ADD_FAILURE() << "table: " << folder << " uses " << used << ", which is not listed below it";
            else
                set.insert(it->second.begin(), it->second.end());
        }
    }
    return allowed;
}

bool isSourceFile(const fs::path &p)
{
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".c" || ext == ".cc" || ext == ".cpp";
}

struct Include
{
    std::string file;    // relative to the repository root
    int line;
    std::string target;  // the included path as written
};

// Every include of a "<folder>/..." path in the file, quoted or angled.
std::vector<Include> folderIncludes(const fs::path &root, const fs::path &file)
{
    static const std::regex include(R"(^\s*#\s*include\s*["<]([A-Za-z0-9_]+)/([^">]*)[">])");
    std::vector<Include> out;
    std::ifstream in(file);
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        std::smatch m;
        if (std::regex_search(text, m, include))
            out.push_back({fs::relative(file, root).generic_string(), line, m[1].str() + "/" + m[2].str()});
    }
    return out;
}

std::string topFolder(const std::string &path)
{
    return path.substr(0, path.find('/'));
}

// A build tree inside the clone holds generated sources; it is no layer.
bool isBuildTree(const fs::path &dir)
{
    return fs::exists(dir / "CMakeCache.txt");
}

// The folders at the top of the clone but hidden ones, build trees and those
// named in skipped.
std::vector<fs::path> topFolders(const fs::path &root, const std::set<std::string> &skipped)
{
    std::vector<fs::path> folders;
    for (const fs::directory_entry &top : fs::directory_iterator(root)) {
        const std::string name = top.path().filename().string();
        if (top.is_directory() && !name.empty() && name[0] != '.' && !isBuildTree(top.path()) &&
            !skipped.count(name))
            folders.push_back(top.path());
    }
    return folders;
}

// Calls each(file, line, text) for every line of the sources below dirs (a
// folder that is not there is skipped); file is relative to root. Returns
// the number of files read.
int forEachSourceLine(const fs::path &root, const std::vector<fs::path> &dirs,
                      const std::function<void(const std::string &, int, const std::string &)> &each)
{
    int scanned = 0;
    for (const fs::path &dir : dirs) {
        if (!fs::is_directory(dir))
            continue;
        for (const fs::directory_entry &e : fs::recursive_directory_iterator(dir)) {
            if (!e.is_regular_file() || !isSourceFile(e.path()))
                continue;
            ++scanned;
            const std::string file = fs::relative(e.path(), root).generic_string();
            std::ifstream in(e.path());
            std::string text;
            for (int line = 1; std::getline(in, text); ++line)
                each(file, line, text);
        }
    }
    return scanned;
}

TEST(LayerIncludes, NoFolderIncludesAFolderItMayNotUse)
{
    const fs::path root(TV_SOURCE_DIR);
    const Closure allowed = allowedFolders();
    std::set<std::string> known;
    for (const auto &[folder, uses] : layerTable())
        known.insert(folder);
    known.insert(kNoLayerFolders.begin(), kNoLayerFolders.end());

    int checked = 0;
    for (const fs::path &top : topFolders(root, kNoLayerFolders)) {
        const std::string name = top.filename().string();
        const auto layer = allowed.find(name);
        for (const fs::directory_entry &e : fs::recursive_directory_iterator(top)) {
            if (!e.is_regular_file() || !isSourceFile(e.path()))
                continue;
            // A new folder of sources has to be placed in the table first.
            if (layer == allowed.end()) {
                ADD_FAILURE() << name << "/ holds sources but is no layer of the table ("
                              << fs::relative(e.path(), root).generic_string() << ")";
                break;
            }
            for (const Include &inc : folderIncludes(root, e.path())) {
                const std::string used = topFolder(inc.target);
                // Only paths into a folder of this repository are layer includes
                // ("QtCore/QString", "CL/cl.h" are not).
                if (!known.count(used))
                    continue;
                ++checked;
                EXPECT_TRUE(layer->second.count(used))
                    << inc.file << ":" << inc.line << " includes \"" << inc.target << "\": " << name
                    << "/ may not use " << used << "/";
            }
        }
    }
    // The scan found the sources (a wrong root would pass vacuously).
    EXPECT_GT(checked, 0);
}

TEST(LayerIncludes, TheTableListsTheLayersThatHoldCodeLowestFirst)
{
    const LayerTable &table = layerTable();
    ASSERT_FALSE(table.empty()) << "no TV_LAYER_TABLE in cmake/TavorinLayers.cmake";
    EXPECT_EQ(table.front().first, "platform");
    EXPECT_EQ(table.back().first, "program");
    // A layer is a folder with code: no row for a folder that holds none.
    const fs::path root(TV_SOURCE_DIR);
    for (const auto &[folder, uses] : table) {
        bool hasSource = false;
        if (fs::is_directory(root / folder))
            for (const fs::directory_entry &e : fs::recursive_directory_iterator(root / folder))
                if (e.is_regular_file() && isSourceFile(e.path())) {
                    hasSource = true;
                    break;
                }
        EXPECT_TRUE(hasSource) << folder << "/ is in the layer table but holds no sources";
    }
}

// The folders each tv_layer(<name> DIRS ...) call of the top CMakeLists.txt
// compiles into its library (one call per line).
std::map<std::string, std::set<std::string>> layerDirs(const std::string &cmake)
{
    std::map<std::string, std::set<std::string>> dirs;
    static const std::regex call(R"re(^\s*tv_layer\(\s*([a-z]+)\s+DIRS\s+([^)]*)\))re");
    std::istringstream lines(cmake);
    for (std::string text; std::getline(lines, text);) {
        std::smatch m;
        if (!std::regex_search(text, m, call))
            continue;
        std::istringstream words(m[2].str());
        for (std::string w; words >> w;) {
            if (w == "DEPS" || w == "ENTRY")
                break;
            dirs[m[1].str()].insert(w);
        }
    }
    return dirs;
}

TEST(LayerIncludes, EverySourceFolderOfALayerIsBuilt)
{
    // A layer's library collects the folders its DIRS list, not their
    // subfolders: a family folder left out there would silently drop its
    // drivers. A subfolder outside DIRS holds programs of their own, whose
    // files the CMakeLists.txt names one by one.
    const fs::path root(TV_SOURCE_DIR);
    std::ifstream in(root / "CMakeLists.txt");
    const std::string cmake((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto dirs = layerDirs(cmake);
    int folders = 0;
    for (const auto &[layer, uses] : layerTable()) {
        const auto listed = dirs.find(layer);
        ASSERT_NE(listed, dirs.end()) << layer << "/ has no tv_layer call in CMakeLists.txt";
        EXPECT_TRUE(listed->second.count(layer)) << "tv_layer(" << layer << ") does not list " << layer;
        if (!fs::is_directory(root / layer))
            continue;
        for (const fs::directory_entry &e : fs::recursive_directory_iterator(root / layer)) {
            if (!e.is_regular_file() || !isSourceFile(e.path()))
                continue;
            const std::string folder = fs::relative(e.path().parent_path(), root).generic_string();
            const std::string file = fs::relative(e.path(), root).generic_string();
            if (folder == layer)
                continue;
            ++folders;
            EXPECT_TRUE(listed->second.count(folder) || cmake.find(file) != std::string::npos)
                << file << ": " << folder << "/ is neither in the DIRS of tv_layer(" << layer
                << ") nor a program named in CMakeLists.txt";
        }
    }
    // The operator families and the engine's subfolders are there to check.
    EXPECT_GT(folders, 0);
}

TEST(LayerIncludes, ArrowsCloseOverTheLayersBelow)
{
    // A few readings of the table that the check above relies on.
    const Closure allowed = allowedFolders();
    struct Case
    {
        const char *folder;
        const char *used;
        bool mayUse;
    };
    const Case cases[] = {
        {"engine", "platform", true},    {"engine", "gui", false},          {"operators", "exposure", false},
        {"exposure", "pipeline", false}, {"dispatch", "engine", true},      {"gui", "exposure", false},
        {"app", "dispatch", false},      {"app", "mainwindow", false},      {"mainwindow", "dispatch", true},
        {"docks", "engine", true},       {"docks", "tools", false},         {"tools", "platform", true},
        {"engine", "tests", false},      {"platform", "engine", false},     {"program", "docks", true},
        {"program", "dispatch", true},   {"mainwindow", "docks", true},     {"mainwindow", "program", false},
        {"session", "exposure", true},   {"session", "pipeline", true},     {"session", "gui", false},
        {"session", "mainwindow", false}, {"exposure", "session", false},   {"mainwindow", "session", true},
        {"docks", "session", true},      {"docks", "mainwindow", false},    {"tools", "mainwindow", false},
        {"painter", "mainwindow", false}, {"batch", "session", true},     {"batch", "pipeline", true},
        {"batch", "gui", false},         {"batch", "app", false},           {"batch", "mainwindow", false},
        {"mainwindow", "batch", true},   {"program", "batch", true},        {"batch", "dispatch", false},
        {"tools", "batch", true},        {"tools", "docks", true},          {"batch", "tools", false},
        {"formats", "engine", true},     {"formats", "exposure", false},    {"formats", "session", false},
        {"formats", "mainwindow", false}, {"formats", "gui", false},        {"exposure", "formats", true},
        {"session", "formats", true},    {"batch", "formats", true},        {"pipeline", "formats", false},
        {"gui", "formats", false},       {"app", "formats", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(allowed.at(c.folder).count(c.used) == 1, c.mayUse) << c.folder << " -> " << c.used;
}

} // namespace

// The main window composes the docks and tool windows; they see it only through
// the session and the services handed to them. So no source outside mainwindow/
// and program/, nor the tests of the other folders, includes a header of
// mainwindow/ or names the global window pointer (benchmarks, fuzz targets and
// the shared test support are tests of the window itself).
TEST(LayerIncludes, OnlyTheWindowAndTheCompositionRootReachTheMainWindow)
{
    const fs::path root(TV_SOURCE_DIR);
    const std::set<std::string> windowFolders = {"mainwindow", "program"};
    std::vector<fs::path> folders;
    for (const auto &[folder, uses] : layerTable()) {
        if (windowFolders.count(folder))
            continue;
        folders.push_back(root / folder);
        folders.push_back(root / "tests" / folder);
    }
    static const std::regex windowInclude(R"re(^\s*#\s*include\s*["<]mainwindow/)re");
    // Spelt in two parts so that this file does not name it itself.
    const std::string windowPointer = std::string("g_p") + "MainWindow";
    const int scanned =
        forEachSourceLine(root, folders, [&](const std::string &file, int line, const std::string &text) {
            EXPECT_FALSE(std::regex_search(text, windowInclude))
                << file << ":" << line << " includes a main-window header";
            EXPECT_EQ(text.find(windowPointer), std::string::npos)
                << file << ":" << line << " names the main window's global pointer";
        });
    EXPECT_GT(scanned, 0);
}

// The operator families are the subfolders of operators/; a frame or helper
// that two of them use sits at the operators/ root. So no file of a family
// includes a header of another family, not even by a relative path (an
// operator that runs another family's kernel does so by its name through the
// engine).
TEST(LayerIncludes, NoOperatorFamilyIncludesAnother)
{
    const fs::path root(TV_SOURCE_DIR);
    std::set<std::string> families;
    for (const fs::directory_entry &e : fs::directory_iterator(root / "operators"))
        if (e.is_directory())
            families.insert(e.path().filename().string());
    static const std::regex operatorsInclude(R"re(^\s*#\s*include\s*["<]operators/([A-Za-z0-9_]+)/)re");
    static const std::regex relativeInclude(R"re(^\s*#\s*include\s*["<]\.\./)re");
    int familyIncludes = 0;
    const int scanned = forEachSourceLine(
        root, {root / "operators"}, [&](const std::string &file, int line, const std::string &text) {
            // operators/<family>/...; the root's own files may use any family.
            const std::string inOperators = file.substr(file.find('/') + 1);
            const size_t slash = inOperators.find('/');
            if (slash == std::string::npos)
                return;
            const std::string family = inOperators.substr(0, slash);
            EXPECT_FALSE(std::regex_search(text, relativeInclude))
                << file << ":" << line << " includes by a relative path";
            std::smatch m;
            if (!std::regex_search(text, m, operatorsInclude) || !families.count(m[1].str()))
                return;
            ++familyIncludes;
            EXPECT_EQ(m[1].str(), family) << file << ":" << line << " includes a header of operators/" << m[1].str()
                                          << "/: what two families share belongs at the operators/ root";
        });
    // The families and their own includes were found (a wrong root would pass
    // vacuously).
    EXPECT_GT(families.size(), 1u);
    EXPECT_GT(scanned, 0);
    EXPECT_GT(familyIncludes, 0);
}

// FreeImage, LibRaw and exiv2 are formats/' own: the layers above reach the
// FreeImage types through formats/freeimage.h and the readers and writers
// through formats/. The engine's bitmap conversion is the one other user
// (tests and benchmarks include what they check).
TEST(LayerIncludes, ImageLibrariesOnlyInFormats)
{
    const fs::path root(TV_SOURCE_DIR);
    static const std::regex imageLibrary(R"re(^\s*#\s*include\s*["<](FreeImage|libraw/|exiv2/))re");
    const std::set<std::string> allowedFiles = {"engine/bitmap_conversion.h"};
    const std::vector<fs::path> folders = topFolders(root, {"tests", "bench"});
    int formatsIncludes = 0;
    const int scanned =
        forEachSourceLine(root, folders, [&](const std::string &file, int line, const std::string &text) {
            if (!std::regex_search(text, imageLibrary))
                return;
            if (topFolder(file) == "formats")
                ++formatsIncludes;
            else
                EXPECT_TRUE(allowedFiles.count(file))
                    << file << ":" << line << " includes an image library outside formats/";
        });
    // The scan found the sources and the libraries' own includes.
    EXPECT_GT(scanned, 0);
    EXPECT_GT(formatsIncludes, 0);
}

namespace {

// Whether text names name as code: a quoted "name" is a translation context,
// which the texts that moved out of the window keep.
bool namesInCode(const std::string &text, const std::string &name)
{
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const size_t end = at + name.size();
        if (!(at > 0 && text[at - 1] == '"' && end < text.size() && text[end] == '"'))
            return true;
    }
    return false;
}

} // namespace

// The options live in the options model; the options window only edits it.
// So outside mainwindow/ (and its tests) no source names the window's class or
// its global pointer, with three exceptions for the class alone: the start-up
// installer binds the reporting threads' hooks to the window's copies of the
// progress choice and the gamma view box (those threads may not read the
// model), its test builds a window to see the hooks follow it, and the fuzz
// target of "options.ini" builds the window that reads the file.
TEST(LayerIncludes, OnlyTheWindowNamesTheOptionsWindow)
{
    const fs::path root(TV_SOURCE_DIR);
    // Spelt in two parts so that this file does not name them itself.
    const std::string windowClass = std::string("HDROptions") + "Window";
    const std::string windowPointer = std::string("g_pOptions") + "Window";
    EXPECT_TRUE(namesInCode("class " + windowClass + ";", windowClass));
    EXPECT_TRUE(namesInCode("\"" + windowClass + "\" " + windowClass + "::tr", windowClass));
    EXPECT_FALSE(namesInCode("QT_TRANSLATE_NOOP(\"" + windowClass + "\", \"a\")", windowClass));
    const std::set<std::string> classAllowed = {"program/startup_hooks.cpp", "tests/program/test_startup_hooks.cpp",
                                                "tests/fuzz/fuzz_options_ini.cpp"};
    const std::vector<fs::path> folders = topFolders(root, {});
    std::set<std::string> classNamers;
    const int scanned =
        forEachSourceLine(root, folders, [&](const std::string &file, int line, const std::string &text) {
            if (topFolder(file) == "mainwindow" || file.rfind("tests/mainwindow/", 0) == 0)
                return;
            EXPECT_FALSE(namesInCode(text, windowPointer))
                << file << ":" << line << " names the options window's global pointer";
            if (!namesInCode(text, windowClass))
                return;
            classNamers.insert(file);
            EXPECT_TRUE(classAllowed.count(file)) << file << ":" << line << " names the options window";
        });
    EXPECT_GT(scanned, 0);
    // The exceptions still need it (a stale one would hide a new reader).
    for (const std::string &file : classAllowed)
        EXPECT_TRUE(classNamers.count(file)) << file << " no longer names the options window";
}
