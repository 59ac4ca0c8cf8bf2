// The one run-kernel entry: every operator run, on the device or on the CPU,
// goes through MP_RunKernel, which skips neutral operators, completes the
// record the same way for both, chooses the device and runs the kernel.
// OpenCLManager::executeKernel and MP_UI_ExecuteKernelCPU forward to it.
#pragma once

#include <cstdint>

#include "engine/params.h"

class OpenCLManager;

enum class MP_RunPlace
{
    Choose, // the device the per-kernel rules and memory limits pick, else the CPU
    CPU,    // the CPU driver, whatever the rules say
};

// How the entry prepares the record before the driver runs.
enum class MP_RunRecord
{
    // As for every operator run: the header fields, the areas count, the
    // spline coefficients, the loop steps and the kernel widths of the
    // kernel's halo.
    Complete,
    // As the caller built it: a step of a composite operator runs with the
    // composite's own completed record, rewritten by the step's table, on the
    // CPU the composite's own run chose (place is not consulted). Only the
    // kernel widths are refilled, and only when scaledWidths > 0.
    AsGiven,
};

struct MP_RunOptions
{
    MP_RunPlace place = MP_RunPlace::Choose;
    // Device runs only: upload src (false: the previous run left the current
    // image on the device) and read the result back into dst (false: keep it
    // there for the next run).
    bool uploadInput = true;
    bool readBack = true;
    // false: run the driver also when the controls are neutral (benchmarks
    // and checks of what a driver itself does with such controls).
    bool skipNeutral = true;
    MP_RunRecord record = MP_RunRecord::Complete;
    // With MP_RunRecord::AsGiven and r > 0: lx and lx_max for
    // trunc(previewscalingfactor * r * unit_kernel_multiplier) rows
    // (MP_calcScaledKernelWidths); 0 keeps those of the record.
    int scaledWidths = 0;
    // The manager whose devices and buffers a Choose run uses; null means the
    // process-wide OpenCLManager::instance().
    OpenCLManager *device = nullptr;
};

// Runs the kernel by name. Non-finite values of the record are first
// replaced by their defaults (MP_ReplaceNonFiniteValues). Returns -2 for a null image or record (the
// progress range is stored all the same), 0 when the operator is neutral or
// the abort flag is set (dst untouched in both cases) or the device path
// succeeded, otherwise the CPU driver's status. -6 only when the current image
// lived on the device and could not be read back for the CPU.
//
// Holds the engine lock throughout; a driver may run another kernel through
// this entry (the lock is recursive) with a record of its own.
int MP_RunKernel(const char *kernel, int width, int height, uint16_t *src, uint16_t *dst, int bytesIn,
                 int bytesOut, Params *params, int progressId, float progressBase, float progressSpan,
                 const MP_RunOptions &options = MP_RunOptions());

// The footprint the entry gives a run of the kernel with this record: the
// kernel's halo (at least 1 row) times the record's unit_kernel_multiplier,
// truncated and again at least 1; fills lx and lx_max for it and returns it.
int MP_FillKernelFootprint(const char *kernel, Params *params);

// The calculation mode for a run whose device buffers need `bytes` bytes:
// the CPU unless the image is small enough for a device and the kernel may
// leave the CPU; the GPU wins when both devices qualify; a forced mode
// overrides the choice except for CPU-only kernels.
int MP_ChooseCalcMode(const char *kernel, int width, int height, double bytes);
