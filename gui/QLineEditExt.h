// A line edit that reports a finished edit on Return, Enter or Tab, but not on
// a mere loss of focus.
#pragma once

#include <QLineEdit>

namespace GUI {

class QLineEditExt : public QLineEdit
{
    Q_OBJECT
public:
    explicit QLineEditExt(QWidget *parent = nullptr);

signals:
    void SigEditingFinished();

public slots:
    void OnEditingFinished();

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Set while focus leaves, when QLineEdit reports a finished edit that
    // must not count.
    bool m_bSuppress = false;
};

} // namespace GUI
