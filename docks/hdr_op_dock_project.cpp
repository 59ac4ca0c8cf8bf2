// The HDR operator dock's project section "OperatorDock/": presets, operator,
// every listed operator's sliders, dynamics, depth map and de-ghosting.
#include "docks/HDROperatorDockWidget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVariant>

#include <cmath>
#include <optional>

#include "gui/CComboBox.h"
#include "gui/HDRSlider.h"

namespace {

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

std::optional<int> readInt(QSettings *project, const QString &key)
{
    if (!project->contains(key))
        return std::nullopt;
    bool ok = false;
    const int v = project->value(key).toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

std::optional<bool> readBool(QSettings *project, const QString &key)
{
    if (!project->contains(key))
        return std::nullopt;
    return project->value(key).toBool();
}

} // namespace

void HDROperatorDockWidget::SaveProject(QSettings *project, const QString &dataFolder)
{
    Q_UNUSED(dataFolder);
    project->setValue(QStringLiteral("OperatorDock/Preset"), m_pPresetComboBox->currentIndex());
    project->setValue(QStringLiteral("OperatorDock/Operator"), m_pOperatorList->currentRow());
    for (int i = 0; i < m_iOperatorCount; ++i)
        for (int j = 0; j < kParameterRows; ++j)
            if (const HDRSlider *slider = parameterSlider(i, j))
                project->setValue(parameterKey(i, j), slider->getValueRelative());
    project->setValue(QStringLiteral("OperatorDock/Sigmoid"), m_pSigmoidSlider->getValueRelative());
    project->setValue(QStringLiteral("OperatorDock/DepthSmooth"), m_pDepthSmoothSlider->getValueRelative());
    project->setValue(QStringLiteral("OperatorDock/DepthInverted"), m_pDepthInvertButton->isChecked());
    project->setValue(QStringLiteral("OperatorDock/m_pDeGhostGroupBox"), m_pDeGhostGroupBox->isChecked());
    project->setValue(QStringLiteral("OperatorDock/m_pDeGhostLocalCheckBox"), m_pDeGhostLocalCheckBox->isChecked());
    project->setValue(QStringLiteral("OperatorDock/m_pDeGhostLocalComboBox"), m_pDeGhostLocalComboBox->currentIndex());
    project->setValue(QStringLiteral("OperatorDock/m_pDeGhostBlendSlider"), m_pDeGhostBlendSlider->getValueRelative());
    project->setValue(QStringLiteral("OperatorDock/m_pDeGhostSlider"), m_pDeGhostSlider->getValueRelative());
    project->setValue(QStringLiteral("OperatorDock/m_pDeGhostPanoramaCheckBox"),
                      m_pDeGhostPanoramaCheckBox->isChecked());
}

void HDROperatorDockWidget::LoadProject(QSettings *project, const QString &dataFolder)
{
    Q_UNUSED(dataFolder);
    const bool dockBlocked = blockSignals(true);

    for (int i = 0; i < m_iOperatorCount; ++i)
        for (int j = 0; j < kParameterRows; ++j)
            if (HDRSlider *slider = parameterSlider(i, j))
                slider->setValueRelative(readFloat(project, parameterKey(i, j)).value_or(0.0f));

    // A row outside the list reads as row 0.
    int row = readInt(project, QStringLiteral("OperatorDock/Operator")).value_or(0);
    if (row < 0 || row >= m_iOperatorCount)
        row = 0;
    if (m_iOperatorCount > 0)
        m_pOperatorList->setCurrentRow(row);

    // -1 is the empty combo; an index beyond the entries counts as missing.
    int preset = readInt(project, QStringLiteral("OperatorDock/Preset")).value_or(0);
    if (preset < -1 || preset >= m_pPresetComboBox->count())
        preset = 0;
    m_pPresetComboBox->setCurrentIndex(preset);

    if (const std::optional<float> v = readFloat(project, QStringLiteral("OperatorDock/Sigmoid")))
        m_pSigmoidSlider->setValueRelative(*v);
    else
        m_pSigmoidSlider->resetToDefault();
    updateSigmoidCurve();
    if (const std::optional<float> v = readFloat(project, QStringLiteral("OperatorDock/DepthSmooth")))
        m_pDepthSmoothSlider->setValueRelative(*v);
    else
        m_pDepthSmoothSlider->resetToDefault();
    m_pDepthInvertButton->setChecked(readBool(project, QStringLiteral("OperatorDock/DepthInverted")).value_or(false));

    {
        const QSignalBlocker b1(m_pScenarioComboBox), b2(m_pFusionComboBox);
        m_pScenarioComboBox->setCurrentIndex(0);
        m_pFusionComboBox->setCurrentIndex(0);
    }
    updateFusionModeButtons();

    const bool blocked[5] = {m_pDeGhostLocalCheckBox->blockSignals(true), m_pDeGhostLocalComboBox->blockSignals(true),
                             m_pDeGhostBlendSlider->blockSignals(true), m_pDeGhostSlider->blockSignals(true),
                             m_pDeGhostPanoramaCheckBox->blockSignals(true)};
    m_pDeGhostGroupBox->setChecked(readBool(project, QStringLiteral("OperatorDock/m_pDeGhostGroupBox")).value_or(false));
    m_pDeGhostLocalCheckBox->setChecked(
        readBool(project, QStringLiteral("OperatorDock/m_pDeGhostLocalCheckBox")).value_or(true));
    int method = readInt(project, QStringLiteral("OperatorDock/m_pDeGhostLocalComboBox")).value_or(2);
    if (method < 0 || method >= m_pDeGhostLocalComboBox->count())
        method = 2;
    m_pDeGhostLocalComboBox->setCurrentIndex(method);
    if (const std::optional<float> v = readFloat(project, QStringLiteral("OperatorDock/m_pDeGhostBlendSlider")))
        m_pDeGhostBlendSlider->setValueRelative(*v);
    else
        m_pDeGhostBlendSlider->resetToDefault();
    if (const std::optional<float> v = readFloat(project, QStringLiteral("OperatorDock/m_pDeGhostSlider")))
        m_pDeGhostSlider->setValueRelative(*v);
    else
        m_pDeGhostSlider->resetToDefault();
    m_pDeGhostPanoramaCheckBox->setChecked(
        readBool(project, QStringLiteral("OperatorDock/m_pDeGhostPanoramaCheckBox")).value_or(false));

    updateDeGhostFromOperatorDock();
    updateDeGhostLocalComboState();
    m_pDeGhostLocalCheckBox->blockSignals(blocked[0]);
    m_pDeGhostLocalComboBox->blockSignals(blocked[1]);
    m_pDeGhostBlendSlider->blockSignals(blocked[2]);
    m_pDeGhostSlider->blockSignals(blocked[3]);
    m_pDeGhostPanoramaCheckBox->blockSignals(blocked[4]);
    blockSignals(dockBlocked);
}
