// The texture catalogue: folders, the groups switched on, and the table's
// load, release and keeping.
#include "mainwindow/texture_library.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QObject>

#include <algorithm>
#include <atomic>
#include <iostream>
#include <map>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/addon_table.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/thread_pool.h"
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

// One background load: the entries to fill, taken by its threads (and by a
// thread that waits for the load) in load order, but a slot a reader waits
// for first; and when it was done.
struct CTextureLibrary::SBackgroundLoad
{
    std::vector<const TextureCatalogue::SEntry *> entries;
    std::map<int, size_t> entryOfSlot;
    std::unique_ptr<std::atomic<bool>[]> claimed;  // per entry: a thread has taken it
    std::atomic<size_t> next{0};
    std::atomic<size_t> remaining{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    double start = 0.0;
    std::atomic<double> elapsed{0.0};  // milliseconds from the start until the last slot was put in
    bool logged = false;                // GUI thread
    // Lives on the GUI thread: the finished load's line is posted to it.
    std::unique_ptr<QObject> receiver;
    std::function<void()> onFinished;

    // The entry to fill next, taken for the calling thread; null when none is left.
    const TextureCatalogue::SEntry *claim()
    {
        for (int slot; (slot = MP_UI_NextWantedTexture()) >= 0;) {
            const auto it = entryOfSlot.find(slot);
            if (it != entryOfSlot.end() && !claimed[it->second].exchange(true))
                return entries[it->second];
        }
        for (size_t k; (k = next++) < entries.size();)
            if (!claimed[k].exchange(true))
                return entries[k];
        return nullptr;
    }

    // Fills entries until none is left or the load stops; the thread that
    // puts in the last slot tells the receiver.
    void work(const SlotLoader &loader, bool onPool)
    {
        while (!stop) {
            const TextureCatalogue::SEntry *e = claim();
            if (!e)
                return;
            loader(*e, onPool);
            if (--remaining == 0) {
                elapsed = MP_GetElapsedTime(start);
                QMetaObject::invokeMethod(receiver.get(), [this] { onFinished(); }, Qt::QueuedConnection);
            }
        }
    }
};

CTextureLibrary::CTextureLibrary(const QString &settingsPath, const CAddonTable &addons, SlotLoader loader)
    : m_strSettingsPath(settingsPath), m_addons(addons), m_loader(std::move(loader))
{
}

CTextureLibrary::~CTextureLibrary()
{
    stopLoading();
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

void CTextureLibrary::startLoadAll()
{
    stopLoading();
    auto load = std::make_unique<SBackgroundLoad>();
    load->start = MP_GetTime();
    bool on[TextureCatalogue::kGroupCount] = {};
    groupsOn(on);

    // The entries in load order; where two fill one slot the later one wins,
    // as when they loaded one after the other.
    std::map<int, const TextureCatalogue::SEntry *> bySlot;
    const std::vector<TextureCatalogue::SEntry> &entries = TextureCatalogue::Entries();
    for (const TextureCatalogue::SGroup &group : TextureCatalogue::Groups()) {
        if (!on[int(group.group)])
            continue;
        for (int slot : group.ownRequests)
            MP_UI_SetTextureRequested(slot, 1);
        for (const TextureCatalogue::SEntry &e : entries)
            if (e.group == group.group && MP_UI_GetTextureRequested(e.slot) != 0)
                bySlot[e.slot] = &e;
    }
    for (const TextureCatalogue::SEntry &e : entries) {
        const auto it = bySlot.find(e.slot);
        if (it != bySlot.end() && it->second == &e) {
            MP_UI_MarkTextureLoading(e.slot);
            load->entryOfSlot[e.slot] = load->entries.size();
            load->entries.push_back(&e);
        }
    }
    load->claimed = std::make_unique<std::atomic<bool>[]>(load->entries.size());
    for (size_t k = 0; k < load->entries.size(); ++k)
        load->claimed[k] = false;
    load->remaining = load->entries.size();
    load->receiver = std::make_unique<QObject>();
    load->onFinished = [this] { finishLoad(); };
    m_pLoad = std::move(load);
    m_bLoaded = true;
    m_bKept = false;
    m_state = catalogueState();

    SBackgroundLoad &running = *m_pLoad;
    if (running.entries.empty()) {
        finishLoad();
        return;
    }
    // A few threads beside the pool's: the window and the first operators
    // keep the pool for themselves.
    const int threads = std::clamp(MP_MT_ThreadCount() / 3, 1, 4);
    for (int i = 0; i < threads; ++i) {
        try {
            running.threads.emplace_back([&running, this] { running.work(m_loader, false); });
        } catch (const std::system_error &) {
            break;  // the waiting thread does the rest
        }
    }
}

void CTextureLibrary::loadAll()
{
    startLoadAll();
    waitUntilLoaded();
}

void CTextureLibrary::waitUntilLoaded()
{
    if (!m_pLoad)
        return;
    m_pLoad->work(m_loader, true);
    for (std::thread &t : m_pLoad->threads)
        t.join();
    m_pLoad->threads.clear();
    finishLoad();
}

void CTextureLibrary::finishLoad()
{
    SBackgroundLoad *load = m_pLoad.get();
    if (!load || load->logged || load->remaining != 0)
        return;
    load->logged = true;
    if (MP_UI_GetDebugOutput())
        std::cout << int(load->elapsed) << " ms - LoadAllTextures - Texture Memory: "
                  << textureMegabytes() << " MB" << std::endl;
}

void CTextureLibrary::stopLoading()
{
    if (!m_pLoad)
        return;
    m_pLoad->stop = true;
    for (std::thread &t : m_pLoad->threads)
        t.join();
    // The slots no thread took keep what they held and no longer wait.
    for (size_t k = 0; k < m_pLoad->entries.size(); ++k)
        if (!m_pLoad->claimed[k])
            MP_UI_EndTextureLoading(m_pLoad->entries[k]->slot);
    // A load that got through still logs its line; one cut short counts as
    // not loaded, so the next need loads again.
    finishLoad();
    if (m_pLoad->remaining != 0) {
        m_bLoaded = false;
        m_bKept = false;
        m_state.clear();
    }
    m_pLoad.reset();
}

void CTextureLibrary::freeAll()
{
    stopLoading();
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
        startLoadAll();
}

