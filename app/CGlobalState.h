// Application-wide input capture: while a capture runs, every mouse press,
// release and double-click, key press and release and drop event of the whole
// application is first offered to one receiver (a picker or pipette).
#pragma once

#include <QObject>

#include "gui/global_state_receiver.h"

class QEvent;

class CGlobalState : public QObject
{
    Q_OBJECT
public:
    // Starts a capture for receiver, replacing the current one without its
    // end hook. A null receiver only ends the current capture.
    static void Start(IGlobalStateReceiver *receiver);
    // Deletes the current capture object, if any; start-up calls it at exit.
    static void Release();
    // The receiver of the capture that runs now; null when none runs (never
    // started, finished or released).
    static IGlobalStateReceiver *CurrentReceiver();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit CGlobalState(IGlobalStateReceiver *receiver);
    // Removes the filter and deletes the object, later when it is inside its
    // own eventFilter (a receiver may start a new capture from there).
    static void dispose(CGlobalState *state);

    IGlobalStateReceiver *m_pReceiver;  // not owned
    int m_iFilterDepth = 0;
    bool m_bDisposed = false;
};
