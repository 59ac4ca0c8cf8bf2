// The exposure dock "Belichtungsreihe": one exposure panel showing the
// series' first exposure, and the weight-preset selector, whose group stays
// hidden but whose index is reset by the main window and kept in projects
// ("ExposureDock/Preset").
#pragma once

#include "mainwindow/IProject.h"
#include "mainwindow/main_window_parts.h"

class CSession;
class HDRExposureGroupBox;

namespace GUI {
class CComboBox;
}

class HDRExposureDockWidget : public CExposureDockBase, public IProject
{
    Q_OBJECT
public:
    // A parent that is the main window gets the panel's signals on its slots
    // of the same names, and the chosen weight preset lives in its session.
    HDRExposureDockWidget(const QString &title, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRExposureDockWidget() override;

    void getInfoText(QString *out) override;
    void setExposureSeries(CExposureSeries *series, bool refreshOnly) override;
    void resetExposureDisplayFlag(CExposureSeries *series) override;
    void scrollToTop() override;

    void SaveProject(QSettings *project, const QString &dataFolder) override;
    void LoadProject(QSettings *project, const QString &dataFolder) override;

    HDRExposureGroupBox *groupBox() const { return m_pGroupBox; }
    GUI::CComboBox *presetComboBox() const { return m_pPresetComboBox; }
    // How many exposures the panel shows: 0 or 1.
    int shownExposures() const { return m_iShownExposures; }
    // The title the dock shows the next time it is marked active or inactive.
    QString storedTitle() const { return m_sTitle; }
    QWidget *contentWidget() const { return m_pContentWidget; }

public slots:
    void resetLabelHighlights() override;
    // Connected to the panel's signal of the same name, which nothing emits.
    void selectWeightColor() {}
    // Applies a weight preset to the current series (nothing without one):
    // through the window's session when there is one, else directly.
    void comboBoxIndexChanged(int index);
    // Shows the preset as chosen without applying it (and tells the session).
    void ResetPresetToIndex(int index) override;

signals:
    void weightPresetChosen(int preset);

private:
    GUI::CComboBox *m_pPresetComboBox = nullptr;
    HDRExposureGroupBox *m_pGroupBox = nullptr;
    int m_iShownExposures = 0;
    CSession *m_pSession = nullptr;  // the window's, not owned
};
