// The texture catalogue: folders, the groups switched on, and the table's
// load, release and keeping.
#include "mainwindow/texture_library.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include <iostream>

#include "engine/addon_table.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "mainwindow/texture_set.h"

QString CTextureLibrary::s_programFolder;

namespace {

// The texture memory in MB as the log lines print it.
double textureMegabytes()
{
    return MP_UI_GetTextureMemory() / 1048576.0;
}

bool groupSwitch(const SAddonInfo &info, TextureCatalogue::EGroup group)
{
    using TextureCatalogue::EGroup;
    switch (group) {
    case EGroup::TwoD: return info.bTextures2d;
    case EGroup::Cd0: return info.bTexturesCd0;
    case EGroup::Cd2: return info.bTexturesCd2;
    case EGroup::An: return info.bTexturesAn;
    case EGroup::Nat: return info.bTexturesNat;
    case EGroup::Li: return info.bTexturesLi;
    case EGroup::Grain: return true;
    }
    return false;
}

} // namespace

CTextureLibrary::CTextureLibrary(const QString &settingsPath, const CAddonTable &addons, SlotLoader loader)
    : m_strSettingsPath(settingsPath), m_addons(addons), m_loader(std::move(loader))
{
}

// ------------------------------------------------------------------ folders

QString CTextureLibrary::addonFolder() const
{
    return m_strSettingsPath + QStringLiteral("Addons/textures/");
}

QString CTextureLibrary::userFolder() const
{
    return m_strSettingsPath + QStringLiteral("textures/");
}

QString CTextureLibrary::programFolder()
{
    if (!s_programFolder.isEmpty())
        return s_programFolder.endsWith(QLatin1Char('/')) ? s_programFolder
                                                                 : s_programFolder + QLatin1Char('/');
    return QCoreApplication::applicationDirPath() + QStringLiteral("/textures/");
}

// ------------------------------------------------------------------ catalogue

QString CTextureLibrary::chosenFile(const QString &name) const
{
    QString base = name;
    base.remove(QStringLiteral(".dat"));
    const QString folders[3] = {addonFolder(), userFolder(), programFolder()};
    for (const QString &folder : folders) {
        const QString tif = folder + base + QStringLiteral(".tif");
        const QString jpg = folder + base + QStringLiteral(".jpg");
        const QString dat = folder + name;
        if (QFileInfo::exists(tif))
            return tif;
        if (QFileInfo::exists(jpg))
            return jpg;
        if (QFileInfo::exists(dat))
            return dat;
    }
    return QString();
}

void CTextureLibrary::groupsOn(bool *on) const
{
    for (int g = 0; g < TextureCatalogue::kGroupCount; ++g)
        on[g] = false;
    for (unsigned i = 0; i < MAX_ADDONS; ++i) {
        const SAddonInfo &info = m_addons.slot(i);
        if (!info.bAccepted)
            continue;
        for (const TextureCatalogue::SGroup &group : TextureCatalogue::Groups())
            if (groupSwitch(info, group.group))
                on[int(group.group)] = true;
    }
    on[int(TextureCatalogue::EGroup::Grain)] = true;
}

// Everything the catalogue's load reads: the groups switched on, the slots
// requested, and for each requested entry the file chosen with its size and
// time. Equal states load equal tables.
QByteArray CTextureLibrary::catalogueState() const
{
    bool on[TextureCatalogue::kGroupCount] = {};
    groupsOn(on);
    QByteArray state;
    const std::vector<TextureCatalogue::SEntry> &entries = TextureCatalogue::Entries();
    for (const TextureCatalogue::SGroup &group : TextureCatalogue::Groups()) {
        if (!on[int(group.group)])
            continue;
        state += "g" + QByteArray::number(int(group.group));
        for (int slot : group.ownRequests)
            state += "r" + QByteArray::number(slot);
        for (const TextureCatalogue::SEntry &e : entries) {
            if (e.group != group.group)
                continue;
            state += "|" + QByteArray::number(e.slot) + ":" + QByteArray::number(MP_UI_GetTextureRequested(e.slot));
            if (MP_UI_GetTextureRequested(e.slot) == 0)
                continue;
            const QString chosen = chosenFile(QString::fromStdString(e.name));
            if (chosen.isEmpty())
                continue;
            const QFileInfo info(chosen);
            state += chosen.toUtf8() + ":" + QByteArray::number(info.size()) + ":" +
                     QByteArray::number(info.lastModified().toMSecsSinceEpoch());
        }
    }
    return state;
}

void CTextureLibrary::keepForNextLoad()
{
    if (!m_bLoaded) {
        freeAll();
        return;
    }
    m_bKept = true;
    // The set's textures are no part of the catalogue: they go as with the
    // release, and come back when the set is loaded again.
    for (int i = 0; i < TextureSet::kCount; ++i)
        MP_UI_FreeTexture(TextureSet::kFirstSlot + i);
}

void CTextureLibrary::loadAll()
{
    const double start = MP_GetTime();
    bool on[TextureCatalogue::kGroupCount] = {};
    groupsOn(on);

    const std::vector<TextureCatalogue::SEntry> &entries = TextureCatalogue::Entries();
    for (const TextureCatalogue::SGroup &group : TextureCatalogue::Groups()) {
        if (!on[int(group.group)])
            continue;
        for (int slot : group.ownRequests)
            MP_UI_SetTextureRequested(slot, 1);
        for (const TextureCatalogue::SEntry &e : entries)
            if (e.group == group.group)
                m_loader(e);
    }

    if (MP_UI_GetDebugOutput())
        std::cout << int(MP_GetElapsedTime(start)) << " ms - LoadAllTextures - Texture Memory: " << textureMegabytes()
                  << " MB" << std::endl;
    m_bLoaded = true;
    m_bKept = false;
    m_state = catalogueState();
}

void CTextureLibrary::freeAll()
{
    MP_UI_FreeAllTextures();
    m_bLoaded = false;
    m_bKept = false;
    m_state.clear();
    std::cout << "FreeAllTextures - Texture Memory: " << textureMegabytes() << " MB" << std::endl;
}

void CTextureLibrary::loadIfNeeded()
{
    // A table kept over a project reset serves as long as the load would
    // read the same files into the same slots; otherwise it is loaded anew
    // from an empty table, as after the release.
    if (m_bKept) {
        m_bKept = false;
        if (catalogueState() == m_state)
            return;
        freeAll();
    }
    if (!m_bLoaded)
        loadAll();
}

