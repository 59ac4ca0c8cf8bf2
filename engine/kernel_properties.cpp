// The per-kernel property lookups: an index over the kernel declarations
// (engine/kernel_declaration.h) that the dispatch table installs at start-up, plus
// the stored "send to the CPU" flags that "kernel.ini" keeps. The OpenCL
// manager and the run-kernel entry read them.
#include "engine/kernel_properties.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/kernel_names.h"

namespace {

using Condition = MP_NeutralCondition;
using Test = MP_NeutralTest;
using HaloKind = MP_HaloKind;

// PairNear compares two entries of one row, while the other tests look at entry 0 of each row from
// first to last and need all of them to pass. A range with first above last passes, because the
// loop has nothing to reject.
bool holds(const Condition &c, const Params &p)
{
    if (c.test == Test::PairNear)
        return std::fabs(p.p[c.first][c.i] - p.p[c.first][c.j]) <= c.b;
    for (int row = c.first; row <= c.last; ++row) {
        const float v = p.p[row][0];
        bool ok = false;
        switch (c.test) {
        case Test::AtMost: ok = v <= c.a; break;
        case Test::AtLeast: ok = v >= c.a; break;
        case Test::InRange: ok = v >= c.a && v <= c.b; break;
        case Test::Near: ok = std::fabs(v - c.a) <= c.b; break;
        case Test::PairNear: break;
        }
        if (!ok)
            return false; // NaN fails every test, so a NaN control never counts as neutral
    }
    return true;
}

constexpr int kDefaultHalo = 500;
// Far above any image height; keeps halo x multiplier products well inside int.
constexpr float kMaxHalo = float(1 << 20);

// The NaN test has to come before the clamp, which would let NaN through to an undefined int
// conversion. So 12.9 gives 12, -4 gives 0 and NaN gives 500.
int haloFromFloat(float v)
{
    if (std::isnan(v))
        return kDefaultHalo; // an unknown control: the default, widest halo
    return int(std::clamp(v, 0.0f, kMaxHalo)); // truncates toward zero
}

// Far above the number of stored flags any kernel list needs.
constexpr int kMaxStoredFlags = 64;

// Written at start-up (file load or measurement) on the GUI thread, read by
// the run-kernel entry on the calculating thread.
std::atomic<unsigned> g_storedFlags[kMaxStoredFlags];

// byName points into declarations and its keys view the name characters, so declarations must not
// grow or move once byName is being filled, and the name strings must outlive the index.
struct Index
{
    std::vector<MP_KernelDeclaration> declarations;
    std::unordered_map<std::string_view, const MP_KernelDeclaration *> byName;
    std::vector<const char *> deviceDisabled; // by switch position
    std::vector<const char *> storedFlagNames; // by flag position
};

// Every index ever installed stays alive (a lookup on another thread may still
// hold one); start-up installs one, test programs a few.
std::mutex g_installMutex;
// Null until the first install; lookups then answer as they do for an unknown name.
std::atomic<const Index *> g_index{nullptr};

std::vector<std::unique_ptr<Index>> &installedIndexes()
{
    static std::vector<std::unique_ptr<Index>> indexes; // first used at install, after static initialisation
    return indexes;
}

// The acquire load pairs with the release store in MP_SetKernelDeclarations, so a thread that sees
// the new pointer also sees the filled map and lists behind it.
const Index *currentIndex()
{
    return g_index.load(std::memory_order_acquire);
}

// Gives null for a null name, an unknown name or a missing index, and the callers turn that into
// their own default. Names match exactly, including case.
const MP_KernelDeclaration *findProps(const char *kernelName)
{
    const Index *index = currentIndex();
    if (!index || !kernelName)
        return nullptr;
    auto it = index->byName.find(std::string_view(kernelName));
    return it == index->byName.end() ? nullptr : it->second;
}

// The stored flag of a kernel that keeps one, or null.
std::atomic<unsigned> *storedFlagOf(const MP_KernelDeclaration *k)
{
    // A negative position means the kernel keeps no flag. Both bounds are checked here so that the
    // callers can use the result after a null test alone.
    if (!k || k->storedFlag < 0 || k->storedFlag >= kMaxStoredFlags)
        return nullptr;
    return &g_storedFlags[k->storedFlag];
}

// p[row][index] of the record, or NaN when there is no record.
float control(const Params *params, int row, int index)
{
    return params ? params->p[row][index] : std::nanf("");
}

} // namespace

// Answers 1 whenever neutrality can't be shown: unknown kernel, no neutral list or no record.
// Otherwise the kernel is neutral when all its conditions hold together, so one failing condition
// is enough for 1.
int MP_UI_KernelHasEffect(const char *kernelName, const Params *params)
{
    const MP_KernelDeclaration *k = findProps(kernelName);
    if (!k || !k->neutral || !params)
        return 1;
    for (int i = 0; i < k->neutralCount; ++i)
        if (!holds(k->neutral[i], *params))
            return 1;
    return 0;
}

// Takes the first condition that covers the row and writes a value that satisfies it. PairNear is
// skipped because it relates two entries and gives no single value. On a 0 return, value is left
// untouched.
int MP_KernelNeutralControl(const char *kernelName, int row, float *value)
{
    const MP_KernelDeclaration *k = findProps(kernelName);
    if (!k || !k->neutral || !value)
        return 0;
    for (int i = 0; i < k->neutralCount; ++i) {
        const Condition &c = k->neutral[i];
        if (c.test == Test::PairNear || row < c.first || row > c.last)
            continue;
        switch (c.test) {
        // Prefers the plain end of the control range if the limit allows it: AtMost 0.001 gives 0,
        // AtMost -1 gives -1, and AtLeast 0.999 gives 1.
        case Test::AtMost: *value = std::min(c.a, 0.0f); break;
        case Test::AtLeast: *value = std::max(c.a, 1.0f); break;
        case Test::InRange: *value = 0.5f * (c.a + c.b); break;
        case Test::Near: *value = c.a; break;
        case Test::PairNear: break;
        }
        return 1;
    }
    return 0;
}

int MP_UI_KernelNeedsWholeImage(const char *kernelName)
{
    const MP_KernelDeclaration *k = findProps(kernelName);
    return k && (k->flags & MP_KernelWholeImage) ? 1 : 0;
}

// Tells whether the declaration has a switch position at all, not how that switch is currently
// set.
int MP_UI_KernelIsDeviceDisabled(const char *kernelName)
{
    const MP_KernelDeclaration *k = findProps(kernelName);
    return k && k->deviceSwitch >= 0 ? 1 : 0;
}

std::vector<const char *> MP_DeviceDisabledKernelNames()
{
    const Index *index = currentIndex();
    return index ? index->deviceDisabled : std::vector<const char *>();
}

// An unknown kernel answers 0, as does one without a driver. The StoredFlag and
// DeviceUnlessPreSmooth rules read live settings, so the answer for the same name can change
// between calls.
int MP_UI_KernelIsCPUOnly(const char *kernelName)
{
    const MP_KernelDeclaration *k = findProps(kernelName);
    if (!k)
        return 0;
    switch (k->cpu) {
    case MP_CpuRule::NoDriver: return 0;
    case MP_CpuRule::Always: return 1;
    case MP_CpuRule::StoredFlag: {
        const std::atomic<unsigned> *flag = storedFlagOf(k);
        // Relaxed order is enough because the flag stands alone: no other data is published
        // through it.
        return flag && flag->load(std::memory_order_relaxed) ? 1 : 0;
    }
    case MP_CpuRule::Device: return 0;
    case MP_CpuRule::DeviceUnlessPreSmooth: return MP_UI_GetPreSmoothFlags() != 0 ? 1 : 0;
    }
    return 0;
}

int MP_UI_IsMaskKernel(const char *kernelName)
{
    const MP_KernelDeclaration *k = findProps(kernelName);
    return k && (k->flags & MP_KernelMask) ? 1 : 0;
}

int MP_UI_IsToneMappingKernel(const char *kernelName)
{
    const MP_KernelDeclaration *k = findProps(kernelName);
    return k && (k->flags & MP_KernelToneMapping) ? 1 : 0;
}

int MP_UI_IsOriginalBlendKernel(const char *kernelName)
{
    const MP_KernelDeclaration *k = findProps(kernelName);
    return k && (k->flags & MP_KernelOriginalBlend) ? 1 : 0;
}

// A null record makes the control and the scale NaN, which haloFromFloat turns into the default of
// 500, while a Constant rule needs no record. For ScaledControl, a control of 0.5, a factor of 100
// and a scale of 0.5 give 25.
int MP_UI_GetKernelHalo(const char *kernelName, const Params *params)
{
    const MP_KernelDeclaration *k = findProps(kernelName);
    if (!k)
        return kDefaultHalo;
    const MP_HaloRule &h = k->halo;
    const float s = params ? params->previewscalingfactor : std::nanf("");
    switch (h.kind) {
    case HaloKind::Default: return kDefaultHalo;
    case HaloKind::ScaledControl: return haloFromFloat(control(params, MP_HaloControlRow, 0) * h.factor * s);
    case HaloKind::Control: return haloFromFloat(control(params, MP_HaloControlRow, 0));
    case HaloKind::Scaled: return haloFromFloat(h.factor * s);
    case HaloKind::Constant: return h.constant;
    }
    return kDefaultHalo;
}

int MP_UI_GetKernelSplineIndex(const char *kernelName)
{
    const MP_KernelDeclaration *k = findProps(kernelName);
    return k ? k->splineRow : -1;
}

int MP_UI_GetKernelGeometryIndex(const char *kernelName)
{
    const MP_KernelDeclaration *k = findProps(kernelName);
    return k ? k->areasRow : -1;
}

int MP_KernelControlRow(const char *kernelName, MP_ControlKind kind, int nth)
{
    const MP_KernelDeclaration *k = findProps(kernelName);
    if (!k || !k->controlRows)
        return -1;
    // nth counts from 0 and drops only on rows of the wanted kind, since && skips the decrement
    // for the others. With kinds A, B, A, asking for A with nth 1 returns row 2.
    for (int row = 0; row < k->controlCount; ++row)
        if (k->controlRows[row].kind == kind && nth-- == 0)
            return row;
    return -1;
}

int MP_KernelControlRowNamed(const char *kernelName, const char *controlName)
{
    const MP_KernelDeclaration *k = findProps(kernelName);
    if (!k || !k->controlRows || !controlName || !*controlName)
        return -1;
    for (int row = 0; row < k->controlCount; ++row)
        if (k->controlRows[row].name && std::strcmp(k->controlRows[row].name, controlName) == 0)
            return row;
    return -1;
}

float MP_UI_GetKernelLoopstepFactor(const char *kernelName)
{
    const MP_KernelDeclaration *k = findProps(kernelName);
    return k && (k->flags & MP_KernelLoopstep09) ? 0.9f : 1.0f;
}

// 0 means that the kernel has no such rule, and MP_UI_GetKernelPackPixels then keeps the factor it
// worked out itself.
int MP_UI_GetHDKernelPackFactor(const char *kernelName, const Params *params)
{
    const MP_KernelDeclaration *k = findProps(kernelName);
    if (!k || k->hdPack == MP_HDPack::None)
        return 0;
    if (k->hdPack == MP_HDPack::Two)
        return 2;
    // The added 0.1 keeps rounding from dropping a level at the truncation: a control of 1/3 gives
    // about 3.1, so level 3 and a factor of 32.
    float levelF = control(params, MP_HDPackLevelRow, 0) * 9.0f + 0.1f;
    // Levels 9 and above share one factor; an unknown control takes the
    // smallest packs.
    levelF = std::isnan(levelF) ? 9.0f : std::clamp(levelF, -1.0f, 9.0f);
    const int level = int(levelF);
    if (level <= 2)
        return 64;
    if (level <= 4)
        return 32;
    if (level <= 6)
        return 16;
    if (level <= 8)
        return 8;
    return 4;
}

// The halo in scaled pixels picks a class factor, the kernel exponent adjusts it, and an HD factor
// replaces the result if there is one. The final factor multiplies the engine's maximum pixels per
// pack.
int MP_UI_GetKernelPackPixels(const char *kernelName, const Params *params)
{
    const int halo = MP_UI_GetKernelHalo(kernelName, params);
    const float multiplier = params ? params->unit_kernel_multiplier : std::nanf("");
    float rF = float(halo) * multiplier;
    // r only selects a class below; 451 and more share the last one, which an
    // unknown multiplier also takes (smallest packs).
    rF = std::isnan(rF) ? 451.0f : std::clamp(rF, -1.0f, 451.0f);
    const int r = int(rF);

    static const struct { int maxR; int b; } kClasses[] = {
        {2, 128}, {10, 112}, {20, 96}, {30, 88}, {50, 80}, {70, 72},
        {110, 64}, {150, 56}, {250, 48}, {350, 40}, {450, 36}, {INT_MAX, 32},
    };
    int b = 32;
    for (const auto &cls : kClasses) {
        // The first class whose limit reaches r wins, so the table must stay in ascending order.
        // Limits are inclusive: r = 10 gives 112 and r = 11 gives 96.
        if (r <= cls.maxR) {
            b = cls.b;
            break;
        }
    }

    int c = b;
    if (r > 2) {
        const float exponent = params ? params->kernel_exponent : std::nanf("");
        // An exponent of 1 keeps b and 0 halves it. For r = 25, b is 88, and an exponent of 0.5
        // gives 0.75 x 88 = 66.
        float cF = (exponent + 1.0f) * 0.5f * float(b);
        cF = std::isnan(cF) ? 2.0f : std::clamp(cF, 2.0f, 256.0f);
        c = int(cF);
    }
    const int hd = MP_UI_GetHDKernelPackFactor(kernelName, params);
    if (hd > 0)
        c = hd;
    c = std::clamp(c, 2, 256);
    // Multiplied in 64 bits because the product may exceed int before it is clamped.
    const int64_t pixels = int64_t(MP_UI_GetMaxPixelPerKernelPack()) * c;
    return int(std::clamp<int64_t>(pixels, 0, INT_MAX));
}

// Stores any nonzero flag as 1. Returns -1, changing nothing, for a kernel that keeps no flag. The
// flags live outside the index, by position, so a new install does not reset them.
int MP_UI_SetKernelCPUOnlyFlag(const char *kernelName, unsigned flag)
{
    const MP_KernelDeclaration *k = findProps(kernelName);
    std::atomic<unsigned> *stored = storedFlagOf(k);
    if (!stored)
        return -1;
    stored->store(flag != 0 ? 1u : 0u, std::memory_order_relaxed);
    return 0;
}

int MP_UI_GetKernelCPUOnlyFlag(const char *kernelName)
{
    const MP_KernelDeclaration *k = findProps(kernelName);
    const std::atomic<unsigned> *stored = storedFlagOf(k);
    return stored ? int(stored->load(std::memory_order_relaxed)) : -1;
}

std::vector<const char *> MP_StoredCPUFlagKernelNames()
{
    const Index *index = currentIndex();
    return index ? index->storedFlagNames : std::vector<const char *>();
}

// Builds the whole index privately and publishes it last, so readers see either the old one or the
// complete new one. Null declarations or a count of 0 or less install an empty index. Name strings
// are not copied and must stay alive.
void MP_SetKernelDeclarations(const MP_KernelDeclaration *declarations, int count)
{
    auto index = std::make_unique<Index>();
    if (declarations && count > 0)
        index->declarations.assign(declarations, declarations + count);
    // The loop variable has to be a reference: byName stores its address, which must be that of
    // the element in the vector.
    for (const MP_KernelDeclaration &declaration : index->declarations) {
        if (!declaration.name)
            continue;
        index->byName.emplace(std::string_view(declaration.name), &declaration); // the first declaration of a name holds
        if (declaration.deviceSwitch >= 0) {
            // Grows the list to reach the position, filling with null: position 3 in an empty list
            // makes four entries. If two declarations share a position, the later one stays.
            if (int(index->deviceDisabled.size()) <= declaration.deviceSwitch)
                index->deviceDisabled.resize(size_t(declaration.deviceSwitch) + 1, nullptr);
            index->deviceDisabled[size_t(declaration.deviceSwitch)] = declaration.name;
        }
        if (declaration.storedFlag >= 0 && declaration.storedFlag < kMaxStoredFlags) {
            if (int(index->storedFlagNames.size()) <= declaration.storedFlag)
                index->storedFlagNames.resize(size_t(declaration.storedFlag) + 1, nullptr);
            index->storedFlagNames[size_t(declaration.storedFlag)] = declaration.name;
        }
    }
    // A gap in the positions (a declaration missing) leaves no null behind.
    auto dropNull = [](std::vector<const char *> &v) { v.erase(std::remove(v.begin(), v.end(), nullptr), v.end()); };
    dropNull(index->deviceDisabled);
    dropNull(index->storedFlagNames);
    std::lock_guard<std::mutex> lock(g_installMutex);
    // Moving the unique_ptr into the list afterwards leaves the Index at the same address, so the
    // pointer published here remains valid.
    g_index.store(index.get(), std::memory_order_release);
    installedIndexes().push_back(std::move(index));
}

// The result points into a retained index, so a later install does not free it, though it then
// still shows the older declaration.
const MP_KernelDeclaration *MP_FindKernelDeclaration(const char *kernelName)
{
    return findProps(kernelName);
}
