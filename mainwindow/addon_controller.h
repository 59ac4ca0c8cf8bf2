// The add-on commands of the window: the start-up clean-up and loading of the
// installed packages, and the import, information and removal boxes. The
// window's add-on slots hand over to it.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>

class CAddonTable;
struct SAddonInfo;
class QWidget;

// The parts of the window the add-on commands work with.
struct SAddonWindowParts
{
    // The per-user settings folder (ends with "/"); packages live in its "Addons/".
    QString settingsPath;
    // The table the window's add-on queries read.
    CAddonTable &table;

    // Where the window must act.
    // A message box (format: Qt::PlainText for texts naming files or add-ons);
    // true for the yes button.
    std::function<bool(int icon, const QString &title, const QString &text, const QString &yes, const QString &no,
                       Qt::TextFormat format)>
        showMessageBox;
    // The open-file dialog (or its test seam); empty when cancelled.
    std::function<QString(const QString &caption, const QString &folder, const QString &filter,
                          QString *selectedFilter)>
        getOpenFileName;
    // The folder the import dialog starts in.
    std::function<QString()> importFolder;
    std::function<void(const QString &key, int value)> addStatisticValue;
};

class CAddonController
{
    // The boxes keep the window's wording and translations.
    Q_DECLARE_TR_FUNCTIONS(HDRMainWindow)

public:
    explicit CAddonController(SAddonWindowParts parts);

    // Start-up: deletes shared add-on files no installed-file list names
    // (and finishes or forgets imports cut short), then reads every
    // installed package into the table.
    void cleanupFiles();
    void loadAll();
    // Asks for a package description file and installs it.
    void importFromDialog();
    // Installs a package description file and its content under
    // settings + "Addons/"; the outcome is reported in a box.
    void import(const QString &path);
    // The box listing the installed add-ons and those a restart changes.
    void showInfo();
    // Asks for an installed package and removes its files.
    void removeFromDialog();

private:
    SAddonWindowParts m_parts;
};
