// The application-wide input capture.
#include "app/CGlobalState.h"

#include <QCoreApplication>
#include <QEvent>

namespace {
// The current capture object (active or finished); GUI thread only.
CGlobalState *g_pCurrentGlobalState = nullptr;

bool isOfferedEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}
} // namespace

CGlobalState::CGlobalState(IGlobalStateReceiver *receiver) : QObject(nullptr), m_pReceiver(receiver) {}

void CGlobalState::dispose(CGlobalState *state)
{
    if (!state)
        return;
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(state);
    if (state->m_iFilterDepth > 0) {
        state->m_bDisposed = true;
        state->m_pReceiver = nullptr;
        state->deleteLater();
    } else {
        delete state;
    }
}

void CGlobalState::Start(IGlobalStateReceiver *receiver)
{
    CGlobalState *old = g_pCurrentGlobalState;
    g_pCurrentGlobalState = nullptr;
    dispose(old);
    if (!receiver)
        return;
    g_pCurrentGlobalState = new CGlobalState(receiver);
    receiver->OnGlobalStateBegin();
    if (g_pCurrentGlobalState && g_pCurrentGlobalState->m_pReceiver == receiver) {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->installEventFilter(g_pCurrentGlobalState);
    }
}

void CGlobalState::Release()
{
    CGlobalState *old = g_pCurrentGlobalState;
    g_pCurrentGlobalState = nullptr;
    dispose(old);
}

IGlobalStateReceiver *CGlobalState::CurrentReceiver()
{
    const CGlobalState *state = g_pCurrentGlobalState;
    return state && !state->m_bDisposed ? state->m_pReceiver : nullptr;
}

bool CGlobalState::eventFilter(QObject *watched, QEvent *event)
{
    // Window-system input reaches the filter first for the top-level window
    // object and only then for the widget under the pointer (or with the
    // focus): the receiver judges the widget's delivery, so the window's
    // passes untouched.
    if (!event || !isOfferedEvent(event->type()) || !m_pReceiver || m_bDisposed || !watched ||
        !watched->isWidgetType())
        return QObject::eventFilter(watched, event);

    ++m_iFilterDepth;
    IGlobalStateReceiver *receiver = m_pReceiver;
    const bool finished = receiver->GlobalEventFilter(watched, event);
    --m_iFilterDepth;

    // The receiver replaced or released this capture from inside its filter.
    if (m_bDisposed)
        return finished ? QObject::eventFilter(watched, event) : true;

    if (!finished)
        return true;
    // A finished capture has no receiver any more: CurrentReceiver() tells so.
    m_pReceiver = nullptr;
    receiver->OnGlobalStateEnd();
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
    return QObject::eventFilter(watched, event);
}
