// The receiver side of the application-wide input capture (app/CGlobalState):
// widgets of this layer that take over the mouse (the parameter picker's
// pipette and position pick) implement it; the capture itself is started
// through the main-window services.
#pragma once

class QEvent;
class QObject;

class IGlobalStateReceiver
{
public:
    virtual ~IGlobalStateReceiver() = default;
    // A capture for this receiver starts.
    virtual void OnGlobalStateBegin() {}
    // The receiver finished its capture.
    virtual void OnGlobalStateEnd() {}
    // false: the event is consumed and the capture goes on; true: the
    // capture ends and this event is delivered normally.
    virtual bool GlobalEventFilter(QObject *watched, QEvent *event) = 0;
};
