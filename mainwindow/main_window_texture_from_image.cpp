// The window's texture-from-image slots; the texture-from-image controller
// does the work.
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/texture_from_image_controller.h"

#include <utility>

// Gives the texture controller the window twice, once as itself and once through its output
// interface, and wraps its file dialog, texture folder and set loading as callbacks.
std::function<int(const QString &, const QStringList &)> HDRMainWindow::s_answerTextureQuestion;

namespace {

CTextureFromImageController::SParts TextureFromImageParts(HDRMainWindow &w, IResultOutputWindow &output)
{
    return {w, output, [&w] { return w.getOpenImageFileName(); }, [&w] { return w.userTextureFolder(); },
            [&w] { w.loadTextureSet(); }};
}

} // namespace

int HDRMainWindow::createTextureFromImage(QString path, int slot)
{
    // The path is moved on, so it must not be read here after the call.
    return CTextureFromImageController(TextureFromImageParts(*this, *this)).createFromImage(std::move(path), slot);
}

int HDRMainWindow::saveTextureAsImage(QString path, int slot)
{
    return CTextureFromImageController(TextureFromImageParts(*this, *this)).saveAsImage(std::move(path), slot);
}
