// The texture library: the built-in catalogue loaded into the engine's texture
// table on first need, the single-slot loader with its three folders, and the
// two loaders that scale any image file into a 16-bit buffer.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <FreeImage.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

#include "app/HDRProgressThread.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/resampling.h"
#include "engine/texture_catalogue.h"
#include "engine/views/display_conversion.h"
#include "exposure/bitmap_to_rgb48.h"
#include "mainwindow/HDRMainWindow.h"

QString HDRMainWindow::s_programTextureFolder;

namespace {

// Bytes of one slot block; 0 for a non-positive size.
size_t blockBytes(int width, int height, int bytesPerPixel)
{
    if (width <= 0 || height <= 0 || bytesPerPixel <= 0)
        return 0;
    return size_t(width) * size_t(height) * size_t(bytesPerPixel);
}

// Reads at most `bytes` bytes of a raw texture file straight into the block
// and zero-fills whatever the file did not give. The file is never read
// beyond the slot's size, so a huge or hostile file costs no memory.
void readRawTexture(const QString &path, unsigned char *block, size_t bytes)
{
    size_t got = 0;
    QFile file(path);
    // Unbuffered: the block is the only copy of the pixels.
    const bool opened = file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    while (opened && got < bytes) {
        const qint64 n = file.read(reinterpret_cast<char *>(block) + got, qint64(bytes - got));
        if (n <= 0)
            break;
        got += size_t(n);
    }
    if (got < bytes) {
        std::memset(block + got, 0, bytes - got);
        std::cout << "loadTexture - " << (opened ? "short texture file " : "can't open texture file ")
                  << QDir::toNativeSeparators(path).toStdString() << " (" << got << " of " << bytes << " bytes)"
                  << std::endl;
    }
}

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

// ------------------------------------------------------------------ folders

QString HDRMainWindow::addonTextureFolder() const
{
    return getSettingsPath() + QStringLiteral("Addons/textures/");
}

QString HDRMainWindow::userTextureFolder() const
{
    return getSettingsPath() + QStringLiteral("textures/");
}

QString HDRMainWindow::programTextureFolder()
{
    if (!s_programTextureFolder.isEmpty())
        return s_programTextureFolder.endsWith(QLatin1Char('/')) ? s_programTextureFolder
                                                                 : s_programTextureFolder + QLatin1Char('/');
    return QCoreApplication::applicationDirPath() + QStringLiteral("/textures/");
}

// ------------------------------------------------------------------ catalogue

void HDRMainWindow::LoadAllTextures()
{
    const double start = MP_GetTime();
    bool on[TextureCatalogue::kGroupCount] = {};
    for (unsigned i = 0; i < MAX_ADDONS; ++i) {
        const SAddonInfo &info = m_aAddons.slot(i);
        if (!info.bAccepted)
            continue;
        for (const TextureCatalogue::SGroup &group : TextureCatalogue::Groups())
            if (groupSwitch(info, group.group))
                on[int(group.group)] = true;
    }
    on[int(TextureCatalogue::EGroup::Grain)] = true;

    const std::vector<TextureCatalogue::SEntry> &entries = TextureCatalogue::Entries();
    for (const TextureCatalogue::SGroup &group : TextureCatalogue::Groups()) {
        if (!on[int(group.group)])
            continue;
        for (int slot : group.ownRequests)
            MP_UI_SetTextureRequested(slot, 1);
        for (const TextureCatalogue::SEntry &e : entries)
            if (e.group == group.group)
                loadTexture(QString::fromStdString(e.name), e.slot, e.width, e.height, e.bytesPerPixel,
                            e.displayKind, e.halve, e.to24Bit);
    }

    if (MP_UI_GetDebugOutput())
        std::cout << int(MP_GetElapsedTime(start)) << " ms - LoadAllTextures - Texture Memory: " << textureMegabytes()
                  << " MB" << std::endl;
    m_bTexturesLoaded = true;
}

void HDRMainWindow::FreeAllTextures()
{
    MP_UI_FreeAllTextures();
    m_bTexturesLoaded = false;
    std::cout << "FreeAllTextures - Texture Memory: " << textureMegabytes() << " MB" << std::endl;
}

void HDRMainWindow::loadTexturesIfNeeded()
{
    if (!m_bTexturesLoaded)
        LoadAllTextures();
}

// ------------------------------------------------------------------ one slot

void HDRMainWindow::loadTexture(const QString &name, int slot, int width, int height, int bytesPerPixel,
                                int displayKind, bool halve, bool to24Bit)
{
    if (MP_UI_GetTextureRequested(slot) == 0)
        return;
    MP_UI_AllocTexture(slot, width, height, bytesPerPixel, displayKind);

    QString base = name;
    base.remove(QStringLiteral(".dat"));
    const QString folders[3] = {addonTextureFolder(), userTextureFolder(), programTextureFolder()};
    QString chosen;
    for (const QString &folder : folders) {
        const QString tif = folder + base + QStringLiteral(".tif");
        const QString jpg = folder + base + QStringLiteral(".jpg");
        const QString dat = folder + name;
        if (QFileInfo::exists(tif))
            chosen = tif;
        else if (QFileInfo::exists(jpg))
            chosen = jpg;
        else if (QFileInfo::exists(dat))
            chosen = dat;
        if (!chosen.isEmpty())
            break;
    }

    auto *block = static_cast<unsigned char *>(MP_GetTextureData(slot));
    const size_t bytes = blockBytes(width, height, bytesPerPixel);
    if (block) {
        // A missing or unreadable file leaves a cleared slot rather than
        // whatever the allocation happened to hold.
        if (chosen.isEmpty()) {
            std::memset(block, 0, bytes);
        } else if (chosen.endsWith(QStringLiteral(".dat"))) {
            readRawTexture(chosen, block, bytes);
        } else if (loadImageScaledRGB48(chosen, width, height, reinterpret_cast<quint16 *>(block), nullptr, nullptr,
                                        false) != 0) {
            std::memset(block, 0, bytes);
            std::cout << "loadTexture - can't read texture image " << QDir::toNativeSeparators(chosen).toStdString()
                      << std::endl;
        }
    }

    if (halve && MP_GetTextureData(slot)) {
        const int w2 = width / 2, h2 = height / 2;
        void *half = std::malloc(std::max<size_t>(blockBytes(w2, h2, bytesPerPixel), 1));
        if (half) {
            void *full = MP_GetTextureData(slot);
            MP_MT_zoomPreviewPicture(float(w2), float(h2), float(w2), float(width), float(height), 0.0f, 0.0f,
                                     float(width), float(height), static_cast<const uint16_t *>(full),
                                     static_cast<uint16_t *>(half));
            // Set before free: freeing through the table would drop the
            // display kind as well.
            MP_UI_SetTexture(slot, w2, h2, half, bytesPerPixel);
            std::free(full);
            width = w2;
            height = h2;
        }
    }

    if (to24Bit && MP_GetTextureData(slot)) {
        void *rgb24 = std::malloc(std::max<size_t>(blockBytes(width, height, 3), 1));
        if (rgb24) {
            void *wide = MP_GetTextureData(slot);
            MP_UI_ConvertRGB48ToRGB24(width, height, static_cast<const uint16_t *>(wide),
                                      static_cast<uint8_t *>(rgb24));
            MP_UI_SetTexture(slot, width, height, rgb24, 3);
            std::free(wide);
        }
    }
}

// ------------------------------------------------------------ scaled images

int HDRMainWindow::loadImageScaledRGB48(const QString &path, int width, int height, quint16 *target,
                                        int *fileWidth, int *fileHeight, bool showProgress)
{
    if (!target)
        return -2;
    if (width <= 0 || height <= 0)
        return -7;
    if (path.isEmpty())
        return -8;

    std::unique_ptr<HDRProgressThread> progress;
    if (showProgress) {
        progress = std::make_unique<HDRProgressThread>(1, 0);
        HDRProgressThread::addStage(1, true);
        HDRProgressThread::setTitle(QCoreApplication::translate("ProgressWindowTitle", "Bild einladen"));
        HDRProgressThread::reportProgress(1, 0.0f);
    }
    auto report = [showProgress](float fraction) {
        if (showProgress)
            HDRProgressThread::reportProgress(1, fraction);
    };

    int result = -1;
    if (FIBITMAP *loaded = LoadImageToFiBitmap(path, nullptr)) {
        report(0.7f);
        if (fileWidth)
            *fileWidth = int(FreeImage_GetWidth(loaded));
        if (fileHeight)
            *fileHeight = int(FreeImage_GetHeight(loaded));
        // A format the scaler can't take counts as unreadable: success would
        // leave the target unfilled.
        if (FIBITMAP *scaled = FreeImage_Rescale(loaded, width, height, FILTER_CATMULLROM)) {
            report(0.9f);
            own_FreeImage_ConvertToRGB16(scaled, target, false);
            report(0.99f);
            FreeImage_Unload(scaled);
            result = 0;
        }
        FreeImage_Unload(loaded);
    }
    report(1.0f);
    return result;
}

int HDRMainWindow::loadImageScaledGrey16(const QString &path, int width, int height, quint16 *target)
{
    if (!target)
        return -2;
    if (width <= 0 || height <= 0)
        return -7;
    if (path.isEmpty())
        return -8;

    HDRProgressThread progress(1, 0);
    HDRProgressThread::addStage(1, true);
    HDRProgressThread::setTitle(QCoreApplication::translate("ProgressWindowTitle", "Bild einladen"));
    HDRProgressThread::reportProgress(1, 0.0f);

    const size_t pixels = size_t(width) * size_t(height);
    auto *scratch = static_cast<quint16 *>(std::malloc(pixels * 6));
    int result = -1;
    FIBITMAP *loaded = scratch ? LoadImageToFiBitmap(path, nullptr) : nullptr;
    if (loaded) {
        HDRProgressThread::reportProgress(1, 0.7f);
        if (FIBITMAP *scaled = FreeImage_Rescale(loaded, width, height, FILTER_CATMULLROM)) {
            HDRProgressThread::reportProgress(1, 0.9f);
            own_FreeImage_ConvertToRGB16(scaled, scratch, false);
            HDRProgressThread::reportProgress(1, 0.97f);
            for (size_t i = 0; i < pixels; ++i)
                target[i] = quint16((unsigned(scratch[3 * i]) + scratch[3 * i + 1] + scratch[3 * i + 2]) / 3);
            HDRProgressThread::reportProgress(1, 0.99f);
            FreeImage_Unload(scaled);
            result = 0;
        }
        FreeImage_Unload(loaded);
    }
    std::free(scratch);
    HDRProgressThread::reportProgress(1, 1.0f);
    return result;
}
