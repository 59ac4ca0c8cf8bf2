// Image stacking: asks for the kind of frames, the files and the target,
// stacks the frames and offers to open the written master image. The
// window's stacking slot hands over to it.
#pragma once

#include <QString>

class HDRMainWindow;
class IResultOutputWindow;

class CImageStackingController
{
public:
    // What the stacking works with: the window's theme, import options and
    // image loading, its dialogs, folder memory, messages and image writer,
    // and the file filter of the photos it opens.
    struct SParts
    {
        HDRMainWindow &window;
        IResultOutputWindow &output;
        QString imageLoadFilter;
    };
    explicit CImageStackingController(SParts parts) : m_parts(std::move(parts)) {}

    void run();

private:
    SParts m_parts;
};
