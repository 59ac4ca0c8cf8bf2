// Image stacking: the frames of one kind (dark, flat or light frames) are
// loaded one at a time, corrected, added into 32-bit sums and averaged into
// a master image. No window: the main window asks for kind, files and target.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

#include "exposure/exposure_services.h"

enum EStackKind
{
    STACK_DARK = 1,
    STACK_FLAT = 2,
    STACK_LIGHT = 3,
};

// The mean of the added frames, RGB48, top row first. Empty (null image) when
// no frame could be added or the output could not be allocated.
struct SStackingResult
{
    std::unique_ptr<uint16_t[]> image;
    int width = 0;
    int height = 0;
    unsigned int frames = 0;   // frames added (the divisor of the mean)
    QString firstFramePath;    // first loaded frame: name proposal and metadata source
    QStringList skipped;       // files that were not added, with the reason
};

class CImageStacker
{
public:
    // 30,000 x 65,535 still fits the 32-bit sums.
    static constexpr int kMaxFrames = 30000;

    // kind: STACK_DARK, STACK_FLAT or STACK_LIGHT. Light frames are aligned
    // with the options' search radius, accuracy, interpolation and quality.
    CImageStacker(int kind, const SImportOptions &options);

    // Where the luminance weights go when light frames derive their own and
    // when the run restores the previous ones (the options window's sliders);
    // without it they go straight to the engine.
    void SetLuminanceWeightsSink(std::function<void(float r, float g, float b)> sink)
    {
        m_setLuminanceWeights = std::move(sink);
    }

    // Stacks the files (sorted, at most kMaxFrames) with progress on stage 1
    // of the exposure services' reporter. GUI thread; blocks until done.
    SStackingResult Run(const QStringList &files);

    // The files a run uses: sorted case-sensitively, the first kMaxFrames.
    static QStringList SelectFiles(const QStringList &files);
    // The proposed output name without folder and extension:
    // "<first frame>_plus_<frames - 1>_<kind name>"; "MyImage" (translated)
    // stands in for an empty name.
    static QString ProposedName(const QString &firstFramePath, unsigned int frames, int kind);
    // Searches the re-exposure level that brings the frame's mean luminance
    // to reference (at most 10 halving steps from 0.5) and applies it to the
    // frame in place. scratch holds width * height RGB48 pixels; without it the
    // frame is left as it is. Returns the last measured luminance.
    static float MatchLuminance(uint16_t *frame, uint16_t *scratch, int width, int height, float reference);

private:
    int m_iKind;
    SImportOptions m_options;
    std::function<void(float, float, float)> m_setLuminanceWeights;
};
