// The options model: the key table, the load rules and the atomic save.
#include "session/options_model.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/engine_settings.h"
#include "formats/format_registry.h"
#include "platform/executable_file.h"
#include "platform/ini_writer.h"

namespace {

// A line edit's default limit: a longer text would come back cut short.
constexpr double kLongestText = 32767;
// The JPEG quality slider's range.
constexpr int kJpegMin = 10, kJpegMax = 100;
// The file formats' defaults are the writer's.
const SFileFormatOptions kFormatDefaults;

// The position of a slider over low..high (whole steps) that a relative value
// lands on, as a relative value again.
float sliderRelative(float relative, int low, int high)
{
    // Both ends count as positions, so 10..100 has 91 of them: 0.75 gives 68.25, cut to 68, which
    // is position 78 and comes back as 68/90 = 0.7556. Fed in again, that value lands on 78 once
    // more, so repeated loads and saves do not drift.
    const double product = double(high - low + 1) * double(relative);
    // The clamp comes before the cast, since converting a double outside int's range is undefined;
    // it also keeps low + offset from overflowing. A NaN or infinite input ends on the low
    // position.
    const int offset = std::isfinite(product) ? int(std::clamp(std::trunc(product), -1e9, 1e9)) : 0;
    return float(std::clamp(low + offset, low, high) - low) / float(high - low);
}

using A = EOptionAbsent;
using T = EOptionType;

// The names of the four editor rows "external/editor", "external/editor_cs6",
// "external/editor_lr4" and "external/editor_ele11" (the options window's texts).
const char *const kEditorNames[4] = {
    QT_TRANSLATE_NOOP("HDROptionsWindow", "Bildbearbeiter"), QT_TRANSLATE_NOOP("HDROptionsWindow", "Bildbearbeiter CS6"),
    QT_TRANSLATE_NOOP("HDROptionsWindow", "Bildbearbeiter LR4"),
    QT_TRANSLATE_NOOP("HDROptionsWindow", "Bildbearbeiter ELE11")};

// The rows in the file's order. Each path row of the folders and editor row 0
// reads a missing or too long entry as empty; editor rows 1..3, the prefix and
// the suffix keep what they held.
const std::vector<SOptionKey> kKeys = {
    {"paths/projects", T::String, QString(), 1, kLongestText, A::Fallback},
    {"paths/series", T::String, QString(), 1, kLongestText, A::Fallback},
    {"paths/single", T::String, QString(), 1, kLongestText, A::Fallback},
    {"paths/results", T::String, QString(), 1, kLongestText, A::Fallback},
    {"paths/presets", T::String, QString(), 1, kLongestText, A::Fallback},
    {"external/useoriginalpath", T::Bool, true, 0, 1},
    // An index into the send-to formats; 1 is ".jpg".
    {"external/saveformat", T::Int, 1, 0, double(FormatListSuffixes(EFormatList::SendTo).size() - 1)},
    {"external/editor", T::String, QString(), 1, kLongestText, A::Fallback},
    {"external/editor_cs6", T::String, QString(), 1, kLongestText},
    {"external/editor_lr4", T::String, QString(), 1, kLongestText},
    {"external/editor_ele11", T::String, QString(), 1, kLongestText},
    {"external/index", T::Int, 0, 0, 3, A::Fallback},
    // Low 0: a longer text is cut to the limit, as its edit does.
    {"external/exportprefix", T::String, QString(), 0, kLongestText},
    {"external/exportsuffix", T::String, QStringLiteral("Tavorin"), 0, kLongestText},
    {"gamma/value", T::Double, 2.2, 0.1, 9.9},
    {"gamma/view", T::Bool, false, 0, 1, A::Fallback},
    // The default follows setEnvironmentDefaults; a missing entry reads as off.
    {"OpenCL/activated", T::CheckState, int(2), INT_MIN, INT_MAX, A::Fallback},
    {"compression/undosave", T::Bool, true, 0, 1},
    {"compression/undoamountindex", T::Int, 5, 0, 5},
    // The range's top and the default follow setEnvironmentDefaults.
    {"compression/undosafetymem", T::Double, 1.0, 1, 1},
    {"ToolTips/enabled", T::CheckState, int(2), INT_MIN, INT_MAX},
    {"ProgressBar/m_pProgressBarComboBox", T::Int, 3, 0, 3, A::Fallback},
    {"fileformat/m_pFFjpgQualitySlider", T::Double, kFormatDefaults.jpgQualityRelative, 0, 1},
    {"fileformat/m_pFFjpgProgressiveCheckBox", T::Bool, kFormatDefaults.jpgProgressive, 0, 1},
    {"fileformat/m_pFFjpgOptimizeCheckBox", T::Bool, kFormatDefaults.jpgOptimize, 0, 1},
    {"fileformat/m_pFFtifCompressionComboBox", T::Int, kFormatDefaults.tifCompressionIndex, 0, 3},
    {"fileformat/m_pFFpngCompressionComboBox", T::Int, kFormatDefaults.pngCompressionIndex, 0, 3},
    {"fileformat/m_pFFpngInterlaceCheckBox", T::Bool, kFormatDefaults.pngInterlaced, 0, 1},
    {"automatics/m_pAutoFirstImageComboBox", T::Int, 1, 0, 1},
    {"automatics/m_pAutoSafeBoxCheckBox", T::Bool, true, 0, 1},
    {"automatics/m_pAutoInfoBoxCheckBox", T::Bool, true, 0, 1, A::Fallback},
    {"automatics/m_pAutoUndoRAWCheckBox", T::Bool, false, 0, 1},
    {"automatics/m_pAutoUndoHDRpaintCheckBox", T::Bool, false, 0, 1},
    {"automatics/m_pAutoUndoStencilCheckBox", T::Bool, false, 0, 1},
    {"automatics/m_pAutoUndoSelectivePaintCheckBox", T::Bool, false, 0, 1},
    {"automatics/m_pAutoRawDevOnImportCheckBox", T::Bool, true, 0, 1},
    {"automatics/m_pAutoSaveImageCropWindowCheckBox", T::Bool, true, 0, 1},
};

// Row numbers into kKeys, m_values and m_defaults, which share one order: a row added to the table
// needs its place here too, or the later names point at wrong rows. The folders take 0..4 and the
// editors kEditor + 0..3, that is 7..10, so kEditorIndex is set to 11 by hand.
enum Row {
    kPaths = 0, kUseOriginalPath = 5, kSaveFormat, kEditor, kEditorIndex = 11, kPrefix, kSuffix, kGamma,
    kGammaView, kOpenCl, kUndoSave, kUndoAmount, kUndoSafety, kToolTips, kProgress, kJpegQuality,
    kJpegProgressive, kJpegOptimize, kTiffCompression, kPngCompression, kPngInterlace, kAutoFirstImage,
    kSafeBox, kInfoBox, kUndoRaw, kUndoHdrPaint, kUndoStencil, kUndoSelectivePaint, kRawDevOnImport,
    kSaveCropWindow, kRowCount
};

// Readers of one stored value each. A value of the wrong type, out of range
// or not a number reads as absent.
bool readString(const QVariant &v, QString *out)
{
    if (!v.isValid())
        return false;
    if (v.typeId() == QMetaType::QStringList) {
        // An unquoted value with commas comes back as a list.
        *out = v.toStringList().join(QStringLiteral(", "));
        return true;
    }
    // Numbers and booleans are refused instead of being turned into text. An empty string is
    // accepted, which is how a path gets cleared through setValue() or resetPage().
    if (v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QByteArray)
        return false;
    *out = v.toString();
    return true;
}

// Accepts a real bool, the words true and false in any case, or a whole number as text. A QVariant
// holding an int is refused, so setValue() with 1 leaves a Bool row as it was.
bool readBool(const QVariant &v, bool *out)
{
    if (!v.isValid())
        return false;
    if (v.typeId() == QMetaType::Bool) {
        *out = v.toBool();
        return true;
    }
    if (v.typeId() != QMetaType::QString)
        return false;
    const QString text = v.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        *out = true;
        return true;
    }
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        *out = false;
        return true;
    }
    bool ok = false;
    const int n = text.toInt(&ok);
    if (ok)
        *out = n != 0;
    return ok;
}

bool readInt(const QVariant &v, double low, double high, int *out)
{
    if (!v.isValid() || (v.typeId() != QMetaType::QString && v.typeId() != QMetaType::Int))
        return false;
    bool ok = false;
    // toInt() fails on "2.5", on trailing letters and on numbers beyond int; in the other branch
    // the comma sets ok, as a stored int needs no parsing.
    const int n = v.typeId() == QMetaType::Int ? (ok = true, v.toInt()) : v.toString().trimmed().toInt(&ok);
    if (!ok || n < low || n > high)
        return false;
    *out = n;
    return true;
}

bool readDouble(const QVariant &v, double low, double high, double *out)
{
    if (!v.isValid() || (v.typeId() != QMetaType::QString && v.typeId() != QMetaType::Double &&
                         v.typeId() != QMetaType::Float && v.typeId() != QMetaType::Int))
        return false;
    bool ok = false;
    const double d = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : (ok = true, v.toDouble());
    if (!ok || !std::isfinite(d) || d < low || d > high)
        return false;
    *out = d;
    return true;
}

// A spin box's value: rounded to its decimals, then kept in its range.
double spinValue(double d, int decimals, double low, double high)
{
    // Going through decimal text turns 2.2000000477 into the very double of the default 2.2, so
    // the two compare equal. The clamp comes last to catch a result below the range, such as the
    // margin of a 5 GiB disk, which is 0 before it and 1 after.
    return std::clamp(QString::number(d, 'f', decimals).toDouble(), low, high);
}

} // namespace

const std::vector<SOptionKey> &OptionKeys()
{
    return kKeys;
}

COptionsModel::COptionsModel(QObject *parent) : QObject(parent)
{
    for (const SOptionKey &row : kKeys)
        m_defaults.push_back(row.defaultValue);
    m_values = m_defaults;
}

void COptionsModel::setFilePath(const QString &path)
{
    m_path = path;
}

// The > 0 test also covers the initial -1 and a NaN, which give 1. A disk of 931.5 GiB allows 931;
// one of 0.4 GiB is raised to 1, so the range is never empty.
double COptionsModel::undoSafetyMaximum() const
{
    return m_diskTotalGiB > 0 ? std::max(1.0, std::trunc(m_diskTotalGiB)) : 1.0;
}

// Belongs before load(): it overwrites both rows, and until it has run the margin's upper limit is
// 1, so a larger margin in the file would be refused.
void COptionsModel::setEnvironmentDefaults(bool openClUsable, double diskTotalGiB)
{
    // Both members are set first because normalised() and undoSafetyMaximum(), called below, read
    // them.
    m_openClUsable = openClUsable;
    m_diskTotalGiB = diskTotalGiB;
    m_defaults[kOpenCl] = openClUsable ? 2 : 0;
    m_defaults[kUndoSafety] =
        spinValue(diskTotalGiB > 0 ? std::trunc(diskTotalGiB / 10.0) : 1.0, 0, 1.0, undoSafetyMaximum());
    store(kOpenCl, m_defaults[kOpenCl]);
    store(kUndoSafety, m_defaults[kUndoSafety]);
}

float COptionsModel::snappedJpegRelative(float relative)
{
    return sliderRelative(relative, kJpegMin, kJpegMax);
}

int COptionsModel::indexOf(const char *key) const
{
    if (!key)
        return -1;
    for (size_t i = 0; i < kKeys.size(); ++i)
        if (qstrcmp(kKeys[i].key, key) == 0)
            return int(i);
    return -1;
}

QVariant COptionsModel::value(const char *key) const
{
    const int row = indexOf(key);
    return row < 0 ? QVariant() : m_values[size_t(row)];
}

// Brings a value into the row's form: the type the file gets, the range, the
// controls' grid (one decimal for the gamma, whole GiB, the JPEG slider's
// positions). An unusable value leaves the row as it was.
QVariant COptionsModel::normalised(int row, const QVariant &value) const
{
    const SOptionKey &k = kKeys[size_t(row)];
    // Stays invalid unless a branch accepts the value; store() and load() take that as a refusal.
    QVariant next;
    switch (k.type) {
    case EOptionType::Bool: {
        bool on = false;
        if (readBool(value, &on))
            next = on;
        break;
    }
    case EOptionType::Int:
    case EOptionType::CheckState: {
        int n = 0;
        // readInt() knows only int and text, so these other integer types are converted first. A
        // double, even 2.0, is refused.
        const QVariant v = value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::UInt ?
                               QVariant(value.toInt()) : value;
        // A check state is reduced to two values: 1, Qt's partially checked, becomes 2 like the
        // other non-zero numbers.
        if (readInt(v, k.low, k.high, &n))
            next = k.type == EOptionType::CheckState ? (n != 0 ? 2 : 0) : n;
        break;
    }
    case EOptionType::Double: {
        double d = 0.0;
        // The margin's upper limit comes from the disk; the table's 1 would refuse larger margins.
        const double high = row == kUndoSafety ? undoSafetyMaximum() : k.high;
        if (!readDouble(value, k.low, high, &d))
            break;
        // The last branch serves the JPEG quality, the one Double row left; a new Double row needs
        // a branch of its own or it lands on the JPEG slider's steps.
        if (row == kGamma)
            next = spinValue(double(float(d)), 1, k.low, k.high);
        else if (row == kUndoSafety)
            next = spinValue(d, 0, k.low, high);
        else
            next = snappedJpegRelative(float(d));
        break;
    }
    case EOptionType::String: {
        QString text;
        if (!readString(value, &text))
            break;
        if (text.size() > int(k.high)) {
            // For texts low is no minimum length but the choice between refusing and cutting: an
            // editor path of 40000 characters is refused, since a shortened path would name
            // something else, while a prefix keeps its first 32767.
            if (k.low > 0)
                break;
            text.truncate(int(k.high));
        }
        next = text;
        break;
    }
    }
    // Comes after the switch to override a missing or refused value too: without usable OpenCL the
    // row is 0 whatever was asked for.
    if (row == kOpenCl && !m_openClUsable)
        next = 0;
    return next;
}

// The way in for single changes; load() writes m_values itself because it needs the fallback rule.
// A refused or unchanged value ends here without a signal.
void COptionsModel::store(int row, const QVariant &value)
{
    const QVariant next = normalised(row, value);
    if (!next.isValid() || next == m_values[size_t(row)])
        return;
    // Stored before the signal, so a slot that reads the option gets the new value.
    m_values[size_t(row)] = next;
    emit changed(QLatin1String(kKeys[size_t(row)].key));
}

void COptionsModel::setValue(const char *key, const QVariant &value)
{
    const int row = indexOf(key);
    if (row >= 0)
        store(row, value);
}

bool COptionsModel::load()
{
    const QSettings s(m_path, QSettings::IniFormat);
    // Without a file the loop treats each row as absent: Fallback rows return to their defaults,
    // OpenCL to off, and Keep rows hold what they had.
    const bool exists = !m_path.isEmpty() && QFileInfo::exists(m_path);
    for (int row = 0; row < kRowCount; ++row) {
        const SOptionKey &k = kKeys[size_t(row)];
        // A value the row refuses reads as absent: the row keeps its value or
        // takes its fallback.
        QVariant next = normalised(row, exists ? s.value(QLatin1String(k.key)) : QVariant());
        // OpenCL falls back to 0 and not to its default, which is 2 where OpenCL is usable.
        if (!next.isValid() && k.absent == EOptionAbsent::Fallback)
            next = row == kOpenCl ? QVariant(0) : m_defaults[size_t(row)];
        // Signals go out row by row, so a slot called directly sees new values in earlier rows and
        // old ones in later rows. On a first load folderOf() and checkedOf() still answer empty
        // and false then, as m_loaded is set after the loop.
        if (next.isValid() && next != m_values[size_t(row)]) {
            m_values[size_t(row)] = next;
            emit changed(QLatin1String(k.key));
        }
    }
    m_loaded = true;
    return exists;
}

// Writes all rows, those at their defaults too, straight from m_values, since store() and load()
// have already normalised what they put there. Success and why come from WriteIniAtomically().
bool COptionsModel::save(QString *why)
{
    return WriteIniAtomically(
        m_path,
        [this](QSettings &settings) {
            settings.clear();
            for (size_t i = 0; i < kKeys.size(); ++i)
                settings.setValue(QLatin1String(kKeys[i].key), m_values[i]);
        },
        why);
}

void COptionsModel::resetPage(EOptionsPage page)
{
    // An empty range: 0 to -1 runs the loop below no times, as the Program page lists its rows
    // itself.
    int first = 0, last = -1;
    std::vector<int> rows;
    switch (page) {
    case EOptionsPage::Program:
        // These rows lie on both sides of the Export block, at 0..4 and 14..21, so no single range
        // fits. A row added to this page must be named here.
        rows = {kPaths, kPaths + 1, kPaths + 2, kPaths + 3, kPaths + 4, kGamma, kGammaView, kOpenCl, kUndoSave,
                kUndoAmount, kUndoSafety, kToolTips, kProgress};
        break;
    case EOptionsPage::Export:
        first = kUseOriginalPath, last = kSuffix;
        break;
    case EOptionsPage::FileFormats:
        first = kJpegQuality, last = kPngInterlace;
        break;
    case EOptionsPage::Automatics:
        first = kAutoFirstImage, last = kSaveCropWindow;
        break;
    }
    for (int row = first; row <= last; ++row)
        rows.push_back(row);
    for (int row : rows)
        store(row, m_defaults[size_t(row)]);
}

void COptionsModel::setLuminanceWeights(float r, float g, float b)
{
    m_weights[0] = r;
    m_weights[1] = g;
    m_weights[2] = b;
    m_hasWeights = true;
}

// Changes no model; the caller passes the result on itself. A preset weight of 0.333 gives 0.333 *
// 101 = 33.6, cut to step 33 and returned as 0.33, so the results can differ slightly from the
// preset.
void COptionsModel::defaultLuminanceWeights(float *r, float *g, float *b)
{
    float preset[3] = {0.0f, 0.0f, 0.0f};
    MP_UI_GetLuminancePreset(kDefaultLuminancePreset, &preset[0], &preset[1], &preset[2]);
    float *out[3] = {r, g, b};
    for (int i = 0; i < 3; ++i)
        if (out[i])
            *out[i] = sliderRelative(preset[i], kLuminanceSliderLow, kLuminanceSliderHigh);
}

// m_weights starts as three zeros; the flag keeps those from reaching the engine before
// setLuminanceWeights() has run.
void COptionsModel::applyLuminanceWeights() const
{
    if (m_hasWeights)
        MP_UI_SetLuminanceWeights(m_weights[0], m_weights[1], m_weights[2]);
}

// ---- Typed readers ---------------------------------------------------------------

QString COptionsModel::folder(EOptionFolder kind) const
{
    // Needs EOptionFolder in the order of the first five table rows: Results is 3 and so reads
    // "paths/results". The stored text stays, so a folder that comes back is reported again.
    const QString text = m_values[size_t(kPaths + int(kind))].toString();
    // A folder that is gone reads as none set: the dialogs then take their
    // own start folder instead of the program's working folder.
    return !text.isEmpty() && QFileInfo(text).isDir() ? text : QString();
}

QString COptionsModel::folderOf(const char *key) const
{
    const int row = indexOf(key);
    return m_loaded && row >= kPaths && row < kPaths + 5 ? folder(EOptionFolder(row - kPaths)) : QString();
}

bool COptionsModel::checkedOf(const char *key) const
{
    const int row = indexOf(key);
    // The type test leaves out the CheckState rows: "ToolTips/enabled" and "OpenCL/activated"
    // answer false here and have toolTips() and openCl() instead.
    return m_loaded && row >= 0 && kKeys[size_t(row)].type == EOptionType::Bool && m_values[size_t(row)].toBool();
}

// Unlike folderOf() and checkedOf(), the readers by fixed row do not ask m_loaded: before load()
// they give the values held, at first the defaults.
bool COptionsModel::useOriginalPath() const { return m_values[kUseOriginalPath].toBool(); }

QString COptionsModel::sendToSuffix() const
{
    const QStringList &suffixes = FormatListSuffixes(EFormatList::SendTo);
    return suffixes.value(m_values[kSaveFormat].toInt(), suffixes.value(kKeys[kSaveFormat].defaultValue.toInt()));
}

QString COptionsModel::editorPath(int row) const
{
    if (row < 0 || row > 3)
        return QString();
    const QString text = m_values[size_t(kEditor + row)].toString();
    return Helper::IsExecutableRegularFile(text) ? text : QString();
}

QString COptionsModel::editorName(int row)
{
    return row >= 0 && row < 4 ? QCoreApplication::translate("HDROptionsWindow", kEditorNames[row]) : QString();
}

QString COptionsModel::selectedEditorPath() const
{
    return editorPath(editorIndex());
}

int COptionsModel::editorIndex() const { return m_values[kEditorIndex].toInt(); }
void COptionsModel::selectEditor(int row) { store(kEditorIndex, row); }
QString COptionsModel::exportPrefix() const { return m_values[kPrefix].toString(); }
QString COptionsModel::exportSuffix() const { return m_values[kSuffix].toString(); }
double COptionsModel::gamma() const { return m_values[kGamma].toDouble(); }
bool COptionsModel::gammaView() const { return m_values[kGammaView].toBool(); }
bool COptionsModel::openCl() const { return m_values[kOpenCl].toInt() != 0; }
bool COptionsModel::undoSave() const { return m_values[kUndoSave].toBool(); }

int COptionsModel::maxUndoLevels() const
{
    // Index 3 gives 20 levels. An index outside the table would take the last entry, though the
    // row's range 0..5 already refuses one.
    static const int kLimits[6] = {1, 5, 10, 20, 50, 134217727};
    const int index = m_values[kUndoAmount].toInt();
    return kLimits[index >= 0 && index < 6 ? index : 5];
}

double COptionsModel::undoSafetyMarginGiB() const { return m_values[kUndoSafety].toDouble(); }
bool COptionsModel::toolTips() const { return m_values[kToolTips].toInt() == 2; }
int COptionsModel::progressChoice() const { return m_values[kProgress].toInt(); }
float COptionsModel::jpegQualityRelative() const { return m_values[kJpegQuality].toFloat(); }
bool COptionsModel::jpegOptimize() const { return m_values[kJpegOptimize].toBool(); }
bool COptionsModel::jpegProgressive() const { return m_values[kJpegProgressive].toBool(); }
int COptionsModel::tiffCompressionIndex() const { return m_values[kTiffCompression].toInt(); }
int COptionsModel::pngCompressionIndex() const { return m_values[kPngCompression].toInt(); }
bool COptionsModel::pngInterlace() const { return m_values[kPngInterlace].toBool(); }
SFileFormatOptions COptionsModel::fileFormatOptions() const
{
    SFileFormatOptions options;
    options.tifCompressionIndex = tiffCompressionIndex();
    options.pngCompressionIndex = pngCompressionIndex();
    options.pngInterlaced = pngInterlace();
    options.jpgQualityRelative = jpegQualityRelative();
    options.jpgOptimize = jpegOptimize();
    options.jpgProgressive = jpegProgressive();
    return options;
}

// Rows without a reader of their own, such as kInfoBox and kUndoHdrPaint, can be asked by key
// through checkedOf(); kAutoFirstImage is an Int and needs value().
bool COptionsModel::safetyQueries() const { return m_values[kSafeBox].toBool(); }
bool COptionsModel::autoUndoRaw() const { return m_values[kUndoRaw].toBool(); }
bool COptionsModel::autoUndoStencil() const { return m_values[kUndoStencil].toBool(); }
bool COptionsModel::autoUndoSelectivePaint() const { return m_values[kUndoSelectivePaint].toBool(); }
bool COptionsModel::autoRawDevOnImport() const { return m_values[kRawDevOnImport].toBool(); }
bool COptionsModel::autoSaveImageCropWindow() const { return m_values[kSaveCropWindow].toBool(); }

COptionsModel &ProgramOptions()
{
    // Made on the first call and never deleted, so no destructor runs at exit and code that asks
    // for an option during shutdown still finds the model.
    static COptionsModel *model = new COptionsModel;
    return *model;
}
