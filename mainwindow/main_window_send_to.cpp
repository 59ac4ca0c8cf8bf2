// The window's send-to and before-and-after export slots; the work is done
// by the result sending and animation export controllers.
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/animation_export_controller.h"
#include "mainwindow/result_sending_controller.h"

// Each slot passes its arguments unchanged, or a fixed editor index and flag, to a controller that
// the window holds by pointer, and no state is kept or checked on this side. Both controllers have
// to exist before any of these slots can fire, because the pointers are used without a null test.
void HDRMainWindow::saveResultImageAndSendTo(const QString &program, bool useOriginalPath, const QString &extension)
{
    m_pResultSending->saveAndSend(program, useOriginalPath, extension);
}

void HDRMainWindow::startDetachedProgram(const QString &program, const QStringList &arguments)
{
    m_pResultSending->startProgram(program, arguments);
}

// The slot names count editors from one and the index passed on counts from zero, so No3 hands
// over 2. The Action variants use the same index as their namesakes and differ only in the flag,
// which is true for them and false otherwise.
void HDRMainWindow::sendResultImageTo() { m_pResultSending->sendToSelectedEditor(); }
void HDRMainWindow::sendResultImageToVantix() { m_pResultSending->sendToSibling(); }
void HDRMainWindow::sendResultImageToNo1() { m_pResultSending->sendToEditor(0, false); }
void HDRMainWindow::sendResultImageToNo2() { m_pResultSending->sendToEditor(1, false); }
void HDRMainWindow::sendResultImageToNo3() { m_pResultSending->sendToEditor(2, false); }
void HDRMainWindow::sendResultImageToNo4() { m_pResultSending->sendToEditor(3, false); }
void HDRMainWindow::sendResultImageToNo1Action() { m_pResultSending->sendToEditor(0, true); }
void HDRMainWindow::sendResultImageToNo2Action() { m_pResultSending->sendToEditor(1, true); }
void HDRMainWindow::sendResultImageToNo3Action() { m_pResultSending->sendToEditor(2, true); }
void HDRMainWindow::sendResultImageToNo4Action() { m_pResultSending->sendToEditor(3, true); }
void HDRMainWindow::exportToPluginHost() { m_pResultSending->exportToPluginHost(); }

void HDRMainWindow::saveWebAnimation(int quality, const QString &author, const QString &title)
{
    m_pAnimationExport->saveWebAnimation(quality, author, title);
}

void HDRMainWindow::saveAnimationVideo(int quality, const QString &author, const QString &title)
{
    m_pAnimationExport->saveAnimationVideo(quality, author, title);
}
