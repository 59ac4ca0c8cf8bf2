// The full-resolution compare window's bottom row: discard (hidden) and accept.
#pragma once

#include <QWidget>

class CSRCompareWindow;
class QPushButton;

class CSuRe_PageControls : public QWidget
{
    Q_OBJECT
public:
    explicit CSuRe_PageControls(CSRCompareWindow *window);

    QPushButton *DiscardButton() const { return m_pDiscard; }
    QPushButton *AcceptButton() const { return m_pAccept; }

private:
    QPushButton *m_pDiscard = nullptr;
    QPushButton *m_pAccept = nullptr;
};
