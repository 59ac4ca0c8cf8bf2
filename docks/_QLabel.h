// A label that reports every mouse press as clicked().
#pragma once

#include <QLabel>

class _QLabel : public QLabel
{
    Q_OBJECT
public:
    explicit _QLabel(QWidget *parent = nullptr) : QLabel(parent) {}

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        QLabel::mousePressEvent(event);
        emit clicked();
    }
};
