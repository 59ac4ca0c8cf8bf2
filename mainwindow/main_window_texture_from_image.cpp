// The window's texture-from-image slots; the texture-from-image controller
// does the work.
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/texture_from_image_controller.h"

#include <utility>

std::function<int(const QString &, const QStringList &)> HDRMainWindow::s_answerTextureQuestion;

int HDRMainWindow::createTextureFromImage(QString path, int slot)
{
    return CTextureFromImageController(*this).createFromImage(std::move(path), slot);
}

int HDRMainWindow::saveTextureAsImage(QString path, int slot)
{
    return CTextureFromImageController(*this).saveAsImage(std::move(path), slot);
}
