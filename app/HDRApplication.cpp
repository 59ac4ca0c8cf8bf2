// The application object.
#include "app/HDRApplication.h"

#include <QDebug>
#include <QEvent>
#include <QFileOpenEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMetaMethod>
#include <QSysInfo>
#include <QTimer>

#include <new>
#include <typeinfo>

#include "app/HDRProgressThread.h"
#include "app/single_instance_channel.h"
#include "engine/engine_settings.h"
#include "gui/HDRMessageBox.h"
#include "gui/main_window_services.h"

// Runs the application object: it decides at construction whether this process is the instance or
// a guest of a running one, and it stands in the path of the events Qt delivers. A guest passes
// its text on through the channel, while the owner polls the channel with a timer and emits each
// message as a signal. Events pass through notify, which catches escaping exceptions, and through
// the filter, which holds back input while the engine is busy. The delivering flag links polling
// with the hold predicate, so that messages are not handed on in a nested way.
HDRApplication::HDRApplication(int &argc, char **argv, const QString &key)
    : QApplication(argc, argv)
{
    // An event filter on the application object sees events before their receivers do, so this one
    // call covers all widgets of the GUI thread.
    installEventFilter(this);

    // One channel per user and session: the key alone is the same everywhere.
    m_pChannel = std::make_unique<SingleInstanceChannel>(SingleInstanceChannel::sessionKey(key));
    m_pChannel->setHoldPredicate([this] { return holdMessages(); });
    // From the end of the event loop on nothing would read a message.
    connect(this, &QCoreApplication::aboutToQuit, this, &HDRApplication::stopAcceptingMessages);
    // A guest starts no timer, since it has nothing to receive; it begins polling only if
    // sendMessage later makes it the owner.
    if (m_pChannel->role() == SingleInstanceChannel::Guest) {
        m_bRunning = true;
    } else if (m_pChannel->role() == SingleInstanceChannel::NoChannel) {
        qDebug() << "Unable to create single instance.";
        return;
    } else {
        startPolling();
    }
    m_sOperatingSystem = operatingSystemText();
}

void HDRApplication::startPolling()
{
    // Each call adds another timer. The constructor calls this only for an owner and sendMessage
    // only for a former guest, so a process gets one at most.
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &HDRApplication::checkForMessage);
    timer->start(100);
}

// Defined here rather than in the header because the unique_ptr needs the complete channel type to
// delete it.
HDRApplication::~HDRApplication() = default;

QString HDRApplication::operatingSystemText()
{
    return tr("Betriebssystem") + QStringLiteral(": ") + QSysInfo::prettyProductName();
}

QString HDRApplication::clientVersionText()
{
    // The pointer size is in bytes, so 8 gives "(64-Bit)".
    return tr("Client Version") + QStringLiteral(": ") + QStringLiteral("V1.12.02741") +
           QStringLiteral(" (%1-Bit)").arg(QT_POINTER_SIZE * 8);
}

bool HDRApplication::sendMessage(const QString &text)
{
    // Also ends repeated calls after a failed hand-over, because the flag is cleared below.
    if (!m_bRunning)
        return false;
    if (m_pChannel->send(text))
        return true;
    // The running instance ended or closed before it took the text: this
    // process starts as the instance (or, without a channel, on its own).
    m_bRunning = false;
    if (m_pChannel->role() == SingleInstanceChannel::Owner)
        startPolling();
    else
        qDebug() << "Unable to create single instance.";
    return false;
}

void HDRApplication::stopAcceptingMessages()
{
    if (m_pChannel)
        m_pChannel->stopAccepting();
}

bool HDRApplication::holdMessages() const
{
    // A message that arrives while a calculation processes events between its
    // bands would start a nested run: it waits until the calculation is over.
    // Until the main window has connected, nobody could take it either.
    static const QMetaMethod signal = QMetaMethod::fromSignal(&HDRApplication::messageAvailable);
    // The delivering flag matters because a receiver may run an event loop, in which the poll
    // timer fires again.
    return m_bDelivering || HDRProgressThread::hasActiveRun() || !isSignalConnected(signal);
}

void HDRApplication::checkForMessage()
{
    if (!m_pChannel)
        return;
    const QStringList messages = m_pChannel->poll();
    if (messages.isEmpty())
        return;
    // The destructor clears the flag even when a receiver throws; otherwise it would stay set and
    // holdMessages would report true from then on.
    struct Delivering
    {
        bool &flag;
        explicit Delivering(bool &f) : flag(f) { flag = true; }
        ~Delivering() { flag = false; }
    } delivering(m_bDelivering);
    for (const QString &message : messages)
        emit messageAvailable(message);
}

bool HDRApplication::event(QEvent *event)
{
    if (event->type() == QEvent::FileOpen) {
        // Only the latest name is kept, and no signal is sent: whoever needs it has to ask
        // fileOpenName.
        m_sFileOpenName = static_cast<QFileOpenEvent *>(event)->file();
        return true;
    }
    return QApplication::event(event);
}

bool HDRApplication::filterBusyInput(QEvent *event)
{
    // One of the three engine states is enough to count as busy.
    const bool busy = MP_UI_GetDeGhostPreviewState() != 0 || MP_UI_GetAnimMode() == 1 || MP_UI_GetThumbnailState() > 0;
    if (!busy)
        return false;

    switch (event->type()) {
    // Painting, geometry changes and closing go on while busy. HoverLeave has to be listed because
    // Qt counts it as an input event, so the default branch would swallow it.
    case QEvent::Leave:
    case QEvent::Paint:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Close:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::HoverLeave:
    case QEvent::GraphicsSceneHoverLeave:
        return false;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            // Only raises the flag and returns at once; the key press itself goes no further.
            MP_UI_SetAnimStop(1);
            return true;
        }
        return false;
    // User input that is not a QInputEvent.
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::FocusAboutToChange:
    case QEvent::Enter:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
    case QEvent::Shortcut:
    case QEvent::ToolTip:
    case QEvent::WhatsThis:
    case QEvent::InputMethod:
    case QEvent::Gesture:
    case QEvent::GestureOverride:
    case QEvent::GraphicsSceneMouseMove:
    case QEvent::GraphicsSceneMousePress:
    case QEvent::GraphicsSceneMouseRelease:
    case QEvent::GraphicsSceneMouseDoubleClick:
    case QEvent::GraphicsSceneContextMenu:
    case QEvent::GraphicsSceneHoverEnter:
    case QEvent::GraphicsSceneHoverMove:
    case QEvent::GraphicsSceneHelp:
    case QEvent::GraphicsSceneDragEnter:
    case QEvent::GraphicsSceneDragMove:
    case QEvent::GraphicsSceneDragLeave:
    case QEvent::GraphicsSceneDrop:
    case QEvent::GraphicsSceneWheel:
        return true;
    default:
        // Mouse, wheel, key release, touch, tablet, hover, context menu: all
        // input events are swallowed. Timers, queued calls, deferred deletes
        // and the window system's own events still pass: dropping them would
        // lose work that was already under way, not just a user's input.
        return event->isInputEvent();
    }
}

bool HDRApplication::eventFilter(QObject *watched, QEvent *event)
{
    if (filterBusyInput(event))
        return true;
    return QApplication::eventFilter(watched, event);
}

bool HDRApplication::notify(QObject *receiver, QEvent *event)
{
    // The handler is called inside the catch blocks because the text from what() belongs to the
    // exception object, which may be gone afterwards. An exception of unknown type has no text to
    // pass.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc &e) {
        return handleEscapedException(receiver, event, true, e.what());
    } catch (...) {
        return handleEscapedException(receiver, event, false, nullptr);
    }
}

bool HDRApplication::handleEscapedException(QObject *receiver, QEvent *event, bool badAlloc, const char *what)
{
    QMessageBox box;
    box.setWindowTitle(HDRMessageBox::defaultTitle());

    // The project is saved before the box opens, since the box runs its own event loop and its
    // text depends on whether saving worked. Without a main window, or with either service unset,
    // nothing is saved and the text leaves that paragraph out.
    bool saved = false;
    if (HaveMainWindow()) {
        const MainWindowServices &services = GetMainWindowServices();
        if (services.settingsPath && services.saveProjectTo) {
            const QString path = services.settingsPath() + QStringLiteral("Recover") + QStringLiteral(".TavorinProject");
            saved = services.saveProjectTo(path);
        }
    }

    const QString headline = badAlloc ? tr("Ein schwerwiegender Speicherfehler ist aufgetreten")
                                      : tr("Ein schwerwiegender Fehler ist aufgetreten");
    QString text = clientVersionText() + QStringLiteral("\r\n") + m_sOperatingSystem + QStringLiteral("\r\n\r\n") +
                   headline + QStringLiteral("\r\n\r\n");
    if (saved)
        text += tr("Eine Projektdatei wurde gespeichert - dieses Projekt wird mit dem nächsten regulären "
                   "Programmstart automatisch geladen.") +
                QStringLiteral("\r\n\r\n");
    if (badAlloc) {
        // The null checks are needed: typeid on a dereferenced null pointer throws, and a null
        // string must not be passed for %s.
        text += QString::asprintf("Error %s sending event %s to object %s (%s)", what ? what : "",
                                  event ? typeid(*event).name() : "",
                                  receiver ? receiver->objectName().toLocal8Bit().constData() : "",
                                  receiver ? typeid(*receiver).name() : "");
    }
    box.setText(text);
    box.exec();
    // This only asks the event loop to end, so control still returns through notify, which reports
    // the event as not handled.
    QCoreApplication::exit(0);
    return false;
}
