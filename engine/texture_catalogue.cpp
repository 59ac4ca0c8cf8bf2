// The catalogue is written as runs: a first and last number with the digit
// count, the first slot and the shared storage form. Runs expand once.
#include "engine/texture_catalogue.h"

#include <cstdio>

namespace TextureCatalogue {
namespace {

// One table row, standing for max(count, 1) files with consecutive slots.
struct SRun
{
    EGroup group;
    const char *stem;    // file name before the number, e.g. "an_Bokeh"
    const char *family;  // the stem without the group prefix and a trailing "_"
    int count;           // 0: a single file "<stem>.dat" without number
    // Minimum width of the number, padded with zeros: 2 gives "01", 1 gives "1".
    int digits;
    // Slot of the run's first file; file number k goes to firstSlot + k - 1.
    int firstSlot;
    int width, height;
    int kind;
    bool halve, to24Bit;
    // Per-file sizes of runs whose files differ (width, height pairs), or null.
    const int *sizes = nullptr;
};

// One width, height pair per file of the run, so the array needs 2 * count values; expand() does
// not check its length. The second puzzle file is 768 x 1024.
constexpr int kPuzzleSizes[] = {1024, 768, 768, 1024, 512, 512, 1024, 1024, 1024, 768, 768, 1024, 512, 512};
constexpr int kGlowSizes[] = {1400, 1400, 1200, 1200, 1000, 1000, 1200, 1200, 1200, 1200, 900, 900,
                              1100, 1100, 900,  900,  1200, 1200, 1100, 1100, 1300, 1300, 600, 600};

// A slot has one run, but for the paper of 18..24: "an_" holds an aged
// alternative to the plain "2d_" set and replaces it when both are on. The
// light leaks of 680..689 are the "li_" run's alone.
const SRun kRuns[] = {
    {EGroup::TwoD, "2d_structure", "structure", 0, 0, 2, 993, 993, 0, true, false},
    {EGroup::TwoD, "2d_cubes", "cubes", 0, 0, 3, 512, 512, 0, false, false},
    {EGroup::TwoD, "2d_Fabric", "Fabric", 7, 2, 4, 512, 512, 0, true, true},
    {EGroup::TwoD, "2d_crack", "crack", 7, 2, 11, 512, 512, 0, true, true},
    {EGroup::TwoD, "2d_paper", "paper", 7, 2, 18, 512, 512, 0, true, true},
    {EGroup::TwoD, "2d_metal", "metal", 7, 2, 25, 512, 512, 0, true, true},
    {EGroup::TwoD, "2d_puzzle", "puzzle", 7, 1, 33, 0, 0, 0, true, true, kPuzzleSizes},
    {EGroup::TwoD, "2d_bubble", "bubble", 6, 1, 40, 128, 128, 0, false, false},
    {EGroup::TwoD, "2d_linen", "linen", 7, 2, 46, 512, 512, 0, true, true},
    {EGroup::TwoD, "2d_wave", "wave", 4, 2, 400, 1024, 1024, 0, true, true},
    {EGroup::TwoD, "2d_pbrush", "pbrush", 32, 2, 440, 64, 64, 0, false, false},
    {EGroup::TwoD, "2d_chalk", "chalk", 4, 2, 510, 512, 512, 1, true, true},
    {EGroup::TwoD, "2d_theme", "theme", 4, 2, 540, 384, 384, 1, true, false},
    {EGroup::Cd0, "cd0_flag", "flag", 32, 2, 360, 1024, 768, 1, true, true},
    {EGroup::Cd0, "cd0_motiv_", "motiv", 10, 2, 420, 1024, 768, 1, true, true},
    {EGroup::Cd2, "cd2_hwmotiv", "hwmotiv", 18, 2, 480, 1024, 1024, 1, true, true},
    {EGroup::An, "an_paper", "paper", 7, 2, 18, 512, 512, 0, true, true},
    {EGroup::An, "an_stone", "stone", 28, 2, 200, 512, 512, 0, true, true},
    {EGroup::An, "an_Staub", "Staub", 7, 2, 61, 512, 512, 0, false, false},
    {EGroup::An, "an_Bokeh", "Bokeh", 32, 2, 68, 64, 64, 0, false, false},
    {EGroup::An, "an_light", "light", 30, 2, 110, 512, 512, 1, true, false},
    {EGroup::An, "an_tone", "tone", 32, 2, 140, 128, 128, 1, false, false},
    {EGroup::An, "an_vignette", "vignette", 21, 2, 240, 320, 320, 1, true, true},
    {EGroup::An, "an_double", "double", 12, 2, 280, 768, 768, 2, true, true},
    {EGroup::An, "an_frame", "frame", 30, 2, 300, 1024, 1024, 1, true, true},
    {EGroup::An, "an_obscura", "obscura", 6, 2, 340, 1024, 1024, 3, false, true},
    {EGroup::Nat, "nat_snow", "snow", 0, 0, 32, 576, 640, 1, false, false},
    {EGroup::Nat, "nat_moon", "moon", 0, 0, 1, 1000, 1000, 0, true, true},
    {EGroup::Nat, "nat_fog", "fog", 8, 2, 520, 512, 512, 1, true, true},
    {EGroup::Li, "li_glow", "glow", 12, 2, 600, 0, 0, 1, true, true, kGlowSizes},
    {EGroup::Li, "li_border", "border", 10, 2, 630, 1000, 1000, 1, true, true},
    {EGroup::Li, "li_bokeh", "bokeh", 18, 2, 660, 64, 64, 0, false, false},
    {EGroup::Li, "li_lierr", "lierr", 10, 2, 680, 1024, 1024, 1, true, true},
    {EGroup::Li, "li_firework", "firework", 18, 2, 720, 512, 512, 1, true, true},
    {EGroup::Li, "li_spot", "spot", 8, 2, 760, 600, 600, 1, false, true},
    {EGroup::Grain, "gr_grain", "grain", 18, 2, 900, 64, 64, 0, false, false},
};

// Turns the runs into one entry per file, keeping the table's order. That order is the load order,
// so a new run belongs among the rows of its own group. The "2d_Fabric" run (7 files, 2 digits,
// first slot 4) gives 2d_Fabric01.dat in slot 4 up to 2d_Fabric07.dat in slot 10.
std::vector<SEntry> expand()
{
    std::vector<SEntry> entries;
    for (const SRun &run : kRuns) {
        // A single file has count 0 but still needs one pass, which gives it number 1 and the
        // run's first slot.
        const int count = run.count > 0 ? run.count : 1;
        for (int i = 0; i < count; ++i) {
            SEntry e;
            // Stays empty for a single file, so its name is just the stem and the ending, as in
            // "2d_cubes.dat".
            char number[16] = "";
            if (run.count > 0)
                std::snprintf(number, sizeof number, "%0*d", run.digits, i + 1);
            e.name = std::string(run.stem) + number + ".dat";
            // Slots are not unique over the entries: 2d_paper03.dat and an_paper03.dat both get 18
            // + 2 = 20. Only the file name tells such a pair apart.
            e.slot = run.firstSlot + i;
            // Runs with a size list carry 0 x 0 in the table, so the list has to take precedence.
            // For 2d_puzzle2.dat, i is 1 and the pair at indices 2 and 3 is used.
            e.width = run.sizes ? run.sizes[2 * i] : run.width;
            e.height = run.sizes ? run.sizes[2 * i + 1] : run.height;
            e.displayKind = run.kind;
            e.halve = run.halve;
            e.to24Bit = run.to24Bit;
            e.group = run.group;
            e.family = run.family;
            e.number = i + 1;
            entries.push_back(std::move(e));
        }
    }
    return entries;
}

}  // namespace

// The list is built on the first call and never changed afterwards, so references and pointers to
// its entries stay valid until the program's exit destructors run. The language makes the first
// call safe from several threads at once.
const std::vector<SEntry> &Entries()
{
    static const std::vector<SEntry> entries = expand();
    return entries;
}

const std::vector<SGroup> &Groups()
{
    // Group() uses the enum value as an index into this list, so the rows must stay in EGroup
    // order, with one row for each group. An empty list means that the group requests no slots
    // itself.
    static const std::vector<SGroup> groups = {
        {EGroup::TwoD, "2d_", {2, 3, 40, 41, 42, 43, 44, 45}},
        {EGroup::Cd0, "cd0_", {}},
        {EGroup::Cd2, "cd2_", {}},
        {EGroup::An, "an_", {}},
        {EGroup::Nat, "nat_", {32, 1}},
        {EGroup::Li, "li_", {}},
        {EGroup::Grain, "gr_", {900, 901, 902, 903, 904, 905, 906, 907, 908, 909, 910, 911, 912, 913, 914, 915, 916, 917}},
    };
    return groups;
}

const SGroup &Group(EGroup group)
{
    // There is no range check: the argument must be one of the seven enumerators.
    return Groups()[static_cast<int>(group)];
}

// Compares the whole name, including prefix, number and ".dat", and case matters: "an_Bokeh01.dat"
// and "li_bokeh01.dat" are different files. The search is linear over the full list, which matters
// to a caller that looks up many names. The result points into the list of Entries(), so the
// caller must not free it.
const SEntry *Find(const std::string &name)
{
    for (const SEntry &e : Entries())
        if (e.name == name)
            return &e;
    return nullptr;
}

}  // namespace TextureCatalogue
