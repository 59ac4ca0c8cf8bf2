// The texture library's catalogue: the three folders a texture file is
// looked up in, the groups the accepted add-ons switch on, and the table's
// load, release and keeping over a project reset. The window's texture
// slots hand over to it; one slot is filled by the loader it is given, which
// may hand over to loadSlot (texture_library_slots.cpp).
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

#include "engine/texture_catalogue.h"

class CAddonTable;

class CTextureLibrary
{
public:
    // Fills one requested slot of the catalogue; onPool: it may use the
    // engine's thread pool (false on the background load's threads, which
    // run beside the operators).
    using SlotLoader = std::function<void(const TextureCatalogue::SEntry &entry, bool onPool)>;
    // settingsPath: the per-user folder (ending in "/"); addons: the table
    // whose accepted packages switch texture groups on.
    CTextureLibrary(const QString &settingsPath, const CAddonTable &addons, SlotLoader loader);
    // Stops a background load (see stopLoading).
    ~CTextureLibrary();

    // The three texture folders, each ending in "/".
    QString addonFolder() const;  // settings + "Addons/textures/"
    QString userFolder() const;   // settings + "textures/"
    static QString programFolder();  // "textures/" beside the executable
    // Tests point the program folder elsewhere; empty: beside the executable.
    static QString s_programFolder;
    // The file a texture of that name loads from: first folder holding any
    // of name / base.jpg / base.tif wins (add-on, user, program folder); in
    // it ".tif" before ".jpg" before ".dat". Empty when none has it.
    QString chosenFile(const QString &name) const;

    // The catalogue's load, on threads of its own: every slot it fills is
    // marked as loading before it returns, so a reader waits for its slot
    // only (MP_WaitForTexture). "LoadAllTextures" is logged on the GUI thread
    // once every slot is in. A load that runs is stopped first.
    void startLoadAll();
    // startLoadAll, then waitUntilLoaded.
    void loadAll();
    // Helps the running load and waits until every slot is in.
    void waitUntilLoaded();
    // Ends a running load after the slots its threads are filling; the slots
    // it has not filled are left as they were and no longer wait. Nothing
    // runs afterwards.
    void stopLoading();
    void freeAll();
    // Starts the load (without waiting) when the table is not loaded.
    void loadIfNeeded();
    // A project reset keeps a loaded table for the next load instead of
    // releasing it; loadIfNeeded() checks it still matches.
    void keepForNextLoad();
    bool loaded() const { return m_bLoaded; }

    // Reads a picture scaled to width x height into RGB48; 0 on success.
    using ImageReader = std::function<int(const QString &path, int width, int height, quint16 *target)>;
    // Fills the engine's slot from the file chosen for name at the entry's
    // size, halved and turned into 24-bit RGB when asked; a missing or
    // unreadable file leaves a cleared block.
    // The block is made whole and then put into the slot at once; onPool:
    // the work may use the engine's thread pool.
    void loadSlot(const QString &name, int slot, int width, int height, int bytesPerPixel, int displayKind,
                  bool halve, bool to24Bit, const ImageReader &readImage, bool onPool = true) const;

private:
    void groupsOn(bool *on) const;
    // Everything the catalogue's load reads; equal states load equal tables.
    QByteArray catalogueState() const;
    // Logs the finished load's line once, on the GUI thread.
    void finishLoad();

    struct SBackgroundLoad;

    QString m_strSettingsPath;
    const CAddonTable &m_addons;
    SlotLoader m_loader;
    bool m_bLoaded = false;
    // Set by a project reset that kept the table; m_state is what the last
    // catalogue load read.
    bool m_bKept = false;
    QByteArray m_state;
    std::unique_ptr<SBackgroundLoad> m_pLoad;  // the load that runs or ran, or null
};
