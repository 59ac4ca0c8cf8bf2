// The messages of a second program start (files to open) that must wait:
// while a modal run is under way (stacking, the benchmark), a modal tool
// window of the window is open, or a tool window that reads the series on
// every tick is visible, a message could free the images under it. The
// waiting messages are handed on, in order, once nothing holds them.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

class CMessageHold : public QObject
{
    Q_OBJECT
public:
    // window: whose modal tool windows hold the messages; deliver: hands one
    // message on.
    CMessageHold(QWidget *window, std::function<void(const QString &message)> deliver);

    // Hands the message on now, or keeps it while something holds messages.
    void receive(const QString &message);
    // Holds the messages while the window is visible.
    void holdWhileOpen(QDialog *window);
    // A modal run begins (true) or ends (false); the last end hands the
    // waiting messages on once the run's own slot has returned.
    void hold(bool on);
    bool isHeld() const;
    const QStringList &heldMessages() const { return m_heldMessages; }

    // Hands the waiting messages on unless something still holds them.
    void deliverHeldMessages();

private:
    // A running modal window hands the messages on when it closes.
    void deliverWhenToolWindowCloses();
    QDialog *runningToolWindow() const;

    QWidget *m_pWindow;
    std::function<void(const QString &)> m_deliver;
    int m_iHolds = 0;
    QList<QPointer<QDialog>> m_holdWindows;
    QStringList m_heldMessages;
};
