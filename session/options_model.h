// The program's options as a model: every key of "options.ini" with its type,
// default and range declared once, the load rules for a file a user or a
// crash may have damaged, and the fresh atomic save in the file's key order.
// The options window edits it; every other reader of an option asks it.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <vector>

#include "formats/image_file_writer.h"

enum class EOptionType { Bool, Int, Double, String, CheckState };

// How a row reads a value the file lacks or holds in a bad form.
enum class EOptionAbsent {
    Keep,     // the value held before the load stays
    Fallback  // the row's fallback (its default unless noted) is taken
};

struct SOptionKey
{
    const char *key;
    EOptionType type;
    QVariant defaultValue;
    double low, high;          // Int and Double rows; strings: the longest text kept
    EOptionAbsent absent = EOptionAbsent::Keep;
};

// The rows in the order the file holds them.
const std::vector<SOptionKey> &OptionKeys();

enum class EOptionsPage { Program, Export, FileFormats, Automatics };
enum class EOptionFolder { Projects, Series, Single, Results, Presets };

class COptionsModel : public QObject
{
    Q_OBJECT
public:
    // Every key at its default; not loaded.
    explicit COptionsModel(QObject *parent = nullptr);

    void setFilePath(const QString &path);
    QString filePath() const { return m_path; }
    // The defaults that depend on the machine: the OpenCL box (checked iff
    // OpenCL is usable) and the undo clean-up's free-space margin (a tenth of
    // the options folder's disk, within 1..the disk's size). Resets both rows.
    void setEnvironmentDefaults(bool openClUsable, double diskTotalGiB);
    bool openClUsable() const { return m_openClUsable; }
    // The largest free-space margin the disk allows (at least 1).
    double undoSafetyMaximum() const;

    // Reads the file by the rules of OptionKeys(); true when the file exists.
    // The model counts as loaded afterwards either way.
    bool load();
    // Writes every key into a fresh file (old keys dropped) through a scratch
    // file; false (and why) when the file could not be written.
    bool save(QString *why = nullptr);
    // The defaults of one page of the options window.
    void resetPage(EOptionsPage page);

    QVariant value(const char *key) const;
    // Takes the value as the file would give it back (type, range, grid).
    void setValue(const char *key, const QVariant &value);
    bool isLoaded() const { return m_loaded; }

    // ---- Typed readers ------------------------------------------------------------
    // "" for an empty entry and for a folder that is gone.
    QString folder(EOptionFolder kind) const;
    // By key: a folder ("paths/results") and a check box ("automatics/...",
    // "external/useoriginalpath", "gamma/view"). Empty and unchecked for
    // other keys and while the options are not loaded.
    QString folderOf(const char *key) const;
    bool checkedOf(const char *key) const;
    bool useOriginalPath() const;
    // The send-to format's ending: one of FormatListSuffixes(EFormatList::SendTo)
    // (".tif", ".jpg" or ".tiff").
    QString sendToSuffix() const;
    // The editor program of row 0..3 when it names an executable regular file.
    QString editorPath(int row) const;
    // That of the selected row.
    QString selectedEditorPath() const;
    // The translated name of editor row 0..3 ("" for others).
    static QString editorName(int row);
    int editorIndex() const;
    void selectEditor(int row);
    QString exportPrefix() const;
    QString exportSuffix() const;
    double gamma() const;
    bool gammaView() const;
    bool openCl() const;
    bool undoSave() const;
    // 1, 5, 10, 20, 50 or 134217727 (no limit).
    int maxUndoLevels() const;
    double undoSafetyMarginGiB() const;
    bool toolTips() const;
    int progressChoice() const;
    float jpegQualityRelative() const;
    bool jpegOptimize() const;
    bool jpegProgressive() const;
    int tiffCompressionIndex() const;
    int pngCompressionIndex() const;
    bool pngInterlace() const;
    // The six file-format rows as the image writer takes them.
    SFileFormatOptions fileFormatOptions() const;
    bool safetyQueries() const;
    bool autoUndoRaw() const;
    bool autoUndoStencil() const;
    bool autoUndoSelectivePaint() const;
    bool autoRawDevOnImport() const;
    bool autoSaveImageCropWindow() const;

    // The luminance weights the options window's sliders hold (not kept in
    // the file). Until they are set, applying them leaves the engine's alone.
    void setLuminanceWeights(float r, float g, float b);
    // The sliders' range, in whole steps, and the preset their defaults choose
    // ("Linear").
    static constexpr int kLuminanceSliderLow = 0, kLuminanceSliderHigh = 100;
    static constexpr int kDefaultLuminancePreset = 1;
    // The weights the sliders hold after their defaults: the default preset
    // on the sliders' steps. A run without the options window (the command
    // line's batch) applies them to get the same pixels.
    static void defaultLuminanceWeights(float *r, float *g, float *b);
    bool hasLuminanceWeights() const { return m_hasWeights; }
    void applyLuminanceWeights() const;

    // The JPEG slider (10..100) position a relative value lands on.
    static float snappedJpegRelative(float relative);

signals:
    void changed(const QString &key);

private:
    int indexOf(const char *key) const;
    QVariant normalised(int row, const QVariant &value) const;
    void store(int row, const QVariant &value);

    QString m_path;
    std::vector<QVariant> m_values;
    std::vector<QVariant> m_defaults;
    bool m_openClUsable = true;
    double m_diskTotalGiB = -1.0;
    bool m_loaded = false;
    bool m_hasWeights = false;
    float m_weights[3] = {0.0f, 0.0f, 0.0f};
};

// The process's model (GUI thread).
COptionsModel &ProgramOptions();
