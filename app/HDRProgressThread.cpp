// The staged progress reporter and its window.
#include "app/HDRProgressThread.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMoveEvent>
#include <QMutexLocker>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <iostream>

#include "engine/engine_settings.h"
#include "engine/progress_stages.h"
#include "gui/main_window_services.h"
#include "gui/theme_icons.h"

// Shows the overall progress of a long calculation in a window that can open after a delay. At
// most one object at a time holds s_pActive, and the static calls act on that object from
// whichever thread they are made. A report updates the stage list under a mutex, yields one
// weighted overall value and travels to the window as a queued signal. The object's own thread
// only times the delay and waits for the end. The destructor finishes the run, and a reported
// error keeps the window open until the user presses continue.
std::atomic<HDRProgressThread *> HDRProgressThread::s_pActive{nullptr};

namespace {

// Written by SetProgressServices on the GUI thread at start-up; read by the
// reporting calls on any thread.
SProgressServices g_services;

// Where progress windows open, kept while the program runs. GUI thread only.
QRect g_rememberedRect(-1, -1, -1, -1);
// The first frame a progress window ever had. moveEvent() compares against it to tell a window
// that was moved from one still at its opening place. A width of -1 means that nothing is recorded
// yet.
QRect g_firstPositionRect(-1, -1, -1, -1);

// An empty hook gives the same -1 as a missing options window. displayOff() therefore reads it as
// "display on", and begin() keeps the delay its caller asked for.
int displayChoice()
{
    return g_services.displayChoice ? g_services.displayChoice() : -1;
}

void setStyledSheet(QWidget *widget, const QString &sheet)
{
    // The tags are only valid style-sheet text once a main window replaced them.
    if (HaveMainWindow())
        widget->setStyleSheet(ReplaceStyleTags(sheet));
}

// The text goes in unescaped, so markup in it takes effect and a literal < or & must already be
// escaped by the caller.
QString toolTipText(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

// Template for setStyledSheet(); the STYLE_ tags are not valid values until they are replaced. The
// order of the rules matters: :hover and :pressed are equally specific, so the later one wins and
// a button pressed under the mouse gets the pressed look.
const char *const kButtonStyle =
    "QPushButton { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_BACKGROUND+3, stop: 1 "
    "#STYLE_BACKGROUND+2); border: 1px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS-1; color: "
    "#STYLE_TEXTCOLOR+1; }"
    "QPushButton:disabled { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_BACKGROUND+4, "
    "stop: 1 #STYLE_BACKGROUND+5); color: #STYLE_TEXTCOLOR-4; }"
    "QPushButton:hover { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_MAINCOLOR, stop: 1 "
    "#STYLE_MAINCOLOR+1); border: 1px solid #STYLE_MAINCOLOR+3; }"
    "QPushButton:checked { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_MAINCOLOR, stop: 1 "
    "#STYLE_MAINCOLOR+1); border: 1px solid #STYLE_MAINCOLOR; }"
    "QPushButton:hover:checked { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_MAINCOLOR+1, "
    "stop: 1 #STYLE_MAINCOLOR+3); border: 1px solid #STYLE_MAINCOLOR+3; }"
    "QPushButton:pressed { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_MAINCOLOR-2, stop: 1 "
    "#STYLE_MAINCOLOR-1); border: 1px solid #STYLE_MAINCOLOR+3; }";

// The 22px margins above and below the scroll bar leave room for the two line buttons, each 20px
// high plus a 1px border on both sides. Change these numbers together.
const char *const kLogStyle =
    "QTextEdit { border: 1px solid #STYLE_BORDERCOLOR; background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
    "#STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); }"
    "QScrollBar:vertical { border: 1px solid #STYLE_BORDERCOLOR; background: #STYLE_BACKGROUND+2; width: 11px; "
    "margin: 22px 0 22px 0; }"
    "QScrollBar::handle:vertical { background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0, stop: 0 #STYLE_MAINCOLOR, "
    "stop: 1 #STYLE_MAINCOLOR+1); min-height: 20px; }"
    "QScrollBar::handle:vertical:hover { background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0, stop: 0 "
    "#STYLE_MAINCOLOR+2, stop: 1 #STYLE_MAINCOLOR+3); }"
    "QScrollBar::add-line:vertical { border: 1px solid #STYLE_BORDERCOLOR; background: #STYLE_BACKGROUND+3; height: "
    "20px; subcontrol-position: bottom; subcontrol-origin: margin; }"
    "QScrollBar::sub-line:vertical { border: 1px solid #STYLE_BORDERCOLOR; background: #STYLE_BACKGROUND+3; height: "
    "20px; subcontrol-position: top; subcontrol-origin: margin; }";

const char *const kProgressBarStyle =
    "QProgressBar { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_BACKGROUND, stop: 0.50 "
    "#STYLE_BACKGROUND+1, stop: 1.0 #STYLE_BACKGROUND); border: 1px solid #STYLE_BORDERCOLOR; border-radius: "
    "STYLE_BORDERRADIUS; color: #STYLE_PROBARTEXTCOL; font: bold 11px; text-align: center; } QProgressBar::chunk { "
    "background-color: #STYLE_SELECTCOLOR;  border-radius: STYLE_BORDERRADIUS-2; margin:  2px;  color: "
    "#STYLE_PROBARTEXTCOL; }";

} // namespace

// ---------------------------------------------------------------------------
// HDRProgressThread

void SetProgressServices(const SProgressServices &services)
{
    g_services = services;
}

const SProgressServices &GetProgressServices()
{
    return g_services;
}

// Covers a stored choice of 0 only. The values -1 and -2 both leave the display on.
bool HDRProgressThread::displayOff()
{
    // Off only when the options window exists, has its choice, and says never.
    return displayChoice() == 0;
}

bool HDRProgressThread::hasActiveRun()
{
    return s_pActive.load() != nullptr;
}

// The weights are relative to each other; only their share of the sum counts. The default of 1 is
// also what postMessage() assumes for stages that are expected but not yet registered.
float HDRProgressThread::stageWeight(int stage)
{
    switch (stage) {
    case MP_STAGE_HDR_MERGE:
    case MP_STAGE_12:
    case MP_STAGE_QUALITY_PRE_STEP:
        return 0.5f;
    case MP_STAGE_QUALITY_FINISH:
        return 1.5f;
    case MP_STAGE_34:
        return 3.0f;
    default:
        return 1.0f;
    }
}

HDRProgressThread::HDRProgressThread(int expectedStages, int showDelayMs)
{
    // With the display off the object never becomes active: it gets no window and starts no
    // thread, and its destructor returns at once.
    if (displayOff())
        return;
    begin(expectedStages, tr("Fortschritt"), showDelayMs);
}

void HDRProgressThread::begin(int expectedStages, const QString &title, int showDelayMs)
{
    HDRProgressThread *expected = nullptr;
    // Claims the active slot in one atomic step, so two objects cannot both succeed. An object
    // created inside another's run loses here and keeps a null m_pWindow, while static reports
    // made during its lifetime go to the outer run.
    if (!s_pActive.compare_exchange_strong(expected, this))
        return; // another run is active: this object stays inactive

    m_iExpectedStages = expectedStages;
    {
        QMutexLocker lock(&m_stagesMutex);
        m_bStagesLocked = false;
    }
    m_bFinished = false;
    m_bWaitingForContinue = false;
    m_iShowDelay = showDelayMs;

    const int choice = displayChoice();
    // The user's choice overrides the caller's delay: 1, or no choice at all (-2), gives 500 ms
    // and 2 gives 1000 ms. Choice 3 matches neither branch and keeps showDelayMs, as does a
    // missing options window.
    if (choice != -1) { // the options window exists
        if (choice == -2 || choice == 1)
            m_iShowDelay = 500;
        else if (choice == 2)
            m_iShowDelay = 1000;
    }

    m_pWindow = new HDRProgressWindow();
    m_pWindow->setBaseTitle(title);
    setStyledSheet(m_pWindow, QStringLiteral("QWidget { background-color: #STYLE_BACKGROUND; }"));

    // Queued signals store copies of their arguments through Qt's metatype system, which must know
    // both types by the names used in the signal. The static initialiser makes this happen once
    // per program run.
    static const bool registered = [] {
        qRegisterMetaType<SMessage>("SMessage");
        qRegisterMetaType<f32>("f32");
        return true;
    }();
    (void)registered;

    // Queued because the signals are emitted from run() and from reporting threads, while widgets
    // may be touched only on the GUI thread. A direct call would run the slot in the emitting
    // thread.
    connect(this, &HDRProgressThread::showWindow, m_pWindow, &QWidget::show, Qt::QueuedConnection);
    connect(this, &HDRProgressThread::repaintWindow, m_pWindow, qOverload<>(&QWidget::update), Qt::QueuedConnection);
    connect(this, &HDRProgressThread::sendMessage, m_pWindow, &HDRProgressWindow::receiveMessage,
            Qt::QueuedConnection);
    connect(this, &HDRProgressThread::updateWindowTitle, m_pWindow, &HDRProgressWindow::updateWindowTitle,
            Qt::QueuedConnection);
    // The receiver is the QThread object, which belongs to the thread that created it and not to
    // the one it runs. The click is therefore handled when that creating thread processes events,
    // as finish() does while it waits.
    connect(m_pWindow->m_pContinueButton, &QPushButton::clicked, this, &HDRProgressThread::continueClicked,
            Qt::QueuedConnection);

    // Without a delay the window should be up before the caller starts its work. The signals are
    // only queued, so events are processed here to deliver them; user input is left in the queue.
    if (m_iShowDelay == 0) {
        emit showWindow();
        emit repaintWindow();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Comes last because run() reads m_iShowDelay, m_pWindow and the flags as soon as the thread
    // starts.
    start(QThread::InheritPriority);
}

void HDRProgressThread::run()
{
    // Only an active object starts its thread, so the display was on; the
    // option is not read again here, off the GUI thread.
    if (s_pActive.load() != this)
        return;
    {
        QMutexLocker lock(&m_mutex);
        if (m_bFinished && !m_bWaitingForContinue)
            return;
        // Checked under the lock so that a finish before the wait is not missed.
        if (!m_bFinished)
            m_condition.wait(&m_mutex, m_iShowDelay);
        // An error ending within the delay has also set m_bWaitingForContinue. It does not return
        // here, so the window is shown and the user can read the log.
        if (m_bFinished && !m_bWaitingForContinue)
            return; // ended within the delay: the window is never shown
    }
    if (m_pWindow)
        emit showWindow();

    QMutexLocker lock(&m_mutex);
    // The wait releases m_mutex, so finish() can set the flag and wake this thread. The timeout
    // makes the loop look at the flag again at least every 250 ms.
    while (!m_bFinished)
        m_condition.wait(&m_mutex, 250);
    // continueClicked() clears the flag without waking the condition, so this loop notices the
    // click when its timeout expires, after up to 250 ms.
    while (m_bWaitingForContinue)
        m_condition.wait(&m_mutex, 250);
}

void HDRProgressThread::finish()
{
    // Messages of other threads may still be on their way to the window: the
    // log shows them before the window takes its final form.
    if (m_pWindow && QThread::currentThread() == m_pWindow->thread())
        QCoreApplication::sendPostedEvents(m_pWindow);
    {
        QMutexLocker lock(&m_mutex);
        m_bFinished = true;
        // The window knows only the messages delivered to it, while m_uHighestLevel is raised at
        // the moment of reporting. Taking the larger of the two catches an error whose message is
        // still queued. Level 2 or above selects the error form.
        if (m_pWindow && std::max(m_pWindow->highestLevel(), m_uHighestLevel.load()) >= 2) {
            m_pWindow->showErrorState();
            m_bWaitingForContinue = true;
        }
        // Ends the delay in run() early, so a short calculation does not have to sit out the
        // remaining time.
        m_condition.wakeAll();
    }
    bool waiting;
    {
        QMutexLocker lock(&m_mutex);
        waiting = m_bWaitingForContinue;
    }
    if (waiting) {
        // All events, so that the user can press the continue button.
        while (isRunning()) {
            {
                QMutexLocker lock(&m_mutex);
                // Paces the loop: events are handled about every 50 ms instead of in a busy spin.
                // The lock is given up before processEvents(), because continueClicked() takes the
                // same mutex.
                m_condition.wait(&m_mutex, 50);
            }
            QCoreApplication::processEvents();
        }
    }
    wait();
}

void HDRProgressThread::finishActive()
{
    // Returns here when the option has been switched to never during a run; the destructor still
    // finishes that run, since it does not ask the option.
    if (displayOff())
        return;
    if (HDRProgressThread *active = s_pActive.load())
        active->finish();
}

HDRProgressThread::~HDRProgressThread()
{
    // An active object finishes even if the display option changed meanwhile:
    // its thread must have ended before the object goes.
    if (s_pActive.load() != this)
        return;
    finish();
    // Cleared after finish() and before the window is deleted, so static calls made from here on
    // find no active run and do not post to the window.
    s_pActive.store(nullptr);

    const double stamp = MP_GetTime();
    delete m_pWindow;
    m_pWindow = nullptr;
    if (MP_UI_GetDebugOutput())
        std::cout << "ProgressBar->hide(): " << MP_GetElapsedTime(stamp) << " ms" << std::endl;
}

void HDRProgressThread::continueClicked()
{
    if (displayOff())
        return;
    QMutexLocker lock(&m_mutex);
    m_bWaitingForContinue = false;
}

// Registering a stage twice keeps its first entry and its progress. The lock argument takes effect
// even when the stage was already present; afterwards further registrations are ignored until
// begin() unlocks the list.
void HDRProgressThread::addStage(int stage, bool lock)
{
    if (displayOff())
        return;
    HDRProgressThread *active = s_pActive.load();
    if (!active)
        return;
    QMutexLocker guard(&active->m_stagesMutex);
    if (active->m_bStagesLocked)
        return;
    const bool present = std::any_of(active->m_stages.cbegin(), active->m_stages.cend(),
                                     [stage](const QPair<int, float> &s) { return s.first == stage; });
    if (!present)
        active->m_stages.append(qMakePair(stage, 0.0f));
    active->m_bStagesLocked = lock;
}

void HDRProgressThread::setTitle(const QString &title)
{
    if (displayOff())
        return;
    if (HDRProgressThread *active = s_pActive.load()) {
        emit active->updateWindowTitle(title);
        emit active->repaintWindow();
    }
}

void HDRProgressThread::report(int stage, const QString &text, int level, float fraction)
{
    if (displayOff())
        return;
    HDRProgressThread *active = s_pActive.load();
    if (!active)
        return;
    SMessage message;
    message.stage = stage;
    message.text = text;
    message.level = level;
    message.fraction = fraction;
    active->postMessage(message);
}

void HDRProgressThread::postMessage(const SMessage &message)
{
    float overall = 0.0f;
    {
        // Load threads report while the GUI thread may still register stages.
        QMutexLocker lock(&m_stagesMutex);
        // A linear search is enough for the handful of stages, and it keeps the order of
        // registration.
        auto it = std::find_if(m_stages.begin(), m_stages.end(),
                               [&message](const QPair<int, float> &s) { return s.first == message.stage; });
        if (it == m_stages.end())
            return; // unregistered stage: dropped, text included
        // Progress of a stage never goes back: after 0.6 a report of 0.4 is ignored, though its
        // text is still sent on. The negative value of reportText() leaves the fraction untouched.
        if (message.fraction >= 0.0f && message.fraction >= it->second)
            it->second = message.fraction;

        float weighted = 0.0f;
        float weights = 0.0f;
        for (const QPair<int, float> &s : std::as_const(m_stages)) {
            const float w = stageWeight(s.first);
            weighted += s.second * w;
            weights += w;
        }
        // Stages still to come count with weight 1 and no progress.
        const int missing = m_iExpectedStages - static_cast<int>(m_stages.size());
        if (missing > 0)
            weights += static_cast<float>(missing);
        // The lower bound on the divisor prevents a division by zero, and the clamp holds the
        // result in range when a caller reports a fraction above 1.
        overall = std::clamp(weighted / std::max(0.001f, weights), 0.0f, 1.0f);
    }

    const unsigned level = static_cast<unsigned>(message.level);
    // Raises the stored maximum without a lock. A failed exchange reloads seen, and the loop ends
    // once another thread has stored an equal or higher level. A negative level becomes a huge
    // unsigned value and so counts as an error.
    for (unsigned seen = m_uHighestLevel.load(); level > seen;)
        if (m_uHighestLevel.compare_exchange_weak(seen, level))
            break;
    emit sendMessage(message, overall);
    emit repaintWindow();
    // A calculation on the GUI thread keeps the event loop from running, so the queued message is
    // delivered here. On another thread this handles only that thread's own events. User input is
    // excluded, so no click can start something new inside the calculation.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void HDRProgressThread::reportText(int stage, const QString &text, int level)
{
    report(stage, text, level, -1.0f);
}

void HDRProgressThread::reportProgress(int stage, float fraction)
{
    // Empty text adds no line to the log, and level 0 cannot raise the highest level.
    report(stage, QString(), 0, fraction);
}

void HDRProgressThread::reportCoreProgress(int stage, float fraction)
{
    // Done before the checks, so the core's value is stored even with the display off or a
    // negative stage.
    MP_UI_RaiseProgress(fraction);
    if (displayOff() || stage < 0)
        return;
    reportProgress(stage, fraction);
}

// ---------------------------------------------------------------------------
// HDRProgressWindow

HDRProgressWindow::HDRProgressWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    // Blocks input to the program's other windows while this one is visible.
    setWindowModality(Qt::ApplicationModal);

    auto *mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(10, 5, 10, 5);

    auto *logRow = new QHBoxLayout();
    logRow->setContentsMargins(0, 0, 0, 0);
    m_pLog = new QTextEdit(this);
    m_pLog->setReadOnly(true);
    m_pLog->setFixedHeight(200);
    // The log starts hidden but collects texts from the first message on, so the error form can
    // show the whole history.
    m_pLog->hide();
    setStyledSheet(m_pLog, QString::fromLatin1(kLogStyle));
    logRow->addWidget(m_pLog);
    mainLayout->addLayout(logRow);

    auto *barRow = new QHBoxLayout();
    barRow->setContentsMargins(0, 0, 0, 0);
    m_pProgressBar = new QProgressBar(this);
    m_pProgressBar->setFixedWidth(400);
    m_pProgressBar->setTextVisible(true);
    m_pProgressBar->setRange(0, 100);
    m_pProgressBar->setValue(0);
    setStyledSheet(m_pProgressBar, QString::fromLatin1(kProgressBarStyle));
    barRow->addWidget(m_pProgressBar);

    m_pWaitSymbol = new QLabel(this);
    m_pWaitSymbol->setPixmap(GUI::ThemeIcon(QStringLiteral("ProgressWait")).pixmap(32, 32));
    m_pWaitSymbol->setAlignment(Qt::AlignCenter);
    m_pWaitSymbol->setScaledContents(false);
    m_pWaitSymbol->setFixedSize(34, 34);
    barRow->addWidget(m_pWaitSymbol);

    const QString buttonStyle = QString::fromLatin1(kButtonStyle);
    m_pContinueButton = new QPushButton(this);
    m_pContinueButton->setIcon(GUI::ThemeIcon(QStringLiteral("ProgressContinue")));
    m_pContinueButton->setFixedSize(34, 34);
    m_pContinueButton->setToolTip(toolTipText(tr("Fortfahren")));
    // In the error form this button ends the window.
    m_pContinueButton->setAccessibleName(tr("Schließen"));
    setStyledSheet(m_pContinueButton, buttonStyle);
    m_pContinueButton->hide();
    barRow->addWidget(m_pContinueButton);

    m_pStopButton = new QPushButton(this);
    m_pStopButton->setIcon(GUI::ThemeIcon(QStringLiteral("ProgressStop")));
    m_pStopButton->setFixedSize(34, 34);
    m_pStopButton->setToolTip(toolTipText(tr("Abbrechen")));
    m_pStopButton->setAccessibleName(tr("Abbrechen"));
    setStyledSheet(m_pStopButton, buttonStyle);
    m_pStopButton->setEnabled(false);
    m_pStopButton->hide();
    barRow->addWidget(m_pStopButton);

    mainLayout->addLayout(barRow);

    placeWindow();
    setFixedSize(size());
}

void HDRProgressWindow::setBaseTitle(const QString &title)
{
    m_sBaseTitle = title;
    setWindowTitle(title);
}

void HDRProgressWindow::receiveMessage(SMessage message, f32 overall)
{
    if (!message.text.isEmpty()) {
        QColor colour(128, 255, 128);
        if (message.level == 1)
            colour = QColor(255, 255, 128);
        else if (message.level == 2)
            colour = QColor(255, 128, 128);
        m_pLog->setTextColor(colour);
        m_pLog->append(message.text);
    }
    // An overall value of 0 leaves the bar as it is. The percentage is cut off, not rounded: 0.367
    // shows 36.
    if (overall > 0.0f)
        m_pProgressBar->setValue(static_cast<int>(overall * 100.0f));
    m_uHighestLevel = std::max(m_uHighestLevel, static_cast<unsigned>(message.level));
}

// Each title is put after the base title, replacing the previous addition instead of growing with
// every call.
void HDRProgressWindow::updateWindowTitle(QString title)
{
    setWindowTitle(m_sBaseTitle + QLatin1Char(' ') + title);
}

void HDRProgressWindow::showErrorState()
{
    m_pWaitSymbol->hide();
    m_pContinueButton->show();
    m_pLog->show();
    placeWindow();
}

// The button is disabled and hidden until this call. The window stays its owner, so the caller
// must not delete it.
QPushButton *HDRProgressWindow::showStopButton(bool showLog)
{
    m_pWaitSymbol->hide();
    m_pContinueButton->hide();
    m_pStopButton->setEnabled(true);
    m_pStopButton->show();
    if (showLog)
        m_pLog->show();
    placeWindow();
    return m_pStopButton;
}

void HDRProgressWindow::placeWindow()
{
    adjustSize();
    // Only the corner of the remembered rectangle is used, not its size. Its initial width of -1
    // fails this test and leads to the centring below.
    if (g_rememberedRect.width() > 0) {
        move(g_rememberedRect.topLeft());
        return;
    }
    QPoint centre;
    if (HaveMainWindow() && GetMainWindowServices().geometry) {
        const QRect g = GetMainWindowServices().geometry();
        centre = QPoint((g.left() + g.right()) / 2, (g.top() + g.bottom()) / 2);
    } else if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // No main window yet: centre on the screen instead.
        centre = screen->availableGeometry().center();
    }
    // move() places the window including its frame, so the frame rectangle is what gets centred.
    QRect frame = frameGeometry();
    frame.moveCenter(centre);
    move(frame.topLeft());
}

void HDRProgressWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    const QRect frame = frameGeometry();
    // The very first frame becomes the reference, and any later one that differs is remembered as
    // the place for the next window. Since size is compared too, a changed size at the same corner
    // also counts.
    if (g_firstPositionRect.width() <= 0 || g_firstPositionRect.height() <= 0)
        g_firstPositionRect = frame;
    if (frame != g_firstPositionRect)
        g_rememberedRect = frame;
}

// Deleting the window in the progress object's destructor does not depend on this event, so
// refusing it does not block that path.
void HDRProgressWindow::closeEvent(QCloseEvent *event)
{
    // Closed only by its progress object.
    event->ignore();
}
