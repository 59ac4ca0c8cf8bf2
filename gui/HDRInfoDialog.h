// The base of the information and tool dialogs: a fixed-size, window-modal
// dialog with a horizontal main layout and, where a window asks for it, a
// help panel that shows the info dock's text while the dialog is open.
#pragma once

#include <QDialog>
#include <QTextBrowser>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

// The help browser: no context menu, neither on the text nor the scroll bar.
class _QTextBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit _QTextBrowser(QWidget *parent = nullptr);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
};

class HDRInfoDialog : public QDialog
{
    Q_OBJECT
public:
    explicit HDRInfoDialog(QWidget *parent = nullptr);

    // Adds the help panel (a separator, the hidden help button carrying the
    // show-help state, and the help browser).
    void addInfoPanel();
    // Adjusts the size; with center also puts the dialog's frame centre on the
    // main window's centre.
    void adjustAndCenter(bool center);

signals:
    void showInfo(bool show);

public slots:
    void done(int result) override;
    void infoButtonClicked();

protected:
    void showEvent(QShowEvent *event) override;

    QHBoxLayout *m_pMainLayout = nullptr;
    QVBoxLayout *m_pInfoLayout = nullptr;
    QPushButton *m_pInfoButton = nullptr;
    _QTextBrowser *m_pInfoBrowser = nullptr;
};
