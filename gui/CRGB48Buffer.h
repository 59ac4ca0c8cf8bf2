// The 16-bit RGB image buffer of the painters (three unsigned 16-bit values
// per pixel, rows contiguous) and its checkerboard fill.
#pragma once

#include <QSize>

#include <cstddef>
#include <vector>

namespace Helper {

// An owned image of Channels values of T per pixel, rows contiguous.
template <typename T, int Channels>
class CImageBuffer
{
public:
    CImageBuffer() = default;
    explicit CImageBuffer(const QSize &size) { Create(size); }

    // Zero-filled storage for the size; false (and empty) for an empty size.
    bool Create(const QSize &size)
    {
        if (size.width() <= 0 || size.height() <= 0) {
            Release();
            return false;
        }
        m_Pixels.assign(std::size_t(size.width()) * std::size_t(size.height()) * Channels, T(0));
        m_Size = size;
        return true;
    }
    void Release()
    {
        m_Pixels.clear();
        m_Pixels.shrink_to_fit();
        m_Size = QSize();
    }
    bool IsValid() const { return !m_Pixels.empty(); }
    QSize GetSize() const { return m_Size; }
    T *GetData() { return m_Pixels.empty() ? nullptr : m_Pixels.data(); }
    const T *GetData() const { return m_Pixels.empty() ? nullptr : m_Pixels.data(); }

private:
    std::vector<T> m_Pixels;
    QSize m_Size;
};

class CRGB48Buffer : public CImageBuffer<unsigned short, 3>
{
public:
    using CImageBuffer::CImageBuffer;
    // Fills the pixels with the painters' grey checkerboard; false when the
    // buffer is empty or the pattern could not be drawn.
    bool SetCheckerboard();
};

} // namespace Helper
