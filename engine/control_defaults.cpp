// Fallbacks for non-finite values of a run's record: the control defaults of
// the kernel's declaration (engine/kernel_declaration.h) and the engine's defaults
// for the header fields.
#include "engine/control_defaults.h"

#include <cmath>
#include <cstring>

#include "engine/engine_settings.h"
#include "engine/kernel_names.h"
#include "engine/kernel_properties.h"
#include "engine/kernel_declaration.h"

namespace {

// Control values a declared default gives; a curve or a colour uses at most
// twelve values of its row, every further value defaults to 0.
constexpr int kDefaultValues = 12;

// Value index of a control row's default.
float defaultOf(const MP_KernelControl &c, int index)
{
    switch (c.kind) {
    case MP_ControlKind::Slider: return index == 0 ? c.value[0] : 0.0f;
    case MP_ControlKind::Position: return index < 2 ? c.value[index] : 0.0f;
    case MP_ControlKind::Line: return index < 4 ? c.value[index] : 0.0f;
    case MP_ControlKind::Curve: {
        // Six points (x, y); a masking curve flat at 1, a gradation curve on the diagonal.
        if (index >= kDefaultValues)
            return 0.0f;
        const float x = 0.2f * float(index / 2);
        const bool masking = c.value[0] == float(MP_CurveMasking);
        return index % 2 == 0 || !masking ? x : 1.0f;
    }
    case MP_ControlKind::Colour: return index >= 2 && index <= 4 ? c.value[index - 2] : 0.0f;
    case MP_ControlKind::Combo:
        if (index == 0)
            return 0.0f;    // normal
        return index == 1 ? 100.0f : 0.0f;  // opacity in percent
    case MP_ControlKind::Areas: return 0.0f;
    }
    return 0.0f;
}

// The internal colour kernels (no catalogue entry) hold two 3 x 3 matrices,
// input space to XYZ and XYZ to the working space, in rows 3 and 4: their
// neutral value is the identity (a zero matrix gives a black picture).
bool isColourMatrix(const char *kernelName, int row, int index)
{
    if (!kernelName || (row != 3 && row != 4) || index >= 9)
        return false;
    return std::strcmp(kernelName, KernelName::MP_calcPixelColorSpaceConversion) == 0 ||
           std::strcmp(kernelName, KernelName::MP_calcPixelCombinedPrePass) == 0;
}

float fallbackOf(const MP_KernelDeclaration *d, const char *kernelName, int row, int index)
{
    if (d && d->controlRows && row < d->controlCount)
        return index < kDefaultValues ? defaultOf(d->controlRows[row], index) : 0.0f;
    if (isColourMatrix(kernelName, row, index))
        return index % 4 == 0 ? 1.0f : 0.0f;
    float neutral = 0.0f;
    if (index == 0 && MP_KernelNeutralControl(kernelName, row, &neutral) == 1)
        return neutral;
    return 0.0f;
}

const MP_KernelDeclaration *findDefaults(const char *kernelName)
{
    return MP_FindKernelDeclaration(kernelName);
}

} // namespace

float MP_KernelControlFallback(const char *kernelName, int row, int index)
{
    if (row < 0 || row >= MP_MAX_PARAMETER || index < 0 || index >= MP_MAX_PARAMETERSETS)
        return 0.0f;
    return fallbackOf(findDefaults(kernelName), kernelName, row, index);
}

int MP_ReplaceNonFiniteValues(const char *kernelName, Params *params)
{
    if (!params)
        return 0;
    int replaced = 0;
    auto header = [&](float &field, float fallback) {
        if (!std::isfinite(field)) {
            field = fallback;
            ++replaced;
        }
    };
    float lr = 0.0f, lg = 0.0f, lb = 0.0f;
    MP_UI_GetLuminanceWeights(&lr, &lg, &lb);
    header(params->lumr, lr);
    header(params->lumg, lg);
    header(params->lumb, lb);
    header(params->lummin, 0.0f);
    header(params->lummax, 1.0f);
    header(params->previewscalingfactor, 1.0f);
    header(params->kernel_exponent, MP_UI_GetKernelExponent());

    bool looked = false;
    const MP_KernelDeclaration *defaults = nullptr;
    for (int row = 0; row < MP_MAX_PARAMETER; ++row) {
        for (int i = 0; i < MP_MAX_PARAMETERSETS; ++i) {
            float &v = params->p[row][i];
            if (std::isfinite(v))
                continue;
            if (!looked) {
                defaults = findDefaults(kernelName);
                looked = true;
            }
            v = fallbackOf(defaults, kernelName, row, i);
            ++replaced;
        }
    }
    return replaced;
}
