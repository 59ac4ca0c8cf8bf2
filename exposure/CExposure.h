// One photograph of an exposure series: its RGB48 images at full and preview
// size, weight and de-ghost maps at both sizes, file identity, EXIF facts and
// the flags and numbers the fusion uses.
#pragma once

#include <QImage>
#include <QMap>
#include <QPair>
#include <QString>

#include "formats/freeimage.h"

#include <cstdint>

#include "exposure/IExposure.h"

class CExposure : public IExposure
{
public:
    CExposure();
    ~CExposure() override;

    // Weight maps and (when null) de-ghost maps at both sizes, then the RGB48
    // buffers. False after an out-of-memory report; nothing of this call's
    // allocations is left behind then.
    bool Allocate() override;
    // Zero-fills the weight maps, the de-ghost maps only the first time, then
    // both RGB48 buffers.
    void Clear() override;
    // File identity, full size and preview size from a loaded bitmap, without
    // allocating. Refuses a null bitmap and one over 12 megapixels with a report.
    virtual bool SetSizeFromBitmap(const QString &filePath, FIBITMAP *bitmap);
    // Allocates, prepares (PrepareImage) and measures the mean luminance. The
    // bitmap is released in every case.
    virtual bool LoadFromBitmap(FIBITMAP *bitmap, float rawPreviewLuminance);
    // Converts the bitmap into the buffers and runs the import corrections;
    // releases the bitmap and sets *bitmap to null.
    virtual bool PrepareImage(FIBITMAP **bitmap, float rawPreviewLuminance);

    void SetFilePath(const QString &path);
    QString GetFileName() const { return m_sFileName; }
    QString GetFilePath() const { return m_sFilePath; }
    QString GetCameraModel() const { return m_sModel; }

    // When the preview mode is on, frees the full-size RGB48 buffer.
    void ReleaseFullBuffer();

    // Geometry on one exposure (full and preview RGB48 and de-ghost maps).
    // Crop clamps the rectangle to the image; an empty rectangle does nothing.
    void Crop(int left, int top, int right, int bottom, bool rebuildPreview);
    void RotateLeft();
    void RotateRight();
    void Mirror();
    void Flip();

    // Grey picture of the weight map with the de-ghost map over it.
    QImage CreateWeightMapPixmap(int boxWidth, int boxHeight);

    // Image preparation helpers.
    void MatchRawPreviewLuminance(float rawPreviewLuminance);
    void ReExpose(float exposureValue);
    bool MakeSynthetic(CExposure *source, float exposureValue);
    bool Reload();

    // ---- EXIF ---------------------------------------------------------------
    // Reads the file's EXIF data on first use, then returns (titles, tables).
    QPair<QMap<int, QString>, QMap<int, QString>> GetExifMaps();
    // GetExifMaps and the reading itself live in exif_reader.cpp.
    void LoadExif();
    void ReadExifSections(FIBITMAP *bitmap);
    void ReadExifSection(FIBITMAP *bitmap, const char *title, int model);
    void ReadDateTime(FIBITMAP *bitmap);
    void SetExposureTimeText(const QString &text);
    void SetGpsTexts(const QString &latitudeRef, const QString &longitudeRef, const QString &latitude,
                     const QString &longitude);
    QString GetGpsLatitudeDecimal() const;
    QString GetGpsLongitudeDecimal() const;

    QString m_sFilePath;
    QString m_sFileName;
    QMap<int, QString> m_mapExifTitles;  // section title by FreeImage metadata model
    QMap<int, QString> m_mapExifTables;  // section HTML table by metadata model
    bool m_bExifLoaded = false;
    float m_fAvgLuminance = 0.0f;        // mean luminance 0..1
    float m_fGlobalWeight = 0.5f;
    int64_t m_iDateTime = -1;            // capture time in seconds since 1980-01-01, -1 unknown
    int m_iIso = -1;
    int m_iResolutionX = 0;              // dots per inch
    int m_iResolutionY = 0;
    QString m_sMake;
    QString m_sModel;
    QString m_sFNumber;
    float m_fExposureTime = 0.0f;        // seconds
    QString m_sExposureTime;
    QString m_sGps[4];                   // latitude ref, longitude ref, latitude, longitude
    QString m_sDateTime;
    QString m_sDateTimeOriginal;
    QString m_sFocalLength;
    uint16_t *m_pWeightMap = nullptr;          // width * height
    int16_t *m_pDeGhostMap = nullptr;          // width * height signed corrections, 0 = none
    uint16_t *m_pPreviewWeightMap = nullptr;
    int16_t *m_pPreviewDeGhostMap = nullptr;
    bool m_bDeGhostMapsCleared = false;
    bool m_bMaster = false;
    bool m_bDark = false;
    bool m_bFlat = false;
    bool m_bActive = true;
    bool m_bSynthetic = false;
    float m_fExposureValue = 0.5f;       // re-exposure 0..1, 0.5 unchanged
    bool m_bSyntheticFromPreview = false;
    // The picture in the file's own pixels, upright, before the import scaled
    // it to the working size (m_iWidth x m_iHeight); turned and cropped with
    // the picture. 0 when unknown (a project saved without it).
    int m_iFileWidth = 0;
    int m_iFileHeight = 0;

protected:
    // De-ghost maps that the running Allocate() created zeroed.
    bool m_bFreshDeGhost = false;
    bool m_bFreshPreviewDeGhost = false;
    void FreeWeightMaps();
    void FreeDeGhostMaps();
    // Reports "<file name>: <text>" at the stage with the severity.
    void ReportFileMessage(int stage, const QString &text, int severity) const;
};

// The colour temperature the import white balance corrects with, from the
// temperature the import options hold: the 1000..16500 K scale mirrored
// about 6484.7 K; -1 (the image's own grey-world balance) for anything below
// 1000 K, which is how the automatic preset arrives.
float ImportWhiteBalanceKelvin(float temperature);
