// The main window's folder operations on project data folders and undo points.
#include "mainwindow/HDRMainWindow.h"

#include "platform/folder_tree.h"

bool HDRMainWindow::copyDir(const QString &source, const QString &target, bool overwrite)
{
    return Helper::CopyFolderTree(source, target, overwrite);
}

bool HDRMainWindow::removeDir(const QString &folder)
{
    return Helper::RemoveFolderTree(folder);
}
