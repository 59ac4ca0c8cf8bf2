// The crop and subtitle record that the crop window fills and the image
// writer reads, and the painter that draws the subtitle text.
#pragma once

#include <QString>

#include <functional>

class QPainter;

struct SCropData
{
    SCropData() { Reset(); }

    // No crop, the whole image (0, 0, 1, 1), no ratio, subtitle at the
    // bottom without background, middle text size, no text, font "Arial".
    void Reset()
    {
        bIsCropUsed = false;
        fRRectCropRelLeft = 0.0f;
        fRRectCropRelTop = 0.0f;
        fRRectCropRelRight = 1.0f;
        fRRectCropRelBottom = 1.0f;
        fAspectRatio = -1.0f;
        bIsBottom = true;
        bHasBackground = false;
        eTextSize = 1;
        strText.clear();
        strFontName = QStringLiteral("Arial");
    }

    bool bIsCropUsed;
    // Crop rectangle relative to the image, 0..1.
    float fRRectCropRelLeft;
    float fRRectCropRelTop;
    float fRRectCropRelRight;
    float fRRectCropRelBottom;
    float fAspectRatio;  // width : height to enforce when > 0
    bool bIsBottom;      // text at the bottom, else at the top
    bool bHasBackground; // darkened box behind the text
    int eTextSize;       // size class 0, 1 or 2 (0 smallest)
    QString strText;     // the subtitle; empty: none
    QString strFontName;
};

// Paints the subtitle of crop over the painter's whole device: white text in
// the crop's font at min(w, h) / 40, 30 or 20 points for the size classes 0, 1,
// 2, centred, at the bottom or the top inside a margin of h / 20. Nothing for
// an empty device or another size class.
void PaintCropSubtitle(QPainter *painter, const SCropData *crop);

// The subtitle painter the image writer uses. The crop window installs its
// own (null restores PaintCropSubtitle). GUI thread.
typedef std::function<void(QPainter *, const SCropData *)> SubtitlePainter;
void SetSubtitlePainter(SubtitlePainter painter);
const SubtitlePainter &GetSubtitlePainter();
