// The panel of the exposure dock that presents one exposure: its colour and
// weight-map thumbnails, the master mark, a delete button, its global weight
// and exposure value, and the box's own check box as the active switch. It
// never changes the exposure itself: every action goes out as a signal, and
// the main window refreshes the panel through setExposure.
#pragma once

#include <QGroupBox>

class CExposure;
class CSession;
class HDRExposureLabel;
class HDRSlider;
class QCheckBox;
class QLabel;
class QPushButton;

typedef float f32;

class HDRExposureGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    // session: whose series the active switch consults (null: none, and the
    // last active exposure is not guarded).
    explicit HDRExposureGroupBox(QWidget *parent = nullptr, CSession *session = nullptr);

    // refreshOnly: only the two thumbnails of the exposure (nothing for null).
    // Otherwise shows the exposure, or hides the box for null. The sliders
    // are set silently.
    void setExposure(CExposure *exposure, bool refreshOnly);

    CExposure *exposure() const { return m_pExposure; }
    QLabel *masterLabel() const { return m_pMasterLabel; }
    QCheckBox *syntheticCheckBox() const { return m_pSyntheticCheckBox; }
    QPushButton *deleteButton() const { return m_pDeleteButton; }
    HDRExposureLabel *imageLabel() const { return m_pImageLabel; }
    HDRExposureLabel *weightLabel() const { return m_pWeightLabel; }
    HDRSlider *weightSlider() const { return m_pWeightSlider; }
    HDRSlider *exposureValueSlider() const { return m_pExposureValueSlider; }

signals:
    void activateExposure(CExposure *exposure, bool active);
    void syntheticExposure(CExposure *exposure);
    void deleteExposure(CExposure *exposure);
    void displayExposureColour(CExposure *exposure);
    void displayExposureWeightmap(CExposure *exposure);
    void selectWeightColor();
    // Relative values 0..1.
    void globalWeightChanged(CExposure *exposure, f32 weight);
    void synExposureValueChanged(CExposure *exposure, f32 value);

public slots:
    void activateClicked(bool checked);
    void syntheticClicked();
    void deleteClicked();
    void labelClicked();
    void sliderWeightValueChanged();
    void sliderSynExposureValueChanged();
    // Declared for the exposure order controls; nothing is connected to them.
    void setMasterClicked() {}
    void upButtonClicked() {}
    void downButtonClicked() {}

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setThumbnails(CExposure *exposure);

    CExposure *m_pExposure = nullptr;
    CSession *m_pSession = nullptr;  // not owned
    QLabel *m_pMasterLabel = nullptr;
    QCheckBox *m_pSyntheticCheckBox = nullptr;
    QPushButton *m_pDeleteButton = nullptr;
    HDRExposureLabel *m_pImageLabel = nullptr;
    HDRExposureLabel *m_pWeightLabel = nullptr;
    HDRSlider *m_pWeightSlider = nullptr;
    HDRSlider *m_pExposureValueSlider = nullptr;
    QWidget *m_pSpacer = nullptr;
    bool m_bStyled = false;
};
