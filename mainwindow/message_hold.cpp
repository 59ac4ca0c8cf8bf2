// The messages of a second program start that wait (see the header).
#include "mainwindow/message_hold.h"

#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <utility>

#include "gui/CDialog.h"

// Decides for each incoming message whether it goes to the callback at once or into a list. Three
// things can hold it: a count of modal runs, a visible modal dialog among the window's children,
// and the registered dialogs. Each of them triggers another delivery attempt when it ends, and
// every attempt tests all three again.
CMessageHold::CMessageHold(QWidget *window, std::function<void(const QString &)> deliver)
    : QObject(window), m_pWindow(window), m_deliver(std::move(deliver))
{
}

void CMessageHold::receive(const QString &message)
{
    if (isHeld()) {
        m_heldMessages << message;
        deliverWhenToolWindowCloses();
        return;
    }
    m_deliver(message);
}

void CMessageHold::holdWhileOpen(QDialog *window)
{
    if (!window)
        return;
    // The guarded pointer turns null when the dialog is destroyed, so isHeld() skips it.
    m_holdWindows << QPointer<QDialog>(window);
    // Queued: the window has closed when the messages are read.
    connect(window, &QDialog::finished, this, &CMessageHold::deliverHeldMessages, Qt::QueuedConnection);
}

QDialog *CMessageHold::runningToolWindow() const
{
    if (!m_pWindow)
        return nullptr;
    for (GUI::CDialog *window : m_pWindow->findChildren<GUI::CDialog *>())
        if (window->isVisible() && window->isModal())
            return window;
    return nullptr;
}

bool CMessageHold::isHeld() const
{
    if (m_iHolds > 0 || runningToolWindow())
        return true;
    for (const QPointer<QDialog> &window : m_holdWindows)
        if (window && window->isVisible())
            return true;
    return false;
}

void CMessageHold::hold(bool on)
{
    if (on) {
        ++m_iHolds;
        return;
    }
    // Runs may nest: after two begins the first end leaves 1 and delivers nothing. An end without
    // a begin is ignored.
    if (m_iHolds > 0)
        --m_iHolds;
    if (m_iHolds == 0 && !m_heldMessages.isEmpty())
        // After the run's own slot has returned.
        QTimer::singleShot(0, this, &CMessageHold::deliverHeldMessages);
}

void CMessageHold::deliverWhenToolWindowCloses()
{
    // The unique connection keeps several messages held by the same window from adding several
    // deliveries.
    if (QDialog *running = runningToolWindow())
        connect(running, &QDialog::finished, this, &CMessageHold::deliverHeldMessages,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}

void CMessageHold::deliverHeldMessages()
{
    if (m_heldMessages.isEmpty())
        return;
    if (isHeld()) {
        deliverWhenToolWindowCloses();
        return;
    }
    // The list is emptied before the first callback, so a nested delivery during the loop can't
    // hand the same message on twice.
    const QStringList messages = std::exchange(m_heldMessages, QStringList());
    for (const QString &message : messages)
        m_deliver(message);
}
