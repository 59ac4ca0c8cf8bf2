// Image stacking: asks for the kind of frames, the files and the target,
// stacks the frames and offers to open the written master image. The
// window's stacking slot hands over to it.
#pragma once

class HDRMainWindow;

class CImageStackingController
{
public:
    explicit CImageStackingController(HDRMainWindow &window) : m_window(window) {}

    void run();

private:
    HDRMainWindow &m_window;
};
