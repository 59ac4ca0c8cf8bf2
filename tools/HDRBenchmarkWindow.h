// The benchmark window: five timed operator tests on a 512 x 512 crop of a
// built-in picture, a live view with a speedometer, and a report of
// megapixels per second, overall marks and a star rating.
#pragma once

#include <QImage>
#include <QLabel>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

#include "engine/params.h"
#include "gui/HDRInfoDialog.h"

class QPushButton;
class QTimer;
class QTextBrowser;

// What the window needs of the program around it.
struct SBenchmarkEnvironment
{
    QString systemText;         // the operating system
    QString openClVersionText;  // the OpenCL device's version; empty without OpenCL
    // The usage-statistics hook; nothing without it.
    std::function<void(const QString &eventName)> statisticEvent;
    // Time stamps in milliseconds; MillisecondClock when empty.
    std::function<double()> clock;
};

// The live view: the processed crop scaled to the label, with the speedometer.
class benchmarkQLabel : public QLabel
{
    Q_OBJECT
public:
    explicit benchmarkQLabel(QWidget *parent = nullptr);
    ~benchmarkQLabel() override;

    // Needle angle for a tick's kernel time (degrees, -120 at rest).
    static float TargetAngle(float frameTimeMs);
    // Red at -120 degrees, yellow at 0, green at +120.
    static QColor NeedleColor(float angle);

    float m_fFrameTime = 1000.0f;
    float m_fTargetAngle = -120.0f;
    float m_fNeedleAngle = -120.0f;
    QImage m_imgTacho;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class HDRBenchmarkWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    static constexpr int kTests = 5;
    static constexpr int kSide = 512;

    HDRBenchmarkWindow(QWidget *parent, const SBenchmarkEnvironment &environment);
    ~HDRBenchmarkWindow() override;

    // The test whose window (open interval) holds the elapsed milliseconds:
    // 1..5, 6 for the demonstration after 25 s, 0 exactly on a boundary or before 0.
    static int TestAt(double elapsedMs);
    // The clock the window runs on when none is given, in milliseconds (the
    // engine's own time stamps count nanoseconds).
    static double MillisecondClock();
    // Megapixels per second of a test from its tick count and kernel time sum.
    static float MegapixelPerSecond(float count, float sumMs);
    // Sum of the tests' megapixels per second (tests not run count 0) x 9.80665.
    static float Marks(const float counts[kTests], const float sums[kTests]);
    // Stars 1..5 in quarter steps.
    static float StarRating(float marks);
    // The five star pictures and the rating text.
    static QString StarsHtml(float marks);
    // The statistics event of the score's bracket.
    static QString ScoreBracketEvent(float marks);
    // The kernels of a test (6 for the demonstration), in their order.
    static QStringList TestKernels(int test);
    // Fills the rows of the test's kernel number index for elapsed time t into
    // the record, and zeroes the row after them.
    static void FillKernelRows(int test, int index, double t, Params *record);

    const QString &report() const { return m_strReport; }
    float testCount(int test) const { return m_fTestCount[test - 1]; }
    float testTime(int test) const { return m_fTestTime[test - 1]; }
    double elapsed() const { return m_dElapsed; }
    float cropX() const { return m_fCropX; }
    const uint16_t *frame() const { return m_pFrame; }
    benchmarkQLabel *viewLabel() const { return m_pViewLabel; }
    bool timerRunning() const;

    void updateReport();

public slots:
    void calcView();
    void exitClicked();
    void done(int result) override;
    // Writes eight values into row of the record (nothing in the window calls it).
    void SetGeometryToParams(Params *record, qint32 row, float v0, float v1, float v2, float v3, float v4, float v5,
                             float v6, float v7);

protected:
    void showEvent(QShowEvent *event) override;

private:
    double now() const;
    void runTest(int test, double t);
    void statistic(const QString &eventName);

    SBenchmarkEnvironment m_environment;
    benchmarkQLabel *m_pViewLabel = nullptr;
    QTextBrowser *m_pReport = nullptr;
    QPushButton *m_pExitButton = nullptr;
    uint16_t *m_pFrame = nullptr;   // the crop, RGB48
    uint32_t *m_pView = nullptr;    // the view, 32-bit pixels
    double m_dStartTime = 0.0;
    double m_dElapsed = 0.0;
    QTimer *m_pTimer = nullptr;
    float m_fTimerInterval = 1.0f;
    float m_fCropX = 0.0f;
    float m_fCropTargetX = 0.0f;
    QImage m_imgTest;
    QString m_strReport;
    bool m_bResultReported = false;
    float m_fTestCount[kTests] = {};
    float m_fTestTime[kTests] = {};
};
