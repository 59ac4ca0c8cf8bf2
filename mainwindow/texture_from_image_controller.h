// A set texture made from a photo (three questions, the photo scaled,
// matched and blended into the set file), and a set texture exported as an
// image. The window's texture-from-image slots hand over to it.
#pragma once

#include <QString>

class HDRMainWindow;

class CTextureFromImageController
{
public:
    explicit CTextureFromImageController(HDRMainWindow &window) : m_window(window) {}

    // The window's createTextureFromImage and saveTextureAsImage.
    int createFromImage(QString path, int slot);
    int saveAsImage(QString path, int slot);

private:
    HDRMainWindow &m_window;
};
