// The chooser of the interface's own colour scheme: a colour field in which a
// click or drag picks a colour, a swatch of it, and the light- and
// rounded-design switches. The main window runs it modally and reads the
// accepted colour and rounded flag afterwards.
#pragma once

#include <QLabel>

#include "gui/HDRInfoDialog.h"

class QCheckBox;
class QPushButton;

// A label that reports pointer presses and drags as positions relative to its
// size, each kept within 0.001..0.999.
class HDRStyleColorLabel : public QLabel
{
    Q_OBJECT
public:
    explicit HDRStyleColorLabel(QWidget *parent = nullptr);

signals:
    void valueSelected(float x, float y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void reportPosition(const QPointF &position);
};

class HDRStyleSelectWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    explicit HDRStyleSelectWindow(QWidget *parent);

    // Sets the accepted and the pending values and the rounded-design box.
    void setStyle(int colour, bool rounded);
    int acceptedColor() const { return m_iAcceptedColor; }
    bool acceptedRounded() const { return m_bAcceptedRounded; }
    int pendingColor() const { return m_iPendingColor; }

    HDRStyleColorLabel *colorField() const { return m_pColorField; }
    QLabel *swatch() const { return m_pSwatch; }
    QCheckBox *brightCheckBox() const { return m_pBrightCheckBox; }
    QCheckBox *roundedCheckBox() const { return m_pRoundedCheckBox; }
    QPushButton *applyButton() const { return m_pApplyButton; }
    QPushButton *discardButton() const { return m_pDiscardButton; }

public slots:
    void styleColorSelected(float x, float y);
    void brightCheckBoxClicked();
    void borderCheckBoxClicked();
    void discardClicked();
    void confirmClicked();
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void updateColor(float x, float y);

    int m_iAcceptedColor = 0;
    bool m_bAcceptedRounded = true;
    int m_iPendingColor = 0;
    bool m_bPendingRounded = true;
    float m_fX = 0.5f;
    float m_fY = 0.5f;
    HDRStyleColorLabel *m_pColorField = nullptr;
    HDRStyleColorLabel *m_pSwatch = nullptr;
    QCheckBox *m_pRoundedCheckBox = nullptr;
    QCheckBox *m_pBrightCheckBox = nullptr;
    QPushButton *m_pDiscardButton = nullptr;
    QPushButton *m_pApplyButton = nullptr;
};
