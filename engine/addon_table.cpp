// Add-on description reader, package checks, installed-file list reader and table.
#include "engine/addon_table.h"

#include <QFileInfo>
#include <QSettings>
#include <QVariant>

#include <algorithm>

namespace {

// Reads add-on descriptions and installed-file lists from INI files, judges whether a package fits
// the program, and keeps the add-on table with its two name lists. The small read helpers touch a
// field only if its key exists, so the defaults of SAddonInfo survive for missing keys.
// checkAddonPackage works on such a filled record and relies on those defaults to turn down an
// empty description. The table's getters tolerate an index out of range.
void readBool(const QSettings& s, const char* key, bool& field)
{
    if (s.contains(QLatin1String(key)))
        field = s.value(QLatin1String(key)).toBool();
}

void readText(const QSettings& s, const char* key, QString& field)
{
    if (s.contains(QLatin1String(key)))
        field = s.value(QLatin1String(key)).toString();
}

void readInt(const QSettings& s, const char* key, std::int32_t& field)
{
    if (s.contains(QLatin1String(key)))
        field = s.value(QLatin1String(key)).toInt(); // not a number: 0
}

// Moves a known name to the end instead of adding it twice: noting a in the list a, b gives b, a.
void noteOnce(QStringList& list, const QString& name)
{
    list.removeAll(name);
    list.append(name);
}

} // namespace

void readAddonInfo(const QString& strPath, SAddonInfo& info)
{
    // Reset before the file test, so a reused record never keeps values of an earlier package,
    // even when the file is missing.
    info = SAddonInfo{};
    if (!QFileInfo(strPath).isFile())
        return;
    const QSettings s(strPath, QSettings::IniFormat);
    readText(s, "Addon/name", info.strName);
    readBool(s, "Addon/textures_2d", info.bTextures2d);
    readBool(s, "Addon/textures_3d", info.bTextures3d);
    readBool(s, "Addon/textures_an", info.bTexturesAn);
    readBool(s, "Addon/textures_li", info.bTexturesLi);
    readBool(s, "Addon/textures_nat", info.bTexturesNat);
    readBool(s, "Addon/textures_cd0", info.bTexturesCd0);
    readBool(s, "Addon/textures_cd2", info.bTexturesCd2);
    readText(s, "Addon/ppxml", info.strPPXml);
    readText(s, "Addon/settings", info.strSettings);
    readText(s, "Addon/textures", info.strTextures);
    readText(s, "Addon/xml", info.strXml);
    readText(s, "Addon/presets", info.strPresets);
    readInt(s, "Addon/hash", info.iHash);
    readInt(s, "Addon/addonversion", info.iAddonVersion);
    readInt(s, "Addon/family", info.iFamily);
    readInt(s, "Addon/majorversion", info.iMajorVersion);
    readInt(s, "Addon/minorversion", info.iMinorVersion);
    readInt(s, "Addon/buildversion", info.iBuildVersion);
}

std::int64_t addonCombinedVersion(std::int32_t iMajor, std::int32_t iMinor, std::int32_t iBuild)
{
    // Version 1.12.2741 becomes (1 * 100 + 12) * 100000 + 2741 = 11,202,741. The order is right
    // only while minor stays below 100 and build below 100,000: 1.100.0 and 2.0.0 both give
    // 20,000,000.
    return (static_cast<std::int64_t>(iMajor) * 100 + iMinor) * 100000 + iBuild;
}

bool addonVersionFits(const SAddonInfo& info)
{
    const std::int64_t program =
        addonCombinedVersion(ADDON_PROGRAM_MAJOR, ADDON_PROGRAM_MINOR, ADDON_PROGRAM_BUILD);
    // The family must match exactly, while the version is an upper limit: a package asking for
    // 1.12.2741 fits and one asking for 1.12.2742 does not. A missing family stays -1 and fails.
    return info.iFamily == ADDON_PROGRAM_FAMILY &&
           addonCombinedVersion(info.iMajorVersion, info.iMinorVersion, info.iBuildVersion) <=
               program;
}

bool isPlainAddonName(const QString& strName)
{
    if (strName.isEmpty())
        return true;
    // Only these two exact names are refused; other names containing dots go on to the separator
    // test.
    if (strName == QLatin1String(".") || strName == QLatin1String(".."))
        return false;
    // Backslashes too: packages made on Windows would otherwise smuggle "..\..".
    for (const QChar c : strName)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QChar(0))
            return false;
    return true;
}

EAddonPackageCheck checkAddonPackage(const SAddonInfo& info)
{
    // The tests run in a fixed order and the first failure is the answer, so a package with both a
    // bad name and a wrong version reports UnsafeName.
    for (const QString* name : {&info.strPPXml, &info.strXml, &info.strSettings, &info.strTextures})
        if (!isPlainAddonName(*name))
            return EAddonPackageCheck::UnsafeName;
    if (!addonVersionFits(info))
        return EAddonPackageCheck::Incompatible;
    // A missing or non-numeric hash reads as 0 and ends up here as a wrong check value.
    if (info.iHash != ADDON_CHECK_VALUE)
        return EAddonPackageCheck::WrongCheckValue;
    return EAddonPackageCheck::Fits;
}

SAddonFileList readAddonFileList(const QString& strPath)
{
    SAddonFileList list;
    if (!QFileInfo(strPath).isFile())
        return list;
    const QSettings s(strPath, QSettings::IniFormat);
    // Without "Amount" no entries are read, even if numbered keys exist; bHasAmount tells this
    // apart from an amount of 0.
    if (!s.contains(QStringLiteral("Amount")))
        return list;
    list.bHasAmount = true;
    list.iAmount = s.value(QStringLiteral("Amount")).toInt();
    // Every entry written by import has its own keys, so the file's key count
    // (one of which is "Amount") bounds how many entries can say anything.
    const qsizetype keys = s.allKeys().size();
    // With Amount = 1000 and 7 keys in the file, 7 entries are read; a negative amount gives none.
    // iAmount itself keeps the written value.
    const qsizetype count = std::min<qsizetype>(std::max(list.iAmount, 0), keys);
    list.entries.reserve(static_cast<size_t>(count));
    // Numbering starts at 0, and a number without keys still yields a default entry, so the
    // position in the vector equals the number in the file.
    for (qsizetype j = 0; j < count; ++j) {
        SAddonFileEntry e;
        const QString n = QString::number(j);
        e.strName = s.value(QStringLiteral("name") + n).toString();
        const QString sizeKey = QStringLiteral("size") + n;
        // iSize is 0 both for a missing key and for a written 0; this flag separates them.
        e.bHasSize = s.contains(sizeKey);
        e.iSize = s.value(sizeKey).toInt();
        e.bRemove = s.value(QStringLiteral("remove") + n).toBool();
        e.bCheckSize = s.value(QStringLiteral("checksize") + n).toBool();
        list.entries.push_back(e);
    }
    return list;
}

void CAddonTable::reset()
{
    // Only the slots are cleared; the imported and removed names stay.
    m_aAddons.fill(SAddonInfo{});
}

bool CAddonTable::isAddonAccepted(unsigned int uIndex) const
{
    // A negative index converted to unsigned becomes huge and is refused by the same test. Unlike
    // slot(), whose at() throws, this answers false.
    return uIndex < static_cast<unsigned int>(MAX_ADDONS) && m_aAddons[uIndex].bAccepted;
}

QString CAddonTable::getAddonPPXml(unsigned int uIndex) const
{
    // An empty result can mean either an index out of range or a slot that names no file.
    return uIndex < static_cast<unsigned int>(MAX_ADDONS) ? m_aAddons[uIndex].strPPXml : QString();
}

QString CAddonTable::getAddonPresets(unsigned int uIndex) const
{
    return uIndex < static_cast<unsigned int>(MAX_ADDONS) ? m_aAddons[uIndex].strPresets : QString();
}

void CAddonTable::noteImportedAddon(const QString& strFileName)
{
    noteOnce(m_slImportedAddons, strFileName);
}

void CAddonTable::noteRemovedAddon(const QString& strFileName)
{
    // Independent of the imported list: a name noted in both stays in both.
    noteOnce(m_slRemovedAddons, strFileName);
}
