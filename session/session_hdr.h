// The HDR operator as the session keeps it: the operator and parameter rows
// the merge runs, and the choice behind them as the HDR operator dock offers
// it (preset, listed operator, every listed operator's parameter values,
// dynamics, depth map, de-ghosting, fusion). The project keeps it in the
// section "OperatorDock/".
#pragma once

#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

class QSettings;

struct SHdrOperatorSettings
{
    // What the merge runs: the weight operator's kernel (empty: none) and
    // its parameter rows, MP_MAX_PARAMETER x MP_MAX_PARAMETERSETS floats
    // (empty: all zero).
    QString kernel;
    std::vector<float> rows;

    // The choice: the preset entry (-1 none, 0 set by hand), the listed
    // operator's row, and the relative (0..1) value of every parameter
    // slider by (operator row, slot).
    int preset = 0;
    int row = 0;
    std::map<std::pair<int, int>, float> parameters;
    // Unset: the control's default.
    std::optional<float> dynamics, depthSmooth;
    bool depthInverted = false;
    bool deGhost = false, deGhostLocal = true;
    int deGhostMethod = 2;
    std::optional<float> deGhostBlend, deGhostStrength;
    bool deGhostPanorama = false;
    // The fusion mode and scenario; no project keeps them (an opened
    // project starts with 0).
    int fusion = 0, scenario = 0;

    bool operator==(const SHdrOperatorSettings &o) const;
    bool operator!=(const SHdrOperatorSettings &o) const { return !(*this == o); }
};

// The project section "OperatorDock/": written from settings, read into
// settings. Missing, unreadable or non-finite values read as unset (the
// parameters as absent, the whole numbers as 0); the merge's kernel and
// rows are no keys of their own.
void WriteHdrOperatorSection(QSettings *project, const SHdrOperatorSettings &settings);
SHdrOperatorSettings ReadHdrOperatorSection(QSettings *project);
