// Add-on packages: the description record, its reader, the package checks import
// and start-up share, the installed-file list reader and the 128-slot add-on table.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

constexpr int MAX_ADDONS = 128;

constexpr int ADDON_STATE_OK = 0;
constexpr int ADDON_STATE_INCOMPATIBLE = 1;
constexpr int ADDON_STATE_FILES_CHANGED = 2;

// The program's identity an add-on is measured against ("V1.12.02741", family 14).
constexpr int ADDON_PROGRAM_FAMILY = 14;
constexpr int ADDON_PROGRAM_MAJOR = 1;
constexpr int ADDON_PROGRAM_MINOR = 12;
constexpr int ADDON_PROGRAM_BUILD = 2741;
// Shared with whoever makes add-on packages: "Addon/hash" must hold this value.
constexpr std::int32_t ADDON_CHECK_VALUE = 0x54564130; // "TVA0"

struct SAddonInfo
{
    bool bAccepted = false;
    QString strName;
    bool bTextures2d = false;
    bool bTextures3d = false;
    bool bTexturesAn = false;
    bool bTexturesLi = false;
    bool bTexturesNat = false;
    bool bTexturesCd0 = false;
    bool bTexturesCd2 = false;
    QString strPPXml;
    QString strSettings;
    QString strTextures;
    QString strXml;
    QString strPresets;
    std::int32_t iAddonVersion = -1;
    std::int32_t iFamily = -1;
    std::int32_t iMajorVersion = -1;
    std::int32_t iMinorVersion = -1;
    std::int32_t iBuildVersion = -1;
    std::int32_t iHash = 0;
    std::int32_t eState = ADDON_STATE_OK;
};

// Resets the record, then fills it from the "Addon" group of an INI description
// file; a missing or unreadable file leaves the defaults.
void readAddonInfo(const QString& strPath, SAddonInfo& info);

// major * 10,000,000 + minor * 100,000 + build, in 64 bits: large parts would wrap
// a 32-bit sum below the program's number and pass as fitting.
std::int64_t addonCombinedVersion(std::int32_t iMajor, std::int32_t iMinor, std::int32_t iBuild);
// Family 14 and a required version at most the program's own.
bool addonVersionFits(const SAddonInfo& info);

// A folder or file name from a description must name one entry inside the package
// (and inside "Addons/"): no separator, not "." or "..", not absolute. Empty is
// allowed: it means the package folder itself (or no XML file).
bool isPlainAddonName(const QString& strName);

enum class EAddonPackageCheck
{
    Fits,
    UnsafeName,      // ppxml, xml, settings or textures is not a plain name
    Incompatible,    // family or version
    WrongCheckValue, // "Addon/hash"
};
// What import asks of a package before it copies anything.
EAddonPackageCheck checkAddonPackage(const SAddonInfo& info);

struct SAddonFileEntry
{
    QString strName;       // "name%d", empty when missing
    std::int32_t iSize = 0; // "size%d"
    bool bHasSize = false;
    bool bRemove = false;    // "remove%d"
    bool bCheckSize = false; // "checksize%d"
};

struct SAddonFileList
{
    bool bHasAmount = false;
    std::int32_t iAmount = 0; // as written, may be far above the entries present
    // min(Amount, keys in the file) entries: an entry needs at least one key, so a
    // hostile Amount never drives the loop or the allocation past the file's size.
    std::vector<SAddonFileEntry> entries;
};

// Reads an installed-file list (keys without a group). A missing file gives an
// empty list without "Amount".
SAddonFileList readAddonFileList(const QString& strPath);

// The add-on table: slot i describes the i-th installed package in name order.
class CAddonTable
{
public:
    CAddonTable() = default;

    void reset();
    SAddonInfo& slot(unsigned int uIndex) { return m_aAddons.at(uIndex); }
    const SAddonInfo& slot(unsigned int uIndex) const { return m_aAddons.at(uIndex); }

    bool isAddonAccepted(unsigned int uIndex) const;
    QString getAddonPPXml(unsigned int uIndex) const;
    QString getAddonPresets(unsigned int uIndex) const;

    // Each name is held once, the latest at the end.
    void noteImportedAddon(const QString& strFileName);
    void noteRemovedAddon(const QString& strFileName);
    const QStringList& importedAddons() const { return m_slImportedAddons; }
    const QStringList& removedAddons() const { return m_slRemovedAddons; }

private:
    std::array<SAddonInfo, MAX_ADDONS> m_aAddons{};
    QStringList m_slImportedAddons;
    QStringList m_slRemovedAddons;
};
