// The composite value control of the tool windows: captions for the minimum,
// the maximum and the title, the slider, optionally a spin box with a unit,
// a quantisation step, and two signals that tell a changing value
// (SigValueChanged) from a finished interaction (SigControlFinished).
#pragma once

#include <QString>
#include <QWidget>

class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;

namespace GUI {

class COpacityLabel;
class COpacitySlider;
class CSpinBoxExt;

class CSlider : public QWidget
{
    Q_OBJECT
public:
    // Range 0..100, no spin box.
    CSlider(QWidget *parent, const QString &title, const QString &minText, const QString &maxText);
    // With a spin box; spinWidth > 0 fixes its width, -1 leaves it free.
    CSlider(QWidget *parent, const QString &title, const QString &minText, const QString &maxText,
            const QString &unit, int min, int max, int spinWidth);

    // The value is quantised to the step grid from the minimum and clamped.
    void SetValue(int v, bool silent);
    void SetValueRelative(float t, bool silent);
    int GetValue() const { return m_iValue; }
    float GetValueRelative() const;
    int SetResetValueRelative(float t);
    void SetNeutralValueRelative(float t);
    void SetColorMarking(bool on);
    void SetColor(const QColor &colour);
    void SetQuantisedStepping(bool on);
    bool IsNeutral() const;
    void SetEnabled(bool enabled);
    bool IsEnabled() const;
    // Report values while the handle is dragged.
    void SetTracking(bool on) { m_bTracking = on; }
    void TriggerAction(int action);
    void SetGrooveGradient(const QString &stops);
    // Ignored (1.0) for a control with a spin box.
    void SetOpacity(float opacity);

    // The single step of the inner slider for the range.
    int StepForRange() const;
    // v on the grid min, min + step, min + 2 step, ... (halves away from zero).
    int Quantise(int v) const;

    COpacitySlider *GetSlider() const { return m_pSlider; }
    CSpinBoxExt *GetSpinBox() const { return m_pSpinBox; }

signals:
    void SigValueChanged();
    void SigControlFinished();

public slots:
    void SingleStepMinus();
    void SingleStepPlus();
    void SliderUpdated();
    void SpinBoxUpdated();

protected:
    bool event(QEvent *event) override;

    static QVBoxLayout *NewVBoxLayout();
    static QHBoxLayout *NewHBoxLayout();
    static QGridLayout *NewGridLayout();

    // The value on the step grid, set on the slider and spin box silently.
    void ApplyValue(int v);
    // The value changed outside a drag: report it and finish the interaction.
    void ReportFinished();

    int m_iMin = 0;
    int m_iMax = 100;
    // Quantisation step; 1 leaves values as they are.
    int m_iStep = 1;
    int m_iValue = 50;
    int m_iLastReported = 50;
    bool m_bWithSpinBox = false;
    bool m_bTracking = false;
    bool m_bFinishPending = false;
    COpacitySlider *m_pSlider = nullptr;
    CSpinBoxExt *m_pSpinBox = nullptr;
    COpacityLabel *m_pMinLabel = nullptr;
    COpacityLabel *m_pTitleLabel = nullptr;
    COpacityLabel *m_pMaxLabel = nullptr;
    COpacityLabel *m_pUnitLabel = nullptr;

private:
    void Init(const QString &title, const QString &minText, const QString &maxText, const QString &unit, int min,
              int max, bool withSpinBox, int spinWidth);
};

} // namespace GUI
