// The exposure dock "Belichtungsreihe": one exposure panel showing the
// series' first exposure, and the weight-preset selector, whose group stays
// hidden but whose index follows the session's weight preset.
#pragma once

#include "gui/HDRDockWidget.h"

class CExposure;
class CExposureSeries;
class CSession;
class HDRExposureGroupBox;

namespace GUI {
class CComboBox;
}

class HDRExposureDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    // The chosen weight preset lives in the session (null: the dock applies
    // presets directly to the series it shows).
    HDRExposureDockWidget(const QString &title, QWidget *parent = nullptr, CSession *session = nullptr,
                          Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRExposureDockWidget() override;

    void getInfoText(QString *out) override;
    // refreshOnly: only the thumbnails of the exposure shown; otherwise the
    // panel and the title are rebuilt. Null or an empty series empties it.
    void setExposureSeries(CExposureSeries *series, bool refreshOnly);
    // When the series holds an exposure: the dock forgets that it shows one.
    void resetExposureDisplayFlag(CExposureSeries *series);
    void scrollToTop();

    HDRExposureGroupBox *groupBox() const { return m_pGroupBox; }
    GUI::CComboBox *presetComboBox() const { return m_pPresetComboBox; }
    // How many exposures the panel shows: 0 or 1.
    int shownExposures() const { return m_iShownExposures; }
    // The title the dock shows the next time it is marked active or inactive.
    QString storedTitle() const { return m_sTitle; }
    QWidget *contentWidget() const { return m_pContentWidget; }

public slots:
    void resetLabelHighlights();
    // The session's weights changed: the preset box names the session's
    // shown weight preset, and after a preset was applied or chosen the
    // panel shows the new weights. A weight set by hand changes neither: the
    // panel shows it already, and the box keeps naming the last preset.
    void showSessionWeights();
    // Connected to the panel's signal of the same name, which nothing emits.
    void selectWeightColor() {}
    // Applies a weight preset to the series (nothing without one):
    // through the window's session when there is one, else directly.
    void comboBoxIndexChanged(int index);
    // Shows the preset as chosen without applying it (and tells the session).
    void ResetPresetToIndex(int index);

signals:
    // A weight preset was chosen in the (hidden) selector: apply it.
    void weightPresetChosen(int preset);
    // The exposure panel's edits (the main window's slots of the same names);
    // weight and exposure value relative 0..1.
    void activateExposure(CExposure *exposure, bool active);
    void syntheticExposure(CExposure *exposure);
    void deleteExposure(CExposure *exposure);
    void displayExposureColour(CExposure *exposure);
    void displayExposureWeightmap(CExposure *exposure);
    void globalWeightChanged(CExposure *exposure, float weight);
    void synExposureValueChanged(CExposure *exposure, float value);

private:
    GUI::CComboBox *m_pPresetComboBox = nullptr;
    HDRExposureGroupBox *m_pGroupBox = nullptr;
    int m_iShownExposures = 0;
    CSession *m_pSession = nullptr;  // not owned
    // The series last shown (not owned); only a dock without a session
    // applies presets to it.
    CExposureSeries *m_pShownSeries = nullptr;
};
