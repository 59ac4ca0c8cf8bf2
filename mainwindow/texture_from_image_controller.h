// A set texture made from a photo (three questions, the photo scaled,
// matched and blended into the set file), and a set texture exported as an
// image. The window's texture-from-image slots hand over to it.
#pragma once

#include <QString>

#include <functional>

class HDRMainWindow;
class IResultOutputWindow;

class CTextureFromImageController
{
public:
    // What the controller works with: the window's theme and photo loading,
    // its dialogs, folder memory and image writer, the photo to open, the
    // user's texture folder and the reload of the texture set.
    struct SParts
    {
        HDRMainWindow &window;
        IResultOutputWindow &output;
        std::function<QString()> openImageFileName;
        std::function<QString()> userTextureFolder;
        std::function<void()> loadTextureSet;
    };
    explicit CTextureFromImageController(SParts parts) : m_parts(std::move(parts)) {}

    // The window's createTextureFromImage and saveTextureAsImage.
    int createFromImage(QString path, int slot);
    int saveAsImage(QString path, int slot);

private:
    SParts m_parts;
};
