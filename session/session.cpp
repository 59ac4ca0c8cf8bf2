#include "session/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <cstring>

#include "exposure/CExposureSeries.h"
#include "exposure/IProject.h"
#include "pipeline/CPostProcessing.h"
#include "platform/ini_writer.h"

namespace {

// The folder D, base name B and data folder D/B.ostreldata of D/B.ext.
struct SPaths
{
    QString folder, baseName, dataFolder;
};

SPaths pathsOf(const QString &projectFile)
{
    const QFileInfo info(projectFile);
    SPaths p;
    p.folder = info.absolutePath();
    const QString name = info.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    p.baseName = dot > 0 ? name.left(dot) : name;
    p.dataFolder = p.folder + QLatin1Char('/') + p.baseName + QStringLiteral(".ostreldata");
    return p;
}

// "Dateifehler: <what>", worded as the window's project messages.
QString fileErrorText(const QString &what)
{
    return QCoreApplication::translate("HDRMainWindow", "Dateifehler:") + QLatin1Char(' ') + what;
}

} // namespace

CSession::CSession(QObject *parent) : QObject(parent) {}

CSession::~CSession()
{
    releaseSeries();
}

void CSession::releaseSeries()
{
    if (m_bOwnsSeries)
        delete m_pSeries;
    m_pSeries = nullptr;
    m_bOwnsSeries = false;
}

// ---------------------------------------------------------------- series

void CSession::adoptSeries(CExposureSeries *series, bool owned)
{
    if (series == m_pSeries) {
        m_bOwnsSeries = owned && series;
        return;
    }
    releaseSeries();
    m_pSeries = series;
    m_bOwnsSeries = owned && series;
    emit seriesChanged();
}

bool CSession::load(const QStringList &files)
{
    VecSExp entries;
    for (const QString &f : files) {
        SExp e;
        e.path = f;
        entries.append(e);
    }
    if (entries.isEmpty())
        return false;
    auto *series = new CExposureSeries();
    series->LoadExposures(entries);
    if (series->m_exposures.isEmpty()) {
        delete series;
        // The series before stays the current one.
        if (m_pSeries)
            m_pSeries->MakeCurrent();
        return false;
    }
    adoptSeries(series, true);
    m_iWeightPreset = WeightEqual;
    setModified(true);
    switchStage(1);
    return true;
}

bool CSession::merge(bool force)
{
    if (!m_pSeries || m_pSeries->m_exposures.isEmpty())
        return false;
    if (!m_pSeries->CalcHDR(force))
        return false;
    emit merged();
    return true;
}

// ----------------------------------------------------------- HDR operator

QString CSession::hdrOperator() const
{
    return m_pSeries ? m_pSeries->m_sOperatorText : QString();
}

const float *CSession::hdrOperatorParams(int row) const
{
    if (!m_pSeries || row < 0 || row >= MP_MAX_PARAMETER)
        return nullptr;
    return m_pSeries->m_afOperatorParams[row];
}

void CSession::setHdrOperator(const QString &text, const float (*params)[MP_MAX_PARAMETERSETS])
{
    if (!m_pSeries)
        return;
    m_pSeries->m_sOperatorText = text;
    if (params)
        std::memcpy(m_pSeries->m_afOperatorParams, params, sizeof m_pSeries->m_afOperatorParams);
    emit hdrOperatorChanged();
}

// --------------------------------------------------------------- weights

void CSession::applyWeightPreset(int preset)
{
    if (preset < 0 || preset >= WeightPresetCount)
        return;
    if (m_pSeries)
        m_pSeries->ApplyHDRWeightPreset(preset);
    m_iWeightPreset = preset;
    emit weightsChanged();
}

void CSession::selectWeightPreset(int preset)
{
    m_iWeightPreset = preset >= 0 && preset < WeightPresetCount ? preset : WeightCustom;
}

bool CSession::setExposureWeight(CExposure *exposure, float weight)
{
    if (!exposure || !m_pSeries || !m_pSeries->m_exposures.contains(exposure))
        return false;
    m_iWeightPreset = WeightCustom;
    if (exposure->m_fGlobalWeight == weight)
        return false;
    exposure->m_fGlobalWeight = weight;
    emit weightsChanged();
    return true;
}

// ------------------------------------------------------- post-processing

void CSession::applyPreset(CPostProcessing *preset)
{
    m_pPostProcessing = preset;
    if (preset)
        preset->m_bForceUpdate = true;
    emit postProcessingChanged();
}

bool CSession::isForceUpdate() const
{
    return m_pPostProcessing && m_pPostProcessing->m_bForceUpdate;
}

void CSession::setForceUpdate(bool force)
{
    if (m_pPostProcessing)
        m_pPostProcessing->m_bForceUpdate = force;
}

// ------------------------------------------------------------ work stage

bool CSession::switchStage(int stage)
{
    if (stage < StageStart || stage > StageLast)
        return false;
    if (stage != m_iWorkStage) {
        m_iWorkStage = stage;
        emit stageChanged(stage);
    }
    return true;
}

// --------------------------------------------------------------- project

void CSession::setProjectFileName(const QString &path)
{
    if (path == m_strProjectFileName)
        return;
    m_strProjectFileName = path;
    emit projectChanged();
}

void CSession::setModified(bool modified)
{
    if (modified == m_bModified)
        return;
    m_bModified = modified;
    emit modifiedChanged(modified);
}

bool CSession::writeProject(const QString &path)
{
    m_strLastError.clear();
    const SPaths paths = pathsOf(path);
    const auto fail = [this](const QString &what) {
        m_strLastError = fileErrorText(what) + QLatin1Char(' ') +
                         QCoreApplication::translate("HDRMainWindow", "konnte nicht erstellt werden");
        return false;
    };
    if (path.isEmpty() || !QDir().mkpath(paths.folder))
        return fail(path);
    // The participants fill a fresh data folder; it takes the old one's place
    // only when complete, and the keys follow through the atomic writer.
    QTemporaryDir fresh(paths.folder + QStringLiteral("/.") + paths.baseName + QStringLiteral(".ostreldata.XXXXXX"));
    if (!fresh.isValid())
        return fail(paths.folder);
    bool saved = false;
    QString keysError;
    const QString keysTemp = fresh.path() + QStringLiteral("/.keys.ini");
    {
        QSettings keys(keysTemp, QSettings::IniFormat);
        keys.setValue(QStringLiteral("Version"), 200);
        keys.setValue(QStringLiteral("PostProcessing"), isPostProcessingStage());
        keys.setValue(QStringLiteral("SaveMode"), 8);
        keys.setValue(QStringLiteral("IsActualProjectUndo"), false);
        saved = IProject::SaveAllParticipants(&keys, fresh.path());
        keys.sync();
        saved = saved && keys.status() == QSettings::NoError;
    }
    if (!saved)
        return fail(paths.dataFolder);
    const QString aside = paths.dataFolder + QStringLiteral(".old");
    QDir(aside).removeRecursively();
    const bool hadOld = QFileInfo(paths.dataFolder).isDir();
    if (hadOld && !QDir().rename(paths.dataFolder, aside))
        return fail(paths.dataFolder);
    if (!QDir().rename(fresh.path(), paths.dataFolder)) {
        if (hadOld)
            QDir().rename(aside, paths.dataFolder);
        return fail(paths.dataFolder);
    }
    fresh.setAutoRemove(false);
    const QString movedKeys = paths.dataFolder + QStringLiteral("/.keys.ini");
    const bool written = WriteIniAtomically(
        path,
        [&movedKeys](QSettings &target) {
            target.clear();
            const QSettings source(movedKeys, QSettings::IniFormat);
            for (const QString &key : source.allKeys())
                target.setValue(key, source.value(key));
        },
        &keysError);
    QFile::remove(movedKeys);
    if (!written) {
        // The old keys name the old data folder: it goes back.
        QDir(paths.dataFolder).removeRecursively();
        if (hadOld)
            QDir().rename(aside, paths.dataFolder);
        return fail(path);
    }
    QDir(aside).removeRecursively();
    return true;
}

CExposureSeries *CSession::readProject(const QString &path)
{
    m_strLastError.clear();
    const SPaths paths = pathsOf(path);
    if (!QFileInfo(path).isFile()) {
        m_strLastError = fileErrorText(path);
        return nullptr;
    }
    // A fresh series is the current one and so the series' participant.
    auto *series = new CExposureSeries();
    QSettings keys(path, QSettings::IniFormat);
    IProject::LoadAllParticipants(&keys, paths.dataFolder);
    if (series->m_exposures.isEmpty()) {
        delete series;
        m_strLastError = fileErrorText(path);
        return nullptr;
    }
    return series;
}

bool CSession::saveProject(const QString &path)
{
    if (!writeProject(path))
        return false;
    setProjectFileName(path);
    setModified(false);
    return true;
}

bool CSession::openProject(const QString &path)
{
    const bool post = QSettings(path, QSettings::IniFormat).value(QStringLiteral("PostProcessing")).toBool();
    CExposureSeries *series = readProject(path);
    if (!series) {
        // The series before becomes the current one again.
        if (m_pSeries)
            m_pSeries->MakeCurrent();
        return false;
    }
    adoptSeries(series, true);
    // The weights come with the series; which preset chose them is the
    // exposure dock's key, read by its owner.
    selectWeightPreset(WeightCustom);
    merge(true);
    setProjectFileName(path);
    setModified(false);
    switchStage(post ? 3 : 1);
    return true;
}

// ------------------------------------------------------------ undo points

QString CSession::undoProjectFile(const QString &undoFolder, int level)
{
    return undoFolder + QStringLiteral("temp%1/undo.TavorinProject").arg(level);
}

bool CSession::setUndoPoint()
{
    if (m_strUndoFolder.isEmpty() || !m_pSeries)
        return false;
    const int n = m_iUndoLevel + 1;
    if (!writeProject(undoProjectFile(m_strUndoFolder, n))) {
        QDir(m_strUndoFolder + QStringLiteral("temp%1").arg(n)).removeRecursively();
        return false;
    }
    m_iUndoLevel = n;
    emit undoPointsChanged(n);
    return true;
}

bool CSession::getUndoPoint(int level)
{
    if (level < 1 || level > m_iUndoLevel)
        return false;
    const QString file = undoProjectFile(m_strUndoFolder, level);
    const bool post = QSettings(file, QSettings::IniFormat).value(QStringLiteral("PostProcessing")).toBool();
    CExposureSeries *series = readProject(file);
    if (!series) {
        if (m_pSeries)
            m_pSeries->MakeCurrent();
        return false;
    }
    adoptSeries(series, true);
    selectWeightPreset(WeightCustom);
    merge(true);
    setModified(true);
    switchStage(post ? 3 : 1);
    return true;
}
