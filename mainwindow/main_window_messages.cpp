// What the program is asked to open: the window's message slot and its
// drops hand over to the received-message controller
// (received_message_controller.cpp); and the refusals of filter-plug-in mode.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>

#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/received_message_controller.h"

// Requests from outside reach the window as message strings or dropped files, and both go to the
// received-message controller. It acts on the window through the parts list built here, whose
// target callback opens a project, one image or a series. Filter-plug-in mode refuses such work
// with a numbered text, which other window slots use too.
std::function<bool(const char *, const QStringList &)> HDRMainWindow::s_messageTarget;

// ------------------------------------------------------ filter-plug-in mode

int HDRMainWindow::showFilterPluginModeInfo(int reason)
{
    // QT_TR_NOOP only marks the texts for the translation files; tr() below looks up the
    // translation when the message is shown. The index is the reason callers pass: 1, for
    // instance, refuses new image data.
    static const char *const texts[] = {
        QT_TR_NOOP("Veränderungen an der Bildgröße können im Filter-Plugin-Modus nicht ausgeführt werden."),
        QT_TR_NOOP("Neue Bilddaten können im Filter-Plugin-Modus nicht eingeladen werden."),
        QT_TR_NOOP("Die Stapelverarbeitung kann im Filter-Plugin-Modus nicht gestartet werden."),
        QT_TR_NOOP("Bildbrowser können im Filter-Plugin-Modus nicht verwendet werden."),
        QT_TR_NOOP("Bilddaten aus dem Filter-Plugin können nicht im Stand-Alone-Modus geladen werden. Bitte "
                   "schließen Sie den Stand-Alone-Modus."),
        QT_TR_NOOP("Während des Filter-Plugin-Modus können Bilddaten nur exklusiv an das Filter-Plugin versandt "
                   "werden."),
    };
    // The bounds follow the six texts, 0 to 5, and have to grow with the table. A reason outside
    // them, such as -1, is returned without a message and never indexes the array.
    if (reason < 0 || reason > 5)
        return reason;
    showMessageBox(int(QMessageBox::Information), tr("Info"), tr(texts[reason]), QString(), tr("Ok"));
    return reason;
}

// ------------------------------------------------------------ the message

SReceivedMessageParts ReceivedMessageParts(HDRMainWindow &w)
{
    return SReceivedMessageParts{
        w.m_pRAWDevelopmentWindow,
        w.m_bWelcomeDone,
        w.m_strPluginType,
        w.m_strSourcePath,
        w.m_strExportImage,
        w.m_strImportPath,
        w.m_strExportPath,
        [&w] { return w.isFilterPlugin(); },
        [&w](int reason) { w.showFilterPluginModeInfo(reason); },
        [&w](int icon, const QString &title, const QString &text, const QString &yes, const QString &no) {
            return w.showMessageBox(icon, title, text, yes, no);
        },
        [&w](const char *target, const QStringList &args) {
            // A set hook takes over the whole request, so nothing is opened below.
            if (HDRMainWindow::s_messageTarget)
                return HDRMainWindow::s_messageTarget(target, args);
            if (qstrcmp(target, "openProject") == 0) {
                bool opened = false;
                // The direct connection runs the slot before invokeMethod returns, so opened
                // already holds its result. If the slot can't be called by this name and
                // signature, opened stays false. args.value(0) gives an empty string for an empty
                // list instead of reading past its end.
                QMetaObject::invokeMethod(&w, "openProject", Qt::DirectConnection, Q_RETURN_ARG(bool, opened),
                                          Q_ARG(QString, args.value(0)));
                return opened;
            }
            // Every other target name falls through to the series load with the full list. Both
            // loads return nothing, so the true below says that the request was handed on, not
            // that an image was loaded.
            if (qstrcmp(target, "loadImage") == 0)
                w.loadImage(args.value(0), true);
            else
                w.loadExposureLatitude(args, true);
            return true;
        },
        [&w](const char *key) { return w.optionsChecked(key); },
        [&w] { w.refreshImportOptions(); },
        [&w] { w.activateAndRaise(); },
        [&w](const char *key, double value) { w.statisticValue(key, value); },
        [&w](const QString &application, const QString &type) { w.setImportApplication(application, type); },
        [&w] { w.updateWindowTitle(); },
    };
}

bool HDRMainWindow::InterpretReceivedMessage(const QString &receivedMessage, bool atStartup)
{
    return m_pReceivedMessages->interpret(receivedMessage, atStartup);
}

// ------------------------------------------------------------------ drops

void HDRMainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Qt delivers a drop only after the drag was accepted, so drags without URLs end here. Plug-in
    // mode isn't tested yet; its refusal appears at the drop.
    if (event->mimeData() && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void HDRMainWindow::dropEvent(QDropEvent *event)
{
    if (isFilterPlugin()) {
        showFilterPluginModeInfo(1);
        return;
    }
    if (!event->mimeData() || !event->mimeData()->hasUrls())
        return;
    event->acceptProposedAction();
    m_pReceivedMessages->drop(event->mimeData()->urls());
}
