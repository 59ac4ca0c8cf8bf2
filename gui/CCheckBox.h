// A check box marked in a colour while its state differs from its neutral
// state; reports each distinct state once.
#pragma once

#include <QCheckBox>
#include <QColor>
#include <QString>

namespace GUI {

class CCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit CCheckBox(QWidget *parent = nullptr);
    ~CCheckBox() override;

    void SetColorMarking(bool on) { m_bColorMarking = on; }
    void SetColor(const QColor &colour) { m_Color = colour; }
    void SetNeutralState(bool checked) { m_bNeutralState = checked; }
    void SetBaseStyle(const QString &style) { m_sBaseStyle = style; }
    // Marking on and the state equal to the neutral state.
    bool IsNeutral() const;
    QString BuildIndicatorStyle() const;
    void UpdateStyle();
    // Sets the state with the box's signals blocked; SigValueChanged() follows
    // unless silent when the state differs from the last reported one.
    void SetChecked(bool checked, bool silent);

signals:
    void SigValueChanged();

public slots:
    void Toggled(bool checked);

protected:
    bool m_bColorMarking = false;
    bool m_bNeutralState = false;
    bool m_bLastReported = false;
    QColor m_Color = Qt::red;
    QString m_sBaseStyle;
};

} // namespace GUI
