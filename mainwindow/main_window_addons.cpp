// The window's add-on slots hand over to the add-on controller
// (addon_controller.cpp).
#include <QFileDialog>

#include "engine/addon_table.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/addon_controller.h"
#include "mainwindow/main_window_builder.h"
#include "session/options_model.h"

// Empty until something is assigned, and calling an empty std::function throws, so a caller has to
// test it first.
std::function<QString()> HDRMainWindow::s_baseAddonFolder;

// Builds the add-on controller's access to the window. The initialisers are matched by position,
// so they must keep the member order of SAddonWindowParts. The lambdas hold the window by
// reference, so it must outlive every copy of them.
SAddonWindowParts CMainWindowBuilder::addonWindowParts(HDRMainWindow &w)
{
    return SAddonWindowParts{
        w.m_strSettingsPath,
        w.m_aAddons,
        [&w](int icon, const QString &title, const QString &text, const QString &yes, const QString &no,
             Qt::TextFormat format) { return w.showMessageBox(icon, title, text, yes, no, format); },
        [&w](const QString &caption, const QString &folder, const QString &filter, QString *selected) {
            return HDRMainWindow::s_getOpenFileName
                       ? HDRMainWindow::s_getOpenFileName(&w, caption, folder, filter, selected)
                       : QFileDialog::getOpenFileName(&w, caption, folder, filter, selected);
        },
        [&w] {
            // A presets folder from the options wins; the last dialog folder is asked for only
            // when that is empty.
            const QString presetFolder = ProgramOptions().folder(EOptionFolder::Presets);
            return w.dialogStartFolder(presetFolder.isEmpty() ? w.getLastDialogPath(QStringLiteral("lastDialogPath"))
                                                              : presetFolder);
        },
        [&w](const QString &key, int value) { w.addStatisticValue(key, value); },
    };
}

// The leading :: reaches the free function. Without it the name would find this member again and
// the call would recurse endlessly.
void HDRMainWindow::readAddonInfo(const QString &path, SAddonInfo &info)
{
    ::readAddonInfo(path, info);
}

// Like the slots below, it uses m_pAddons without a check, so the controller must exist before any
// of them is called.
void HDRMainWindow::cleanupAddonFiles()
{
    m_pAddons->cleanupFiles();
}

void HDRMainWindow::loadAllAddons()
{
    m_pAddons->loadAll();
}

void HDRMainWindow::importAddonClicked()
{
    m_pAddons->importFromDialog();
}

void HDRMainWindow::importAddon(const QString &path)
{
    m_pAddons->import(path);
}

void HDRMainWindow::infoAddonClicked()
{
    m_pAddons->showInfo();
}

void HDRMainWindow::removeAddonClicked()
{
    m_pAddons->removeFromDialog();
}
