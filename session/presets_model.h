// The post-processing presets without any window: the system presets, the
// add-ons' and the user's own, each with its chain read from its file, in the
// order the presets dock lists them; which one is chosen; and the thumbnail
// requests, which whoever holds the current image answers. The session owns
// the one model; a batch or command-line run reads presets through a model of
// its own.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CPostProcessing;

class CPresetsModel : public QObject
{
    Q_OBJECT
public:
    explicit CPresetsModel(QObject *parent = nullptr);
    ~CPresetsModel() override;

    // ---- Where presets live ---------------------------------------------------
    // The system presets' folder below the working directory, ending in "/".
    static QString systemFolder();
    // The per-user folder, ending in "/".
    static QString userFolder();
    static QString systemPattern();  // "ostrelpp_v2_*.ini"
    static QString userPrefix();     // "ostrelpp_vu_"
    static QStringList listFolder(const QString &folder, const QString &pattern);
    // The scratch file a preset copy is written to before it takes its name.
    static QString copyScratchFile();

    // ---- Reading ------------------------------------------------------------------
    // A folder and file pattern besides the system and user folders (an add-on's presets).
    struct SSource
    {
        QString folder;
        QString pattern;
    };
    // Reads the system presets, then the extra sources' (editable), then the
    // user's own (after the writes a cut-short run left in the user folder are
    // gone), each folder in name order, after whatever the model holds.
    // Returns how many system preset files there were. Emits presetsChanged once.
    int load(const std::vector<SSource> &extra = {});
    // Reads the preset file at path into chain; false when it did not read
    // or is not there (a missing file reads as an empty preset).
    static bool read(CPostProcessing *chain, const QString &path);
    // Reads every file of folder matching pattern in name order after what the
    // model holds; how many files there were. Emits presetsChanged.
    int loadFolder(const QString &folder, const QString &pattern, bool editable);
    // Reads path as a new preset at the end; its index. Emits presetsChanged.
    int add(const QString &path, bool editable);

    // ---- The presets ----------------------------------------------------------------
    int count() const { return int(m_presets.size()); }
    CPostProcessing *preset(int index) const;
    int indexOf(const CPostProcessing *preset) const;
    bool isEditable(int index) const;
    // A user preset: its file name holds "_vu_".
    bool isUser(int index) const;
    // The file did not read (or is gone): nothing the user could apply.
    bool isInvalid(int index) const;

    // Reads the preset's file again (any chain, the model's or not); force:
    // the chain asks for its recalculation; its edit mark goes. False when
    // the file did not read.
    bool reload(CPostProcessing *preset, bool forceUpdate);
    // Every preset read from its file again, no edit mark left. Emits
    // editedChanged(-1).
    void reloadAll();
    // Forgets the preset (its file stays; the caller removes it). Emits presetsChanged.
    bool remove(int index);
    // Exchanges the preset with its neighbour in direction (-1, +1) when one of
    // its category lies that way and both are editable presets of one folder:
    // the two files exchange their contents. failedFile: the file that could
    // not be written (both files then as they were). Emits presetsChanged
    // when the two changed places.
    bool move(int index, int direction, QString *failedFile = nullptr);

    // A time stamp for a new user preset: the current time, raised past any
    // stamp a preset already holds (a project finds its edited copies of user
    // presets by their stamps).
    uint32_t freshTimeStamp() const;
    // The next free numbered file name in the user folder.
    static QString createNewPresetFilePath();

    // ---- Edits -----------------------------------------------------------------
    // Edited since read from its file: a project keeps a copy of it.
    bool isEdited(int index) const;
    // Marks the model's preset as edited. Emits editedChanged(index) when it
    // was not marked; a chain of no preset: nothing.
    void markEdited(const CPostProcessing *preset);
    // Writes the preset (any chain) into its own file; a preset of the model
    // then loses its edit mark. False (the file and mark as they were) when
    // it was not written. Emits editedChanged(index) when a mark went.
    bool save(CPostProcessing *preset);
    // A copy of every edited preset, under its file's name, into folder
    // after the copies there (ostrelpp_*.ini) went; false when one of them
    // was not written (the others are).
    bool writeEditedCopies(const QString &folder) const;
    // Reads the copies a folder holds into the presets they belong to (a
    // system preset by file name, a user's or an add-on's by time stamp) and
    // marks those edited; copies of no preset are passed over. Emits
    // editedChanged(-1) once.
    void readEditedCopies(const QString &folder);

    // ---- The chosen preset ------------------------------------------------------
    // The index of the preset that is the session's live chain, -1 for none.
    int chosen() const { return indexOf(m_pChosen); }
    // Kept by the session as its live chain changes (no signal: the session
    // announces the change).
    void setChosen(const CPostProcessing *preset) { m_pChosen = preset; }

    // ---- Thumbnails ---------------------------------------------------------------
    // Computes a chain's thumbnail from the current image into the chain's
    // working buffers; false when there is no image.
    using ThumbnailCalculator = std::function<bool(CPostProcessing *)>;
    void setThumbnailCalculator(ThumbnailCalculator calculator) { m_thumbnail = std::move(calculator); }
    bool calcThumbnail(CPostProcessing *preset) const;

signals:
    void presetsChanged();
    void presetReloaded(int index);
    // A preset's edit mark changed; -1: any number of them.
    void editedChanged(int index);

private:
    struct SPreset;
    int append(const QString &path, bool editable);
    int readFolder(const QString &folder, const QString &pattern, bool editable);

    std::vector<std::unique_ptr<SPreset>> m_presets;
    const CPostProcessing *m_pChosen = nullptr;
    ThumbnailCalculator m_thumbnail;
};
