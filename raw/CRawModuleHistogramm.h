// The histogram of the RAW adjustment dialog's developed preview.
#pragma once

#include <QLabel>

#include "engine/helper_buffers.h"
#include "engine/helper_types.h"

class CRawModuleHistogramm : public QLabel
{
    Q_OBJECT
public:
    CRawModuleHistogramm(QWidget *parent, int width, int height);

    // The empty histogram.
    void Clear();
    // The histogram of an RGB48 image (luminance and the three colours); the
    // old picture stays when it cannot be drawn. False then.
    bool SetImage(const SImageRef &image);

    int GetHistogramWidth() const { return m_iWidth; }
    int GetHistogramHeight() const { return m_iHeight; }

private:
    void ShowBuffer();

    int m_iWidth = 0;
    int m_iHeight = 0;
    Helper::CGrowingBuffer<unsigned int> m_Buffer;
};
