// The staged progress reporter: one active progress object at a time, whose
// static reporting calls any code (windows, the exposure model, the pipeline,
// the computation core) may use, and its delayed progress window.
#pragma once

#include <QMetaType>
#include <QMutex>
#include <QPair>
#include <QRect>
#include <QString>
#include <QThread>
#include <QVector>
#include <QWaitCondition>
#include <QWidget>

#include <atomic>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;

// One report.
struct SMessage
{
    int stage = 0;
    QString text;
    int level = 0;          // 0 information, 1 warning, 2 error
    float fraction = -1.0f; // 0..1; negative: no progress change
};
Q_DECLARE_METATYPE(SMessage)

// The overall progress 0..1 travels under this metatype name.
typedef float f32;

class HDRProgressWindow;

// What the progress reporter needs of the options window above it. The
// start-up installer sets it; an empty function means "not installed".
struct SProgressServices
{
    // The progress display option: -1 while the options window does not
    // exist, -2 when it has no progress choice, otherwise the choice 0 never,
    // 1 after 0.5 s, 2 after 1 s, 3 always. Read live on every reporting call,
    // so also from a batch thread that reports: it must be safe to call from
    // there.
    std::function<int()> displayChoice;
};
// Replaces every hook. GUI thread, while no progress run is active.
void SetProgressServices(const SProgressServices &services);
const SProgressServices &GetProgressServices();

class HDRProgressThread : public QThread
{
    Q_OBJECT
public:
    HDRProgressThread(int expectedStages, int showDelayMs);
    ~HDRProgressThread() override;

    // ---- Static reporting calls (act on the active object) -----------------
    static void addStage(int stage, bool lock);
    static void setTitle(const QString &title);
    static void report(int stage, const QString &text, int level, float fraction);
    static void reportText(int stage, const QString &text, int level);
    static void reportProgress(int stage, float fraction);
    // The computation core's hook: stores the core's progress value, then
    // reports for stage >= 0.
    static void reportCoreProgress(int stage, float fraction);
    static void finishActive();

    // Weight of a stage in the overall progress.
    static float stageWeight(int stage);

    // Whether a progress run is active: a calculation reporting through it
    // runs, and events processed now come from inside that calculation.
    static bool hasActiveRun();

    HDRProgressWindow *window() const { return m_pWindow; }

signals:
    void showWindow();
    void repaintWindow();
    void sendMessage(SMessage message, f32 overall);
    void updateWindowTitle(QString title);

public slots:
    void continueClicked();

protected:
    void run() override;

private:
    static bool displayOff();
    void begin(int expectedStages, const QString &title, int showDelayMs);
    void finish();
    void postMessage(const SMessage &message);

    // (stage id, fraction) in order of registration. Stages are registered on
    // the GUI thread while load threads may already report into the list.
    QMutex m_stagesMutex;
    QVector<QPair<int, float>> m_stages;  // guarded by m_stagesMutex
    int m_iExpectedStages = 0;
    bool m_bStagesLocked = false;         // guarded by m_stagesMutex
    QMutex m_mutex;
    bool m_bFinished = false;          // guarded by m_mutex
    bool m_bWaitingForContinue = false; // guarded by m_mutex
    int m_iShowDelay = 0;              // milliseconds
    QWaitCondition m_condition;
    HDRProgressWindow *m_pWindow = nullptr;
    // The highest level reported, also by threads whose messages have not
    // reached the window yet.
    std::atomic<unsigned> m_uHighestLevel{0};  // compared unsigned, as the window does

    // Set and cleared on the GUI thread; read by reporting threads.
    static std::atomic<HDRProgressThread *> s_pActive;
};

class HDRProgressWindow : public QWidget
{
    Q_OBJECT
public:
    HDRProgressWindow();

    // Error form: log and continue button shown, wait symbol hidden.
    void showErrorState();
    // Cancellable form; returns the stop button for the caller to connect.
    QPushButton *showStopButton(bool showLog);
    unsigned highestLevel() const { return m_uHighestLevel; }
    void setBaseTitle(const QString &title);

public slots:
    void receiveMessage(SMessage message, f32 overall);
    void updateWindowTitle(QString title);

protected:
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    friend class HDRProgressThread;
    void placeWindow();

    QTextEdit *m_pLog = nullptr;
    QProgressBar *m_pProgressBar = nullptr;
    QLabel *m_pWaitSymbol = nullptr;
    QPushButton *m_pContinueButton = nullptr;
    QPushButton *m_pStopButton = nullptr;
    unsigned m_uHighestLevel = 0;
    QString m_sBaseTitle;
};
