// Add-on packages: the start-up clean-up and loading, the import,
// information and removal commands and the silent first-start install of the
// shipped base package.
//
// Containment: every file this code deletes or writes lies under
// settings + "Addons/", judged by resolved paths (symlinks and ".." followed),
// and every file it copies lies inside the chosen package folder. Installed-file
// lists hold absolute paths; a list written before the home folder moved is read
// against the current settings folder (the part from "Addons/" on).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "engine/addon_table.h"
#include "mainwindow/addon_controller.h"
#include "mainwindow/addon_installer.h"
#include "mainwindow/program_title.h"
#include "platform/atomic_file.h"
#include "platform/folder_tree.h"
#include "platform/ini_writer.h"

namespace {

const char *const kAddonExtension = ".vantixaddon";
const char *const kSeparatorLine = "_____________________________________________________________";
const char *const kGreen = "<font color=\"#5fbf5f\">";
const char *const kRed = "<font color=\"#bf5f5f\">";
const char *const kYellow = "<font color=\"#bfbf5f\">";
// Per-user note that the base package was installed once (never under
// "Addons/": removing every add-on must not make it come back).
const char *const kBaseAddonNoteFile = "baseaddon.ini";
const char *const kBaseAddonNoteKey = "Installed";

// "V1.12.02741": the program version add-ons are measured against.
QString programVersionText()
{
    return QString::asprintf("V%d.%d.%05d", ADDON_PROGRAM_MAJOR, ADDON_PROGRAM_MINOR, ADDON_PROGRAM_BUILD);
}

QString addonFilter()
{
    return QStringLiteral("vantix Addon (*") + QLatin1String(kAddonExtension) + QStringLiteral(")");
}

// A description or list file name cut before its last ".".
QString baseName(const QString &fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

// Where a path lies: its folder resolved, then its own name (a symlink stays
// itself, so deleting it removes the link, never what it points at). Empty when
// the folder does not exist or the name is no entry name.
QString realLocation(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    const QString folder = QDir(info.absolutePath()).canonicalPath();
    if (folder.isEmpty())
        return QString();
    return folder == QLatin1String("/") ? folder + name : folder + QLatin1Char('/') + name;
}

bool liesInside(const QString &resolved, const QString &canonicalFolder)
{
    return !resolved.isEmpty() && !canonicalFolder.isEmpty() &&
           resolved.startsWith(canonicalFolder + QLatin1Char('/'));
}

// A listed path read against the current settings folder.
QString currentAddonPath(const QString &listed, const QString &settingsPath)
{
    const QString name = QDir::fromNativeSeparators(listed);
    const QString marker = QStringLiteral("/Addons/");
    const int at = name.lastIndexOf(marker);
    if (at >= 0)
        return settingsPath + QStringLiteral("Addons/") + name.mid(at + marker.size());
    if (name.startsWith(QStringLiteral("Addons/")))
        return settingsPath + name;
    return name;
}

// The size as the installed-file list keeps it: 32 bits, 0 when unreadable.
std::int32_t listedFileSize(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(file.size()));
}

// Folder + sub-folder key + name, joined as the description keys are meant:
// an empty sub-folder is the folder itself.
QString packageFile(const QString &folder, const QString &sub, const QString &name)
{
    return sub.isEmpty() ? folder + name : folder + sub + QLatin1Char('/') + name;
}

// Slots the information box lists: accepted, or rejected for a reason.
int countShownAddons(const CAddonTable &table)
{
    int count = 0;
    for (unsigned i = 0; i < unsigned(MAX_ADDONS); ++i)
        if (table.slot(i).bAccepted || table.slot(i).eState != ADDON_STATE_OK)
            ++count;
    return count;
}

// An import is staged whole in a hidden folder of A ("." + the description's
// file name + ".importing.XXXXXX", the installed tree's layout inside) and
// committed by one rename of that folder (to "." + name + ".imported"):
// before it nothing installed has changed, after it the moves into place are
// only finished, at once or at the next start.
const char *const kStagingSuffix = ".importing.";
const char *const kCommittedSuffix = ".imported";

QString stagingTemplate(const QString &addons, const QString &fileName)
{
    return addons + QLatin1Char('.') + fileName + QLatin1String(kStagingSuffix) + QStringLiteral("XXXXXX");
}

QString committedImport(const QString &addons, const QString &fileName)
{
    return addons + QLatin1Char('.') + fileName + QLatin1String(kCommittedSuffix);
}

// rename(2): replaces an existing file in one step (QFile::rename refuses),
// and a link at the destination as a link (what it points at stays).
bool renameOver(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The hidden folders of A that imports left: staged ones (given fileName,
// only that package's) and committed ones.
QStringList leftImportFolders(const QString &addons, const QString &fileName, bool committed)
{
    const QString name = fileName.isEmpty() ? QStringLiteral(".+") : QRegularExpression::escape(fileName);
    const QRegularExpression pattern(committed ? QStringLiteral("^\\.(") + name + QStringLiteral(")") +
                                                     QRegularExpression::escape(QLatin1String(kCommittedSuffix)) +
                                                     QLatin1Char('$')
                                               : QStringLiteral("^\\.") + name +
                                                     QRegularExpression::escape(QLatin1String(kStagingSuffix)) +
                                                     QStringLiteral("[A-Za-z0-9]{6}$"));
    QStringList found;
    for (const QFileInfo &entry :
         QDir(addons).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name))
        if (pattern.match(entry.fileName()).hasMatch())
            found.append(entry.filePath());
    return found;
}

// Moves the files of a committed import into place, the installed-file list
// last, and removes the folder. The list inside names every file; a file
// that cannot be moved is listed with size -1 (see the import), so the next
// start rejects the add-on instead of running it with another's file. Returns
// what could not be moved.
QStringList finishCommittedImport(const QString &folder, const QString &settings)
{
    QStringList problems;
    const QString addons = settings + QStringLiteral("Addons/");
    const QString description = QFileInfo(folder).fileName().mid(1).chopped(int(std::strlen(kCommittedSuffix)));
    const QString listName = baseName(description) + QStringLiteral(".ini");
    const QString stagedList = folder + QLatin1Char('/') + listName;
    // Without its list the folder was finished up to the removal.
    if (QFileInfo(stagedList).isFile() && !QFileInfo(stagedList).isSymLink()) {
        const QString canonicalAddons = QDir(addons).canonicalPath();
        const QString canonicalFolder = QDir(folder).canonicalPath();
        const SAddonFileList list = readAddonFileList(stagedList);
        std::vector<size_t> unplaced;
        for (size_t j = 0; j < list.entries.size(); ++j) {
            const QString destination = currentAddonPath(list.entries[j].strName, settings);
            if (!destination.startsWith(addons))
                continue;
            const QString staged = folder + QLatin1Char('/') + destination.mid(addons.size());
            const QFileInfo at(staged);
            // Moved already, or the installed file itself was the source.
            if (!at.isFile() || at.isSymLink() || !liesInside(realLocation(staged), canonicalFolder))
                continue;
            if (!liesInside(realLocation(destination), canonicalAddons)) {
                problems.append(CAddonController::tr("Ziel außerhalb des Addon-Ordners:") +
                                QStringLiteral(" ") + destination);
                unplaced.push_back(j);
            } else if (!renameOver(staged, destination)) {
                problems.append(destination + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
                unplaced.push_back(j);
            }
        }
        if (!unplaced.empty())
            WriteIniAtomically(stagedList, [&](QSettings &staged) {
                for (size_t j : unplaced)
                    staged.setValue(QStringLiteral("size") + QString::number(j), std::int32_t(-1));
            });
        if (!renameOver(stagedList, addons + listName)) {
            // The old list would accept the files that moved: without a list
            // the add-on is rejected.
            QFile::remove(addons + listName);
            problems.append(CAddonController::tr(
                "Die Liste der installierten Dateien konnte nicht geschrieben werden."));
        }
    }
    Helper::RemoveFolderTree(folder);
    return problems;
}

} // namespace

// ------------------------------------------------------------ start-up

CAddonController::CAddonController(SAddonWindowParts parts) : m_parts(std::move(parts)) {}

void CAddonController::cleanupFiles()
{
    const QString settings = m_parts.settingsPath;
    const QString addons = settings + QStringLiteral("Addons/");
    const QString textures = addons + QStringLiteral("textures/");
    const QString presets = addons + QStringLiteral("settings/");
    const QString xml = addons + QStringLiteral("xml/");
    // Imports the program did not live to finish: a committed one is
    // finished, a staged one never happened.
    for (const QString &folder : leftImportFolders(addons, QString(), false))
        Helper::RemoveFolderTree(folder);
    for (const QString &folder : leftImportFolders(addons, QString(), true))
        for (const QString &problem : finishCommittedImport(folder, settings))
            std::cout << " Not installed: " << problem.toStdString() << std::endl;
    const QStringList lists = QDir(addons).entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);

    QStringList candidates;
    for (const QString &folder : {textures, presets})
        for (const QString &name : QDir(folder).entryList({QStringLiteral("*.*")}, QDir::Files, QDir::Name))
            candidates.append(folder + name);

    // Files an earlier version's import staged but never swapped in.
    for (const QString &folder : {addons, xml, presets, textures})
        for (const QString &name :
             QDir(folder).entryList({QStringLiteral(".*.import")}, QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(folder + name);

    std::cout << "Removing unused Addon files..." << std::endl;
    for (const QString &list : lists) {
        for (const SAddonFileEntry &entry : readAddonFileList(addons + list).entries) {
            if (entry.strName.isEmpty())
                continue;
            // A listed ".dat" also keeps the ".jpg" and ".tif" of that name.
            QString name = currentAddonPath(entry.strName, settings);
            candidates.removeAll(name);
            name.replace(QStringLiteral(".dat"), QStringLiteral(".jpg"));
            candidates.removeAll(name);
            name.replace(QStringLiteral(".jpg"), QStringLiteral(".tif"));
            candidates.removeAll(name);
        }
    }
    const QString canonicalAddons = QDir(addons).canonicalPath();
    for (const QString &candidate : candidates) {
        if (!liesInside(realLocation(candidate), canonicalAddons)) {
            std::cout << " Not removed (outside the Addons folder): " << candidate.toStdString() << std::endl;
            continue;
        }
        std::cout << " Removing: " << candidate.toStdString() << std::endl;
        QFile::remove(candidate);
    }

    std::cout << "Removing unused Addon directories..." << std::endl;
    for (const QString &folder : {textures, presets, xml, addons}) {
        if (!QDir(folder).entryList({QStringLiteral("*.*")}, QDir::Files).isEmpty())
            continue;
        QDir().rmdir(folder);  // only an empty folder goes
        std::cout << folder.toStdString() << std::endl;
    }
    std::cout << kSeparatorLine << std::endl;
}

void CAddonController::loadAll()
{
    const QString settings = m_parts.settingsPath;
    const QString addons = settings + QStringLiteral("Addons/");
    std::cout << "Loading Addons..." << std::endl;
    m_parts.table.reset();
    const QStringList files = QDir(addons).entryList({QStringLiteral("*") + QLatin1String(kAddonExtension)},
                                                     QDir::Files, QDir::Name);
    const QString canonicalAddons = QDir(addons).canonicalPath();
    const int count = std::min<int>(MAX_ADDONS, int(files.size()));
    for (int i = 0; i < count; ++i) {
        SAddonInfo &slot = m_parts.table.slot(unsigned(i));
        ::readAddonInfo(addons + files[i], slot);
        if (!addonVersionFits(slot)) {
            slot.eState = ADDON_STATE_INCOMPATIBLE;
        } else {
            const SAddonFileList list = readAddonFileList(addons + baseName(files[i]) + QStringLiteral(".ini"));
            if (list.bHasAmount && list.iAmount > 0) {
                slot.eState = ADDON_STATE_OK;
                slot.bAccepted = true;
                for (const SAddonFileEntry &entry : list.entries) {
                    if (!entry.bCheckSize)
                        continue;
                    // A missing "size%d" reads as 0, like a file that cannot be
                    // opened; a path outside "Addons/" counts as unreadable.
                    const QString name = currentAddonPath(entry.strName, settings);
                    const std::int32_t actual =
                        liesInside(realLocation(name), canonicalAddons) ? listedFileSize(name) : 0;
                    if (actual != entry.iSize) {
                        slot.bAccepted = false;
                        slot.eState = ADDON_STATE_FILES_CHANGED;
                        std::cout << " Addon File " << name.toStdString() << " -> wrong size: " << entry.iSize << "/"
                                  << actual << std::endl;
                        break;
                    }
                }
            }
        }
        std::cout << " Addon '" << slot.strName.toStdString() << (slot.bAccepted ? "' accepted" : "' rejected")
                  << std::endl;
    }
    std::cout << kSeparatorLine << std::endl;
}

void CAddonController::importFromDialog()
{
    QString filter = addonFilter();
    import(m_parts.getOpenFileName(tr("Addon importieren"), m_parts.importFolder(), addonFilter(), &filter));
}

void CAddonController::import(const QString &path)
{
    if (path.isEmpty())
        return;
    m_parts.addStatisticValue(QStringLiteral("m_iAddonImported"), 1);
    const SAddonImportResult result = InstallAddonPackage(path, m_parts.settingsPath);
    switch (result.eOutcome) {
    case SAddonImportResult::Refused:
        m_parts.showMessageBox(QMessageBox::Warning, tr("Warnung"), result.strMessage, QString(), tr("Ok"),
                               Qt::PlainText);
        return;
    case SAddonImportResult::Failed:
        m_parts.showMessageBox(QMessageBox::Warning, tr("Warnung"),
                               tr("Das Addon konnte nicht vollständig importiert werden.") +
                                   QStringLiteral("\r\n\r\n") + result.slProblems.join(QStringLiteral("\r\n")),
                               QString(), tr("Ok"), Qt::PlainText);
        return;
    case SAddonImportResult::Imported:
        m_parts.showMessageBox(QMessageBox::Information, tr("Addon importiert"),
                               tr("Das Addon wurde erfolgtreich importiert.") + QStringLiteral("\r\n\r\n\r\n") +
                                   tr("NEUSTART erforderlich:") + QStringLiteral("\r\n\r\n") +
                                   tr("Um das Addon nutzen zu können, schließen Sie bitte das Programm und starten "
                                      "es erneut."),
                               QString(), tr("Ok"), Qt::AutoText);
        m_parts.table.noteImportedAddon(result.strFileName);
        return;
    }
}

// ----------------------------------------------- information and removal

void CAddonController::showInfo()
{
    const int count = countShownAddons(m_parts.table);
    const QStringList &imported = m_parts.table.importedAddons();
    const QStringList &removed = m_parts.table.removedAddons();
    QString text;
    if (count == 0 && imported.isEmpty() && removed.isEmpty()) {
        text = tr("Es konnten keine importierten Addons gefunden werden.");
    } else {
        const QString end = QStringLiteral("</font>") + QStringLiteral("<br/><br/>");
        for (unsigned i = 0; i < unsigned(MAX_ADDONS); ++i) {
            const SAddonInfo &slot = m_parts.table.slot(i);
            if (!slot.bAccepted && slot.eState == ADDON_STATE_OK)
                continue;
            QString state;
            if (slot.eState == ADDON_STATE_OK)
                state = QStringLiteral(" ") + tr("aktiv");
            else if (slot.eState == ADDON_STATE_INCOMPATIBLE)
                state = QStringLiteral(" ") + tr("deaktiviert") + QStringLiteral(" - ") + tr("erfordert") +
                        QStringLiteral(" ") + ProgramTitle() +
                        QStringLiteral(" ") + programVersionText();
            else
                state = QStringLiteral(" ") + tr("deaktiviert") + QStringLiteral(" - ") +
                        tr("veränderte Dateien wurden festgestellt.");
            const bool green = slot.bAccepted && slot.eState == ADDON_STATE_OK;
            // Names come from the add-ons' files: text, not markup.
            text += QLatin1String(green ? kGreen : kRed) + tr("Addon") + QStringLiteral(" -> ") +
                    slot.strName.toHtmlEscaped() + QStringLiteral(" - ") + state + end;
        }
        if (!imported.isEmpty() || !removed.isEmpty()) {
            text += QStringLiteral("<br/>") + QLatin1String(kYellow) + tr("NEUSTART erforderlich") + end;
            for (const QString &name : imported)
                text += QLatin1String(kGreen) + name.toHtmlEscaped() + QStringLiteral(" - ") + tr("Aktivierung") + end;
            for (const QString &name : removed)
                text += QLatin1String(kRed) + name.toHtmlEscaped() + QStringLiteral(" - ") + tr("Deaktivierung") + end;
        }
    }
    m_parts.showMessageBox(QMessageBox::Information, tr("Addon Information"), text, QString(), tr("Ok"),
                                   Qt::AutoText);
}

void CAddonController::removeFromDialog()
{
    const int count = countShownAddons(m_parts.table);
    const QString settings = m_parts.settingsPath;
    const QString addons = settings + QStringLiteral("Addons/");
    const QStringList installed = QDir(addons).entryList({QStringLiteral("*") + QLatin1String(kAddonExtension)},
                                                         QDir::Files, QDir::Name);
    if (count == 0 || installed.isEmpty()) {
        m_parts.showMessageBox(QMessageBox::Warning, tr("Warnung"),
                                       tr("Es konnten keine importierten Addons gefunden werden."), QString(), tr("Ok"),
                                       Qt::AutoText);
        return;
    }
    QString filter = addonFilter();
    const QString caption = tr("Addon entfernen");
    QString chosen = m_parts.getOpenFileName(caption, addons, addonFilter(), &filter);
    if (chosen.isEmpty())
        return;
    m_parts.addStatisticValue(QStringLiteral("m_iAddonDeleted"), 1);
    chosen = QDir::fromNativeSeparators(chosen);
    const QString name = chosen.mid(chosen.lastIndexOf(QLatin1Char('/')) + 1);
    if (!m_parts.showMessageBox(QMessageBox::Question, tr("Addon entfernen"),
                                name + QStringLiteral("\r\n\r\n") + tr("Wollen Sie das Addon wirklich entfernen?"),
                                tr("Ja"), tr("Nein"), Qt::PlainText))
        return;

    // Deletes only under "Addons/"; a listed name elsewhere is left alone and
    // reported, and so is a file that stays although it should go.
    QStringList kept;
    const QString listPath = addons + baseName(name) + QStringLiteral(".ini");
    const SAddonFileList list = readAddonFileList(listPath);
    if (list.bHasAmount && list.iAmount > 0) {
        const QString canonicalAddons = QDir(addons).canonicalPath();
        for (const SAddonFileEntry &entry : list.entries) {
            if (!entry.bRemove || entry.strName.isEmpty())
                continue;
            const QString file = currentAddonPath(entry.strName, settings);
            if (!liesInside(realLocation(file), canonicalAddons)) {
                kept.append(entry.strName);
                continue;
            }
            QFile::remove(file);
            const QFileInfo left(file);
            if (left.exists() || left.isSymLink())
                kept.append(file);
        }
        QFile::remove(listPath);
        if (QFileInfo::exists(listPath))
            kept.append(listPath);
    }
    if (!kept.isEmpty()) {
        m_parts.showMessageBox(QMessageBox::Warning, tr("Warnung"),
                               tr("Das Addon konnte nicht vollständig entfernt werden. Nicht gelöscht:") +
                                   QStringLiteral("\r\n\r\n") + kept.join(QStringLiteral("\r\n")),
                               QString(), tr("Ok"), Qt::PlainText);
        return;
    }
    m_parts.showMessageBox(QMessageBox::Information, tr("Addon entfernt"),
                           tr("Das Addon wurde erfolgtreich entfernt.") + QStringLiteral("\r\n\r\n\r\n") +
                               tr("NEUSTART erforderlich:") + QStringLiteral("\r\n\r\n") +
                               tr("Diese Erweiterung wird mit dem nächsten Start der Hauptanwendung wirksam."),
                           QString(), tr("Ok"), Qt::AutoText);
    m_parts.table.noteRemovedAddon(name);
}

// ------------------------------------------------------------- installing

void InstallBaseAddonOnce(const QString &settingsPath, const QString &folder)
{
    const QString note = settingsPath + QLatin1String(kBaseAddonNoteFile);
    if (QSettings(note, QSettings::IniFormat).value(QLatin1String(kBaseAddonNoteKey)).toBool())
        return;
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("*") + QLatin1String(kAddonExtension)}, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        // Not noted: a later start with the package in place installs it.
        std::cout << "Base Addon not found in " << folder.toStdString() << std::endl;
        return;
    }
    bool allImported = true;
    for (const QString &file : files) {
        const SAddonImportResult result = InstallAddonPackage(QDir(folder).filePath(file), settingsPath);
        const bool imported = result.eOutcome == SAddonImportResult::Imported;
        allImported = allImported && imported;
        const QString why = result.strMessage + result.slProblems.join(QStringLiteral("; "));
        std::cout << "Base Addon " << file.toStdString()
                  << (imported ? std::string(" installed") : " NOT installed: " + why.toStdString()) << std::endl;
    }
    if (allImported)
        WriteIniAtomically(note, [](QSettings &s) { s.setValue(QLatin1String(kBaseAddonNoteKey), true); });
}

// ------------------------------------------------------------- import

SAddonImportResult InstallAddonPackage(const QString &givenPath, const QString &settings)
{
    SAddonImportResult result;
    const QString path = QDir::fromNativeSeparators(givenPath);
    SAddonInfo info;
    ::readAddonInfo(path, info);

    // The four folder and file keys are joined to paths: anything but a plain
    // name could reach outside the package or outside "Addons/".
    if (checkAddonPackage(info) == EAddonPackageCheck::UnsafeName) {
        result.strMessage = CAddonController::tr(
            "Dieses Addon enthält unzulässige Ordner- oder Dateinamen und wurde nicht importiert.");
        return result;
    }
    if (info.iFamily != ADDON_PROGRAM_FAMILY || info.iHash != ADDON_CHECK_VALUE) {
        result.strMessage = CAddonController::tr("Dieses Addon ist nicht kompatibel zu") + QStringLiteral(" ") +
                            ProgramTitle();
        return result;
    }
    if (!addonVersionFits(info)) {
        result.strMessage =
            CAddonController::tr("Dieses Addon benötigt mindestens die Programmversion") + QStringLiteral(" V") +
            QString::asprintf("%d.%d.%d", info.iMajorVersion, info.iMinorVersion, info.iBuildVersion) +
            QStringLiteral("\r\n\r\n") + CAddonController::tr("Ihre Programmversion ist") + QStringLiteral(" ") +
                            programVersionText();
        return result;
    }

    const QString package = QFileInfo(path).absolutePath() + QLatin1Char('/');
    const QString fileName = QFileInfo(path).fileName();
    result.strFileName = fileName;
    const QString canonicalPackage = QDir(package).canonicalPath();
    auto insidePackage = [&](const QString &source) {
        const QFileInfo info(source);
        return info.isFile() && liesInside(info.canonicalFilePath(), canonicalPackage);
    };
    // The description and the XML file make the add-on: without either in the
    // package nothing is copied.
    const QString xmlSource = packageFile(package, info.strXml, info.strPPXml);
    if (info.strPPXml.isEmpty() || !QFileInfo(xmlSource).isFile()) {
        result.strMessage =
            CAddonController::tr("Die XML-Datei des Addons fehlt:") + QStringLiteral("\r\n") + xmlSource;
        return result;
    }
    for (const QString &source : {path, xmlSource}) {
        if (!insidePackage(source)) {
            result.strMessage =
                CAddonController::tr("Diese Datei liegt nicht im Ordner des Addons:") + QStringLiteral("\r\n") + source;
            return result;
        }
    }

    const QString addons = settings + QStringLiteral("Addons/");
    QDir().mkpath(addons);
    QDir().mkpath(addons + QStringLiteral("xml/"));
    const QString canonicalAddons = QDir(addons).canonicalPath();

    // Every file is staged first in a folder of its own, which one rename
    // commits when all of them are there: a failed import (also a re-import
    // over an installed add-on) changes nothing, and one cut short by the
    // end of the program is finished or forgotten at the next start, never
    // left half done. An earlier import of this package that was cut before
    // its commit goes first.
    for (const QString &left : leftImportFolders(addons, fileName, false))
        Helper::RemoveFolderTree(left);
    QTemporaryDir stage(stagingTemplate(addons, fileName));
    if (!stage.isValid()) {
        result.slProblems.append(stage.errorString());
        result.eOutcome = SAddonImportResult::Failed;
        return result;
    }
    const QString stageFolder = stage.path() + QLatin1Char('/');
    struct SCopied
    {
        QString destination;
        QString staged;  // empty: nothing to move (the installed file itself)
    };
    std::vector<SCopied> copied;
    auto copyOne = [&](const QString &source, const QString &destination) {
        QString staged;
        const QString target = realLocation(destination);
        if (!insidePackage(source)) {
            result.slProblems.append(CAddonController::tr("nicht im Ordner des Addons:") + QStringLiteral(" ") +
                                     source);
        } else if (!liesInside(target, canonicalAddons)) {
            result.slProblems.append(CAddonController::tr("Ziel außerhalb des Addon-Ordners:") + QStringLiteral(" ") +
                                     destination);
        } else if (QFileInfo(source).canonicalFilePath() == target) {
            // the package is the installed tree itself: nothing to copy
        } else {
            staged = stageFolder + destination.mid(addons.size());
            QString why;
            if (!QDir().mkpath(QFileInfo(staged).path()) || !Helper::CopyFileAtomically(source, staged, &why)) {
                staged.clear();
                result.slProblems.append(source + QStringLiteral(" -> ") + destination + QStringLiteral(": ") + why);
            }
        }
        copied.push_back({destination, staged});
    };

    copyOne(path, addons + fileName);
    copyOne(xmlSource, addons + QStringLiteral("xml/") + info.strPPXml);
    const size_t presetsBegin = copied.size();
    const QString presetFolder = packageFile(package, info.strSettings, QString());
    const QStringList presetFiles = QDir(presetFolder).entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);
    QDir().mkpath(addons + QStringLiteral("settings/"));
    for (const QString &name : presetFiles)
        copyOne(presetFolder + name, addons + QStringLiteral("settings/") + name);
    const size_t presetsEnd = copied.size();
    const QString textureFolder = packageFile(package, info.strTextures, QString());
    const QStringList textureFiles = QDir(textureFolder).entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name);
    QDir().mkpath(addons + QStringLiteral("textures/"));
    for (const QString &name : textureFiles)
        copyOne(textureFolder + name, addons + QStringLiteral("textures/") + name);
    if (!result.slProblems.isEmpty()) {
        result.eOutcome = SAddonImportResult::Failed;
        return result;
    }

    // The list goes into the staged folder too, on top of the installed one
    // (its keys beyond the new entries stay, "Amount" bounds what is read).
    const QString listName = baseName(fileName) + QStringLiteral(".ini");
    const QString installedList = addons + listName;
    if (QFileInfo(installedList).isFile() && liesInside(realLocation(installedList), canonicalAddons))
        QFile::copy(installedList, stageFolder + listName);
    const bool listWritten = WriteIniAtomically(stageFolder + listName, [&](QSettings &list) {
        list.setValue(QStringLiteral("Amount"), int(copied.size()));
        for (size_t j = 0; j < copied.size(); ++j) {
            const QString n = QString::number(j);
            list.setValue(QStringLiteral("name") + n, copied[j].destination);
            list.setValue(QStringLiteral("size") + n,
                          listedFileSize(copied[j].staged.isEmpty() ? copied[j].destination : copied[j].staged));
            list.setValue(QStringLiteral("remove") + n, j < 2);
            list.setValue(QStringLiteral("checksize") + n, !(j >= presetsBegin && j < presetsEnd));
        }
    });
    if (!listWritten) {
        result.slProblems.append(
            CAddonController::tr("Die Liste der installierten Dateien konnte nicht geschrieben werden."));
        result.eOutcome = SAddonImportResult::Failed;
        return result;
    }

    // The commit. A committed import of this package that an earlier start
    // could not finish is replaced by this one.
    const QString committed = committedImport(addons, fileName);
    if (QFileInfo::exists(committed) && !QFileInfo(committed).isSymLink())
        Helper::RemoveFolderTree(committed);
    QString why;
    if (!Helper::RenameWithoutReplacing(stage.path(), committed, &why)) {
        result.slProblems.append(committed + QStringLiteral(": ") + why);
        result.eOutcome = SAddonImportResult::Failed;
        return result;
    }
    stage.setAutoRemove(false);
    result.slProblems = finishCommittedImport(committed, settings);
    result.eOutcome = result.slProblems.isEmpty() ? SAddonImportResult::Imported : SAddonImportResult::Failed;
    return result;
}
