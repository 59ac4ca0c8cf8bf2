// The session's HDR operator: the settings, their project section and their
// hand-over to the series' merge.
#include "session/session_hdr.h"

#include <QSettings>
#include <QVariant>

#include <algorithm>
#include <cmath>

#include "exposure/CExposureSeries.h"
#include "session/session.h"

namespace {

const QString kSection = QStringLiteral("OperatorDock/");
// The rows lie in one flat block: set n of parameter r is at r * MP_MAX_PARAMETERSETS + n.
constexpr size_t kRowFloats = size_t(MP_MAX_PARAMETER) * MP_MAX_PARAMETERSETS;

// Numbers are padded to four digits: row 3, slot 1 gives OperatorDock/Operator0003/Parameter0001.
// ReadHdrOperatorSection depends on this width when it picks out the operator groups.
QString parameterKey(int row, int slot)
{
    return QString::asprintf("OperatorDock/Operator%04i/Parameter%04i", row, slot);
}

// A stored float; missing, unreadable or not finite reads as nothing.
std::optional<float> readFloat(QSettings *project, const QString &key)
{
    if (!project->contains(key))
        return std::nullopt;
    bool ok = false;
    const float v = project->value(key).toFloat(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// The fallback serves both a missing key and a value that does not convert to a whole number.
int readInt(QSettings *project, const QString &key, int fallback)
{
    if (!project->contains(key))
        return fallback;
    bool ok = false;
    const int v = project->value(key).toInt(&ok);
    return ok ? v : fallback;
}

bool readBool(QSettings *project, const QString &key, bool fallback)
{
    return project->contains(key) ? project->value(key).toBool() : fallback;
}

// An unset value writes no key, because a missing key is what readFloat turns back into unset.
void writeFloat(QSettings *project, const QString &key, const std::optional<float> &value)
{
    if (value)
        project->setValue(key, *value);
}

// Rows as the merge reads them: empty is all zero.
bool sameRows(const std::vector<float> &a, const std::vector<float> &b)
{
    // all_of is true for an empty vector, so empty counts as zero here without a case of its own.
    const auto zero = [](const std::vector<float> &v) {
        return std::all_of(v.begin(), v.end(), [](float f) { return f == 0.0f; });
    };
    // Empty equals a block of zeros of whatever length. When neither is empty the lengths count
    // too: {0} and {0, 0} differ.
    if (a.empty() || b.empty())
        return zero(a) && zero(b);
    return a == b;
}

} // namespace

// The derived kernel and rows are compared along with the choice, so a new listing that changes
// only the kernel still counts as a change in setHdrOperatorSettings.
bool SHdrOperatorSettings::operator==(const SHdrOperatorSettings &o) const
{
    return kernel == o.kernel && sameRows(rows, o.rows) && preset == o.preset && row == o.row &&
           parameters == o.parameters && dynamics == o.dynamics && depthSmooth == o.depthSmooth &&
           depthInverted == o.depthInverted && deGhost == o.deGhost && deGhostLocal == o.deGhostLocal &&
           deGhostMethod == o.deGhostMethod && deGhostBlend == o.deGhostBlend &&
           deGhostStrength == o.deGhostStrength && deGhostPanorama == o.deGhostPanorama && fusion == o.fusion &&
           scenario == o.scenario;
}

void WriteHdrOperatorSection(QSettings *project, const SHdrOperatorSettings &s)
{
    project->setValue(kSection + QStringLiteral("Preset"), s.preset);
    project->setValue(kSection + QStringLiteral("Operator"), s.row);
    // The values of all operators are written, not just those of the chosen row, so another
    // operator finds its values again after a reload.
    for (const auto &p : s.parameters)
        project->setValue(parameterKey(p.first.first, p.first.second), p.second);
    writeFloat(project, kSection + QStringLiteral("Sigmoid"), s.dynamics);
    writeFloat(project, kSection + QStringLiteral("DepthSmooth"), s.depthSmooth);
    project->setValue(kSection + QStringLiteral("DepthInverted"), s.depthInverted);
    project->setValue(kSection + QStringLiteral("m_pDeGhostGroupBox"), s.deGhost);
    project->setValue(kSection + QStringLiteral("m_pDeGhostLocalCheckBox"), s.deGhostLocal);
    project->setValue(kSection + QStringLiteral("m_pDeGhostLocalComboBox"), s.deGhostMethod);
    writeFloat(project, kSection + QStringLiteral("m_pDeGhostBlendSlider"), s.deGhostBlend);
    writeFloat(project, kSection + QStringLiteral("m_pDeGhostSlider"), s.deGhostStrength);
    project->setValue(kSection + QStringLiteral("m_pDeGhostPanoramaCheckBox"), s.deGhostPanorama);
}

SHdrOperatorSettings ReadHdrOperatorSection(QSettings *project)
{
    SHdrOperatorSettings s;
    s.preset = readInt(project, kSection + QStringLiteral("Preset"), 0);
    s.row = readInt(project, kSection + QStringLiteral("Operator"), 0);
    // Every parameter key of the section, whichever operators the program
    // lists: the rows and slots are the key's numbers.
    project->beginGroup(QStringLiteral("OperatorDock"));
    // childGroups lists the groups below the current one, hence beginGroup. It must be closed
    // before the reads below: parameterKey already holds the section name and would otherwise be
    // looked up under OperatorDock twice.
    const QStringList groups = project->childGroups();
    project->endGroup();
    for (const QString &group : groups) {
        // Stays false when the name does not fit. The name must be Operator plus exactly four
        // characters: Operator0012 gives row 12, Operator12 is too short, and Operator-001 parses
        // but is dropped as negative.
        bool rowOk = false;
        const int row = group.startsWith(QLatin1String("Operator")) && group.size() == 12
                            ? group.mid(8).toInt(&rowOk)
                            : -1;
        if (!rowOk || row < 0)
            continue;
        // Slots without a usable value get no map entry, which keeps them distinct from a stored
        // 0.
        for (int slot = 0; slot < MP_MAX_PARAMETER; ++slot)
            if (const std::optional<float> v = readFloat(project, parameterKey(row, slot)))
                s.parameters[{row, slot}] = *v;
    }
    s.dynamics = readFloat(project, kSection + QStringLiteral("Sigmoid"));
    s.depthSmooth = readFloat(project, kSection + QStringLiteral("DepthSmooth"));
    s.depthInverted = readBool(project, kSection + QStringLiteral("DepthInverted"), false);
    s.deGhost = readBool(project, kSection + QStringLiteral("m_pDeGhostGroupBox"), false);
    // The fallbacks here and in the next line repeat the defaults of SHdrOperatorSettings; keep
    // the two in step.
    s.deGhostLocal = readBool(project, kSection + QStringLiteral("m_pDeGhostLocalCheckBox"), true);
    s.deGhostMethod = readInt(project, kSection + QStringLiteral("m_pDeGhostLocalComboBox"), 2);
    s.deGhostBlend = readFloat(project, kSection + QStringLiteral("m_pDeGhostBlendSlider"));
    s.deGhostStrength = readFloat(project, kSection + QStringLiteral("m_pDeGhostSlider"));
    s.deGhostPanorama = readBool(project, kSection + QStringLiteral("m_pDeGhostPanoramaCheckBox"), false);
    return s;
}

// ------------------------------------------------------------- the session

void CSession::deriveHdrOperatorRows(SHdrOperatorSettings *settings) const
{
    // The whole block is zeroed first so that nothing of a formerly chosen operator lingers.
    settings->rows.assign(kRowFloats, 0.0f);
    // Only the chosen row's values count, and each goes into the first set of its slot: slot 2
    // lands at 2 * MP_MAX_PARAMETERSETS, and the other sets stay 0. The slot test keeps a map key
    // out of range from writing outside the block.
    for (const auto &p : settings->parameters)
        if (p.first.first == settings->row && p.first.second >= 0 && p.first.second < MP_MAX_PARAMETER)
            settings->rows[size_t(p.first.second) * MP_MAX_PARAMETERSETS] = p.second;
}

// Passing the current settings through again derives kernel and rows from the new listing.
// hdrOperatorChanged is emitted only if that alters them.
void CSession::setHdrOperatorListing(const QStringList &kernels)
{
    m_hdrOperatorKernels = kernels;
    setHdrOperatorSettings(m_hdrOperator);
}

// Settings are brought to their final form before the comparison, so differences that the
// derivation removes raise no signal. The copy also allows m_hdrOperator itself to be passed in.
void CSession::setHdrOperatorSettings(const SHdrOperatorSettings &settings)
{
    SHdrOperatorSettings s = settings;
    if (!m_hdrOperatorKernels.isEmpty()) {
        // With a listing, the kernel and rows the caller passed are replaced by those of the
        // chosen row; a row outside the listing gives an empty kernel.
        s.kernel = s.row >= 0 && s.row < m_hdrOperatorKernels.size() ? m_hdrOperatorKernels[s.row] : QString();
        deriveHdrOperatorRows(&s);
    } else if (!s.rows.empty()) {
        // Cut or padded to full size, because hdrOperatorParams treats a block of another size as
        // all zero.
        s.rows.resize(kRowFloats, 0.0f);
    }
    if (s == m_hdrOperator)
        return;
    m_hdrOperator = std::move(s);
    emit hdrOperatorChanged();
}

// The result points to MP_MAX_PARAMETERSETS floats owned by the session or by the static zero row.
// Use it before the settings change again, as that may replace the block.
const float *CSession::hdrOperatorParams(int row) const
{
    static const float zero[MP_MAX_PARAMETERSETS] = {};
    if (row < 0 || row >= MP_MAX_PARAMETER)
        return nullptr;
    if (m_hdrOperator.rows.size() != kRowFloats)
        return zero;
    return m_hdrOperator.rows.data() + size_t(row) * MP_MAX_PARAMETERSETS;
}

// Null params keep the present rows; otherwise MP_MAX_PARAMETER full rows are read. Once a listing
// is set, setHdrOperatorSettings derives both kernel and rows again, so these arguments count only
// without one.
void CSession::setHdrOperator(const QString &text, const float (*params)[MP_MAX_PARAMETERSETS])
{
    SHdrOperatorSettings s = m_hdrOperator;
    s.kernel = text;
    if (params)
        s.rows.assign(&params[0][0], &params[0][0] + kRowFloats);
    setHdrOperatorSettings(s);
}

void CSession::takeHdrOperatorIntoSeries()
{
    if (!m_pSeries)
        return;
    m_pSeries->m_sOperatorText = m_hdrOperator.kernel;
    // The index stays in range, so hdrOperatorParams never returns null here. Empty rows copy as
    // zeros and clear what the series held before.
    for (int r = 0; r < MP_MAX_PARAMETER; ++r)
        std::copy_n(hdrOperatorParams(r), MP_MAX_PARAMETERSETS, m_pSeries->m_afOperatorParams[r]);
}

void CSession::openHdrOperatorSection(QSettings *project)
{
    SHdrOperatorSettings stored = ReadHdrOperatorSection(project);
    // The resolver receives the stored choice and returns the settings to use; its answer still
    // passes through setHdrOperatorSettings.
    if (m_resolveHdrOperator) {
        setHdrOperatorSettings(m_resolveHdrOperator(stored));
        return;
    }
    // Without controls to offer the choice the values stand as stored; the
    // project names no kernel: without a listing the session's own stays.
    stored.kernel = m_hdrOperator.kernel;
    // Needed here because without a listing setHdrOperatorSettings does not derive the rows from
    // the parameters.
    deriveHdrOperatorRows(&stored);
    setHdrOperatorSettings(stored);
}
