// The main window's folder removal for project data folders and undo points.
#include "mainwindow/HDRMainWindow.h"

#include "platform/folder_tree.h"

bool HDRMainWindow::removeDir(const QString &folder)
{
    return Helper::RemoveFolderTree(folder);
}
