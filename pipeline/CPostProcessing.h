// One preset: an ordered chain of operator instances plus the look settings
// beside it (film type, colour tones, quality sliders, structure record), the
// staged run of the whole look on one of the two process-wide working buffers,
// and the preset file that stores the chain.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "engine/params.h"
#include "pipeline/SPPOperator.h"

class CExposureSeries;
class QPixmap;

class CPostProcessing
{
public:
    CPostProcessing();
    virtual ~CPostProcessing();

    // ---- The chain and its header ---------------------------------------------
    std::vector<SPPOperator> &Operators() { return m_vOperators; }
    const std::vector<SPPOperator> &Operators() const { return m_vOperators; }
    // Layer effect of element index: 4 out of range or without parameters;
    // else from 4 a blend-mode parameter makes it 1 (a mode other than
    // normal) or 0, and a geometry parameter with any shape set adds 2.
    int GetLayerKind(int index) const;

    void SetDisplayName(const QString &name) { m_sDisplayName = name; }
    void SetCategory(const QString &category) { m_sCategory = category; }
    void SetFileName(const QString &fileName) { m_sFileName = fileName; }
    // Translated in context "PPPreset" unless the category is "user".
    QString GetDisplayName() const;
    QString GetTitle() const { return GetDisplayName(); }
    QString GetCategory() const { return m_sCategory; }
    QString GetFileName() const { return m_sFileName; }
    QString GetSearchTag() const { return m_sSearchTag; }
    QString GetTranslatedSearchTag() const { return m_sTranslatedSearchTag; }
    void SetSearchTag(const QString &tag) { m_sSearchTag = tag; }
    uint32_t GetTimeStamp() const { return uint32_t(m_iTimeStamp); }
    void RenewTimeStamp();
    void SetTimeStamp(uint32_t stamp) { m_iTimeStamp = int32_t(stamp); }

    // Flags kept for the presets dock, the post-processing dock and the main window.
    bool m_bForceUpdate = false;
    bool m_bChanged = false;

    // ---- Look settings ---------------------------------------------------------------
    void SetGreyScaleColor(float v) { m_fGreyScaleColor = v; }
    void SetGreyScaleSaturation(float v) { m_fGreyScaleSaturation = v; }
    float GetGreyScaleColor() const { return m_fGreyScaleColor; }
    float GetGreyScaleSaturation() const { return m_fGreyScaleSaturation; }
    void SetFilmType(int index) { m_iFilmType = index; }
    int GetFilmType() const { return m_iFilmType; }
    // Film intensity and graining are refreshed from the dock by Process; a run
    // without a dock keeps these.
    void SetFilmIntensity(float v) { m_fFilmIntensity = v; }
    void SetFilmGraining(float v) { m_fFilmGraining = v; }
    void SetStructure(int type, const float values[5], bool skipQuality, const int colours[4]);
    bool GetSkipQuality() const { return m_bSkipQuality; }
    void SetExposureSeries(CExposureSeries *series) { m_pExposureSeries = series; }
    CExposureSeries *GetExposureSeries() const { return m_pExposureSeries; }

    // ---- Preset files ------------------------------------------------------------------
    // Reads the file named by the file name member. False when an operator was
    // skipped (unknown kernel) or content was refused; the reasons are in
    // LoadProblems(). A missing file reads as an empty preset (true).
    bool LoadPreset();
    void AppendPreset(const QString &fileName);
    // Writes atomically: a failed save keeps the previous file (false).
    bool SavePreset(bool exportAsUser);
    bool SavePresetAs(const QString &fileName, bool exportAsUser);
    const QStringList &LoadProblems() const { return m_LoadProblems; }
    static unsigned int CurrentTimeStamp();
    static QString ParameterGroupName(int index);

    // ---- The run ---------------------------------------------------------------------
    // Bit set: 1 blend mode other than normal, 2 an area in use, 4 no combo
    // parameter (also for an index out of range or no parameters).
    int GetOperatorLayerState(int index) const;
    static bool OperatorHasEffect(const SPPOperator &op);
    // Runs the preset in place on the main or thumbnail working buffer.
    void Process(int fullWidth, int fullHeight, bool thumbnail);

    // ---- Working buffers (process-wide) ----------------------------------------------
    static void SetInputImage(const uint16_t *source, int sourceWidth, int sourceHeight, int boxWidth,
                              int boxHeight, bool thumbnail);
    // The main working buffer becomes `pixels` (width x height RGB48, from
    // std::malloc or MP_AllocHugeBlock), which the caller gives up: the start
    // SetInputImage would make of them at their own size, without the copy.
    static void TakeInputImage(uint16_t *pixels, int width, int height);
    static uint16_t *GetResultBuffer();
    static void GetResultSize(int *width, int *height);
    static uint16_t *GetThumbnailBuffer();
    static void GetThumbnailSize(int *width, int *height);
    static void FreeWorkingBuffers();
    // The picture of the main or the thumbnail buffer at its own size, drawn
    // by the pictures hook into *out. The preview's border colour becomes the
    // picture's average border colour with calcBorderColor, else 46, 46, 46.
    // False, *out untouched, without that buffer or hook or when the drawing fails.
    static bool CreateResultPixmap(QPixmap *out, bool calcBorderColor, bool thumbnail);
    // The histogram picture of the main buffer in a box of width x height
    // (-1 x -1: the buffer's own size) with the five channel switches. False,
    // *out untouched, as above.
    static bool CreateResultHistogramPixmap(QPixmap *out, int width, int height, bool luminance, bool red,
                                            bool green, bool blue, bool cumulative);

    // ---- Look stages (run by Process; public for the dock's previews) ----------------
    void ProcessQualityDenoise(int fullWidth, int fullHeight, bool suppress, uint16_t *image, int width, int height);
    void ProcessFilmType(int fullWidth, int fullHeight, uint16_t *image, int width, int height);
    void ProcessColorTones(int fullWidth, int fullHeight, uint16_t *image, int width, int height, int type,
                           float strength, float exponent);
    void ProcessQualityFinish(int fullWidth, int fullHeight, uint16_t *image, int width, int height);

private:
    bool PreviousStepRunsOnCpu(size_t i) const;
    bool NextStepRunsOnCpu(size_t i) const;
    void RunOperator(size_t i, int fullWidth, int fullHeight, uint16_t *image, int width, int height, bool thumbnail,
                     uint16_t *startCopy, int k, int n);
    void RunToneMapping(const SPPOperator &op, Params *params, uint16_t *image, int width, int height, bool upload,
                        bool download, float base, float slot, bool thumbnail);
    void RunDenoise(const SPPOperator &op, Params *params, uint16_t *image, int width, int height, bool upload,
                    bool download, float base, float slot);
    void ProcessSelectivePaint(uint16_t *image, int width, int height);
    void LoadPresetFile(const QString &fileName, bool append);

    std::vector<SPPOperator> m_vOperators;
    QString m_sDisplayName;
    QString m_sCategory;
    QString m_sFileName;
    bool m_bAppend = false;
    int32_t m_iTimeStamp = 0;
    float m_fGreyScaleColor = 0.0f;
    float m_fGreyScaleSaturation = 0.0f;
    int32_t m_iStructureType = 0;
    float m_fStructureValues[5] = {0.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    int32_t m_iStructureColors[4] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    bool m_bSkipQuality = false;
    int32_t m_iFilmType = 0;
    float m_fFilmIntensity = 0.0f;
    float m_fFilmGraining = 0.0f;
    CExposureSeries *m_pExposureSeries = nullptr;
    QString m_sTranslatedSearchTag;
    QString m_sSearchTag;
    QStringList m_LoadProblems;
    bool m_bLoadFailed = false;
};
