// The kernel names the post-processing chain runs by itself (pre-passes, the
// look stages, the black/white-point pass) and the twelve mask operators, by
// their role in the chain; the engine's name list spells them.
#pragma once

#include "engine/kernel_names.h"

namespace ppkernel {

// Chain steps.
inline constexpr const char *kLocalContrast = KernelName::MP_calcPixelLocalContrast;
// Each constant is an alias of the engine's own name constant, so a kernel respelled there follows
// here without an edit. These pointers are what PPRun and PPRunFrom take as their kernel argument,
// and they travel on unchanged in SKernelCall::kernel. A hook that has to recognise a stage should
// compare the text, since equal names need not share one address.
inline constexpr const char *kBWPoint = KernelName::MP_calcPixelbwpoint;
inline constexpr const char *kDeNoiseLumHD = KernelName::MP_calcPixelDeNoiseLumHD;
inline constexpr const char *kDeNoiseLumUHD = KernelName::MP_calcPixelDeNoiseLumUHD;
inline constexpr const char *kDeNoiseLumIterHD = KernelName::MP_calcPixelDeNoiseLumIterHD;
// kSubSharpen and kSubDeNoiseAverage are kernels of their own beside kSharpen and kDeNoiseAverage
// of the look stages. Swapping one for the other still compiles, because every constant here has
// the same type.
inline constexpr const char *kSubSharpen = KernelName::MP_calcPixelSubSharpen;
inline constexpr const char *kSubDeNoiseAverage = KernelName::MP_calcPixelSubDeNoiseAverage;

// Look stages.
inline constexpr const char *kHDLumSharpen = KernelName::MP_calcPixelHDLumSharpen;
inline constexpr const char *kHueExpose = KernelName::MP_calcPixelHueExpose;
inline constexpr const char *kColorPalette = KernelName::MP_calcPixelColorPalette;
inline constexpr const char *kColorMix = KernelName::MP_calcPixelColorMix;
inline constexpr const char *kVignette = KernelName::MP_calcPixelVignette;
inline constexpr const char *kGradationLagrange = KernelName::MP_calcPixelGradationLagrange;
inline constexpr const char *kBasicTools = KernelName::MP_calcPixelBasicTools;
inline constexpr const char *kDeNoiseAverage = KernelName::MP_calcPixelDeNoiseAverage;
inline constexpr const char *kSharpen = KernelName::MP_calcPixelSharpen;
inline constexpr const char *kColorIntensity = KernelName::MP_calcPixelColorIntensity;
inline constexpr const char *kColorTemperature = KernelName::MP_calcPixelColorTemperature;
inline constexpr const char *kAddGrain = KernelName::MP_calcPixelAddGrain;
inline constexpr const char *kGaussAura = KernelName::MP_calcPixelGaussAura;
// Not the same kernel as kBWPoint, which belongs to the chain steps above; this one is run as a
// look stage.
inline constexpr const char *kManualBWPoint = KernelName::MP_calcPixelmanualbwpoint;
inline constexpr const char *kSepia = KernelName::MP_calcPixelSepia;
inline constexpr const char *kDoubleDynamicLuminance = KernelName::MP_calcPixelDoubleDynamicLuminance;
inline constexpr const char *kColorVibrance = KernelName::MP_calcPixelColorVibrance;
// Despite its prefix this is a look stage and not one of the twelve mask operators, which run from
// kMaskRemove to kMaskGradation. Code that selects mask operators by the text "Mask" in the name
// would pick it up as a thirteenth.
inline constexpr const char *kMaskLocalContrast = KernelName::MP_calcPixelMaskLocalContrast;

// Mask operators.
inline constexpr const char *kMaskRemove = KernelName::MP_calcPixelMaskRemove;
inline constexpr const char *kMaskDetail = KernelName::MP_calcPixelMaskDetail;
inline constexpr const char *kMaskLuminance = KernelName::MP_calcPixelMaskLuminance;
inline constexpr const char *kMaskSaturation = KernelName::MP_calcPixelMaskSaturation;
inline constexpr const char *kMaskColor = KernelName::MP_calcPixelMaskColor;
inline constexpr const char *kMaskHighlights = KernelName::MP_calcPixelMaskHighlights;
inline constexpr const char *kMaskShadows = KernelName::MP_calcPixelMaskShadows;
// The three channel masks are separate kernels and not one kernel with a channel number, so the
// channel is chosen by the name that is passed.
inline constexpr const char *kMaskChannelR = KernelName::MP_calcPixelMaskChannelR;
inline constexpr const char *kMaskChannelG = KernelName::MP_calcPixelMaskChannelG;
inline constexpr const char *kMaskChannelB = KernelName::MP_calcPixelMaskChannelB;
inline constexpr const char *kMaskMinMax = KernelName::MP_calcPixelMaskMinMax;
inline constexpr const char *kMaskGradation = KernelName::MP_calcPixelMaskGradation;

} // namespace ppkernel
