// Widgets that paint themselves half transparent, so that a panel can fade
// out controls that do not apply. The owner writes the opacity and repaints.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QString>

namespace GUI {

template <typename T>
class COpacityBase : public T
{
public:
    explicit COpacityBase(QWidget *parent = nullptr) : T(parent) {}
    ~COpacityBase() override = default;

    // 0..1; applied by the paint events of the concrete classes.
    float m_fOpacity = 1.0f;
};

// Draws only its text (left-aligned, word-wrapped) at its opacity: no frame,
// pixmap, indent or alignment.
class COpacityLabel : public COpacityBase<QLabel>
{
    Q_OBJECT
public:
    explicit COpacityLabel(const QString &text, QWidget *parent = nullptr);

    // Becomes the style sheet when the label is shown (when not empty).
    QString m_sPendingStyle;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
};

class COpacityGroupBox : public COpacityBase<QGroupBox>
{
    Q_OBJECT
public:
    explicit COpacityGroupBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class COpacityPushButton : public COpacityBase<QPushButton>
{
    Q_OBJECT
public:
    explicit COpacityPushButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace GUI
