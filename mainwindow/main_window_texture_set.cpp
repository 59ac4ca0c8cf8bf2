// The painter's texture set: the set files of the user texture folder, the
// set slots 800..863 and the texture database dialogs.
#include <QCoreApplication>

#include "app/HDRProgressThread.h"
#include "engine/engine_buffers.h"
#include "engine/progress_stages.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/file_dialogs.h"
#include "mainwindow/texture_set.h"

namespace {

constexpr int kWriteStage = MP_STAGE_SAVE_TEXTURES;
constexpr int kReadStage = MP_STAGE_LOAD_TEXTURES;

// The staged progress window of one database transfer.
class DatabaseProgress
{
public:
    DatabaseProgress(int stage, const char *title) : m_thread(1, 0), m_stage(stage)
    {
        HDRProgressThread::addStage(stage, false);
        HDRProgressThread::setTitle(QCoreApplication::translate("ProgressWindowTitle", title));
        HDRProgressThread::reportProgress(stage, 0.0f);
    }
    void operator()(float fraction) const { HDRProgressThread::reportProgress(m_stage, fraction); }
    TextureSet::Progress reporter() const
    {
        const int stage = m_stage;
        return [stage](float fraction) { HDRProgressThread::reportProgress(stage, fraction); };
    }

private:
    HDRProgressThread m_thread;
    int m_stage;
};

} // namespace

bool HDRMainWindow::textureSetFileExists(int slot) const
{
    return TextureSet::FileExists(userTextureFolder(), slot);
}

int HDRMainWindow::removeTextureSetFile(int slot)
{
    return TextureSet::RemoveFile(userTextureFolder(), slot);
}

int HDRMainWindow::removeAllTextureSetFiles()
{
    return TextureSet::RemoveAllFiles(userTextureFolder());
}

void HDRMainWindow::loadTextureSet()
{
    // A set texture is stored at 1024 x 1024 and held halved at 3 bytes per pixel.
    for (int i = 0; i < TextureSet::kCount; ++i) {
        const int slot = TextureSet::kFirstSlot + i;
        MP_UI_SetTextureRequested(slot, 1);
        loadTexture(QString::asprintf("sp_%03d.dat", i), slot, TextureSet::kSide, TextureSet::kSide, 6, 1, true,
                    true);
    }
}

void HDRMainWindow::reloadTextureSet()
{
    for (int i = 0; i < TextureSet::kCount; ++i)
        MP_UI_FreeTexture(TextureSet::kFirstSlot + i);
    loadTextureSet();
}

// Both dialogs start in the options' default folder for single images when
// one is set (else the remembered folder) and remember a chosen folder only
// while that default is empty.
QString HDRMainWindow::getSaveTextureDatabaseFileName()
{
    return m_pFileDialogs->askByFolderRules(true, tr("Texturdatenbank speichern"), tr("Texture Database (*.tdb)"),
                                            "paths/single", QString(), QString());
}

QString HDRMainWindow::getOpenTextureDatabaseFileName()
{
    return m_pFileDialogs->askByFolderRules(false, tr("Texturdatenbank einladen"), tr("Texture Database (*.tdb)"),
                                            "paths/single", QString(), QString());
}

int HDRMainWindow::saveTextureDatabase(const QString &path)
{
    const QString chosen = path.isEmpty() ? getSaveTextureDatabaseFileName() : path;
    if (chosen.isEmpty())
        return TextureSet::kNoPath;
    return writeTextureDatabase(TextureSet::DatabasePath(chosen));
}

int HDRMainWindow::loadTextureDatabase(const QString &path)
{
    const QString chosen = path.isEmpty() ? getOpenTextureDatabaseFileName() : path;
    if (chosen.isEmpty())
        return TextureSet::kNoPath;
    return readTextureDatabase(TextureSet::DatabasePath(chosen));
}

int HDRMainWindow::writeTextureDatabase(const QString &path)
{
    if (path.isEmpty())
        return TextureSet::kNoPath;
    DatabaseProgress progress(kWriteStage, QT_TRANSLATE_NOOP("ProgressWindowTitle", "Texturdatenbank speichern"));
    const int result = TextureSet::WriteDatabase(path, userTextureFolder(), progress.reporter());
    progress(1.0f);
    return result;
}

int HDRMainWindow::readTextureDatabase(const QString &path)
{
    if (path.isEmpty())
        return TextureSet::kNoPath;
    DatabaseProgress progress(kReadStage, QT_TRANSLATE_NOOP("ProgressWindowTitle", "Texturdatenbank einladen"));
    const int result = TextureSet::ReadDatabase(path, userTextureFolder(), progress.reporter());
    progress(1.0f);
    // Also after a failed read: the slots show what the set files now hold.
    reloadTextureSet();
    return result;
}
