// Preset files: the chain of a CPostProcessing as an INI file in QSettings'
// format. A header in [General], one section "Operator_%06i" per instance
// with its flags and parameter groups "Parameter_0" .. "Parameter_f", each
// with its kind and the non-zero payload slots as uiValue = trunc(v * 1000).
//
// Reading compares key and group names without regard to letter case (the
// files come from systems whose INI reader does so), refuses what cannot be
// stored in the chain and reports it; writing goes to a temporary file that is
// renamed over the preset only when complete.
#include "pipeline/CPostProcessing.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <string>

#include "engine/kernel_names.h"
#include "engine/params.h"
#include "platform/atomic_file.h"
#include "platform/ini_writer.h"
#include "platform/plain_file.h"
#include "pipeline/post_processing_hooks.h"

namespace {

// Version keys of the writer.
const int kVersionMajor = 1;
const int kVersionMinor = 12;
const int kVersionBuild = 2741;
const int kVersionFamily = 14;

// The INI file read through QSettings with case-blind key lookup.
class PresetIni
{
public:
    explicit PresetIni(const QString &path) : m_settings(path, QSettings::IniFormat)
    {
        // Keys and groups are indexed once, so that a preset with thousands of
        // operators reads in time linear in its size.
        const QStringList keys = m_settings.allKeys();
        for (const QString &k : keys) {
            const QString lower = k.toLower();
            m_keys.insert(lower, k);
            for (int start = 0;;) {
                const int slash = lower.indexOf(QLatin1Char('/'), start);
                if (slash < 0)
                    break;
                if (slash > start)
                    m_groups[lower.left(start)].insert(lower.mid(start, slash - start));
                start = slash + 1;
            }
        }
    }

    bool readable() const { return m_settings.status() == QSettings::NoError; }
    bool has(const QString &key) const { return m_keys.contains(key.toLower()); }
    QString text(const QString &key) const
    {
        auto it = m_keys.constFind(key.toLower());
        return it == m_keys.constEnd() ? QString() : m_settings.value(it.value()).toString();
    }

    // Sorted names (lower case) of the groups directly below prefix ("" for
    // the top level, else "a/b/").
    QStringList childGroups(const QString &prefix) const
    {
        auto it = m_groups.constFind(prefix.toLower());
        return it == m_groups.constEnd() ? QStringList() : QStringList(it->begin(), it->end());
    }

private:
    QSettings m_settings;
    QHash<QString, QString> m_keys;                  // lower case -> as written
    QHash<QString, std::set<QString>> m_groups;      // lower-case prefix -> its child groups
};

bool parseBool(const QString &text)
{
    const QString t = text.trimmed().toLower();
    return t == QLatin1String("true") || t == QLatin1String("1");
}

// An integer key; false (and 0) for a missing or malformed value.
bool parseInt(const QString &text, qlonglong lo, qlonglong hi, qlonglong *out)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    *out = ok && v >= lo && v <= hi ? v : 0;
    return ok && v >= lo && v <= hi;
}


bool kernelExists(const QString &kernel)
{
    const SPostProcessingHooks &hooks = GetPostProcessingHooks();
    return hooks.hasKernel ? hooks.hasKernel(kernel) : PP_KernelKnownToEngine(kernel);
}

// trunc(v * 1000) as its low 32 bits (the file's unsigned form); false for a
// value that has no such form (NaN, infinite).
bool storedValue(float v, uint32_t *out)
{
    const double scaled = std::trunc(double(v) * 1000.0);
    if (!std::isfinite(scaled))
        return false;
    const double limit = 9.0e18;  // inside int64: the conversion below is defined
    const int64_t i = int64_t(std::clamp(scaled, -limit, limit));
    *out = uint32_t(uint64_t(i) & 0xFFFFFFFFu);
    return true;
}

} // namespace

bool PP_KernelKnownToEngine(const QString &kernel)
{
    static const std::set<std::string> names = [] {
        std::set<std::string> s;
        for (int i = 0; i < MP_CPU_KERNEL_COUNT; ++i)
            s.insert(MP_CpuKernelNames[i]);
        for (int i = 0; i < MP_3D_KERNEL_COUNT; ++i)
            s.insert(MP_3DKernelNames[i]);
        return s;
    }();
    return names.count(kernel.toStdString()) != 0;
}

unsigned int CPostProcessing::CurrentTimeStamp()
{
    return unsigned(QDateTime::currentDateTimeUtc().toSecsSinceEpoch());
}

QString CPostProcessing::ParameterGroupName(int index)
{
    if (index >= 0 && index <= 9)
        return QStringLiteral("Parameter_%1").arg(index);
    if (index >= 10 && index <= 15)
        return QStringLiteral("Parameter_") + QLatin1Char(char('a' + index - 10));
    return QString();
}

bool CPostProcessing::LoadPreset()
{
    m_LoadProblems.clear();
    m_bLoadFailed = false;
    LoadPresetFile(m_sFileName, m_bAppend);
    return !m_bLoadFailed;
}

void CPostProcessing::LoadPresetFile(const QString &fileName, bool append)
{
    auto problem = [&](const QString &text) {
        m_LoadProblems << text;
        m_bLoadFailed = true;
        std::printf("%s - %s\n", fileName.toLatin1().constData(), text.toLatin1().constData());
    };

    // QSettings would wait forever on a FIFO under the preset's name.
    if (QFileInfo::exists(fileName) && !Helper::IsRegularFile(fileName)) {
        if (!append)
            m_vOperators.clear();
        problem(QStringLiteral("not a regular file"));
        return;
    }
    PresetIni ini(fileName);
    if (QFile::exists(fileName) && !ini.readable())
        problem(QStringLiteral("unreadable preset file, read as far as it goes"));

    if (!append) {
        m_vOperators.clear();
        qlonglong stamp = 0;
        if (ini.has(QStringLiteral("TimeStamp")) &&
            !parseInt(ini.text(QStringLiteral("TimeStamp")), std::numeric_limits<int32_t>::min(),
                      std::numeric_limits<uint32_t>::max(), &stamp))
            problem(QStringLiteral("TimeStamp is not a number"));
        m_iTimeStamp = int32_t(uint32_t(uint64_t(stamp) & 0xFFFFFFFFu));
        m_sDisplayName = ini.text(QStringLiteral("DisplayName"));
        m_sCategory = ini.text(QStringLiteral("Category"));
        if (ini.has(QStringLiteral("SearchTag"))) {
            m_sSearchTag = ini.text(QStringLiteral("SearchTag"));
            const QByteArray tag = m_sSearchTag.toUtf8();
            m_sTranslatedSearchTag = QCoreApplication::translate("PPPresetCategory", tag.constData());
        } else {
            m_sSearchTag.clear();
            m_sTranslatedSearchTag.clear();
        }
    }

    const QStringList sections = ini.childGroups(QString());
    for (int i = 0; i < sections.size(); ++i) {
        const QString section = QStringLiteral("Operator_%1").arg(i, 6, 10, QLatin1Char('0'));
        if (sections[i] != section.toLower())
            break;
        const QString prefix = section + QLatin1Char('/');

        SPPOperator op;
        op.kernel = ini.text(prefix + QStringLiteral("Kernel"));
        if (!kernelExists(op.kernel)) {
            const QString line = fileName + QStringLiteral(" - Missing Effect: ") + op.kernel;
            std::printf("%s\n", line.toLatin1().constData());
            m_LoadProblems << QStringLiteral("Missing Effect: ") + op.kernel;
            m_bLoadFailed = true;
            continue;
        }
        op.uiId = PPOperatorId(op.kernel);
        // Flags and numbers: a missing key reads as 0 / false, a malformed one
        // as well, and is reported.
        auto number = [&](const QString &key, qlonglong lo, qlonglong hi) {
            qlonglong v = 0;
            if (!parseInt(ini.text(prefix + key), lo, hi, &v) && ini.has(prefix + key))
                problem(section + QStringLiteral(": ") + key + QStringLiteral(" is not a valid number"));
            return v;
        };
        op.eType = int32_t(number(QStringLiteral("eType"), 0, 7));
        op.bActive = parseBool(ini.text(prefix + QStringLiteral("bActive")));
        op.iprecalcSmooth = int32_t(number(QStringLiteral("iprecalcSmooth"), std::numeric_limits<int32_t>::min(),
                                           std::numeric_limits<int32_t>::max()));
        op.bReadBWPoint = parseBool(ini.text(prefix + QStringLiteral("bReadBWPoint")));
        op.bCalcBW = parseBool(ini.text(prefix + QStringLiteral("bCalcBW")));
        op.bCalcGradation = parseBool(ini.text(prefix + QStringLiteral("bCalcGradation")));

        const QStringList groups = ini.childGroups(prefix);
        bool hasGeometry = false;
        for (int j = 0; j < groups.size(); ++j) {
            const QString name = ParameterGroupName(j);
            if (name.isEmpty() || groups[j] != name.toLower())
                break;
            const QString group = prefix + name + QLatin1Char('/');
            qlonglong kind = -1;
            if (!parseInt(ini.text(group + QStringLiteral("eType")), 0, 6, &kind)) {
                problem(section + QLatin1Char('/') + name + QStringLiteral(": unknown parameter kind, dropped"));
                continue;
            }
            if (op.parameters.size() >= size_t(MP_MAX_PARAMETER)) {
                problem(section + QLatin1Char('/') + name +
                        QStringLiteral(": more parameters than a parameter record holds, refused"));
                continue;
            }
            SPPParameter par{int32_t(kind)};
            qlonglong n = 0;
            if (!parseInt(ini.text(group + QStringLiteral("pfValues/size")), 0, std::numeric_limits<int32_t>::max(),
                          &n) &&
                ini.has(group + QStringLiteral("pfValues/size")))
                problem(section + QLatin1Char('/') + name + QStringLiteral(": pfValues size is not a count"));
            n = std::min<qlonglong>(n, PPParameterValueCount(int(kind)));
            for (int k = 0; k < int(n); ++k) {
                const QString key = group + QStringLiteral("pfValues/%1/uiValue").arg(k + 1);
                if (!ini.has(key))
                    continue;
                qlonglong raw = 0;
                if (!parseInt(ini.text(key), std::numeric_limits<int32_t>::min(),
                              std::numeric_limits<uint32_t>::max(), &raw)) {
                    problem(section + QLatin1Char('/') + name + QStringLiteral(": value %1 unreadable").arg(k + 1));
                    continue;
                }
                // Signed: a negative value was written as its two's complement.
                const int32_t stored = int32_t(uint32_t(uint64_t(raw) & 0xFFFFFFFFu));
                par.pfValues[k] = float(double(float(stored)) * 0.001);
            }
            hasGeometry = hasGeometry || kind == eGEO;
            op.parameters.push_back(par);
        }
        if (!hasGeometry) {
            const QString line = op.kernel + QStringLiteral(" - added missing eGEO Param");
            std::printf("%s\n", line.toLatin1().constData());
            if (op.parameters.size() < size_t(MP_MAX_PARAMETER))
                op.parameters.push_back(SPPParameter(eGEO));
            else
                problem(section + QStringLiteral(": no room for the missing geometry parameter"));
        }
        m_vOperators.push_back(op);
    }
}

void CPostProcessing::AppendPreset(const QString &fileName)
{
    const QString kept = m_sFileName;
    m_bAppend = true;
    m_sFileName = fileName;
    LoadPreset();
    m_bAppend = false;
    m_sFileName = kept;
}

bool CPostProcessing::SavePreset(bool exportAsUser)
{
    for (const SPPOperator &op : m_vOperators) {
        if (op.parameters.size() > size_t(MP_MAX_PARAMETER)) {
            std::printf("%s - %s has more parameters than a parameter record holds, not saved\n",
                        m_sFileName.toLatin1().constData(), op.kernel.toLatin1().constData());
            return false;
        }
    }

    // QSettings writes the INI text into a private folder; the bytes then go
    // to the preset through the temporary-file-and-rename path.
    QTemporaryDir dir;
    if (!dir.isValid())
        return false;
    const QString temp = dir.filePath(QStringLiteral("preset.ini"));
    {
        QSettings s(temp, QSettings::IniFormat);
        s.clear();
        // A user preset's name is shown as it is written: the exported copy
        // carries the name as translated now, not the key behind it.
        if (exportAsUser && m_sCategory != QLatin1String("user")) {
            s.setValue(QStringLiteral("TimeStamp"), CurrentTimeStamp());
            s.setValue(QStringLiteral("Category"), QStringLiteral("user"));
            s.setValue(QStringLiteral("DisplayName"), GetDisplayName());
        } else {
            s.setValue(QStringLiteral("TimeStamp"), uint32_t(m_iTimeStamp));
            s.setValue(QStringLiteral("Category"), m_sCategory);
            s.setValue(QStringLiteral("DisplayName"), m_sDisplayName);
        }
        s.setValue(QStringLiteral("SearchTag"), m_sSearchTag);
        s.setValue(QStringLiteral("VersionMajor"), kVersionMajor);
        s.setValue(QStringLiteral("VersionMinor"), kVersionMinor);
        s.setValue(QStringLiteral("VersionBuild"), kVersionBuild);
        s.setValue(QStringLiteral("VersionFamily"), kVersionFamily);

        for (size_t i = 0; i < m_vOperators.size(); ++i) {
            const SPPOperator &op = m_vOperators[i];
            s.beginGroup(QStringLiteral("Operator_%1").arg(int(i), 6, 10, QLatin1Char('0')));
            s.setValue(QStringLiteral("Kernel"), op.kernel);
            s.setValue(QStringLiteral("eType"), op.eType);
            s.setValue(QStringLiteral("bActive"), op.bActive);
            s.setValue(QStringLiteral("iprecalcSmooth"), op.iprecalcSmooth);
            s.setValue(QStringLiteral("bReadBWPoint"), op.bReadBWPoint);
            s.setValue(QStringLiteral("bCalcBW"), op.bCalcBW);
            s.setValue(QStringLiteral("bCalcGradation"), op.bCalcGradation);
            for (size_t j = 0; j < op.parameters.size(); ++j) {
                const SPPParameter &par = op.parameters[j];
                s.beginGroup(ParameterGroupName(int(j)));
                s.setValue(QStringLiteral("eType"), par.eType);
                int size = 0;
                for (int k = PP_PARAMETER_VALUES - 1; k >= 0; --k) {
                    if (par.pfValues[k] != 0.0f) {
                        size = k + 1;
                        break;
                    }
                }
                s.beginWriteArray(QStringLiteral("pfValues"), size);
                for (int k = 0; k < size; ++k) {
                    uint32_t stored = 0;
                    // A value that truncates to 0 (0.0004) is not written at all.
                    if (par.pfValues[k] == 0.0f || !storedValue(par.pfValues[k], &stored) || stored == 0)
                        continue;
                    s.setArrayIndex(k);
                    s.setValue(QStringLiteral("uiValue"), stored);
                }
                s.endArray();
                s.endGroup();
            }
            s.endGroup();
        }
        s.sync();
        if (s.status() != QSettings::NoError || !IniFileHoldsEveryKey(s, temp))
            return false;
    }
    QFile f(temp);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    f.close();
    QString error;
    // An earlier save of this file cut short at its rename left its temporary.
    Helper::RemoveInterruptedWrites(m_sFileName);
    if (!Helper::WriteFileAtomically(m_sFileName, bytes, &error)) {
        std::printf("%s - %s\n", m_sFileName.toLatin1().constData(), error.toLatin1().constData());
        return false;
    }
    return true;
}

bool CPostProcessing::SavePresetAs(const QString &fileName, bool exportAsUser)
{
    const QString kept = m_sFileName;
    m_sFileName = fileName;
    const bool ok = SavePreset(exportAsUser);
    m_sFileName = kept;
    return ok;
}
