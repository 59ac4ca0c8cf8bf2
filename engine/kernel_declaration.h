// Everything the engine knows about one kernel, declared once: name, driver,
// device twin, neutral rule, halo, spline and areas rows and flags beside its
// driver, its control rows (kind, range, default, name) in the operator
// catalogue. The property lookups (engine/kernel_properties.h) are an index
// over the installed declarations.
//
// How a family declares its kernels: in the family's .cpp, its …Rows()
// function returns a static array of declarations, one per kernel, written from the
// driver's name and refined by the chained setters below, for example
//
//     static constexpr MP_NeutralCondition kNeutral[] = {MP_AtMost(0, 0.001f), MP_AtMost(2, 0.001f)};
//     static constexpr MP_KernelDeclaration declarations[] = {
//         MP_KERNEL_DECLARATION(MP_calcPixelColorTint).neutralWhen(kNeutral).spline(1).areas(kColorTintRowAreas),
//     };
//     return MP_DeclarationsOf(declarations);
//
// The controls are typed once, in the kernel's entry of the operator catalogue
// (resources/operators/PPOperators.xml): the build writes them from it, in the
// catalogue's row order, as MP_KernelControl arrays (dispatch/catalogue_controls.h)
// and the dispatch table attaches them when it joins the declarations.
// Anything not set keeps the default: no controls (non-finite values become
// neutral ones), no neutral rule (the kernel always runs), halo 500, no spline
// or areas row, CPU only, no device twin, no flag.
// The dispatch table (dispatch/) joins the families' declarations, binds the drivers
// and installs the declarations at start-up.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/kernel_names.h"
#include "engine/params.h"

// The common driver form; a header declares its drivers with the function
// type: `MP_KernelDriverFunction MP_calcPixelA, MP_calcPixelB;`.
typedef int MP_KernelDriverFunction(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                    int dstBytesPerPixel, Params *params);
typedef MP_KernelDriverFunction *MP_KernelDriver;
// The form of MP_calcPixelGaussAura, called with a leading 4.
typedef int (*MP_KernelDriverLead)(int lead, int width, int height, uint16_t *src, uint16_t *dst,
                                   int srcBytesPerPixel, int dstBytesPerPixel, Params *params);

// One condition of a neutral rule. A value is p[row][index]; bounds are
// inclusive and compared in single precision, as the controls are stored.
enum class MP_NeutralTest : uint8_t
{
    AtMost,   // p[row][0] <= a, for every row in first..last
    AtLeast,  // p[row][0] >= a
    InRange,  // a <= p[row][0] <= b
    Near,     // |p[row][0] - a| <= b
    PairNear, // |p[first][i] - p[first][j]| <= b
};

struct MP_NeutralCondition
{
    MP_NeutralTest test;
    int first;
    int last;
    int i;
    int j;
    float a;
    float b;
};

constexpr MP_NeutralCondition MP_AtMost(int row, float bound)
{
    return {MP_NeutralTest::AtMost, row, row, 0, 0, bound, 0.0f};
}
constexpr MP_NeutralCondition MP_AtLeast(int row, float bound)
{
    return {MP_NeutralTest::AtLeast, row, row, 0, 0, bound, 0.0f};
}
constexpr MP_NeutralCondition MP_InRange(int first, int last, float lo, float hi)
{
    return {MP_NeutralTest::InRange, first, last, 0, 0, lo, hi};
}
constexpr MP_NeutralCondition MP_Near(int row, float centre, float tolerance)
{
    return {MP_NeutralTest::Near, row, row, 0, 0, centre, tolerance};
}
constexpr MP_NeutralCondition MP_PairNear(int row, int i, int j, float tolerance)
{
    return {MP_NeutralTest::PairNear, row, row, i, j, 0.0f, tolerance};
}

// The control row the halo formulas read (its first value, p0).
constexpr int MP_HaloControlRow = 0;
// The control row whose first value is the quality level of the HD packs.
constexpr int MP_HDPackLevelRow = 1;

// Halo formulas: p0 = the first value of MP_HaloControlRow, s = previewscalingfactor.
enum class MP_HaloKind : uint8_t
{
    Default,        // 500
    ScaledControl,  // trunc(p0 * factor * s), formed in float in that order
    Control,        // trunc(p0)
    Scaled,         // trunc(factor * s)
    Constant,
};

struct MP_HaloRule
{
    MP_HaloKind kind;
    float factor;
    int constant;
};

constexpr MP_HaloRule MP_HaloDefault() { return {MP_HaloKind::Default, 0.0f, 500}; }
constexpr MP_HaloRule MP_HaloScaledControl(float factor) { return {MP_HaloKind::ScaledControl, factor, 0}; }
constexpr MP_HaloRule MP_HaloControl() { return {MP_HaloKind::Control, 0.0f, 0}; }
constexpr MP_HaloRule MP_HaloScaled(float factor) { return {MP_HaloKind::Scaled, factor, 0}; }
constexpr MP_HaloRule MP_HaloConstant(int rows) { return {MP_HaloKind::Constant, 0.0f, rows}; }

// Where the run-kernel entry sends a kernel.
enum class MP_CpuRule : uint8_t
{
    NoDriver,              // a name without a CPU driver (the 3D effects): not CPU-only
    Always,                // CPU only
    StoredFlag,            // the stored "kernel.ini" flag decides
    Device,                // may always run on the OpenCL device
    DeviceUnlessPreSmooth, // on the device, on the CPU while the pre-smoothing flags are set
};

// OpenCL work packs of the HD denoise/sharpen kernels.
enum class MP_HDPack : uint8_t
{
    None,
    ByLevel, // from the quality level in MP_HDPackLevelRow
    Two,
};

enum MP_KernelFlag : unsigned
{
    MP_KernelWholeImage = 1u << 0,    // runs on the whole image at once (no OpenCL stripes)
    MP_KernelMask = 1u << 1,          // a mask kernel of the post-processing chain
    MP_KernelToneMapping = 1u << 2,   // a tone-mapping kernel
    MP_KernelOriginalBlend = 1u << 3, // blends with the original picture
    MP_KernelLoopstep09 = 1u << 4,    // loop step factor 0.9 instead of 1.0
    MP_KernelReadsTarget = 1u << 5,   // takes its input from the destination buffer, not the source
    MP_KernelScaledCopy = 1u << 6,    // works on a copy scaled by 0.3 .. 0.5: an image without a
                                      // pixel at that scale returns -1 and leaves the target alone
};

// One control row of an operator, in the catalogue's row order (sliders,
// positions, lines, curves, colours, combo, areas). The name is the
// catalogue's untranslated key; a slider's range is the one its page shows.
enum class MP_ControlKind : uint8_t
{
    Slider,
    Position,
    Line,
    Curve,
    Colour,
    Combo,
    Areas,
};

// Which preset family a curve starts from: masking curves start flat at 1
// (the full effect), gradation curves on the diagonal.
enum MP_CurveFamily : uint8_t
{
    MP_CurveGradation,
    MP_CurveMasking,
};

struct MP_KernelControl
{
    MP_ControlKind kind;
    const char *name;
    int min;          // slider only
    int max;          // slider only
    float value[4];   // default: slider v; position x y; line x1 y1 x2 y2; colour r g b; curve: its family
};

constexpr MP_KernelControl MP_Slider(const char *name, int min, int max, float value)
{
    return {MP_ControlKind::Slider, name, min, max, {value, 0.0f, 0.0f, 0.0f}};
}
constexpr MP_KernelControl MP_Position(const char *name, float x, float y)
{
    return {MP_ControlKind::Position, name, 0, 0, {x, y, 0.0f, 0.0f}};
}
constexpr MP_KernelControl MP_Line(const char *name, float x1, float y1, float x2, float y2)
{
    return {MP_ControlKind::Line, name, 0, 0, {x1, y1, x2, y2}};
}
constexpr MP_KernelControl MP_Curve(const char *name, MP_CurveFamily family)
{
    return {MP_ControlKind::Curve, name, 0, 0, {float(family), 0.0f, 0.0f, 0.0f}};
}
constexpr MP_KernelControl MP_Colour(const char *name, float r, float g, float b)
{
    return {MP_ControlKind::Colour, name, 0, 0, {r, g, b, 0.0f}};
}
constexpr MP_KernelControl MP_Combo() { return {MP_ControlKind::Combo, "", 0, 0, {}}; }
constexpr MP_KernelControl MP_Areas() { return {MP_ControlKind::Areas, "", 0, 0, {}}; }

struct MP_KernelDeclaration
{
    const char *name = nullptr;
    MP_KernelDriver driver = nullptr;         // null when driverLead is used or there is no driver yet
    MP_KernelDriverLead driverLead = nullptr; // drivers with a leading integer
    int lead = 0;                             // the leading integer passed to driverLead
    const char *deviceTwin = nullptr;         // the kernel of the device program, or null
    const MP_NeutralCondition *neutral = nullptr; // neutral when all of them hold
    int neutralCount = 0;
    MP_HaloRule halo = MP_HaloDefault();
    int splineRow = -1;   // control row of the six spline points (values 0..11)
    int areasRow = -1;    // control row of the list of areas
    MP_CpuRule cpu = MP_CpuRule::Always;
    int storedFlag = -1;  // position of its flag in "kernel.ini", or -1
    int deviceSwitch = -1; // position of its CL_DISABLE_ switch (0 is put in front first), or -1
    MP_HDPack hdPack = MP_HDPack::None;
    unsigned flags = 0;   // MP_KernelFlag bits
    const MP_KernelControl *controlRows = nullptr; // the catalogue's controls in row order, or null
                                                   // (attached by the dispatch table)
    int controlCount = 0;

    static constexpr MP_KernelDeclaration of(const char *kernelName, MP_KernelDriver d)
    {
        MP_KernelDeclaration s;
        s.name = kernelName;
        s.driver = d;
        return s;
    }
    static constexpr MP_KernelDeclaration ofLead(const char *kernelName, MP_KernelDriverLead d, int leadValue)
    {
        MP_KernelDeclaration s;
        s.name = kernelName;
        s.driverLead = d;
        s.lead = leadValue;
        return s;
    }
    template <size_t N>
    constexpr MP_KernelDeclaration neutralWhen(const MP_NeutralCondition (&conditions)[N]) const
    {
        MP_KernelDeclaration s = *this;
        s.neutral = conditions;
        s.neutralCount = int(N);
        return s;
    }
    constexpr MP_KernelDeclaration haloOf(MP_HaloRule rule) const
    {
        MP_KernelDeclaration s = *this;
        s.halo = rule;
        return s;
    }
    constexpr MP_KernelDeclaration spline(int row) const
    {
        MP_KernelDeclaration s = *this;
        s.splineRow = row;
        return s;
    }
    constexpr MP_KernelDeclaration areas(int row) const
    {
        MP_KernelDeclaration s = *this;
        s.areasRow = row;
        return s;
    }
    // The device program has a kernel of the same name.
    constexpr MP_KernelDeclaration twin() const
    {
        MP_KernelDeclaration s = *this;
        s.deviceTwin = name;
        return s;
    }
    constexpr MP_KernelDeclaration runs(MP_CpuRule rule) const
    {
        MP_KernelDeclaration s = *this;
        s.cpu = rule;
        return s;
    }
    constexpr MP_KernelDeclaration storedCpuFlag(int position) const
    {
        MP_KernelDeclaration s = *this;
        s.storedFlag = position;
        return s;
    }
    constexpr MP_KernelDeclaration deviceDisabled(int switchPosition) const
    {
        MP_KernelDeclaration s = *this;
        s.deviceSwitch = switchPosition;
        return s;
    }
    constexpr MP_KernelDeclaration packs(MP_HDPack pack) const
    {
        MP_KernelDeclaration s = *this;
        s.hdPack = pack;
        return s;
    }
    constexpr MP_KernelDeclaration with(unsigned flagBits) const
    {
        MP_KernelDeclaration s = *this;
        s.flags |= flagBits;
        return s;
    }
};

// A declaration written once from the driver's name: the kernel name constant and
// the driver function of the same name (a driver without a name does not compile).
#define MP_KERNEL_DECLARATION(driver) MP_KernelDeclaration::of(KernelName::driver, driver)
#define MP_KERNEL_DECLARATION_LEAD(driver, lead) MP_KernelDeclaration::ofLead(KernelName::driver, driver, lead)
// A kernel whose name reaches the engine before its CPU driver exists.
#define MP_KERNEL_DECLARATION_UNBOUND(kernel) MP_KernelDeclaration::of(KernelName::kernel, nullptr)

// The declarations one family exports; the table in dispatch/ joins them.
struct MP_KernelRows
{
    const MP_KernelDeclaration *declarations;
    int count;
};

template <size_t N>
constexpr MP_KernelRows MP_DeclarationsOf(const MP_KernelDeclaration (&declarations)[N])
{
    return MP_KernelRows{declarations, int(N)};
}

// Installs the declarations the property lookups read (copied; a later call
// replaces them). Called by the dispatch table's installer at start-up, before
// any kernel runs; tests may install declarations of their own.
void MP_SetKernelDeclarations(const MP_KernelDeclaration *declarations, int count);
// The installed declaration of a name (whole-string, case-sensitive), or null.
const MP_KernelDeclaration *MP_FindKernelDeclaration(const char *kernelName);
