// The base of the dock panels: a fixed-width dock whose content scrolls
// vertically, which can mark itself active and publish its help text.
#pragma once

#include <QDockWidget>
#include <QString>

class QScrollArea;
class QVBoxLayout;

class HDRDockWidget : public QDockWidget
{
    Q_OBJECT
public:
    HDRDockWidget(const QString &title, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRDockWidget() override;

    // Active: the title reads ">> title <<" and the dock's help text goes to
    // the info dock; inactive: the plain title.
    void setActive(bool active);
    // The dock's help text; docks without one leave the string empty.
    virtual void getInfoText(QString *out) = 0;

protected:
    QString m_sTitle;
    QWidget *m_pContentWidget = nullptr;
    QScrollArea *m_pScrollArea = nullptr;
    QVBoxLayout *m_pContentLayout = nullptr;
    // Not attached to a widget: the derived dock fills and places it.
    QVBoxLayout *m_pPanelLayout = nullptr;
};
