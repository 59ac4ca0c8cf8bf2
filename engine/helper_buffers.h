// Owned, grow-only pixel buffers of the painters and tool windows, and the
// exceptions of the selective painter.
//
// A buffer never shrinks: a Create for the same or a smaller size keeps the
// allocation and its contents, so views that redraw at every mouse move reuse
// one allocation. Element counts are size_t throughout; code that walks the
// pixels uses width x height x channels, never the allocated count.
#pragma once

#include <QSize>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <limits>
#include <new>
#include <type_traits>

#include "engine/helper_types.h"

namespace Helper {

template <typename T>
class CGrowingBuffer
{
    static_assert(std::is_trivial<T>::value, "the buffers hold plain pixel values");

public:
    using Element = T;

    CGrowingBuffer() = default;
    CGrowingBuffer(const CGrowingBuffer &) = delete;
    CGrowingBuffer &operator=(const CGrowingBuffer &) = delete;
    virtual ~CGrowingBuffer() { CGrowingBuffer::Destroy(); }

    // False and nothing changed when an allocation of at least count elements
    // exists; otherwise a fresh, zeroed allocation of count elements.
    bool Create(std::size_t count)
    {
        if (data && count <= this->count)
            return false;
        Destroy();
        // calloc hands large blocks over as untouched zero pages: a buffer
        // costs its pages only where it is written. A failed allocation is a
        // std::bad_alloc.
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T))
            throw std::bad_alloc();
        data = static_cast<T *>(std::calloc(count > 0 ? count : 1, sizeof(T)));
        if (!data)
            throw std::bad_alloc();
        this->count = count;
        std::cout << "CGrowingBuffer::Create-> " << count << std::endl;
        return true;
    }

    virtual void Destroy()
    {
        if (!data && count == 0)
            return;
        std::cout << "CGrowingBuffer::Destroy-> " << count << std::endl;
        count = 0;
        std::free(data);
        data = nullptr;
    }

    T *GetData() { return count > 0 ? data : nullptr; }
    const T *GetData() const { return count > 0 ? data : nullptr; }
    std::size_t GetCount() const { return count; }

protected:
    std::size_t count = 0;
    T *data = nullptr;
};

template <typename T, int N>
class CImageBuffer : public CGrowingBuffer<T>
{
public:
    static constexpr int Channels = N;

    CImageBuffer() = default;
    explicit CImageBuffer(const QSize &size) { Create(size); }
    ~CImageBuffer() override { CImageBuffer::Destroy(); }

    // Throws CExceptionInvalidParameter (buffer untouched) for a non-positive
    // side; true when freshly allocated and zeroed, false when the old
    // allocation and its contents were kept.
    bool Create(const QSize &size)
    {
        if (size.width() <= 0 || size.height() <= 0)
            throw CExceptionInvalidParameter();
        const std::size_t elements = ElementCount(size);
        const bool fresh = CGrowingBuffer<T>::Create(elements);
        width = size.width();
        height = size.height();
        return fresh;
    }

    void Destroy() override
    {
        width = 0;
        height = 0;
        CGrowingBuffer<T>::Destroy();
    }

    // width x height x N; throws std::bad_alloc when that does not fit.
    static std::size_t ElementCount(const QSize &size)
    {
        if (size.width() <= 0 || size.height() <= 0)
            return 0;
        const std::size_t w = std::size_t(size.width());
        const std::size_t h = std::size_t(size.height());
        const std::size_t limit = std::numeric_limits<std::size_t>::max() / sizeof(T) / std::size_t(N);
        if (w > limit / h)
            throw std::bad_alloc();
        return w * h * std::size_t(N);
    }

    std::size_t ElementCount() const { return ElementCount(GetSize()); }
    int Width() const { return width; }
    int Height() const { return height; }
    QSize GetSize() const { return QSize(width, height); }
    bool IsValid() const { return this->GetData() != nullptr && width > 0 && height > 0; }

protected:
    int width = 0;
    int height = 0;
};

class CARGB32Buffer : public CImageBuffer<unsigned int, 1>
{
public:
    using CImageBuffer::CImageBuffer;
};

class CMono16Buffer : public CImageBuffer<unsigned short, 1>
{
public:
    using CImageBuffer::CImageBuffer;
    struct SPixel
    {
        unsigned short value = 0;
    };
};

class CRGB48Buffer : public CImageBuffer<unsigned short, 3>
{
public:
    using CImageBuffer::CImageBuffer;
    // Fills the pixels with the painters' grey checkerboard that stands for an
    // empty image; false when the buffer is empty. Drawn by the widget
    // library (gui/CRGB48Buffer.cpp), so only code linked with it calls it.
    bool SetCheckerboard();
};

} // namespace Helper

class CSePa_ExceptionMasksNotAvailable : public std::exception
{
public:
    const char *what() const noexcept override { return "Masks are not available"; }
};

class CSePa_ExceptionImagesNotAvailable : public std::exception
{
public:
    const char *what() const noexcept override { return "Images are not available"; }
};
