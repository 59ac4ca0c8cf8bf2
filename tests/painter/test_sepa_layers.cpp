// A layer scaled into the view's copy in bands of rows gives the pixels of one
// painter drawing the whole copy.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdint>

#include "painter/sepa_layers.h"

namespace {

QImage noise(int w, int h, QImage::Format format, uint32_t seed)
{
    QImage image(w, h, format);
    for (int y = 0; y < h; ++y) {
        auto *row = reinterpret_cast<uint32_t *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            row[x] = seed;
        }
    }
    return image;
}

TEST(SePaLayers, BandsGiveThePixelsOfOnePainter)
{
    struct Case
    {
        QSize source, out;
        QRect target;
        QImage::Format from, to;
    };
    // Shrunk by odd factors, moved off the copy's corner, cut at its edges,
    // enlarged; an opaque picture and an overlay with alpha.
    const Case cases[] = {
        {{1203, 797}, {311, 207}, {0, 0, 311, 207}, QImage::Format_RGB32, QImage::Format_RGB32},
        {{1203, 797}, {300, 250}, {-17, 9, 331, 220}, QImage::Format_RGB32, QImage::Format_RGB32},
        {{640, 427}, {257, 199}, {3, -40, 300, 200}, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied},
        {{97, 61}, {400, 263}, {0, 0, 400, 263}, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied},
    };
    uint32_t seed = 7;
    for (const Case &c : cases) {
        const QImage image = noise(c.source.width(), c.source.height(), c.from, ++seed);
        QImage whole(c.out, c.to);
        whole.fill(0);
        {
            QPainter p(&whole);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(c.target, image);
        }
        for (const int bands : {1, 2, 7, 64}) {
            QImage banded(c.out, c.to);
            banded.fill(0);
            SePa_ScaleIntoBands(image, c.target, banded, bands);
            EXPECT_EQ(banded, whole) << c.out.width() << " x " << c.out.height() << ", " << bands << " bands";
        }
    }
    EXPECT_EQ(SePa_LayerBands(10), 1);
    EXPECT_GE(SePa_LayerBands(4000), 1);
}

} // namespace
