// The captions over the full-resolution compare view: which side shows the
// original and which the processed image.
#pragma once

#include <QWidget>

class CSRCompareWindow;
class QLabel;

class CSuRe_InfoAera : public QWidget
{
    Q_OBJECT
public:
    explicit CSuRe_InfoAera(CSRCompareWindow *window);

    QLabel *LeftCaption() const { return m_pLeft; }
    QLabel *RightCaption() const { return m_pRight; }

public slots:
    void OnSetInfo();

protected:
    void showEvent(QShowEvent *event) override;

private:
    CSRCompareWindow *m_pWindow;
    QLabel *m_pLeft = nullptr;
    QLabel *m_pRight = nullptr;
};
