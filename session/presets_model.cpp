/*
 * Keeps a list of preset chains in step with their ini files: folders are read into it, and
 * entries are found, moved, marked as edited, saved and copied to or from a project's folder. A
 * chain carries its own file name and loads or saves under that name, so several methods set the
 * name, run the load or save, and put the name back. Outside code refers to a preset by the
 * address of its chain, which indexOf turns into a position in the list. Positions shift on a
 * removal or a move, while the addresses of the remaining chains stay. Signals go out after the
 * list and its marks are in their new state, so a receiver may query the model at once.
 */
#include "session/presets_model.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <algorithm>
#include <limits>

#include "pipeline/CPostProcessing.h"
#include "platform/atomic_file.h"

namespace {

const char *const kSystemPattern = "ostrelpp_v%1_*.ini";
const int kSystemPresetVersion = 2;
const char *const kUserPrefix = "ostrelpp_vu_";
const char *const kCopyScratch = "temp.ini";

// What preset writes into the user folder that the end of the program cut
// short left there: a copy's scratch file and the temporaries of the atomic
// writes beside it and beside the user presets.
void removeInterruptedPresetWrites(const QString &folder)
{
    // The folder and name are joined without a separator, so folder must end in "/". isFile
    // follows links, hence the second test: a link named like the scratch file is left alone.
    const QFileInfo scratch(folder + QLatin1String(kCopyScratch));
    if (scratch.isFile() && !scratch.isSymLink())
        QFile::remove(scratch.filePath());
    // The fixed names are escaped because they go into a regular expression, where the dot of
    // "temp.ini" would otherwise match any character.
    Helper::RemoveInterruptedWritesIn(folder, QRegularExpression::escape(QLatin1String(kCopyScratch)) +
                                                  QStringLiteral("|") +
                                                  QRegularExpression::escape(QLatin1String(kUserPrefix)) +
                                                  QStringLiteral(".*\\.ini"));
}

} // namespace

// One list entry. The chain sits on the heap, so its address survives growth of the list and the
// exchange in move; indexOf and m_pChosen compare that address.
struct CPresetsModel::SPreset
{
    std::unique_ptr<CPostProcessing> chain = std::make_unique<CPostProcessing>();
    bool editable = false;
    bool invalid = false;
    bool edited = false;
};

CPresetsModel::CPresetsModel(QObject *parent) : QObject(parent) {}

// Defaulted here and not in the header because destroying the list needs the complete SPreset,
// which the header only declares.
CPresetsModel::~CPresetsModel() = default;

QString CPresetsModel::systemFolder()
{
    return QDir::currentPath() + QStringLiteral("/settings/");
}

QString CPresetsModel::userFolder()
{
    return QDir::homePath() + QStringLiteral("/") + QStringLiteral("Tavorin") + QStringLiteral(" Vantix") +
           QStringLiteral(" 1") + QStringLiteral("/");
}

QString CPresetsModel::systemPattern()
{
    return QString::fromLatin1(kSystemPattern).arg(kSystemPresetVersion);
}

QString CPresetsModel::userPrefix()
{
    return QString::fromLatin1(kUserPrefix);
}

QString CPresetsModel::copyScratchFile()
{
    return userFolder() + QLatin1String(kCopyScratch);
}

QStringList CPresetsModel::listFolder(const QString &folder, const QString &pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
}

// ------------------------------------------------------------------ reading

bool CPresetsModel::read(CPostProcessing *chain, const QString &path)
{
    // LoadPreset takes no path, so the name must be set first. It stays set when the load fails.
    chain->SetFileName(path);
    // A missing file reads as an empty preset without complaint; as a preset
    // it is nothing the user could apply.
    return chain->LoadPreset() && QFileInfo::exists(path);
}

// A file that fails to read still gets an entry, marked invalid, so positions follow the files
// found. No signal is sent here; the public callers send one after their last append.
int CPresetsModel::append(const QString &path, bool editable)
{
    auto entry = std::make_unique<SPreset>();
    entry->editable = editable;
    entry->invalid = !read(entry->chain.get(), path);
    m_presets.push_back(std::move(entry));
    return count() - 1;
}

int CPresetsModel::readFolder(const QString &folder, const QString &pattern, bool editable)
{
    const QStringList names = listFolder(folder, pattern);
    for (const QString &name : names)
        append(QDir(folder).filePath(name), editable);
    return int(names.size());
}

int CPresetsModel::load(const std::vector<SSource> &extra)
{
    const int system = readFolder(systemFolder(), systemPattern(), false);
    for (const SSource &source : extra)
        readFolder(source.folder, source.pattern, true);
    removeInterruptedPresetWrites(userFolder());
    readFolder(userFolder(), userPrefix() + QStringLiteral("*.ini"), true);
    emit presetsChanged();
    return system;
}

int CPresetsModel::loadFolder(const QString &folder, const QString &pattern, bool editable)
{
    const int files = readFolder(folder, pattern, editable);
    emit presetsChanged();
    return files;
}

int CPresetsModel::add(const QString &path, bool editable)
{
    const int index = append(path, editable);
    emit presetsChanged();
    return index;
}

// -------------------------------------------------------------- the presets

CPostProcessing *CPresetsModel::preset(int index) const
{
    return index >= 0 && index < count() ? m_presets[size_t(index)]->chain.get() : nullptr;
}

int CPresetsModel::indexOf(const CPostProcessing *preset) const
{
    // With no preset chosen, chosen() passes null and gets -1 from here.
    if (!preset)
        return -1;
    for (int i = 0; i < count(); ++i)
        if (m_presets[size_t(i)]->chain.get() == preset)
            return i;
    return -1;
}

bool CPresetsModel::isEditable(int index) const
{
    return index >= 0 && index < count() && m_presets[size_t(index)]->editable;
}

bool CPresetsModel::isUser(int index) const
{
    return index >= 0 && index < count() && preset(index)->GetFileName().contains(QStringLiteral("_vu_"));
}

bool CPresetsModel::isInvalid(int index) const
{
    // An index out of range counts as invalid, so a caller that gets false here may use the index.
    return index < 0 || index >= count() || m_presets[size_t(index)]->invalid;
}

bool CPresetsModel::reload(CPostProcessing *preset, bool forceUpdate)
{
    if (!preset)
        return false;
    const bool read = preset->LoadPreset();
    preset->m_bForceUpdate = forceUpdate;
    // A chain that is not in the model is loaded all the same, but it has no marks to reset and no
    // signal is sent for it.
    const int index = indexOf(preset);
    if (index >= 0) {
        m_presets[size_t(index)]->invalid = !read;
        m_presets[size_t(index)]->edited = false;
        emit presetReloaded(index);
    }
    return read;
}

void CPresetsModel::reloadAll()
{
    for (const auto &entry : m_presets) {
        entry->chain->LoadPreset();
        entry->edited = false;
    }
    emit editedChanged(-1);
}

bool CPresetsModel::remove(int index)
{
    if (index < 0 || index >= count())
        return false;
    // Must come before the erase, which destroys the chain: afterwards m_pChosen would point to
    // freed memory, and a later chain allocated at that address could pass for the chosen one.
    if (m_pChosen == preset(index))
        m_pChosen = nullptr;
    m_presets.erase(m_presets.begin() + index);
    emit presetsChanged();
    return true;
}

bool CPresetsModel::move(int index, int direction, QString *failedFile)
{
    const int j = index + direction;
    if (index < 0 || index >= count() || (direction != -1 && direction != 1))
        return false;
    const QString category = preset(index)->GetCategory();
    bool sameCategory = false;
    // The search goes to the end of the list, but the exchange is with the direct neighbour j.
    // With categories A, B, A, index 0 and direction 1, the match is at 2 and the exchange is with
    // 1. A match also proves that j is in range, since the loop starts there.
    for (int k = j; k >= 0 && k < count(); k += direction)
        sameCategory = sameCategory || preset(k)->GetCategory() == category;
    if (!sameCategory)
        return false;
    // The exchange rewrites both files: only two editable presets of one
    // folder take part, so a system preset is never written.
    CPostProcessing *a = preset(index);
    CPostProcessing *b = preset(j);
    const QString fileA = a->GetFileName();
    const QString fileB = b->GetFileName();
    if (!isEditable(index) || !isEditable(j) || QFileInfo(fileA).absolutePath() != QFileInfo(fileB).absolutePath())
        return false;
    // The chains swap names and then save, so each file receives the other's settings. Both names
    // must be changed before the first save, and put back on failure, or a later save would write
    // to the wrong file.
    a->SetFileName(fileB);
    b->SetFileName(fileA);
    if (!a->SavePreset(false)) {
        a->SetFileName(fileA);
        b->SetFileName(fileB);
        if (failedFile)
            *failedFile = fileB;
        return false;
    }
    if (!b->SavePreset(false)) {
        // The first file holds the moved preset already: the one it held goes back.
        b->SetFileName(fileB);
        a->SetFileName(fileA);
        b->SavePreset(false);
        if (failedFile)
            *failedFile = fileA;
        return false;
    }
    // The entries follow their new file names, so the list order still agrees with the name order
    // of the folder. Marks travel with their entries.
    std::swap(m_presets[size_t(index)], m_presets[size_t(j)]);
    emit presetsChanged();
    return true;
}

uint32_t CPresetsModel::freshTimeStamp() const
{
    uint32_t stamp = CPostProcessing::CurrentTimeStamp();
    // Each raise restarts the scan, because an entry already passed may hold the raised stamp.
    // With stamps 101 and 100 and the time 100, the second entry raises it to 101, the first then
    // to 102, and a last pass finds it free.
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto &entry : m_presets)
            if (entry->chain->GetTimeStamp() == stamp) {
                taken = true;
                ++stamp;
                break;
            }
    }
    return stamp;
}

// The number after the highest one of the folder's numbered names, and past
// any name that is taken: a name whose part after the prefix is no number
// ("ostrelpp_vu_000002_old.ini") counts none but is never taken either.
QString CPresetsModel::createNewPresetFilePath()
{
    const QString prefix = userPrefix();
    const QString suffix = QStringLiteral(".ini");
    const QString folder = userFolder();
    int n = 0;
    // Folders, hidden and system entries are listed too, since they occupy a name just as a preset
    // file does.
    const QStringList names =
        QDir(folder).entryList({prefix + QStringLiteral("*") + suffix},
                               QDir::Files | QDir::Dirs | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QStringView number =
            QStringView(name).mid(prefix.size(), name.size() - prefix.size() - suffix.size());
        // Digits are checked one by one because toInt would also accept a sign. The empty part of
        // "ostrelpp_vu_.ini" is rejected here.
        bool digits = !number.isEmpty();
        for (QChar c : number)
            digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        bool ok = false;
        const int value = digits ? number.toInt(&ok) : -1;
        // The largest int is passed over so that value + 1 cannot overflow; a longer number
        // already fails in toInt. Files 000003 and 000007 give n = 8, hence
        // "ostrelpp_vu_000008.ini".
        if (ok && value < std::numeric_limits<int>::max())
            n = std::max(n, value + 1);
    }
    auto pathOf = [&](int k) {
        return folder + prefix + QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0')) + suffix;
    };
    // A dangling link has a name too.
    while (n < std::numeric_limits<int>::max() &&
           (QFileInfo::exists(pathOf(n)) || QFileInfo(pathOf(n)).isSymLink()))
        ++n;
    return pathOf(n);
}

// -------------------------------------------------------------------- edits

bool CPresetsModel::isEdited(int index) const
{
    return index >= 0 && index < count() && m_presets[size_t(index)]->edited;
}

void CPresetsModel::markEdited(const CPostProcessing *preset)
{
    const int index = indexOf(preset);
    // A preset already marked returns early, so a series of edits sends one signal until the mark
    // is cleared.
    if (index < 0 || m_presets[size_t(index)]->edited)
        return;
    m_presets[size_t(index)]->edited = true;
    emit editedChanged(index);
}

bool CPresetsModel::save(CPostProcessing *preset)
{
    if (!preset || !preset->SavePreset(false))
        return false;
    const int index = indexOf(preset);
    if (index >= 0 && m_presets[size_t(index)]->edited) {
        m_presets[size_t(index)]->edited = false;
        emit editedChanged(index);
    }
    return true;
}

namespace {

QString fileNameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

bool CPresetsModel::writeEditedCopies(const QString &folder) const
{
    QDir dir(folder);
    // Old copies go first: one left behind for a preset no longer edited would be read back as an
    // edit by readEditedCopies.
    for (const QString &old : dir.entryList({QStringLiteral("ostrelpp_*.ini")}, QDir::Files))
        dir.remove(old);
    bool written = true;
    for (const auto &entry : m_presets) {
        if (!entry->edited)
            continue;
        CPostProcessing *chain = entry->chain.get();
        const QString own = chain->GetFileName();
        chain->SetFileName(folder + QLatin1Char('/') + fileNameOf(own));
        // SavePreset stands left of the &&, so the remaining copies are still written after one
        // has failed.
        written = chain->SavePreset(false) && written;
        // The chain gets its own name back whether or not the copy was written, so a later save
        // goes to the preset's file and not into folder.
        chain->SetFileName(own);
    }
    return written;
}

void CPresetsModel::readEditedCopies(const QString &folder)
{
    const QStringList files = QDir(folder).entryList(
        {systemPattern(), userPrefix() + QStringLiteral("*.ini"), QStringLiteral("*_va_*.ini")}, QDir::Files,
        QDir::Name);
    for (const QString &f : files) {
        const QString path = folder + QLatin1Char('/') + f;
        // The user test comes first, so a name holding both "_vu_" and "_va_" counts as a user
        // preset.
        const bool user = f.contains(QLatin1String("_vu_"));
        const bool addon = !user && f.contains(QLatin1String("_va_"));
        const uint32_t stamp =
            uint32_t(QSettings(path, QSettings::IniFormat).value(QStringLiteral("TimeStamp")).toInt());
        int found = -1;
        for (int i = 0; i < count() && found < 0; ++i) {
            const CPostProcessing *chain = preset(i);
            // User copies are matched by stamp among user presets, add-on copies by stamp among
            // all presets, and the rest by bare file name among presets that are not the user's.
            // The first match wins.
            if (user ? (isUser(i) && chain->GetTimeStamp() == stamp)
                     : addon ? chain->GetTimeStamp() == stamp : (!isUser(i) && fileNameOf(chain->GetFileName()) == f))
                found = i;
        }
        if (found < 0)
            continue;
        CPostProcessing *chain = preset(found);
        const QString own = chain->GetFileName();
        // The copy's path is set just for the load; with its own name back, the chain holds the
        // edited settings while its file keeps the old ones, which is what the edit mark stands
        // for.
        chain->SetFileName(path);
        chain->LoadPreset();
        chain->SetFileName(own);
        m_presets[size_t(found)]->edited = true;
    }
    emit editedChanged(-1);
}

// --------------------------------------------------------------- thumbnails

bool CPresetsModel::calcThumbnail(CPostProcessing *preset) const
{
    // The calculator is tested before the call because calling an empty std::function throws.
    return preset && m_thumbnail && m_thumbnail(preset);
}
