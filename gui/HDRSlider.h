// The labelled integer value control of the docks, option pages and operator
// panels: a slider under a caption row (low-end text, prefix, value in an
// arrow-less spin box, unit, high-end text). It snaps values to a step,
// restores its default on a quick double press on the handle, reports user
// changes only (programmatic changes are silent), converts to and from
// relative values 0..1, and for radius sliders rescales its maximum with the
// engine's unit kernel multiplier.
#pragma once

#include <QAbstractSlider>
#include <QSlider>
#include <QString>

#include <climits>

class QLabel;
class QSpacerItem;

namespace GUI {
class CSpinBox;
}

// The visible slider: a click on the groove jumps to the pointer, held keys
// move at most once per key interval, the wheel only with the focus.
class _QSlider : public QSlider
{
    Q_OBJECT
public:
    explicit _QSlider(Qt::Orientation orientation, QWidget *parent = nullptr);

    // The least time between two key steps in ms (a held key repeats faster).
    void setKeyInterval(double ms) { m_dKeyInterval = ms; }
    double keyInterval() const { return m_dKeyInterval; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    double m_dKeyInterval = 100.0; // ms
    double m_dLastKeyTime = 0.0;   // ms of the widget clock
};

class HDRSlider : public QAbstractSlider
{
    Q_OBJECT
public:
    // singleStep 5 means automatic; snapStep 0 means 1; grooveStops of more
    // than one character colour the groove; centred selects the centred
    // caption row.
    HDRSlider(QWidget *parent, const QString &prefixText, const QString &minText, const QString &maxText,
              const QString &unitText, int min, int max, int singleStep, int snapStep, bool tracking,
              const QString &grooveStops, bool centred);
    // 0..100 in percent.
    HDRSlider(QWidget *parent, const QString &prefixText, const QString &minText, const QString &maxText,
              bool centred);
    // 0..100 showing only the end texts and the slider.
    HDRSlider(QWidget *parent, const QString &minText, const QString &maxText);
    ~HDRSlider() override;

    // None of these emits a signal.
    void setValueSilently(int v);
    float getValueRelative() const;
    // min + trunc((max - min + 1) * t), clamped.
    void setValueRelative(float t);
    // As setValueRelative, and the value counts as reported.
    void setValueRelativeReported(float t);
    void setValueRelativeRounded(float t);
    float getValueRelativeClamped() const;
    void setDefaultValue(int v);
    int getDefaultValue() const { return m_iDefaultValue; }
    float getDefaultValueRelative() const;
    // min + trunc((max - min) * t), clamped.
    void setDefaultValueRelative(float t);
    void setDefaultValueRelativeRounded(float t);
    // The default, silently; the next user action is reported even when it
    // lands on the same value.
    void resetToDefault();

    void setEnabledSilently(bool enabled);
    // Sizes in pixels, each used when > 0; they take effect at the first show.
    void setFontSizes(int prefix, int unit, int minText, int maxText);
    void setGrooveGradient(const QString &stops);
    void setSpinBoxVisible(bool visible);
    void setSpinBoxWidth(int width);
    void setPrefixText(const QString &text);
    QString getPrefixText() const { return m_sPrefixText; }
    QString getUnitText() const { return m_sUnitText; }
    // A radius slider's maximum follows the unit kernel multiplier.
    void setIsRadius(bool radius) { m_bIsRadius = radius; }
    void setPressResetEnabled(bool enabled) { m_bPressResetEnabled = enabled; }

    GUI::CSpinBox *spinBox() const { return m_pSpinBox; }
    _QSlider *innerSlider() const { return m_pSlider; }

signals:
    // The user changed the value: once per distinct value.
    void valueUpdated();
    // The handle is being dragged and tracking is on.
    void controlUpdated();
    // The interaction ended.
    void controlFinished();

public slots:
    void spinboxUpdated();
    void sliderUpdated();
    void sliderClicked();
    void setValue(int value);
    void setEnabled(bool enabled);
    void updateSpinBoxValue(int value);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void init(const QString &prefixText, const QString &minText, const QString &maxText, const QString &unitText,
              int min, int max, int singleStep, int snapStep, bool tracking, const QString &grooveStops,
              bool centred, bool showValue);
    void buildValueRow(class QHBoxLayout *row);
    void buildCenteredValueRow(class QHBoxLayout *row);
    void applyCaptionStyles();
    void updateSpinBoxStyle();
    void followUnitKernelMultiplier();

    GUI::CSpinBox *m_pSpinBox = nullptr;
    _QSlider *m_pSlider = nullptr;
    bool m_bCaptionStylesApplied = false;
    double m_dLastPressTime = 0.0; // ms of the widget clock
    int m_iDefaultValue = 0;
    int m_iSnapStep = 1;
    bool m_bTracking = false;
    bool m_bPressResetEnabled = true;
    QLabel *m_pMinLabel = nullptr;
    QLabel *m_pMaxLabel = nullptr;
    QLabel *m_pPrefixLabel = nullptr;
    QLabel *m_pUnitLabel = nullptr;
    QString m_sPrefixText;
    QString m_sUnitText;
    // The groove colours given at construction, applied at the first show.
    QString m_sPendingGrooveStops;
    // Only in the centred caption row.
    QSpacerItem *m_pSpacerLeft = nullptr;
    QSpacerItem *m_pSpacerRight = nullptr;
    int m_iBaseMinimum = 0;
    int m_iBaseMaximum = 100;
    int m_iLastReported = INT_MAX; // INT_MAX: nothing reported
    bool m_bIsRadius = false;
    int m_iPrefixFontSize = 10;
    int m_iUnitFontSize = 11;
    int m_iMinFontSize = 9;
    int m_iMaxFontSize = 9;
};
